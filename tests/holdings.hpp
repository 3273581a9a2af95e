#pragma once

#include "best_plan.hpp"
#include "plan.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace veldarin {

// Holdings for the tests of what a stock makes and what a target takes.

// A recipe and the four stocks.
struct holding {
    std::int64_t mode;
    stocks stock;
};

inline std::int64_t& stock_of(holding& in, std::size_t which) {
    return in.stock.*each_stock.at(which);
}

inline std::int64_t stock_of(const holding& in, std::size_t which) {
    return in.stock.*each_stock.at(which);
}

inline whole best_box_count(std::int64_t mode, const stocks& held) {
    return best_plan(recipe_for(mode), held, 1)->Box;
}

inline std::string describe(const holding& in) {
    return "mode " + std::to_string(in.mode) + ", stock " + std::to_string(in.stock.rare) + ' ' +
           std::to_string(in.stock.advanced) + ' ' + std::to_string(in.stock.common) + ' ' +
           std::to_string(in.stock.powder);
}

// Stocks drawn at every scale from tens to quintillions.
class random_holdings {
public:
    explicit random_holdings(std::uint64_t seed) : random_(seed) {}

    std::int64_t amount(std::int64_t low_share) {
        const std::int64_t largest = scales_.at(random_() % scales_.size());
        std::uniform_int_distribution<std::int64_t> within(-largest / low_share, largest);
        return within(random_);
    }

    holding next(std::int64_t low_share) {
        return {static_cast<std::int64_t>(random_() % 3) - 1,
                {amount(low_share), amount(low_share), amount(low_share), amount(low_share)}};
    }

    // Stocks of 0 or more, the only ones a target is asked for.
    holding next_without_negatives() {
        holding in = next(std::numeric_limits<std::int64_t>::max());
        for (const auto kind : each_stock) {
            in.stock.*kind = std::max<std::int64_t>(in.stock.*kind, 0);
        }
        return in;
    }

private:
    std::mt19937_64 random_;
    std::array<std::int64_t, 6> scales_ = {100,
                                           10'000,
                                           1'000'000,
                                           1'000'000'000'000,
                                           1'000'000'000'000'000,
                                           std::numeric_limits<std::int64_t>::max()};
};

}  // namespace veldarin
