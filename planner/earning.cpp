#include "earning.hpp"

#include "after_plan.hpp"
#include "best_plan.hpp"
#include "plan_steps.hpp"

#include <algorithm>
#include <array>
#include <numeric>

namespace veldarin {
namespace {

using steps::ceil_div;
using steps::floor_div;

whole price_of(const std::optional<std::int64_t>& price) {
    return price.value_or(0);
}

// Powder runs in cycles of 400: 4 exchanges take what 5 lots give. Along
// the exchanges, the lots they need grow by a cycle's lots every cycle's
// exchanges, so the worth of the steps repeats with that period.
constexpr std::int64_t powder_cycle = std::lcm(static_cast<std::int64_t>(powder_per_rare_exchange),
                                               static_cast<std::int64_t>(powder_per_lot));
constexpr whole exchanges_per_cycle = powder_cycle / powder_per_rare_exchange;
constexpr whole lots_per_cycle = powder_cycle / powder_per_lot;
// A cycle's lots of one kind are powder enough for a cycle's exchanges past
// any remainder: the shapes of the steps settle once a kind has that many.
static_assert(powder_per_lot * lots_per_cycle / powder_per_rare_exchange >= exchanges_per_cycle);

// The least number of boxes after which every figure the steps are made of
// has moved by whole cycles: the exchanges the boxes need, the lots each
// kind has left. Over that many boxes the best steps' candidates each move
// by the same steps, so their worth is linear along the counts a period apart.
constexpr std::int64_t least_multiple(whole per_box, whole unit) {
    return static_cast<std::int64_t>(unit) /
           std::gcd(static_cast<std::int64_t>(per_box), static_cast<std::int64_t>(unit));
}
constexpr std::int64_t boxes_period(const material_cost& cost) {
    return std::lcm(
        std::lcm(least_multiple(cost.a_material, rare_per_exchange * exchanges_per_cycle),
                 least_multiple(cost.b_material, advanced_per_lot * lots_per_cycle)),
        least_multiple(cost.c_material, common_per_lot * lots_per_cycle));
}
// One period for every recipe, a multiple of each one's.
constexpr whole period = [] {
    std::int64_t every = 1;
    for (const recipe& each : recipes) {
        every = std::lcm(every, boxes_period(each.cost));
    }
    return every;
}();

// What one more of each step adds to the worth of what is left, in
// hundredths: an exchange turns 100 powder into 10 rare, a lot 50 advanced
// or 100 common into 80 powder.
struct step_values {
    whole exchange;
    whole advanced_lot;
    whole common_lot;
};

step_values values_at(const prices& market) {
    const whole powder = price_of(market.powder);
    return {
        .exchange = rare_per_exchange * price_of(market.rare) - powder_per_rare_exchange * powder,
        .advanced_lot = powder_per_lot * powder - advanced_per_lot * price_of(market.advanced),
        .common_lot = powder_per_lot * powder - common_per_lot * price_of(market.common)};
}

// A kind of lot that adds nothing or less: how many are left to exchange.
struct losing_lots {
    whole count;
    whole value;
    bool advanced;
};

// What the steps for one count of boxes are chosen within: the exchanges
// the boxes need, the lots that add worth (all taken, before anything
// else) and the powder then in hand, and the lots that do not, the one that
// loses less first (the advanced on a tie).
struct step_room {
    whole boxes;
    whole least_exchanges;
    whole gaining_advanced;
    whole gaining_common;
    whole powder;
    losing_lots first;
    losing_lots second;

    // The most exchanges made with no losing lot, with the first kind's
    // lots alone, and with every lot.
    [[nodiscard]] whole exchanges_on_hand() const {
        return floor_div(powder, powder_per_rare_exchange);
    }
    [[nodiscard]] whole exchanges_with_first() const {
        return floor_div(powder + powder_per_lot * first.count, powder_per_rare_exchange);
    }
    [[nodiscard]] whole exchanges_with_all() const {
        return floor_div(powder + powder_per_lot * (first.count + second.count),
                         powder_per_rare_exchange);
    }

