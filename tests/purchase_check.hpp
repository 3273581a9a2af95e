#pragma once

#include "best_plan.hpp"
#include "cheapest_purchase.hpp"
#include "gold.hpp"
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

// The stocks with `bundles` of each bought, or none where a stock would
// pass the largest entry.
inline std::optional<answers> with_bundles(const purchase_question& in,
                                           const stock_amounts& bundles) {
    answers grown{in.mode, in.held, 0};
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        const whole amount = in.held.*each_stock.at(kind) + 100 * bundles.at(kind);
        if (amount < 0 || amount > std::numeric_limits<std::int64_t>::max()) {
            return std::nullopt;
        }
        grown.held.*each_stock.at(kind) = static_cast<std::int64_t>(amount);
    }
    return grown;
}

// Whether the stocks with `bundles` of each make the target, by the plain
// definition; false where a stock would pass the largest entry.
inline bool makes_with(const purchase_question& in, const stock_amounts& bundles) {
    const auto grown = with_bundles(in, bundles);
    return grown && can_make_with_pooled_powder(*grown, in.target);
}

// Whether buying each priced material up to the largest entry makes the target.
inline bool any_purchase_makes(const purchase_question& in) {
    stock_amounts most{};
    const auto price = price_list(in.asked);
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        if (price.at(kind)) {
            most.at(kind) =
                (std::numeric_limits<std::int64_t>::max() - in.held.*each_stock.at(kind)) / 100;
        }
    }
    return makes_with(in, most);
}

// What `bundles` cost at the prices, in hundredths of gold: none where a
// material without a price is bought. A bundle is 100 units, at its price.
inline std::optional<gold_hundredths> bundles_cost(const purchase_question& in,
                                                   const stock_amounts& bundles) {
    const auto price = price_list(in.asked);
    gold_hundredths cost;
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        if (bundles.at(kind) > 0 && !price.at(kind)) {
            return std::nullopt;
        }
        cost = cost + priced(100 * bundles.at(kind), price.at(kind).value_or(0));
    }
    return cost;
}

// What is wrong with a cheapest purchase, as far as can be told without
// knowing the least cost: there is one exactly where some purchase makes the
// target; it buys whole bundles of priced materials only, costs what its
// bundles cost, makes the target, and one bundle less of anything it buys
// does not. Empty when nothing is wrong.
inline std::string purchase_fault(const purchase_question& in, const cheapest_purchase& found) {
    if (found.bought.has_value() != any_purchase_makes(in)) {
        return found.bought ? "a purchase where none makes the target"
                            : "no purchase where one makes the target";
    }
    if (!found.bought) {
        return {};
    }
    for (const whole bundles : found.bought->bundles) {
        if (bundles < 0) {
            return "a negative purchase";
        }
    }
    const auto cost = bundles_cost(in, found.bought->bundles);
    if (!cost) {
        return "a purchase of a material without a price";
    }
    if (*cost != found.bought->cost) {
        return "a cost that is not the bundles at their prices";
    }
    if (!makes_with(in, found.bought->bundles)) {
        return "a purchase that does not make the target";
    }
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        stock_amounts less = found.bought->bundles;
        if (less.at(kind) > 0) {
            less.at(kind) -= 1;
            if (makes_with(in, less)) {
                return "a purchase that makes the target with a bundle less";
            }
        }
    }
    return {};
}

}  // namespace veldarin
