#pragma once

#include "plan.hpp"

#include <cstdint>
#include <string>

namespace veldarin {

// A recipe, the four stocks and the gold figure: one run's answers.
struct answers {
    std::int64_t mode;
    stocks held;
    std::int64_t gold;
};

// A table's expected plan: its figures as decimal text, so that values past
// 64 bits read plainly.
struct expected_plan {
    std::string box, b, c, a, gold;
};

inline plan calculate(const answers& in) {
    return calculate(recipe_for(in.mode), in.held, in.gold);
}

// Whether a player holding `in` can carry out `result`: after the named lot
// exchanges and powder-to-rare exchanges every box's materials are in hand, no
// count is negative, and the gold is the boxes times the gold figure. Returns
// what is wrong, or an empty string.
inline std::string plan_fault(const answers& in, const plan& result) {
    const material_cost cost = recipe_for(in.mode).cost;
    if (result.Box < 0 || result.A < 0 || result.B < 0 || result.C < 0) {
        return "a negative count";
    }
    if (whole{in.held.advanced} - 50 * result.B < result.Box * cost.b_material) {
        return "too little advanced material";
    }
    if (whole{in.held.common} - 100 * result.C < result.Box * cost.c_material) {
        return "too little common material";
    }
    if (whole{in.held.powder} + 80 * (result.B + result.C) < 100 * result.A) {
        return "too little powder";
    }
    if (whole{in.held.rare} + 10 * result.A < result.Box * cost.a_material) {
        return "too little rare material";
    }
    if (result.Gold != result.Box * whole{in.gold}) {
        return "gold is not boxes times the gold figure";
    }
    return {};
}

// Whether `boxes` can be made at all, every lot left after them exchanged
// before the powder: the definition of the best plan, written out plainly,
// for stocks none of them negative.
inline bool can_make_with_pooled_powder(const answers& in, whole boxes) {
    const material_cost cost = recipe_for(in.mode).cost;
    const whole advanced_left = in.held.advanced - boxes * cost.b_material;
    const whole common_left = in.held.common - boxes * cost.c_material;
    if (advanced_left < 0 || common_left < 0) {
        return false;
    }
    const whole powder = in.held.powder + 80 * (advanced_left / 50 + common_left / 100);
    return in.held.rare + 10 * (powder / 100) >= boxes * cost.a_material;
}

}  // namespace veldarin
