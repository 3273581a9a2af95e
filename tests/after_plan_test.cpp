#include "after_plan.hpp"
#include "best_plan.hpp"
#include "plan.hpp"
#include "texts.hpp"

#include <gtest/gtest.h>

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

// A recipe and the four stocks, in the order they are entered.
struct holding {
    std::int64_t mode;
    std::array<std::int64_t, stock_kinds> stock;
};

whole boxes(const holding& in) {
    const auto [rare, advanced, common, powder] = in.stock;
    return calculate(in.mode, rare, advanced, common, powder, 1).Box;
}

stock_amounts left_after_plan(const holding& in) {
    const auto [rare, advanced, common, powder] = in.stock;
    return stock_left(in.mode, rare, advanced, common, powder,
                      calculate(in.mode, rare, advanced, common, powder, 1));
}

std::array<std::optional<whole>, stock_kinds> more_for_a_box(const holding& in) {
    const auto [rare, advanced, common, powder] = in.stock;
    return more_for_one_more_box(in.mode, rare, advanced, common, powder);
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
    return "mode " + std::to_string(in.mode) + ", stock " + std::to_string(in.stock[0]) + ' ' +
           std::to_string(in.stock[1]) + ' ' + std::to_string(in.stock[2]) + ' ' +
           std::to_string(in.stock[3]);
}

struct after_plan_case {
    const char* what;
    holding in;
    expected_amounts left;
    expected_amounts more;
};

const after_plan_case after_plan_cases[] = {
    {"typical run",
     {1, {200, 2000, 5000, 1000}},
     {"7", "5", "294", "0"},
     {"26", "140", "292", "300"}},
    {"only advanced adds a box",
     {0, {1000, 100, 100000, 5000}},
     {"957", "41", "99888", "5000"},
     {"", "18", "", ""}},
    {"empty stock", {0, {0, 0, 0, 0}}, {"0", "0", "0", "0"}, {"", "", "", ""}},
    {"every stock at the largest entry, second recipe",
     {1, {max64, max64, max64, max64}},
     {"5684171138991896734", "4397188994314486162", "41", "9223372036854775807"},
     {"", "", "", ""}},
    {"every stock at the largest entry, first recipe",
     {0, {max64, max64, max64, max64}},
     {"5682255986990888691", "4364631410297349299", "63", "9223372036854775807"},
     {"", "", "", ""}},
    // The plan for the smallest entries has a negative box count; one more
    // box is still a matter of a few thousand units.
    {"every stock at the smallest entry",
     {1, {min64, min64, min64, min64}},
     {"8", "32", "4864", "112"},
     {"829", "6657", "1536", "8208"}},
    {"negative rare stock",
     {1, {-500, 2000, 5000, 1000}},
     {"2", "30", "384", "0"},
     {"31", "165", "302", "400"}},
    // 533 more common, where no more than 740 fit in an entry: the search
    // must not step past the largest entry on its way.
    {"an amount near the largest entry",
     {0, {0, max64, max64 - 740, 0}},
     {"3", "66", "79", "60"},
     {"50", "", "533", "500"}},
    {"rare shortfall made up from the lots",
     {1, {0, 190, 380, 500}},
     {"4", "0", "108", "40"},
     {"39", "245", "478", "400"}},
};

TEST(StockLeft, EachStockAfterCarryingOutThePlan) {
    for (const after_plan_case& test : after_plan_cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(as_text(left_after_plan(test.in)), test.left);
    }
}

