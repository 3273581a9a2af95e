#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldarin::console {

// The one place where the program meets its console: standard input, output
// and error. Everything that passes through is UTF-8. The system's own
// implementation is chosen by the build (console_posix.cpp or
// console_win32.cpp); the tests use one held in memory.
class console_io {
public:
    virtual ~console_io() = default;

    // What one read of standard input gave.
    struct read_result {
        enum class kind { bytes, ended, failed };
        kind status = kind::ended;
        std::size_t count = 0;  // bytes placed at the start of the buffer
    };

    // Reads what is available of standard input, at least one byte unless it
    // has ended or failed.
    virtual read_result read(std::span<char> buffer) = 0;

    // Writes all of `text` to standard output; false if it could not.
    virtual bool write_output(std::string_view text) = 0;

    // Writes all of `text` to standard error, as far as it can.
    virtual void write_error(std::string_view text) = 0;

    // Whether a person at a terminal types the input / sees the output.
    virtual bool input_is_terminal() = 0;
    virtual bool output_is_terminal() = 0;

    // Throws away what has been typed but not yet read, so that it does not
    // reach whatever reads the terminal after this program.
    virtual void discard_pending_input() = 0;

    // Whether the console window goes away the moment this program ends, as
    // it does for a program started by a double-click: then an error must
    // wait for Enter, or it vanishes before it can be read.
    virtual bool console_closes_on_exit() = 0;

    console_io() = default;
    console_io(const console_io&) = delete;
    console_io& operator=(const console_io&) = delete;
    console_io(console_io&&) = delete;
    console_io& operator=(console_io&&) = delete;
};

// The console this process was started on.
std::unique_ptr<console_io> open_system_console();

// The arguments the program was started with, after its name, in UTF-8.
std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace veldarin::console
