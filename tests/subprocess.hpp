#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veldarin::testing_support {

// What a finished child process left behind.
struct finished_process {
    std::string out;
    std::string err;
    int exit_status = -1;    // -1 when it did not exit normally
    int signal = 0;          // the signal that ended it, if any
    long peak_rss_kib = -1;  // its peak resident memory; -1 when it could not be read
};

// Where the child's standard input comes from.
enum class input_source { pipe, directory, closed };

// Where the child's standard output goes. `pipe_closed_after_first_line`: a
// pipe whose reader closes it once the first line has come, before any input
// is given.
enum class output_target { pipe, dev_full, closed, pipe_closed_after_first_line };

struct process_setup {
    input_source input = input_source::pipe;
    output_target output = output_target::pipe;
    bool ignore_sigpipe = false;  // start the child with SIGPIPE ignored
    // Where the child's peak memory is read, for a run that compares it.
    // Windows can read it only from a running child, so the child is kept
    // waiting there until it has been read; elsewhere the peak of the whole
    // run is read once the child has ended, whatever these say.
    // Once the input is all written and the output ends with this text, the
    // memory is read before the input is closed.
    std::string read_memory_when_output_ends_with{};
    // The child's first write to standard error waits until the memory is read.
    bool read_memory_at_first_error = false;
};

// Arguments after the program's name.
using arguments = std::vector<std::string>;

// Runs `binary` with `given` arguments. A piped standard input is fed from `feed`,
// which is called for the next chunk until it returns an empty one; input is
// closed once it does, or as soon as the child stops reading. A chunk must
// stay valid until the next call.
finished_process run_process(const std::string& binary,
                             const std::function<std::string_view()>& feed,
                             const process_setup& setup = {}, const arguments& given = {});

// The same with a fixed input. Every call names the program first, and one
// that swapped the two would fail at once: no program has that name.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
inline finished_process run_process(const std::string& binary, const std::string& input,
                                    const process_setup& setup = {}, const arguments& given = {}) {
    bool fed = false;
    return run_process(
        binary,
        [&]() -> std::string_view {
            if (fed) {
                return {};
            }
            fed = true;
            return input;
        },
        setup, given);
}

}  // namespace veldarin::testing_support