    // What decides the shape of the best steps: whether the boxes need
    // exchanges, and how far each of best_in's stretches reaches past the
    // least exchanges, from starting past them (-2) to a cycle or more (4).
    // A kind's losing lots go below a cycle's only within a few boxes of
    // running out, so past the most boxes or within the last period of them.
    // Each figure only falls, or only grows, as the boxes grow.
    [[nodiscard]] std::array<whole, 4> shape() const {
        const auto reach = [&](whole exchanges) {
            return std::clamp(exchanges - least_exchanges, whole{-2}, exchanges_per_cycle);
        };
        return {least_exchanges > 0 ? 1 : 0, reach(exchanges_on_hand()),
                reach(exchanges_with_first()), reach(exchanges_with_all())};
    }
};

// Steps and what they leave of the stock's worth, less the worth of the
// stock as held: the boxes' materials off, what the exchanges and lots add on.
struct valued_steps {
    plan steps;
    gold_hundredths kept;
};

// A count with fewer than a cycle's lots of a kind left is within a cycle's
// units of that kind, divided by a box's, of the last count the kind
// allows: within a period of the most boxes.
static_assert(std::all_of(recipes.begin(), recipes.end(), [](const recipe& each) {
    return lots_per_cycle * advanced_per_lot < (period - 1) * each.cost.b_material &&
           lots_per_cycle * common_per_lot < (period - 1) * each.cost.c_material;
}));

// Everything the steps are planned from, fixed for the search.
struct planning_inputs {
    const stocks& held;
    material_cost cost;
    step_values value;
    gold_hundredths box_worth;  // the materials of one box at the prices
    std::int64_t gold;

    [[nodiscard]] whole exchanges_needed(whole boxes) const {
        return ceil_div(boxes * cost.a_material - held.rare, rare_per_exchange);
    }

    [[nodiscard]] step_room room(whole boxes) const {
        const whole advanced = floor_div(held.advanced - boxes * cost.b_material, advanced_per_lot);
        const whole common = floor_div(held.common - boxes * cost.c_material, common_per_lot);
        const bool advanced_gains = value.advanced_lot > 0;
        const bool common_gains = value.common_lot > 0;
        step_room room{.boxes = boxes,
                       .least_exchanges = std::max(exchanges_needed(boxes), whole{0}),
                       .gaining_advanced = advanced_gains ? advanced : 0,
                       .gaining_common = common_gains ? common : 0,
                       .powder = 0,
                       .first = {0, 0, true},
                       .second = {0, 0, false}};
        room.powder = held.powder + powder_per_lot * (room.gaining_advanced + room.gaining_common);
        const losing_lots advanced_lots{advanced_gains ? 0 : advanced, value.advanced_lot, true};
        const losing_lots common_lots{common_gains ? 0 : common, value.common_lot, false};
        const bool common_first = value.common_lot > value.advanced_lot;
        room.first = common_first ? common_lots : advanced_lots;
        room.second = common_first ? advanced_lots : common_lots;
        return room;
    }

    // The steps with `exchanges` and the fewest losing lots their powder takes.
    [[nodiscard]] plan steps_with(const step_room& room, whole exchanges) const {
        const whole lots = std::max(
            ceil_div(powder_per_rare_exchange * exchanges - room.powder, powder_per_lot), whole{0});
        const whole from_first = std::min(lots, room.first.count);
        const whole from_second = lots - from_first;
        const whole advanced = room.first.advanced ? from_first : from_second;
        return {.A = exchanges,
                .B = room.gaining_advanced + advanced,
                .C = room.gaining_common + lots - advanced,
                .Box = room.boxes,
                .Gold = room.boxes * whole{gold}};
    }

    // What the exchanges and lots of `made` add to the stock's worth.
    [[nodiscard]] gold_hundredths added_worth(const plan& made) const {
        return priced(made.A, value.exchange) + priced(made.B, value.advanced_lot) +
               priced(made.C, value.common_lot);
    }

    // The best steps within `room`. Along the exchanges, the worth is linear
    // with one slope while no losing lot is taken, another while the first
    // kind's are, a third while the second's are, but for the lots'
    // rounding, which repeats every cycle: on each stretch, among the
    // counts of each remainder the best is the first or the last, as a
    // cycle adds worth or not. So a cycle's counts at one end of each are
    // tried. The room is one whose boxes the stocks make: the least
    // exchanges are within the most.
    [[nodiscard]] valued_steps best_in(const step_room& room) const {
        const whole most = room.exchanges_with_all();
        struct stretch {
            whole first;
            whole last;
            whole lot_value;
        };
        const std::array<stretch, 3> stretches = {{
            {room.least_exchanges, room.exchanges_on_hand(), 0},
            {std::max(room.least_exchanges, room.exchanges_on_hand() + 1),
             room.exchanges_with_first(), room.first.value},
            {std::max(room.least_exchanges, room.exchanges_with_first() + 1), most,
             room.second.value},
        }};
        std::optional<plan> best;
        gold_hundredths best_added;
        for (const stretch& along : stretches) {
            const bool cycle_adds =
                exchanges_per_cycle * value.exchange + lots_per_cycle * along.lot_value > 0;
            const whole from = cycle_adds
                                   ? std::max(along.first, along.last - exchanges_per_cycle + 1)
                                   : along.first;
            const whole to = cycle_adds
                                 ? along.last
                                 : std::min(along.last, along.first + exchanges_per_cycle - 1);
            for (whole exchanges = from; exchanges <= to; ++exchanges) {
                const plan candidate = steps_with(room, exchanges);
                const gold_hundredths added = added_worth(candidate);
                if (!best || added > best_added) {
                    best = candidate;
                    best_added = added;
                }
            }
        }
        // The first stretch holds the least exchanges, the last the most:
        // one of them is not empty.
        return valued_steps{*best, best_added - box_worth * room.boxes};
    }
};

planning_inputs planning_inputs_for(const recipe& chosen, const stocks& held, const prices& market,
                                    std::int64_t gold) {
    const material_cost cost = chosen.cost;
    const step_values value = values_at(market);
    return {.held = held,
            .cost = cost,
            .value = value,
            .box_worth = priced(cost.a_material, price_of(market.rare)) +
                         priced(cost.b_material, price_of(market.advanced)) +
                         priced(cost.c_material, price_of(market.common)),
            .gold = gold};
}

}  // namespace

gold_hundredths plan_worth(const recipe& chosen, const plan& result,
                           const prices& market) noexcept {
    const stock_amounts spent = stock_spent(chosen, result);
    const std::array<whole, stock_kinds> each_price = {
        price_of(market.rare), price_of(market.advanced), price_of(market.common),
        price_of(market.powder)};
    gold_hundredths worth;
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        worth = worth + priced(spent.at(stock), each_price.at(stock));
    }
    return worth;
}

