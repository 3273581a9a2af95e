/*
 * Builds a player's whole answer from one set of stocks by running the planners in turn. The
 * pooled best plan comes first and gates everything: without it there is no advice. It then
 * competes with the rules' plan for the recommendation, and a market overrides both with the plan
 * that earns the most. What is left over follows from the final recommendation, while the target
 * is measured against the best plan's boxes.
 */
#include "advice.hpp"

#include "best_plan.hpp"

namespace veldarin {
namespace {

plan_value value_of(const recipe& chosen, const plan& result, const market& sold,
                    std::int64_t gold) {
    const box_gold box{.gold = gold, .fee = sold.fee};
    // The fee is a box while priced() takes a price per hundred units, so boxes are scaled first:
    // 3 boxes at a fee of 2 are 300 units, 600 hundredths or 6 gold.
    return {.worth = plan_worth(chosen, result, sold.at),
            .fees = priced(result.Box * hundredths_per_gold, sold.fee),
            .profit = plan_profit(chosen, result, sold.at, box),
            .break_even = break_even(chosen, result, sold.at, sold.fee)};
}

// The plan for the target on the stocks with the purchase, which make it:
// the steps for that many boxes at the prices paid.
after_purchase after_buying(const recipe& chosen, const stocks& held, std::int64_t gold,
                            const prices& at, whole target, const purchase& bought) {
    const stocks grown = with_purchase(held, bought);
    // Should no steps be found, the default plan stands in.
    const plan steps = best_steps(chosen, grown, gold, at, target).value_or(plan{});
    // The steps spend bought materials too, so they are taken from the grown stocks, not from
    // held.
    return {.held = grown, .steps = steps, .left = stock_left(chosen, grown, steps)};
}

}  // namespace

std::optional<advice> advise(const recipe& chosen, const stocks& held, std::int64_t gold,
                             std::optional<std::int64_t> target, const std::optional<market>& sold,
                             const prices& bought_at) noexcept {
    const std::optional<plan> best = best_plan(chosen, held, gold);
    if (!best) {
        return std::nullopt;
    }
    advice given{.chosen = chosen,
                 .rules = calculate(chosen, held, gold),
                 .recommended = *best,
                 .left = {},
                 .target = target ? whole{*target} : best->Box + 1,
                 .more = std::nullopt,
                 .earning = std::nullopt,
                 .cheapest = std::nullopt,
                 .bought = std::nullopt};
    // A tie goes to the rules' plan: with 5 boxes and 3 lots in both, the best plan is dropped.
    if (!improves_on(*best, given.rules)) {
        given.recommended = given.rules;
    }
    if (sold) {
        const box_gold box{.gold = gold, .fee = sold->fee};
        // The stocks are not negative, as the best plan found.
        const earning_search search = *search_earning(chosen, held, sold->at, box);
        earning_advice earning{.shown = value_of(chosen, search.earning, *sold, gold),
                               .most_boxes = search.most_boxes,
                               .most_boxes_value = value_of(chosen, search.most_boxes, *sold, gold),
                               .box_pays_from = search.box_pays_from,
                               .other_recipe = other_recipe(chosen),
                               .other = std::nullopt,
                               .other_profit = {}};
        given.recommended = search.earning;
        if (sold->other_gold) {
            const box_gold other_box{.gold = *sold->other_gold, .fee = sold->fee};
            earning.other =
                search_earning(earning.other_recipe, held, sold->at, other_box)->earning;
            // Uses the same box gold as the search above, so the profit belongs to the plan found.
            earning.other_profit =
                plan_profit(earning.other_recipe, *earning.other, sold->at, other_box);
        }
        given.earning = earning;
    }
    // Must follow the last change to the recommendation, or the leftovers would describe another
    // plan.
    given.left = stock_left(chosen, held, given.recommended);
    if (given.target > best->Box) {
        given.more = more_for_target(chosen, held, given.target);
        // Tests whether a price is given, not its value, so a price of 0 counts.
        if (bought_at.rare || bought_at.advanced || bought_at.common || bought_at.powder) {
            // One box past the most the stock makes is within an entry.
            given.cheapest = cheapest_purchase_for(chosen, held, bought_at,
                                                   static_cast<std::int64_t>(given.target));
            // A result can hold no purchase, only the prices still needed; there is then nothing
            // to plan after.
            if (given.cheapest && given.cheapest->bought) {
                given.bought = after_buying(chosen, held, gold, bought_at, given.target,
                                            *given.cheapest->bought);
            }
        }
    }
    return given;
}

}  // namespace veldarin
