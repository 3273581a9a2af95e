#include "after_plan.hpp"

#include "best_plan.hpp"

#include <limits>

namespace veldarin {
namespace {

using entries = std::array<std::int64_t, stock_kinds>;

// How a plan counts the boxes that a stock makes.
using box_rule = whole (*)(std::int64_t mode, const entries& stock);

whole boxes_by_the_rules(std::int64_t mode, const entries& stock) {
    const auto [rare, advanced, common, powder] = stock;
    // The gold figure only scales the total; the box count does not depend on it.
    return calculate(mode, rare, advanced, common, powder, 0).Box;
}

whole boxes_at_best(std::int64_t mode, const entries& stock) {
    const auto [rare, advanced, common, powder] = stock;
    return best_box_count(mode, rare, advanced, common, powder);
}

// The box count never falls as one stock grows, so whether `amount` more of
// it adds a box is false up to the least such amount and true from there on:
// doubling finds a bound, halving the place, in about 130 plans.
std::optional<whole> least_amount_for_one_more_box(box_rule boxes_for, std::int64_t mode,
                                                   const entries& stock, std::size_t which,
                                                   whole boxes_now) {
    const whole room = whole{std::numeric_limits<std::int64_t>::max()} - stock[which];
    const auto adds_a_box = [&](whole amount) {
        entries grown = stock;
        grown[which] = static_cast<std::int64_t>(stock[which] + amount);
        return boxes_for(mode, grown) > boxes_now;
    };
    if (room < 1 || !adds_a_box(room)) {
        return std::nullopt;
    }
    whole too_little = 0;
    whole enough = 1;
    while (enough < room && !adds_a_box(enough)) {
        too_little = enough;
        enough *= 2;
    }
    enough = std::min(enough, room);
    while (enough - too_little > 1) {
        const whole middle = too_little + (enough - too_little) / 2;
        (adds_a_box(middle) ? enough : too_little) = middle;
    }
    return enough;
}

std::array<std::optional<whole>, stock_kinds> more_for_one_more_box_by(box_rule boxes_for,
                                                                       std::int64_t mode,
                                                                       const entries& stock) {
    const whole boxes_now = boxes_for(mode, stock);
    std::array<std::optional<whole>, stock_kinds> amounts;
    for (std::size_t which = 0; which < stock_kinds; ++which) {
        amounts.at(which) = least_amount_for_one_more_box(boxes_for, mode, stock, which, boxes_now);
    }
    return amounts;
}

}  // namespace

stock_amounts stock_left(std::int64_t mode, std::int64_t a_input, std::int64_t b, std::int64_t c,
                         std::int64_t powder_input, const plan& result) noexcept {
    const material_cost cost = get_material_cost(mode);
    return {
        a_input + rare_per_exchange * result.A - result.Box * cost.a_material,
        b - advanced_per_lot * result.B - result.Box * cost.b_material,
        c - common_per_lot * result.C - result.Box * cost.c_material,
        powder_input + powder_per_lot * (result.B + result.C) - powder_per_rare_exchange * result.A,
    };
}

std::array<std::optional<whole>, stock_kinds> more_for_one_more_box(
    std::int64_t mode, std::int64_t a_input, std::int64_t b, std::int64_t c,
    std::int64_t powder_input) noexcept {
    return more_for_one_more_box_by(boxes_by_the_rules, mode, {a_input, b, c, powder_input});
}

std::array<std::optional<whole>, stock_kinds> more_for_one_more_best_box(
    std::int64_t mode, std::int64_t a_input, std::int64_t b, std::int64_t c,
    std::int64_t powder_input) noexcept {
    return more_for_one_more_box_by(boxes_at_best, mode, {a_input, b, c, powder_input});
}

}  // namespace veldarin
