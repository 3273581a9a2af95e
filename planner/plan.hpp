#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace veldarin {

// Every figure the planner works with. Entries are 64-bit, but sums such as
// rare stock plus the rare bought with powder, or boxes times gold, run past
// 64 bits; 128 bits keeps every step exact for every 64-bit entry.
__extension__ using whole = __int128;

// The largest entry, and so the most of any stock a player can hold.
inline constexpr whole largest_entry = std::numeric_limits<std::int64_t>::max();

// Exchange rates: every whole 100 powder buys 10 rare; a lot of 50 advanced
// or of 100 common gives 80 powder.
inline constexpr whole powder_per_rare_exchange = 100;
inline constexpr whole rare_per_exchange = 10;
inline constexpr whole advanced_per_lot = 50;
inline constexpr whole common_per_lot = 100;
inline constexpr whole powder_per_lot = 80;

// The market sells each material in bundles of 100 units, the unit its
// prices are given in: a bundle costs its material's price in whole gold.
inline constexpr whole units_per_bundle = 100;

// Units of each material that one box takes.
struct material_cost {
    whole a_material;  // rare
    whole b_material;  // advanced
    whole c_material;  // common
};

// What a player holds of the four stocks, as entered.
struct stocks {
    std::int64_t rare;
    std::int64_t advanced;
    std::int64_t common;
    std::int64_t powder;
};

// The stocks in the order they are entered, for what is done to each alike.
inline constexpr std::size_t stock_kinds = 4;
inline constexpr std::array<std::int64_t stocks::*, stock_kinds> each_stock = {
    &stocks::rare, &stocks::advanced, &stocks::common, &stocks::powder};

// An amount of each stock, in that order, past 64 bits where need be.
using stock_amounts = std::array<whole, stock_kinds>;

// The crafting plan. The records' keys are the grades' letters: A counts
// exchanges into rare, B and C lots of advanced and common.
struct plan {
    whole A;     // powder-to-rare exchanges
    whole B;     // advanced lots exchanged for powder
    whole C;     // common lots exchanged for powder
    whole Box;   // boxes crafted
    whole Gold;  // Box times the gold figure
};

// A recipe: its name, as every front end shows it, and what one box takes.
struct recipe {
    std::string_view name;
    material_cost cost;
};

// The recipes, in the order of the modes that choose them.
inline constexpr auto recipes = std::to_array<recipe>({
    {"상비도스", {.a_material = 43, .b_material = 59, .c_material = 112}},
    {"아비도스", {.a_material = 33, .b_material = 45, .c_material = 86}},
});

// Which recipe a mode chooses: each recipe but the last by its own number
// from 0, the last by every other value (0 the first, any other the second).
std::size_t recipe_of(std::int64_t mode) noexcept;

// The row of `recipes` a mode chooses. The front ends turn the player's mode
// into its recipe once; the planner takes the recipe.
const recipe& recipe_for(std::int64_t mode) noexcept;

// The recipe a player compares `chosen` with: the table's other row.
const recipe& other_recipe(const recipe& chosen) noexcept;

plan calculate(const recipe& chosen, std::int64_t a_input, std::int64_t b, std::int64_t c,
               std::int64_t powder_input, std::int64_t gold) noexcept;

plan calculate(const recipe& chosen, const stocks& held, std::int64_t gold) noexcept;

// Whether a stock is below zero: nothing a player can hold.
bool any_negative(const stocks& held) noexcept;

}  // namespace veldarin
