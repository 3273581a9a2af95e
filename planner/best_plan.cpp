#include "best_plan.hpp"

#include "plan_steps.hpp"

#include <algorithm>

namespace veldarin {
namespace {

using steps::ceil_div;
using steps::floor_div;

// Lots of each material left once `boxes` have taken their share.
whole advanced_lots_left(const stocks& held, const material_cost& cost, whole boxes) {
    return floor_div(held.advanced - boxes * cost.b_material, advanced_per_lot);
}

whole common_lots_left(const stocks& held, const material_cost& cost, whole boxes) {
    return floor_div(held.common - boxes * cost.c_material, common_per_lot);
}

// Whether the stocks make `boxes`, whose advanced and common are in hand: the
// rare from the stock and from the powder of the stock and of every lot left,
// exchanged together.
bool makes(const stocks& held, const material_cost& cost, whole boxes) {
    const whole powder = held.powder + powder_per_lot * (advanced_lots_left(held, cost, boxes) +
                                                         common_lots_left(held, cost, boxes));
    return held.rare + rare_per_exchange * floor_div(powder, powder_per_rare_exchange) >=
           boxes * cost.a_material;
}

// True for no boxes and, once false, false for every larger count: the
// count before the first not made, of those whose advanced and common are
// in hand, is the most.
whole most_boxes(const stocks& held, const material_cost& cost) {
    const whole in_hand = std::min(floor_div(held.advanced, cost.b_material),
                                   floor_div(held.common, cost.c_material));
    return steps::first_count(in_hand, [&](whole boxes) { return !makes(held, cost, boxes); }) - 1;
}

}  // namespace

bool makes_boxes(const recipe& chosen, const stocks& held, whole boxes) noexcept {
    const material_cost cost = chosen.cost;
    return held.advanced >= boxes * cost.b_material && held.common >= boxes * cost.c_material &&
           makes(held, cost, boxes);
}

std::optional<plan> best_plan(const recipe& chosen, const stocks& held,
                              std::int64_t gold) noexcept {
    if (any_negative(held)) {
        return std::nullopt;
    }
    const material_cost cost = chosen.cost;
    const whole boxes = most_boxes(held, cost);
    const whole exchanges =
        std::max(ceil_div(boxes * cost.a_material - held.rare, rare_per_exchange), whole{0});
    const whole lots = std::max(
        ceil_div(powder_per_rare_exchange * exchanges - held.powder, powder_per_lot), whole{0});
    whole advanced_lots = advanced_lots_left(held, cost, boxes);
    whole common_lots = common_lots_left(held, cost, boxes);
    steps::trim_surplus(advanced_lots + common_lots - lots, advanced_lots, common_lots);
    return plan{.A = exchanges,
                .B = advanced_lots,
                .C = common_lots,
                .Box = boxes,
                .Gold = boxes * whole{gold}};
}

bool improves_on(const plan& candidate, const plan& rules) noexcept {
    return candidate.Box > rules.Box ||
           (candidate.Box == rules.Box && candidate.B + candidate.C < rules.B + rules.C);
}

}  // namespace veldarin
