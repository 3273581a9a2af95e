#pragma once

#include "gold.hpp"
#include "plan.hpp"
#include "prices.hpp"

#include <cstdint>
#include <optional>

namespace veldarin {

// What a plan is worth at the player's prices, and the plan that earns the
// most gold rather than making the most boxes.

// What the stock that `result` spends would fetch at `at`; an empty price
// counts its material at nothing.
gold_hundredths plan_worth(const recipe& chosen, const plan& result, const prices& at) noexcept;

// What the player's gold and fee are, whole gold a box: the box's price and
// the fee paid for each box crafted.
struct box_gold {
    std::int64_t gold;
    std::int64_t fee;
};

// The boxes' gold, less the fee, less what their stock would fetch.
gold_hundredths plan_profit(const recipe& chosen, const plan& result, const prices& at,
                            const box_gold& box) noexcept;

// The least whole box price at which `result` does not lose gold: the fee
// and its stock's worth a box, rounded up. None for a plan of no boxes.
std::optional<whole> break_even(const recipe& chosen, const plan& result, const prices& at,
                                std::int64_t fee) noexcept;

// The plan for `boxes`, no more than the best plan makes: its exchanges,
// and the fewest lots that pay for its rare, from the kind whose powder
// costs less first (the advanced where they cost the same, as `calculate`
// keeps its surplus). None when a stock is negative.
std::optional<plan> plan_for_boxes(const recipe& chosen, const stocks& held, const prices& at,
                                   std::int64_t gold, whole boxes) noexcept;

// Of the plans for 0 to as many boxes as the best plan makes, each with the
// fewest lots that pay for its rare, from the kind whose powder costs less
// first, the one with the highest profit; a tie goes to the more boxes.
// None when a stock is negative.
std::optional<plan> earning_plan(const recipe& chosen, const stocks& held, const prices& at,
                                 const box_gold& box) noexcept;

}  // namespace veldarin
