#include "program.hpp"

#include <iostream>

int main() {
    std::ios::sync_with_stdio(false);
    return veldarin::console::run(std::cin, std::cout, std::cerr);
}
