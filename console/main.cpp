#include "console_io.hpp"
#include "program.hpp"

int main() {
    const auto io = veldarin::console::open_system_console();
    return veldarin::console::run(*io);
}
