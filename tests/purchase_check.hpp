#pragma once

#include "best_plan.hpp"
#include "cheapest_purchase.hpp"
#include "plan.hpp"
#include "plan_check.hpp"
#include "prices.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace veldarin {

// The answers a cheapest purchase is asked for.
struct purchase_question {
    std::int64_t mode;
    stocks held;
    prices asked;
    std::int64_t target;
};

inline std::array<std::optional<std::int64_t>, stock_kinds> price_list(const prices& asked) {
    return {asked.rare, asked.advanced, asked.common, asked.powder};
}

// Whether the stocks with `more` of each make the target, by the plain
// definition; false where a stock would pass the largest entry.
inline bool makes_with(const purchase_question& in, const stock_amounts& more) {
    answers grown{in.mode, in.held, 0};
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        const whole amount = in.held.*each_stock.at(kind) + more.at(kind);
        if (amount < 0 || amount > std::numeric_limits<std::int64_t>::max()) {
            return false;
        }
        grown.held.*each_stock.at(kind) = static_cast<std::int64_t>(amount);
    }
    return can_make_with_pooled_powder(grown, in.target);
}

// Whether buying each priced material up to the largest entry makes the target.
inline bool any_purchase_makes(const purchase_question& in) {
    stock_amounts most{};
    const auto price = price_list(in.asked);
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        if (price.at(kind)) {
            most.at(kind) = std::numeric_limits<std::int64_t>::max() - in.held.*each_stock.at(kind);
        }
    }
    return makes_with(in, most);
}

// What is wrong with a cheapest purchase, as far as can be told without
// knowing the least cost: there is one exactly where some purchase makes the
// target; it buys only priced materials, costs what its units cost, makes
// the target, and one unit less of anything it buys does not. Empty when
// nothing is wrong.
inline std::string purchase_fault(const purchase_question& in, const cheapest_purchase& found) {
    if (found.bought.has_value() != any_purchase_makes(in)) {
        return found.bought ? "a purchase where none makes the target"
                            : "no purchase where one makes the target";
    }
    if (!found.bought) {
        return {};
    }
    const auto price = price_list(in.asked);
    gold_hundredths cost;
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        const whole units = found.bought->units.at(kind);
        if (units < 0 || (units > 0 && !price.at(kind))) {
            return "a negative purchase or one without a price";
        }
        cost = cost + priced(units, price.at(kind).value_or(0));
    }
    if (cost != found.bought->cost) {
        return "a cost that is not the units at their prices";
    }
    if (!makes_with(in, found.bought->units)) {
        return "a purchase that does not make the target";
    }
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        stock_amounts less = found.bought->units;
        if (less.at(kind) > 0) {
            less.at(kind) -= 1;
            if (makes_with(in, less)) {
                return "a purchase that makes the target with a unit less";
            }
        }
    }
    return {};
}

}  // namespace veldarin
