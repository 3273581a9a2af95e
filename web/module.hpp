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
// own word after it ("30G"); a market price, gold as well, whole for 100
// units. How each is read, and its name in the page's script, is
// module.cpp's table of them, one row for each.
enum veldarin_entry_kind : std::int32_t {
    veldarin_entry_recipe,
    veldarin_entry_held,
    veldarin_entry_target,
    veldarin_entry_gold,
    veldarin_entry_price,
    veldarin_entry_kind_count,
};

extern "C" {

char16_t* veldarin_entry_units();
// How many code units the entry buffer holds: one more than any entry may take.
std::uint32_t veldarin_entry_capacity();
// Parses the first `count` code units of the entry buffer as an entry of the
// kind above: veldarin_entry_whole, with the number then at
// veldarin_entry_value(), or the reason it was refused (common/entry.hpp's
// refusal, as a number).
std::int32_t veldarin_parse_entry(std::uint32_t count, std::int32_t kind);
std::int64_t veldarin_entry_value();

// Every text below is written there whole; one longer than the buffer stops
// the module rather than reach the page cut short.
const char* veldarin_text();
// Why an entry was refused, given veldarin_parse_entry's answer, in the page's words.
std::uint32_t veldarin_refusal_text(std::int32_t reason);
// What the page shows for the answers, its parts as common/page_texts.hpp
// lists them; the gold and the target count only where given (not 0).
// Nothing when a stock is negative.
std::uint32_t veldarin_advice(std::int64_t mode, std::int64_t a, std::int64_t b, std::int64_t c,
                              std::int64_t powder, std::int32_t gold_given, std::int64_t gold,
                              std::int32_t target_given, std::int64_t target);
// The market the advice that follows is valued at, until set again: the bits
// of `given` say which figures the player gave (1 the rare's price, 2 the
// advanced's, 4 the common's, 8 the powder's, each whole gold a 100 units;
// 16 the fee a box; 32 the other recipe's box price). With the gold and a
// price given, the advice leads with the plan that earns the most; with a
// price alone, it names the cheapest purchase to a target the stock falls
// short of.
void veldarin_set_market(std::int32_t given, std::int64_t rare, std::int64_t advanced,
                         std::int64_t common, std::int64_t powder, std::int64_t fee,
                         std::int64_t other_gold);

// Which recipe a mode chooses, from 0.
std::uint32_t veldarin_recipe_of(std::int64_t mode);

// The rest only the page's assembler reads, from the build's module
// (veldarin_build.wasm), which the page does not carry.
// The five result lines, each ended by a line end, with the no-plan mark for numbers.
std::uint32_t veldarin_lines_without_plan();
// The names the page's script reads the module's answers by, as JSON: the
// answer's parts in their order ("parts") and what splits them
// ("partSeparator"), each entry kind's number ("entryKinds"),
// veldarin_entry_whole ("entryWhole") and how many stocks there are
// ("stockCount"). The assembler writes them into the script.
std::uint32_t veldarin_page_names();
// How many recipes there are.
std::uint32_t veldarin_recipe_count();
// The fixed texts the page is built with.
std::uint32_t veldarin_title();
// The title where only a short one fits: the hosted app's name on a home screen.
std::uint32_t veldarin_short_title();
// What the page calls each entry above its field.
std::uint32_t veldarin_entry_label(std::int32_t entry);
std::uint32_t veldarin_recipe_name(std::int64_t mode);
// The rare, advanced and common units one box of the recipe takes, spaced.
std::uint32_t veldarin_material_costs(std::int64_t mode);
// The exchange rates, spaced: advanced and common units in a lot, the powder
// a lot gives, and the powder and the rare of one exchange.
std::uint32_t veldarin_exchange_rates();
}
