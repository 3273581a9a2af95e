#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace veldarin::console {

struct read_line_result {
    enum class kind {
        line,      // `text` holds the whole line
        too_long,  // the line runs past the limit; only the limit plus one byte was read
        ended,     // input ended before the line began
        failed,    // input could not be read
    };
    kind status = kind::ended;
    std::string text;
};

// Reads one line without its line end, keeping at most `limit` + 1 bytes of it.
// A last line without a line end is still a line.
read_line_result read_line(std::istream& in, std::size_t limit);

}  // namespace veldarin::console
