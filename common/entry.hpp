#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

namespace veldarin::common {

// Why an entry was not taken as a whole number.
enum class refusal {
    not_whole_number,
    out_of_range,
    not_utf8,
    too_long,
};

// Longest entry read, in bytes without the line end. A real entry is a few
// dozen bytes; the bound is what a terminal passes in one line, and it keeps a
// hostile line from being read into memory.
inline constexpr std::size_t max_entry_bytes = 4096;

using parsed_entry = std::variant<std::int64_t, refusal>;

// Reads one line (without its line end) as a signed 64-bit whole number:
// Unicode white space on either side, an optional + or -, then decimal digits
// of any script with single underscores between them.
parsed_entry parse_entry(std::string_view line);

}  // namespace veldarin::common
