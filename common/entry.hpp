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
    // Only the page reads these: a comma or space that does not group
    // thousands, a stock or gold figure below zero, a number unit (만, 억, 천)
    // out of order, and a target below one box;
    misplaced_comma,
    below_zero,
    misplaced_unit,
    below_one,
    // an amount with decimals that leave it short of a whole number ("1.5",
    // "1.23456만"), and the same in a market price, which is whole gold for
    // 100 units ("1.57").
    fraction,
    fraction_of_price,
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

// What an amount counts, which decides the word that may follow it.
enum class amount_unit {
    pieces,  // a stock or a number of boxes: "11250개"
    gold,    // "30G", "30골드"
};

// Reads an amount typed or pasted into the page the way Korean players write
// numbers: every entry `parse_entry` takes, and also
// - digits grouped by thousands with a comma, a full-width comma, a space or a
//   thin space ("11,250", "11 250", "１１，２５０"), one kind in a number; a
//   no-break space counts as a space, a narrow one as a thin space;
// - the number units 만, 억 and 천 in order, largest first ("12만 5천",
//   "3억 2000만", "1억 2천만"), with a decimal before 만 or 억 where the
//   amount stays whole ("2.5만", "1.5만 5천"); a unit with no number before
//   it counts one of it ("만 5천" is 15,000, "만" 10,000);
// - the unit's word after it ("11250개", "30G", "30골드").
parsed_entry parse_amount(std::string_view text, amount_unit unit);

}  // namespace veldarin::common
