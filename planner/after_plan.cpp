#include "after_plan.hpp"

#include "best_plan.hpp"

#include <algorithm>

namespace veldarin {
namespace {

// The least amount in [0, room] for which `reaches` holds, where `reaches` is
// false up to some amount and true from there on; none where it holds for no
// amount. No stock passes the largest entry, so room is never negative.
// Doubling finds a bound, halving the place: about 130 tries at most.
template <typename Reaches>
std::optional<whole> least_amount(const Reaches& reaches, whole room) {
    if (!reaches(room)) {
        return std::nullopt;
    }
    if (reaches(0)) {
        return whole{0};
    }
    whole too_little = 0;
    whole enough = 1;
    while (enough < room && !reaches(enough)) {
        too_little = enough;
        enough *= 2;
    }
    enough = std::min(enough, room);
    while (enough - too_little > 1) {
        const whole middle = too_little + (enough - too_little) / 2;
        (reaches(middle) ? enough : too_little) = middle;
    }
    return enough;
}

// `held` with `amount` more of one stock; the sum is an entry by the caller's room.
stocks grown(stocks held, std::int64_t stocks::*kind, whole amount) {
    held.*kind = static_cast<std::int64_t>(held.*kind + amount);
    return held;
}

}  // namespace

stock_amounts stock_spent(const recipe& chosen, const plan& result) noexcept {
    const material_cost cost = chosen.cost;
    return {
        result.Box * cost.a_material - rare_per_exchange * result.A,
        result.Box * cost.b_material + advanced_per_lot * result.B,
        result.Box * cost.c_material + common_per_lot * result.C,
        powder_per_rare_exchange * result.A - powder_per_lot * (result.B + result.C),
    };
}

stock_amounts stock_left(const recipe& chosen, const stocks& held, const plan& result) noexcept {
    const stock_amounts spent = stock_spent(chosen, result);
    stock_amounts left{};
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        left.at(stock) = held.*each_stock.at(stock) - spent.at(stock);
    }
    return left;
}

// The best plan's box count never falls as one stock grows, so whether an
// amount reaches the target is false up to the least such amount and true
// from there on.
amounts_for_target more_for_target(const recipe& chosen, const stocks& held,
                                   whole target) noexcept {
    // One test for every search, so that the search is one function.
    const auto reaches_growing = [&](const stocks& from, std::int64_t stocks::*kind) {
        return [&from, kind, &chosen, target](whole amount) {
            return makes_boxes(chosen, grown(from, kind, amount), target);
        };
    };
    amounts_for_target amounts;
    for (std::size_t which = 0; which < stock_kinds; ++which) {
        const auto kind = each_stock.at(which);
        amounts.each_alone.at(which) =
            least_amount(reaches_growing(held, kind), largest_entry - held.*kind);
    }

    // Advanced and common come from nowhere else, so the boxes' own share of
    // them is needed whatever else is gathered.
    const material_cost cost = chosen.cost;
    const whole advanced = std::max(target * cost.b_material - held.advanced, whole{0});
    const whole common = std::max(target * cost.c_material - held.common, whole{0});
    if (advanced > largest_entry - held.advanced || common > largest_entry - held.common) {
        return amounts;
    }
    const stocks with_materials =
        grown(grown(held, &stocks::advanced, advanced), &stocks::common, common);
    if (const auto rare = least_amount(reaches_growing(with_materials, &stocks::rare),
                                       largest_entry - held.rare)) {
        amounts.together = stock_amounts{*rare, advanced, common, 0};
    }
    return amounts;
}

}  // namespace veldarin
