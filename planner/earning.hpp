#pragma once

#include "gold.hpp"
#include "plan.hpp"
#include "prices.hpp"

#include <cstdint>
#include <optional>

namespace veldarin {

// What a plan is worth at the player's prices, and the plan that earns the
// most gold rather than making the most boxes.

// What the stock that `result` spends would fetch at `market`; an empty price
// counts its material at nothing.
gold_hundredths plan_worth(const recipe& chosen, const plan& result, const prices& market) noexcept;

// What the player's gold and fee are, whole gold a box: the box's price and
// the fee paid for each box crafted.
struct box_gold {
    std::int64_t gold;
    std::int64_t fee;
};

// The boxes' gold, less the fee, less what their stock would fetch.
gold_hundredths plan_profit(const recipe& chosen, const plan& result, const prices& market,
                            const box_gold& box) noexcept;

// The least whole box price at which `result` does not lose gold: the fee
// and its stock's worth a box, rounded up. None for a plan of no boxes.
std::optional<whole> break_even(const recipe& chosen, const plan& result, const prices& market,
                                std::int64_t fee) noexcept;

// The steps for `boxes` that leave the stock worth the most at `market`: every
// lot whose 80 powder is worth more than the lot, the exchanges of 100
// powder into 10 rare that the boxes need and those that pay, and the
// fewest lots their powder takes, the lot that loses less first. Of steps
// worth as much, the fewest exchanges, then the fewest lots, then the fewest
// common lots. None where the stocks do not make the boxes or one is negative.
std::optional<plan> best_steps(const recipe& chosen, const stocks& held, std::int64_t gold,
                               const prices& market, whole boxes) noexcept;

// What the prices decide for a stock.
struct earning_search {
    // Of every plan the stock allows (any boxes, exchanges and lots that can
    // be carried out), the one of the highest profit; of those as high, the
    // most boxes, with the best steps for them.
    plan earning;
    // The best steps for the most boxes the stock makes.
    plan most_boxes;
    // The least whole box price at which the plan that earns the most makes
    // a box, the fee included; none where the stock makes no box.
    std::optional<whole> box_pays_from;
};

// None when a stock is negative.
std::optional<earning_search> search_earning(const recipe& chosen, const stocks& held,
                                             const prices& market, const box_gold& box) noexcept;

}  // namespace veldarin
