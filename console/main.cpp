/*
 * Runs the program on the system console and returns its status.
 */
#include "console_io.hpp"
#include "program.hpp"

int main(int argc, char** argv) {
    const auto io = veldarin::console::open_system_console();
    return veldarin::console::run(*io, veldarin::console::program_arguments(argc, argv));
}
