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
    // Only the page reads these two: a comma that does not group thousands,
    // and a stock or gold figure below zero.
    misplaced_comma,
    below_zero,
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

// Reads an amount typed or pasted into the page: as `parse_entry` does, and
// also with commas grouping the digits by thousands ("11,250"), the way the
// game and spreadsheets show numbers.
parsed_entry parse_amount(std::string_view text);

}  // namespace veldarin::common
