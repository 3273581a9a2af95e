#include "advice.hpp"

#include "best_plan.hpp"

namespace veldarin {
namespace {

plan_value value_of(std::int64_t mode, const plan& result, const market& sold, std::int64_t gold) {
    const box_gold box{.gold = gold, .fee = sold.fee};
    return {.worth = plan_worth(mode, result, sold.at),
            .fees = priced(result.Box * hundredths_per_gold, sold.fee),
            .profit = plan_profit(mode, result, sold.at, box),
            .break_even = break_even(mode, result, sold.at, sold.fee)};
}

}  // namespace

std::optional<advice> advise(std::int64_t mode, const stocks& held, std::int64_t gold,
                             std::optional<std::int64_t> target, const std::optional<market>& sold,
                             const prices& bought_at) noexcept {
    const std::optional<plan> best = best_plan(mode, held, gold);
    if (!best) {
        return std::nullopt;
    }
    advice given{.rules = calculate(mode, held, gold),
                 .recommended = *best,
                 .left = {},
                 .target = target ? whole{*target} : best->Box + 1,
                 .more = std::nullopt,
                 .earning = std::nullopt,
                 .cheapest = std::nullopt};
    if (!improves_on(*best, given.rules)) {
        given.recommended = given.rules;
    }
    if (sold) {
        const box_gold box{.gold = gold, .fee = sold->fee};
        // The stocks are not negative, as the best plan found.
        const earning_search search = *search_earning(mode, held, sold->at, box);
        earning_advice earning{.shown = value_of(mode, search.earning, *sold, gold),
                               .most_boxes = search.most_boxes,
                               .most_boxes_value = value_of(mode, search.most_boxes, *sold, gold),
                               .box_pays_from = search.box_pays_from,
                               .other = std::nullopt,
                               .other_profit = {}};
        given.recommended = search.earning;
        if (sold->other_gold) {
            const std::int64_t other_mode = mode == 0 ? 1 : 0;
            const box_gold other_box{.gold = *sold->other_gold, .fee = sold->fee};
            earning.other = search_earning(other_mode, held, sold->at, other_box)->earning;
            earning.other_profit = plan_profit(other_mode, *earning.other, sold->at, other_box);
        }
        given.earning = earning;
    }
    given.left = stock_left(mode, held, given.recommended);
    if (given.target > best->Box) {
        given.more = more_for_target(mode, held, given.target);
        if (bought_at.rare || bought_at.advanced || bought_at.common || bought_at.powder) {
            // One box past the most the stock makes is within an entry.
            given.cheapest = cheapest_purchase_for(mode, held, bought_at,
                                                   static_cast<std::int64_t>(given.target));
        }
    }
    return given;
}

}  // namespace veldarin
