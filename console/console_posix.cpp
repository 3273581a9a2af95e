/*
 * Carries the program's console traffic over the three standard descriptors with plain POSIX
 * calls. Both writers go through one helper that loops until the text is out, while reading hands
 * back whatever a single call delivers. The object keeps no state of its own, so nothing is
 * buffered between calls.
 */
#include "console_io.hpp"

#include <algorithm>
#include <cerrno>

#include <termios.h>
#include <unistd.h>

namespace veldarin::console {
namespace {

// Writes all of `text` to `fd`, retrying after a signal and after a short write.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A write that takes nothing counts as a failure, or the loop could spin forever.
        if (put <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

class posix_console final : public console_io {
public:
    read_result read(std::span<char> buffer) override {
        for (;;) {
            const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
            if (got > 0) {
                return {.status = read_result::kind::bytes, .count = static_cast<std::size_t>(got)};
            }
            if (got == 0) {
                return {.status = read_result::kind::ended};
            }
            // Only an interrupted read is tried again, so that a signal does not look like a
            // failure.
            if (errno != EINTR) {
                return {.status = read_result::kind::failed};
            }
        }
    }

    bool write_output(std::string_view text) override { return write_all(STDOUT_FILENO, text); }

    void write_error(std::string_view text) override { write_all(STDERR_FILENO, text); }

    bool input_is_terminal() override { return isatty(STDIN_FILENO) == 1; }

    bool output_is_terminal() override { return isatty(STDOUT_FILENO) == 1; }

    void discard_pending_input() override { tcflush(STDIN_FILENO, TCIFLUSH); }

    // A terminal window outlives the programs started in it.
    bool console_closes_on_exit() override { return false; }
};

}  // namespace

std::unique_ptr<console_io> open_system_console() {
    return std::make_unique<posix_console>();
}

std::vector<std::string> program_arguments(int argc, char** argv) {
    // With argc 0 the range is empty; otherwise it starts just past argv[0].
    return {argv + std::min(argc, 1), argv + argc};
}

}  // namespace veldarin::console
