#pragma once

#include "console_io.hpp"

#include <array>
#include <cstddef>
#include <string>

namespace veldarin::console {

// What reading one line gave.
struct line_read {
    enum class kind {
        line,      // `text` holds the whole line
        too_long,  // the line runs past the limit; only the limit plus one byte was read
        ended,     // input ended before the line began
        failed,    // input could not be read
    };
    kind status = kind::ended;
    std::string text;
    bool line_end_read = false;  // the line was ended by a line end, not by the end of input
};

// Lines of standard input, read through a buffer so that a line costs one
// read rather than one per byte. Bytes past the line just read stay in the
// buffer for the next one.
class line_input {
public:
    explicit line_input(console_io& io) : io_(io) {}

    // Reads one line without its line end, keeping at most `limit` + 1 bytes
    // of it. A last line without a line end is still a line.
    line_read read_line(std::size_t limit);

    // Reads one line and throws it away as it goes, however long it is;
    // `text` stays empty.
    line_read skip_line();

private:
    // Reads up to and including the next line end, handing each piece of the
    // line to `take`, which returns false to stop early.
    template <typename Take>
    line_read scan_line(Take take);

    console_io& io_;
    std::array<char, 4096> buffer_{};
    std::size_t next_ = 0;
    std::size_t end_ = 0;
};

}  // namespace veldarin::console
