#include "earning.hpp"

#include "after_plan.hpp"
#include "best_plan.hpp"
#include "plan_steps.hpp"

#include <algorithm>
#include <array>

namespace veldarin {
namespace {

using steps::ceil_div;
using steps::floor_div;

whole price_of(const std::optional<std::int64_t>& price) {
    return price.value_or(0);
}

// How much more an advanced lot's 80 powder costs than a common lot's:
// below zero where it costs less.
whole advanced_lot_dearer_by(const prices& at) {
    return advanced_per_lot * price_of(at.advanced) - common_per_lot * price_of(at.common);
}

// Everything one count of boxes is planned from, fixed for the search.
struct planning {
    const stocks& held;
    material_cost cost;
    const prices& at;
    std::int64_t gold;

    [[nodiscard]] whole exchanges(whole boxes) const {
        return std::max(ceil_div(boxes * cost.a_material - held.rare, rare_per_exchange), whole{0});
    }
    [[nodiscard]] whole lots(whole boxes) const {
        return std::max(
            ceil_div(powder_per_rare_exchange * exchanges(boxes) - held.powder, powder_per_lot),
            whole{0});
    }
    [[nodiscard]] whole advanced_lots_left(whole boxes) const {
        return floor_div(held.advanced - boxes * cost.b_material, advanced_per_lot);
    }
    [[nodiscard]] whole common_lots_left(whole boxes) const {
        return floor_div(held.common - boxes * cost.c_material, common_per_lot);
    }
    // The lots of the kind taken first: the advanced where both cost the same.
    [[nodiscard]] whole first_kind_lots_left(whole boxes) const {
        return advanced_lot_dearer_by(at) > 0 ? common_lots_left(boxes) : advanced_lots_left(boxes);
    }

    // The plan for `boxes`, at most what the best plan makes.
    [[nodiscard]] plan for_boxes(whole boxes) const {
        const whole needed = lots(boxes);
        whole advanced = advanced_lots_left(boxes);
        whole common = common_lots_left(boxes);
        const whole dearer_by = advanced_lot_dearer_by(at);
        if (dearer_by < 0) {
            advanced = std::min(needed, advanced);
            common = needed - advanced;
        } else if (dearer_by > 0) {
            common = std::min(needed, common);
            advanced = needed - common;
        } else {
            steps::trim_surplus(advanced + common - needed, advanced, common);
        }
        return {.A = exchanges(boxes),
                .B = advanced,
                .C = common,
                .Box = boxes,
                .Gold = boxes * whole{gold}};
    }
};

// The first count in [0, last + 1] for which `holds` is true, where it is
// false up to some count and true from there on.
whole first_holding(const planning& planned, bool (*holds)(const planning&, whole), whole last) {
    whole not_yet = -1;
    whole holding = last + 1;
    while (holding - not_yet > 1) {
        const whole middle = not_yet + (holding - not_yet) / 2;
        (holds(planned, middle) ? holding : not_yet) = middle;
    }
    return holding;
}

}  // namespace

gold_hundredths plan_worth(const recipe& chosen, const plan& result, const prices& at) noexcept {
    const stock_amounts spent = stock_spent(chosen, result);
    const std::array<whole, stock_kinds> each_price = {price_of(at.rare), price_of(at.advanced),
                                                       price_of(at.common), price_of(at.powder)};
    gold_hundredths worth;
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        worth = worth + priced(spent.at(stock), each_price.at(stock));
    }
    return worth;
}

gold_hundredths plan_profit(const recipe& chosen, const plan& result, const prices& at,
                            const box_gold& box) noexcept {
    return priced(result.Box * hundredths_per_gold, whole{box.gold} - box.fee) -
           plan_worth(chosen, result, at);
}

std::optional<whole> break_even(const recipe& chosen, const plan& result, const prices& at,
                                std::int64_t fee) noexcept {
    if (result.Box <= 0) {
        return std::nullopt;
    }
    return whole{fee} + plan_worth(chosen, result, at).whole_gold_each_rounded_up(result.Box);
}

std::optional<plan> plan_for_boxes(const recipe& chosen, const stocks& held, const prices& at,
                                   std::int64_t gold, whole boxes) noexcept {
    if (any_negative(held)) {
        return std::nullopt;
    }
    return planning{.held = held, .cost = chosen.cost, .at = at, .gold = gold}.for_boxes(boxes);
}

// The profit is linear in the boxes but for the roundings of the exchanges
// (which repeat every 10 boxes), of the lots (every 40) and of the lots left
// (every 50 or 100), and for where an exchange, a lot or a lot of the second
// kind is first needed, each from some count on. Between those counts, the
// plans 200 boxes apart differ in profit by one amount: among the counts of
// each remainder the best is the first or the last, as that amount is below
// zero or not. So only a period's counts at one end of each stretch are
// valued.
std::optional<plan> earning_plan(const recipe& chosen, const stocks& held, const prices& at,
                                 const box_gold& box) noexcept {
    const std::optional<plan> most = best_plan(chosen, held, box.gold);
    if (!most) {
        return std::nullopt;
    }
    const planning planned{.held = held, .cost = chosen.cost, .at = at, .gold = box.gold};
    const whole last = most->Box;
    const std::array<whole, 5> stretch_starts = {
        0,
        first_holding(
            planned, [](const planning& by, whole boxes) { return by.exchanges(boxes) > 0; }, last),
        first_holding(
            planned, [](const planning& by, whole boxes) { return by.lots(boxes) > 0; }, last),
        first_holding(
            planned,
            [](const planning& by, whole boxes) {
                return by.lots(boxes) > by.first_kind_lots_left(boxes);
            },
            last),
        last + 1,
    };
    // What repeats within each stretch: nothing, the exchanges, the lots, the lots left.
    constexpr std::array<whole, 4> periods = {1, 10, 40, 200};
    const auto profit_at = [&](whole boxes) {
        return plan_profit(chosen, planned.for_boxes(boxes), at, box);
    };
    plan earning = planned.for_boxes(0);
    gold_hundredths earned = plan_profit(chosen, earning, at, box);
    for (std::size_t stretch = 0; stretch < periods.size(); ++stretch) {
        const whole first = stretch_starts.at(stretch);
        const whole end = stretch_starts.at(stretch + 1);
        const whole period = periods.at(stretch);
        whole from = first;
        whole to = end;
        if (end - first > 2 * period) {
            const bool rising = profit_at(end - 1) >= profit_at(end - 1 - period);
            (rising ? from : to) = rising ? end - period : first + period;
        }
        for (whole boxes = from; boxes < to; ++boxes) {
            const plan candidate = planned.for_boxes(boxes);
            const gold_hundredths profit = plan_profit(chosen, candidate, at, box);
            if (profit >= earned) {
                earning = candidate;
                earned = profit;
            }
        }
    }
    return earning;
}

}  // namespace veldarin
