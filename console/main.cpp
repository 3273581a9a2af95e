#include "fd_stream.hpp"
#include "program.hpp"

#include <istream>
#include <ostream>

#include <unistd.h>

int main() {
    veldarin::console::fd_input_buffer input(STDIN_FILENO);
    veldarin::console::fd_output_buffer output(STDOUT_FILENO);
    veldarin::console::fd_output_buffer errors(STDERR_FILENO);
    std::istream in(&input);
    std::ostream out(&output);
    std::ostream err(&errors);
    return veldarin::console::run(in, out, err);
}
