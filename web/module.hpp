#pragma once

// The C interface of the web page's module. Text goes in and out through two
// fixed buffers: the page writes an entry's UTF-16 code units at
// veldarin_entry_units(), and every function that answers in text writes
// UTF-8 at veldarin_text() and returns its length in bytes.

#include <cstdint>

// veldarin_parse_entry's answer for an entry taken as a whole number.
inline constexpr std::int32_t veldarin_entry_whole = -1;
// What an entry is: the recipe, read as the console reads it; a stock, 0 or
// more, as Korean players write amounts (common/entry.hpp); the boxes aimed
// at, 1 or more, the same way; the gold, 0 or more, the same way with its
// own word after it ("30G").
enum veldarin_entry_kind : std::int32_t {
    veldarin_entry_recipe = 0,
    veldarin_entry_held = 1,
    veldarin_entry_target = 2,
    veldarin_entry_gold = 3,
};
// What the result lines show where a number will stand once there is a plan.
inline constexpr const char* veldarin_no_plan_mark = "—";

extern "C" {

char16_t* veldarin_entry_units();
// How many code units the entry buffer holds: one more than any entry may take.
std::uint32_t veldarin_entry_capacity();
// Parses the first `count` code units of the entry buffer as an entry of the
// kind below: veldarin_entry_whole, with the number then at
// veldarin_entry_value(), or the reason it was refused (0 not a whole number,
// 1 out of range, 2 not UTF-8, 3 too long, 4 a comma out of place, 5 below zero,
// 6 a number unit out of place, 7 a target below one).
std::int32_t veldarin_parse_entry(std::uint32_t count, std::int32_t kind);
std::int64_t veldarin_entry_value();

const char* veldarin_text();
// Why an entry was refused, given veldarin_parse_entry's answer, in the page's words.
std::uint32_t veldarin_refusal_text(std::int32_t reason);
// What the page shows for the answers, its parts as common/page_texts.hpp
// lists them; the gold and the target count only where given (not 0).
// Nothing when a stock is negative.
std::uint32_t veldarin_advice(std::int64_t mode, std::int64_t a, std::int64_t b, std::int64_t c,
                              std::int64_t powder, std::int32_t gold_given, std::int64_t gold,
                              std::int32_t target_given, std::int64_t target);
// The five result lines, each ended by a line end, with the no-plan mark for numbers.
std::uint32_t veldarin_lines_without_plan();
// The fixed texts the page is built with.
std::uint32_t veldarin_title();
std::uint32_t veldarin_entry_label(std::int32_t entry);
std::uint32_t veldarin_recipe_name(std::int64_t mode);
// The rare, advanced and common units one box of the recipe takes, spaced.
std::uint32_t veldarin_material_costs(std::int64_t mode);
// The exchange rates, spaced: advanced and common units in a lot, the powder
// a lot gives, and the powder and the rare of one exchange.
std::uint32_t veldarin_exchange_rates();
}
