#include "plan.hpp"
#include "plan_steps.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace veldarin {
namespace {

using steps::ceil_div;
using steps::floor_div;
using steps::trim_surplus;

// What one unit is worth in powder under those rates; used only for the value bound.
constexpr whole rare_weight = 10;
constexpr double advanced_weight = 1.6;
constexpr double common_weight = 0.8;
// The same weights in tenths of powder, where they are whole.
constexpr whole rare_tenths = 100;
constexpr whole advanced_tenths = 16;
constexpr whole common_tenths = 8;

double stock_value(whole rare, whole advanced, whole common) {
    return (static_cast<double>(rare_weight * rare) +
            static_cast<double>(advanced) * advanced_weight) +
           static_cast<double>(common) * common_weight;
}

// The exact floor of numerator / denominator: the rounded quotient can land on
// the next whole number (2354 / 470.8 rounds to 5.0, yet falls short of it).
whole floored_quotient(double numerator, double denominator) {
    const double r = std::fmod(numerator, denominator);
    double q = (numerator - r) / denominator;
    if (r < 0) {
        q -= 1;
    }
    const double whole_part = std::floor(q);
    return static_cast<whole>(q - whole_part > 0.5 ? whole_part + 1 : whole_part);
}

whole stock_value_in_tenths(whole rare, whole advanced, whole common) {
    return rare_tenths * rare + advanced_tenths * advanced + common_tenths * common;
}

// Boxes the stock is worth in powder terms. The double-precision quotient is
// the rule, but for stocks of hundreds of trillions its rounding can overstate
// the stock by a box, and a plan built on that asks for lots the stock does
// not hold. The exact bound, in whole tenths of powder, caps it there; for
// smaller stocks the rounded quotient is never above it.
whole value_bound(whole a, whole b, whole c, const material_cost& cost) {
    const whole rounded = floored_quotient(
        stock_value(a, b, c), stock_value(cost.a_material, cost.b_material, cost.c_material));
    const whole exact =
        floor_div(stock_value_in_tenths(a, b, c),
                  stock_value_in_tenths(cost.a_material, cost.b_material, cost.c_material));
    return std::min(rounded, exact);
}

// Powder, in whole exchanges of 100, that brings `rare` up to what `boxes` take.
whole powder_for_rare(whole boxes, whole a_material, whole rare) {
    return ceil_div(boxes * a_material - rare, rare_per_exchange) * powder_per_rare_exchange;
}

}  // namespace

std::size_t recipe_of(std::int64_t mode) noexcept {
    constexpr std::size_t last = recipes.size() - 1;
    return mode >= 0 && std::cmp_less(mode, last) ? static_cast<std::size_t>(mode) : last;
}

const recipe& recipe_for(std::int64_t mode) noexcept {
    return recipes.at(recipe_of(mode));
}

const recipe& other_recipe(const recipe& chosen) noexcept {
    static_assert(recipes.size() == 2, "the other recipe is the one row that is not chosen");
    return chosen.name == recipes.front().name ? recipes.back() : recipes.front();
}

// The entries as loose numbers, in the order the dialogue asks for them;
// every other function of the planner takes the stocks as `stocks`.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
plan calculate(const recipe& chosen, std::int64_t a_input, std::int64_t b, std::int64_t c,
               std::int64_t powder_input, std::int64_t gold) noexcept {
    // NOLINTEND(bugprone-easily-swappable-parameters)
    const whole a =
        whole{a_input} + floor_div(powder_input, powder_per_rare_exchange) * rare_per_exchange;
    const material_cost cost = chosen.cost;
    const auto [a_material, b_material, c_material] = cost;

    const whole box_to_powder = value_bound(a, b, c, cost);
    const whole box_to_a = floor_div(a, a_material);
    const whole box_to_b = floor_div(b, b_material);
    const whole box_to_c = floor_div(c, c_material);

    whole result_box = std::min({box_to_powder, box_to_b, box_to_c});
    whole result_b = 0;
    whole result_c = 0;

    const bool a_small = box_to_a < result_box;
    if (a_small) {
        whole need_powder = powder_for_rare(result_box, a_material, a);
        if (box_to_powder == result_box) {
            result_b = floor_div(b - result_box * b_material, advanced_per_lot);
            result_c = floor_div(c - result_box * c_material, common_per_lot);
            const whole temp_box =
                floor_div((result_b + result_c) * powder_per_lot, powder_per_rare_exchange) *
                    rare_per_exchange +
                a;
            result_box = std::min(floor_div(temp_box, a_material), result_box);
            need_powder = powder_for_rare(result_box, a_material, a);
            const whole spare = result_b + result_c - ceil_div(need_powder, powder_per_lot);
            if (spare >= 1) {
                trim_surplus(spare, result_b, result_c);
            }
        } else if (box_to_b == result_box) {
            result_c = ceil_div(need_powder, powder_per_lot);
        } else {
            result_b = ceil_div(need_powder, powder_per_lot);
        }
    }

    const whole result_a =
        std::max(ceil_div(result_box * a_material - a_input, rare_per_exchange), whole{0});
    const whole result_gold = result_box * gold;
    return {.A = result_a, .B = result_b, .C = result_c, .Box = result_box, .Gold = result_gold};
}

plan calculate(const recipe& chosen, const stocks& held, std::int64_t gold) noexcept {
    return calculate(chosen, held.rare, held.advanced, held.common, held.powder, gold);
}

bool any_negative(const stocks& held) noexcept {
    return std::any_of(each_stock.begin(), each_stock.end(),
                       [&](auto amount) { return held.*amount < 0; });
}

}  // namespace veldarin
