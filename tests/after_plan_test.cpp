#include "after_plan.hpp"
#include "best_plan.hpp"
#include "plan.hpp"
#include "texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace veldarin {
namespace {

using common::decimal;

constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();

// A recipe and the four stocks.
struct holding {
    std::int64_t mode;
    stocks stock;
};

std::int64_t& stock_of(holding& in, std::size_t which) {
    return in.stock.*each_stock.at(which);
}

std::int64_t stock_of(const holding& in, std::size_t which) {
    return in.stock.*each_stock.at(which);
}

whole boxes(const holding& in) {
    return calculate(in.mode, in.stock, 1).Box;
}

stock_amounts left_after_plan(const holding& in) {
    return stock_left(in.mode, in.stock, calculate(in.mode, in.stock, 1));
}

// Amounts as decimal text ("" for none), so that values past 64 bits read plainly.
using expected_amounts = std::array<std::string, stock_kinds>;

std::string text_of(whole amount) {
    return decimal(amount);
}

std::string text_of(const std::optional<whole>& amount) {
    return amount ? decimal(*amount) : "";
}

template <typename Amount>
expected_amounts as_text(const std::array<Amount, stock_kinds>& amounts) {
    expected_amounts text;
    for (std::size_t i = 0; i < stock_kinds; ++i) {
        text.at(i) = text_of(amounts.at(i));
    }
    return text;
}

std::string describe(const holding& in) {
    return "mode " + std::to_string(in.mode) + ", stock " + std::to_string(in.stock.rare) + ' ' +
           std::to_string(in.stock.advanced) + ' ' + std::to_string(in.stock.common) + ' ' +
           std::to_string(in.stock.powder);
}

struct after_plan_case {
    const char* what;
    holding in;
    expected_amounts left;
};

const after_plan_case after_plan_cases[] = {
    {"typical run", {1, {200, 2000, 5000, 1000}}, {"7", "5", "294", "0"}},
    {"only advanced adds a box", {0, {1000, 100, 100000, 5000}}, {"957", "41", "99888", "5000"}},
    {"empty stock", {0, {0, 0, 0, 0}}, {"0", "0", "0", "0"}},
    {"every stock at the largest entry, second recipe",
     {1, {max64, max64, max64, max64}},
     {"5684171138991896734", "4397188994314486162", "41", "9223372036854775807"}},
    {"every stock at the largest entry, first recipe",
     {0, {max64, max64, max64, max64}},
     {"5682255986990888691", "4364631410297349299", "63", "9223372036854775807"}},
    // The plan for the smallest entries has a negative box count.
    {"every stock at the smallest entry",
     {1, {min64, min64, min64, min64}},
     {"8", "32", "4864", "112"}},
    {"negative rare stock", {1, {-500, 2000, 5000, 1000}}, {"2", "30", "384", "0"}},
    {"an amount near the largest entry", {0, {0, max64, max64 - 740, 0}}, {"3", "66", "79", "60"}},
    {"rare shortfall made up from the lots", {1, {0, 190, 380, 500}}, {"4", "0", "108", "40"}},
};

TEST(StockLeft, EachStockAfterCarryingOutThePlan) {
    for (const after_plan_case& test : after_plan_cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(as_text(left_after_plan(test.in)), test.left);
    }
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

private:
    std::mt19937_64 random_;
    std::array<std::int64_t, 6> scales_ = {
        100, 10'000, 1'000'000, 1'000'000'000'000, 1'000'000'000'000'000, max64};
};

// More of any one stock never lowers the box count of the rules' plan either. Random stocks,
// negative ones among them, each grown by one unit and by a random amount of every scale, and the
// extremes.
TEST(StockGrowth, BoxCountNeverFallsAsOneStockGrows) {
    random_holdings draw(1214);
    for (int i = 0; i < 40'000; ++i) {
        const holding in = draw.next(4);
        const whole before = boxes(in);
        for (std::size_t which = 0; which < stock_kinds; ++which) {
            const whole room = whole{max64} - stock_of(in, which);
            for (const whole step : {whole{1}, whole{draw.amount(max64)}, room}) {
                if (step < 1 || step > room) {
                    continue;
                }
                holding grown = in;
                stock_of(grown, which) = static_cast<std::int64_t>(stock_of(in, which) + step);
                SCOPED_TRACE(describe(in) + ", stock " + std::to_string(which) + " grown by " +
                             decimal(step));
                ASSERT_GE(boxes(grown), before);
            }
        }
    }
}

// Small stocks, every unit: where the rare shortfall and the lots trade
// boxes one at a time.
TEST(StockGrowth, BoxCountNeverFallsUnitByUnitOverSmallStocks) {
    for (const std::int64_t mode : {0, 1}) {
        for (std::int64_t rare = -40; rare <= 120; rare += 11) {
            for (std::int64_t advanced = -60; advanced <= 700; advanced += 17) {
                for (std::int64_t common = -60; common <= 1200; common += 29) {
                    for (const std::int64_t powder : {-150, 0, 99, 100, 550}) {
                        const holding in{mode, {rare, advanced, common, powder}};
                        const whole before = boxes(in);
                        for (std::size_t which = 0; which < stock_kinds; ++which) {
                            holding grown = in;
                            ++stock_of(grown, which);
                            SCOPED_TRACE(describe(in) + ", stock " + std::to_string(which));
                            ASSERT_GE(boxes(grown), before);
                        }
                    }
                }
            }
        }
    }
}

// One more box than the best plan makes: each amount brings the best plan to
// it and one unit less does not; where there is none, even the largest entry
// does not.
TEST(MoreForTarget, OneMoreBoxEachAmountIsTheLeast) {
    random_holdings draw(1215);
    for (int i = 0; i < 3'000; ++i) {
        holding in = draw.next(max64);
        for (const auto kind : each_stock) {
            in.stock.*kind = std::max<std::int64_t>(in.stock.*kind, 0);
        }
        const whole before = best_box_count(in.mode, in.stock);
        const amounts_for_target more = more_for_target(in.mode, in.stock, before + 1);
        for (std::size_t which = 0; which < stock_kinds; ++which) {
            SCOPED_TRACE(describe(in) + ", stock " + std::to_string(which));
            const whole room = whole{max64} - stock_of(in, which);
            holding grown = in;
            if (const std::optional<whole> amount = more.each_alone.at(which)) {
                ASSERT_GE(*amount, 1);
                ASSERT_LE(*amount, room);
                stock_of(grown, which) = static_cast<std::int64_t>(stock_of(in, which) + *amount);
                ASSERT_GT(best_box_count(in.mode, grown.stock), before);
                --stock_of(grown, which);
                ASSERT_EQ(best_box_count(in.mode, grown.stock), before);
            } else {
                stock_of(grown, which) = max64;
                ASSERT_EQ(best_box_count(in.mode, grown.stock), before);
            }
        }
    }
}

TEST(MoreForTarget, OneMoreBoxForAStockTheBestPlanImprovesOn) {
    const auto one_more = [](std::int64_t mode, const stocks& held) {
        return as_text(more_for_target(mode, held, best_box_count(mode, held) + 1).each_alone);
    };
    EXPECT_EQ(one_more(1, {1583, 11250, 27585, 26089}),
              (expected_amounts{"52", "325", "665", "551"}));
    EXPECT_EQ(one_more(1, {200, 2000, 5000, 1000}), (expected_amounts{"26", "140", "292", "220"}));
    EXPECT_EQ(one_more(0, {0, 0, 0, 0}), (expected_amounts{"", "", "", ""}));
}

// The plan never asks for more than the player holds.
TEST(StockLeft, NothingRunsShortForStocksThatAreNotNegative) {
    random_holdings draw(7);
    for (int i = 0; i < 100'000; ++i) {
        holding in = draw.next(1);
        for (const auto kind : each_stock) {
            std::int64_t& amount = in.stock.*kind;
            amount = amount == min64 ? max64 : (amount < 0 ? -amount : amount);
        }
        const stock_amounts left = left_after_plan(in);
        for (std::size_t which = 0; which < stock_kinds; ++which) {
            SCOPED_TRACE(describe(in) + ", stock " + std::to_string(which));
            ASSERT_GE(left.at(which), 0);
        }
    }
}

}  // namespace
}  // namespace veldarin
