#pragma once

#include "advice.hpp"
#include "entry.hpp"
#include "plan.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veldarin::common {

// The words the page speaks to players in, beyond the console's own.

// A whole number with its digits grouped by thousands: "1,234,567".
std::string grouped(whole value);

// An amount of gold given in hundredths, as the page shows gold: grouped by
// thousands, at most two decimals and no trailing zeros, then " G"
// ("12,902.38 G", "-0.5 G", "197 G").
std::string gold_text(whole hundredths);

// Why the page refused an entry, and what to type instead, by example:
// within two lines of a phone's column.
std::string_view page_refusal_text(refusal reason);

// What the page shows for one answer, as parts split by a form feed, each
// part's lines split by a line end, in this order.
enum class advice_part {
    headline,       // the recommended plan's boxes, and the gold where one was given
    steps,          // what the player does in the game, in order, with amounts
    console_note,   // how the console program's plan compares
    console_lines,  // the console program's five result lines, as it prints them
    left,           // each stock once the recommended plan is carried out
    more_heading,   // the boxes aimed at
    more,           // what they take, or that the plan already makes them
    copy,           // the plan as a player shares it in a chat
};
inline constexpr char advice_part_separator = '\f';

// `gold` and the target are none where the player left them empty.
std::string advice_text(std::int64_t mode, const stocks& held, std::optional<std::int64_t> gold,
                        bool target_given, const advice& given);

}  // namespace veldarin::common