gold_hundredths plan_profit(const recipe& chosen, const plan& result, const prices& market,
                            const box_gold& box) noexcept {
    return priced(result.Box * hundredths_per_gold, whole{box.gold} - box.fee) -
           plan_worth(chosen, result, market);
}

std::optional<whole> break_even(const recipe& chosen, const plan& result, const prices& market,
                                std::int64_t fee) noexcept {
    if (result.Box <= 0) {
        return std::nullopt;
    }
    return whole{fee} + plan_worth(chosen, result, market).whole_gold_each_rounded_up(result.Box);
}

std::optional<plan> best_steps(const recipe& chosen, const stocks& held, std::int64_t gold,
                               const prices& market, whole boxes) noexcept {
    if (any_negative(held) || boxes < 0 || !makes_boxes(chosen, held, boxes)) {
        return std::nullopt;
    }
    const planning_inputs planned = planning_inputs_for(chosen, held, market, gold);
    return planned.best_in(planned.room(boxes)).steps;
}

// The profit of the best steps for N boxes is N times the box's gold, less
// the fee, plus their kept worth. Between two places where the steps change
// shape, each of best_in's candidates moves by the same steps every period
// of boxes, so along the counts a period apart each one's kept worth is
// linear, and the best of them convex: its highest is at the first or the
// last such count. The break-even box price over N is (C_0 - C_N) / N,
// C the kept worth, and a linear C makes it monotone along those counts
// too. So only a period's counts at both ends of each stretch are valued.
std::optional<earning_search> search_earning(const recipe& chosen, const stocks& held,
                                             const prices& market, const box_gold& box) noexcept {
    const std::optional<plan> most = best_plan(chosen, held, box.gold);
    if (!most) {
        return std::nullopt;
    }
    const planning_inputs planned = planning_inputs_for(chosen, held, market, box.gold);
    const gold_hundredths box_gain = priced(hundredths_per_gold, whole{box.gold} - box.fee);
    const auto steps_for = [&](whole boxes) {
        // Every count up to the most is made, so there are steps for it.
        return planned.best_in(planned.room(boxes));
    };
    const valued_steps no_boxes = steps_for(0);
    earning_search found{.earning = no_boxes.steps,
                         .most_boxes = steps_for(most->Box).steps,
                         .box_pays_from = std::nullopt};
    gold_hundredths best_profit = no_boxes.kept;
    const auto value = [&](whole boxes) {
        const valued_steps candidate = steps_for(boxes);
        const gold_hundredths profit = box_gain * boxes + candidate.kept;
        if (profit >= best_profit) {
            found.earning = candidate.steps;
            best_profit = profit;
        }
        if (boxes > 0) {
            const whole pays_from =
                box.fee + (no_boxes.kept - candidate.kept).whole_gold_each_rounded_up(boxes);
            found.box_pays_from = std::min(found.box_pays_from.value_or(pays_from), pays_from);
        }
    };
    whole start = 0;
    while (start <= most->Box) {
        // The stretch from `start` on where the steps keep one shape: no
        // figure of it comes back once changed, so where one first differs is
        // found by halving. Within two periods of the most, every count is
        // valued anyway.
        const auto shape = planned.room(start).shape();
        const whole end = most->Box + 1 - start <= 2 * period
                              ? most->Box + 1
                              : steps::first_count(most->Box, [&](whole boxes) {
                                    return boxes >= start && planned.room(boxes).shape() != shape;
                                });
        for (whole boxes = start; boxes < end; ++boxes) {
            if (end - start > 2 * period && boxes == start + period) {
                boxes = end - period;
            }
            value(boxes);
        }
        start = end;
    }
    return found;
}

}  // namespace veldarin
