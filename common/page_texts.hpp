#pragma once

#include "advice.hpp"
#include "cheapest_purchase.hpp"
#include "earning.hpp"
#include "entry.hpp"
#include "plan.hpp"
#include "texts.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veldarin::common {

// The words the page speaks to players in, beyond the console's own.

// An amount of gold given in hundredths, as the page shows gold: grouped by
// thousands, at most two decimals and no trailing zeros, then " G"
// ("12,902.38 G", "-0.5 G", "197 G").
std::string gold_text(const gold_hundredths& amount);

// The target section's line on the cheapest purchase that reaches a target
// above what the stock makes: what to buy of each material (none of 0) and
// its cost in gold ("가장 싸게 사서 채우면: 가루 3,940개 (197 G)"); where
// there is none, the materials whose price is missing, or that the target is
// past what can be entered.
std::string cheapest_purchase_text(const cheapest_purchase& found);

// What the page calls an entry above its field: the console's label, but the
// gold's, which the console asks for in the original program's words
// ("10개당 골드") and the page as what it is, one box's worth.
std::string_view page_entry_label(entry_name entry);

// Why the page refused an entry, and what to type instead, by example:
// within two lines of a phone's column.
std::string_view page_refusal_text(refusal reason);

// What the page shows for one answer, in parts, each part's lines split by a
// line end, by these names (the page's script reads them by name):
// - headline: the recommended plan's boxes, and the gold where one was given
// - steps: what the player does in the game, in order, with amounts
// - consoleNote: how the console program's plan compares
// - consoleLines: the console program's five result lines, as it prints them
// - left: each stock once the recommended plan is carried out
// - moreHeading: the boxes aimed at
// - more: what they take, or that the plan already makes them
// - copy: the plan as a player shares it in a chat
// and with prices alone, else empty:
// - boxPaysFrom: where no box earns, the box price from which one does
// - worth: the recommended plan's worth, fee, profit and break-even price
// - mostBoxes: the plan with the most boxes, where it earns less
// - mostBoxesSteps: its steps, as the steps are written
// - otherRecipe: the other recipe's plan that earns the most, and which earns more
// and with a price, where the target is above what the stock makes, else empty:
// - cheapest: the cheapest purchase that makes it
// and where there is such a purchase, else empty:
// - boughtHeading: the boxes the steps after it make
// - boughtSteps: what the player does in the game once it is bought, in order
// - boughtLeft: each stock after those steps, the bundles' surplus with it
inline constexpr auto advice_parts = std::to_array<std::string_view>({
    "headline",
    "steps",
    "consoleNote",
    "consoleLines",
    "left",
    "moreHeading",
    "more",
    "copy",
    "boxPaysFrom",
    "worth",
    "mostBoxes",
    "mostBoxesSteps",
    "otherRecipe",
    "cheapest",
    "boughtHeading",
    "boughtSteps",
    "boughtLeft",
});

// Where the part of that name stands. A name not in the list runs past its
// end, which is no constant: it does not compile.
consteval std::size_t advice_part(std::string_view name) {
    std::size_t at = 0;
    while (advice_parts.at(at) != name) {
        ++at;
    }
    return at;
}

// The market's figures as the player entered them, each none where left
// empty: the copy carries them, so that a friend can check its figures.
struct market_entries {
    prices at;
    std::optional<std::int64_t> fee;
    std::optional<std::int64_t> other_gold;
};

// `gold` and the target are none where the player left them empty. The
// headline and the steps are the plan that earns the most where the advice
// has prices; where no box earns, the headline says selling beats crafting
// and there are no steps.
using advice_texts = std::array<std::string, advice_parts.size()>;
advice_texts advice_text(const stocks& held, std::optional<std::int64_t> gold, bool target_given,
                         const advice& given, const market_entries& entered = {});

}  // namespace veldarin::common