TEST(MoreForOneMoreBox, LeastAmountOfEachStockAlone) {
    for (const after_plan_case& test : after_plan_cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(as_text(more_for_a_box(test.in)), test.more);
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

// The search for one more box rests on this: more of any one stock never
// lowers the box count. Random stocks, negative ones among them, each grown by
// one unit and by a random amount of every scale, and the extremes.
TEST(MoreForOneMoreBox, BoxCountNeverFallsAsOneStockGrows) {
    random_holdings draw(1214);
    for (int i = 0; i < 40'000; ++i) {
        const holding in = draw.next(4);
        const whole before = boxes(in);
        for (std::size_t which = 0; which < stock_kinds; ++which) {
            const whole room = whole{max64} - in.stock.at(which);
            for (const whole step : {whole{1}, whole{draw.amount(max64)}, room}) {
                if (step < 1 || step > room) {
                    continue;
                }
                holding grown = in;
                grown.stock.at(which) = static_cast<std::int64_t>(in.stock.at(which) + step);
                SCOPED_TRACE(describe(in) + ", stock " + std::to_string(which) + " grown by " +
                             decimal(step));
                ASSERT_GE(boxes(grown), before);
            }
        }
    }
}

// Small stocks, every unit: where the rare shortfall and the lots trade
// boxes one at a time.
TEST(MoreForOneMoreBox, BoxCountNeverFallsUnitByUnitOverSmallStocks) {
    for (const std::int64_t mode : {0, 1}) {
        for (std::int64_t rare = -40; rare <= 120; rare += 11) {
            for (std::int64_t advanced = -60; advanced <= 700; advanced += 17) {
                for (std::int64_t common = -60; common <= 1200; common += 29) {
                    for (const std::int64_t powder : {-150, 0, 99, 100, 550}) {
                        const holding in{mode, {rare, advanced, common, powder}};
                        const whole before = boxes(in);
                        for (std::size_t which = 0; which < stock_kinds; ++which) {
                            holding grown = in;
                            ++grown.stock.at(which);
                            SCOPED_TRACE(describe(in) + ", stock " + std::to_string(which));
                            ASSERT_GE(boxes(grown), before);
                        }
                    }
                }
            }
        }
    }
}

// Each amount adds a box and one unit less does not; where there is none,
// even the largest entry of that stock adds none.
TEST(MoreForOneMoreBox, EachAmountIsTheLeast) {
    random_holdings draw(2026);
    for (int i = 0; i < 3'000; ++i) {
        // Half of them with no negative stock, where every stock may help.
        const holding in = draw.next(i % 2 == 0 ? 4 : max64);
        const whole before = boxes(in);
        const auto more = more_for_a_box(in);
        for (std::size_t which = 0; which < stock_kinds; ++which) {
            SCOPED_TRACE(describe(in) + ", stock " + std::to_string(which));
            const whole room = whole{max64} - in.stock.at(which);
            holding grown = in;
            if (const std::optional<whole> amount = more.at(which)) {
                ASSERT_GE(*amount, 1);
                ASSERT_LE(*amount, room);
                grown.stock.at(which) = static_cast<std::int64_t>(in.stock.at(which) + *amount);
                ASSERT_GT(boxes(grown), before);
                --grown.stock.at(which);
                ASSERT_EQ(boxes(grown), before);
            } else {
                grown.stock.at(which) = max64;
                ASSERT_EQ(boxes(grown), before);
            }
        }
    }
}

// Beyond the best plan's boxes: each amount adds a box to the best plan and
// one unit less does not; where there is none, even the largest entry adds none.
TEST(MoreForOneMoreBox, BeyondTheBestPlanEachAmountIsTheLeast) {
    random_holdings draw(1215);
    const auto best_boxes = [](std::int64_t mode, const std::array<std::int64_t, stock_kinds>& s) {
        return best_box_count(mode, s[0], s[1], s[2], s[3]);
    };
    for (int i = 0; i < 3'000; ++i) {
        holding in = draw.next(max64);
        for (std::int64_t& amount : in.stock) {
            amount = amount < 0 ? 0 : amount;
        }
        const auto [rare, advanced, common, powder] = in.stock;
        const whole before = best_boxes(in.mode, in.stock);
        const auto more = more_for_one_more_best_box(in.mode, rare, advanced, common, powder);
        for (std::size_t which = 0; which < stock_kinds; ++which) {
            SCOPED_TRACE(describe(in) + ", stock " + std::to_string(which));
            const whole room = whole{max64} - in.stock.at(which);
            std::array<std::int64_t, stock_kinds> grown = in.stock;
            if (const std::optional<whole> amount = more.at(which)) {
                ASSERT_GE(*amount, 1);
                ASSERT_LE(*amount, room);
                grown.at(which) = static_cast<std::int64_t>(in.stock.at(which) + *amount);
                ASSERT_GT(best_boxes(in.mode, grown), before);
                --grown.at(which);
                ASSERT_EQ(best_boxes(in.mode, grown), before);
            } else {
                grown.at(which) = max64;
                ASSERT_EQ(best_boxes(in.mode, grown), before);
            }
        }
    }
}

TEST(MoreForOneMoreBox, BeyondTheBestPlanForAStockItImprovesOn) {
    EXPECT_EQ(as_text(more_for_one_more_best_box(1, 1583, 11250, 27585, 26089)),
              (expected_amounts{"52", "325", "665", "551"}));
    EXPECT_EQ(as_text(more_for_one_more_best_box(1, 200, 2000, 5000, 1000)),
              (expected_amounts{"26", "140", "292", "220"}));
    EXPECT_EQ(as_text(more_for_one_more_best_box(0, 0, 0, 0, 0)),
              (expected_amounts{"", "", "", ""}));
}

// The plan never asks for more than the player holds.
TEST(StockLeft, NothingRunsShortForStocksThatAreNotNegative) {
    random_holdings draw(7);
    for (int i = 0; i < 100'000; ++i) {
        holding in = draw.next(1);
        for (std::int64_t& amount : in.stock) {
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
