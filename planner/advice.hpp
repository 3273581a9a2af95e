#pragma once

#include "after_plan.hpp"
#include "cheapest_purchase.hpp"
#include "earning.hpp"
#include "plan.hpp"
#include "prices.hpp"

#include <cstdint>
#include <optional>

namespace veldarin {

// What the player sells at and pays, for the plan that earns the most: the
// materials' prices, the fee a box, and the other recipe's box price where
// the player compares the two.
struct market {
    prices at;
    std::int64_t fee;
    std::optional<std::int64_t> other_gold;
};

// A plan's figures at the player's prices, in hundredths of gold.
struct plan_value {
    gold_hundredths worth;  // what its stock would fetch
    gold_hundredths fees;   // the fee for each of its boxes
    gold_hundredths profit;
    std::optional<whole> break_even;  // none for no boxes
};

// What the player is told at their prices.
struct earning_advice {
    plan_value shown;  // the recommended plan's, the plan that earns the most
    plan most_boxes;   // the best steps for the most boxes the stock makes
    plan_value most_boxes_value;
    // The least whole box price at which a box earns; none where the stock
    // makes no box.
    std::optional<whole> box_pays_from;
    // The other recipe's plan that earns the most, at its box price, and its profit.
    recipe other_recipe;
    std::optional<plan> other;
    gold_hundredths other_profit;
};

// What the player does once the cheapest purchase is bought: the stocks
// with it, the plan for the target on them and each stock after that plan.
struct after_purchase {
    stocks held;
    plan steps;
    stock_amounts left;
};

// Everything a player is told for one set of answers.
struct advice {
    recipe chosen;       // the recipe planned for
    plan rules;          // the plan as the console program makes it
    plan recommended;    // with prices, the plan that earns the most; else the
                         // best plan where it does better, else the rules'
    stock_amounts left;  // each stock once the recommended plan is carried out
    whole target;        // the boxes aimed at
    // What the target takes; none where the stock already makes it.
    std::optional<amounts_for_target> more;
    std::optional<earning_advice> earning;  // with prices alone
    // The cheapest purchase that makes the target, where it needs more and
    // a price is given.
    std::optional<cheapest_purchase> cheapest;
    // Where there is such a purchase, the plan for the target after it.
    std::optional<after_purchase> bought;
};

// The advice for `held` and the gold figure, aiming at `target` boxes, or at
// one more box than the most the stock makes where none is given; with a
// market, leading with the plan that earns the most. `bought_at` is what
// the player pays for what the target needs: it asks no box price, so it
// is given apart from the market, which the gold decides. None when a stock
// is negative: there is nothing to plan from.
std::optional<advice> advise(const recipe& chosen, const stocks& held, std::int64_t gold,
                             std::optional<std::int64_t> target,
                             const std::optional<market>& sold = std::nullopt,
                             const prices& bought_at = {}) noexcept;

}  // namespace veldarin
