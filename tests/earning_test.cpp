#include "earning.hpp"
#include "after_plan.hpp"
#include "best_plan.hpp"
#include "plan.hpp"
#include "plan_check.hpp"
#include "texts.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace veldarin {
namespace {

using common::decimal;

constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();

// A player's market and box: the prices, the box's gold and the fee.
struct market {
    prices at;
    box_gold box;
};

std::string describe(std::int64_t mode, const stocks& held, const market& sold) {
    const auto price = [](const std::optional<std::int64_t>& p) {
        return p ? std::to_string(*p) : std::string{"-"};
    };
    return "mode " + std::to_string(mode) + " stock " + std::to_string(held.rare) + ' ' +
           std::to_string(held.advanced) + ' ' + std::to_string(held.common) + ' ' +
           std::to_string(held.powder) + " prices " + price(sold.at.rare) + ' ' +
           price(sold.at.advanced) + ' ' + price(sold.at.common) + ' ' + price(sold.at.powder) +
           " gold " + std::to_string(sold.box.gold) + " fee " + std::to_string(sold.box.fee);
}

// Hundredths as a single number, for amounts that fit one.
whole as_whole(const gold_hundredths& amount) {
    return amount.whole_gold() * 100 + amount.cents();
}

plan most_boxes(std::int64_t mode, const stocks& held) {
    return best_plan(recipe_for(mode), held, 0).value_or(plan{});
}

plan earning_of(std::int64_t mode, const stocks& held, const market& sold) {
    const std::optional<plan> earning = earning_plan(recipe_for(mode), held, sold.at, sold.box);
    EXPECT_TRUE(earning.has_value());
    return earning.value_or(plan{});
}

// The plan for `boxes` as the player is told to make it: the exchanges the
// boxes need, the fewest lots that pay for them, from the kind whose 80
// powder costs less, the rest from the other; on equal prices, split as the
// best plan splits them.
plan plan_for_boxes(std::int64_t mode, const stocks& held, const prices& at, whole boxes) {
    const material_cost cost = recipe_for(mode).cost;
    const auto ceiling = [](whole x, whole n) { return x >= 0 ? (x + n - 1) / n : -(-x / n); };
    whole exchanges = ceiling(boxes * cost.a_material - held.rare, 10);
    exchanges = exchanges < 0 ? 0 : exchanges;
    whole lots = ceiling(100 * exchanges - held.powder, 80);
    lots = lots < 0 ? 0 : lots;
    whole advanced = (held.advanced - boxes * cost.b_material) / 50;
    whole common = (held.common - boxes * cost.c_material) / 100;
    const whole advanced_lot = 50 * whole{at.advanced.value_or(0)};
    const whole common_lot = 100 * whole{at.common.value_or(0)};
    if (advanced_lot < common_lot) {
        advanced = std::min(advanced, lots);
        common = lots - advanced;
    } else if (common_lot < advanced_lot) {
        common = std::min(common, lots);
        advanced = lots - common;
    } else {
        // The surplus off the larger count first, the common on a tie.
        whole& first = advanced > common ? advanced : common;
        whole& second = advanced > common ? common : advanced;
        const whole spare = advanced + common - lots;
        const whole from_first = std::min(spare, first);
        first -= from_first;
        second -= std::min(spare - from_first, second);
    }
    return {.A = exchanges, .B = advanced, .C = common, .Box = boxes, .Gold = 0};
}

// The profit of a small plan, counted plainly in whole hundredths.
whole plain_profit(std::int64_t mode, const plan& made, const market& sold) {
    const material_cost cost = recipe_for(mode).cost;
    const whole rare = made.Box * cost.a_material - 10 * made.A;
    const whole advanced = made.Box * cost.b_material + 50 * made.B;
    const whole common = made.Box * cost.c_material + 100 * made.C;
    const whole powder = 100 * made.A - 80 * (made.B + made.C);
    const whole worth = rare * sold.at.rare.value_or(0) + advanced * sold.at.advanced.value_or(0) +
                        common * sold.at.common.value_or(0) + powder * sold.at.powder.value_or(0);
    return made.Box * 100 * (whole{sold.box.gold} - sold.box.fee) - worth;
}

struct earning_case {
    const char* what;
    std::int64_t mode;
    stocks held;
    market sold;
    std::string boxes, profit, worth, break_even;
};

const prices market_prices{.rare = 157, .advanced = 121, .common = 40, .powder = std::nullopt};
const stocks example_stock{359, 25'315, 17'480, 29'864};

const earning_case earning_cases[] = {
    // Each box past the powder's worth needs lots whose worth is more than the box's.
    {"fewer boxes earn more",
     1,
     example_stock,
     {market_prices, {224, 2}},
     "102",
     "1290238",
     "974162",
     "98"},
    // Rare for every box: nothing to exchange, and every box earns.
    {"no exchange, every box earns",
     0,
     {1'000, 1'000, 2'000, 0},
     {{.rare = 100, .advanced = 10, .common = 10, .powder = 50}, {100, 0}},
     "16",
     "63840",
     "96160",
     "61"},
    {"selling beats crafting", 1, example_stock, {market_prices, {50, 0}}, "0", "0", "0", ""},
    {"a fee above the box's price", 0, {1'000, 1'000, 2'000, 0}, {{}, {10, 11}}, "0", "0", "0", ""},
    // Without prices the materials are worth nothing: the most boxes earn the most.
    {"no prices", 1, {1'583, 11'250, 27'585, 26'089}, {{}, {30, 1}}, "174", "504600", "0", "1"},
    // Every count earns nothing: the tie goes to the most boxes.
    {"a tie goes to the more boxes",
     1,
     {1'583, 11'250, 27'585, 26'089},
     {{}, {30, 30}},
     "174",
     "0",
     "0",
     "30"},
    // Boxes at no gold and rare at a price: each 10 boxes earn what 10 before
    // them did, and the last count whose exchanges leave 9 rare over earns most.
    {"the last of equal stretches",
     1,
     {0, 4'500, 8'600, 100'000},
     {{.rare = 100, .advanced = std::nullopt, .common = std::nullopt, .powder = std::nullopt},
      {0, 0}},
     "97",
     "900",
     "-900",
     "0"},
    // The exchanges buy 40 rare for the box's 33: the 7 left over take their
    // worth off the 240 powder's.
    {"the rare left over counts",
     1,
     {0, 145, 86, 300},
     {{.rare = 300, .advanced = 0, .common = 0, .powder = 10}, {100, 0}},
     "1",
     "9700",
     "300",
     "3"},
};

TEST(EarningPlan, MatchesTable) {
    for (const earning_case& test : earning_cases) {
        SCOPED_TRACE(test.what);
        const plan earning = earning_of(test.mode, test.held, test.sold);
        EXPECT_EQ(decimal(earning.Box), test.boxes);
        EXPECT_EQ(decimal(as_whole(
                      plan_profit(recipe_for(test.mode), earning, test.sold.at, test.sold.box))),
                  test.profit);
        EXPECT_EQ(decimal(as_whole(plan_worth(recipe_for(test.mode), earning, test.sold.at))),
                  test.worth);
        const std::optional<whole> even =
            break_even(recipe_for(test.mode), earning, test.sold.at, test.sold.box.fee);
        EXPECT_EQ(even ? decimal(*even) : "", test.break_even);
        EXPECT_EQ(earning.Gold, earning.Box * test.sold.box.gold);
    }
}

TEST(EarningPlan, TheMostBoxesOfTheExampleEarnLess) {
    const plan most = most_boxes(1, example_stock);
    EXPECT_EQ(most.Box, 186);
    EXPECT_EQ(as_whole(plan_profit(recipe_for(1), most, market_prices, {224, 2})), 331'584);
}

TEST(EarningPlan, NoneForANegativeStock) {
    EXPECT_FALSE(earning_plan(recipe_for(0), {1, -1, 1, 1}, market_prices, {10, 0}).has_value());
}

// The markets a small stock is tried at: each kind of lot the cheaper, both
// alike, powder dear and cheap, and a fee above the box's price.
const std::array<market, 7> small_markets = {{
    {{.rare = 300, .advanced = 40, .common = 50, .powder = std::nullopt}, {150, 3}},
    {{.rare = 300, .advanced = 90, .common = 20, .powder = std::nullopt}, {150, 3}},
    {{.rare = 250, .advanced = 60, .common = 30, .powder = 20}, {130, 0}},
    {{.rare = std::nullopt, .advanced = 10, .common = 30, .powder = 200}, {60, 5}},
    {{.rare = 1'000, .advanced = 2, .common = 1, .powder = 0}, {400, 1}},
    {{.rare = 100, .advanced = 100, .common = 100, .powder = 100}, {50, 80}},
    {{.rare = 157, .advanced = 121, .common = 40, .powder = std::nullopt}, {224, 2}},
}};

TEST(EarningPlan, MatchesASearchOfEveryBoxCountForSmallStocks) {
    for (const std::int64_t mode : {0, 1}) {
        for (std::int64_t rare = 0; rare <= 700; rare += 97) {
            for (std::int64_t advanced = 0; advanced <= 5'300; advanced += 761) {
                for (std::int64_t common = 0; common <= 9'500; common += 1'301) {
                    for (std::int64_t powder = 0; powder <= 2'400; powder += 343) {
                        const stocks held{rare, advanced, common, powder};
                        for (const market& sold : small_markets) {
                            SCOPED_TRACE(describe(mode, held, sold));
                            const plan most = most_boxes(mode, held);
                            std::optional<plan> searched;
                            whole searched_profit = 0;
                            for (whole boxes = 0; boxes <= most.Box; ++boxes) {
                                const plan candidate = plan_for_boxes(mode, held, sold.at, boxes);
                                const whole profit = plain_profit(mode, candidate, sold);
                                if (!searched || profit >= searched_profit) {
                                    searched = candidate;
                                    searched_profit = profit;
                                }
                            }
                            const plan earning = earning_of(mode, held, sold);
                            ASSERT_EQ(earning.Box, searched->Box);
                            ASSERT_EQ(earning.A, searched->A);
                            ASSERT_EQ(earning.B, searched->B);
                            ASSERT_EQ(earning.C, searched->C);
                            ASSERT_EQ(
                                as_whole(plan_profit(recipe_for(mode), earning, sold.at, sold.box)),
                                searched_profit);
                            ASSERT_EQ(plan_fault({mode, held, sold.box.gold}, earning), "");
                        }
                    }
                }
            }
        }
    }
}

// Amounts and prices at every scale up to the largest entry.
class random_market {
public:
    explicit random_market(std::uint64_t seed) : random_(seed) {}

    std::int64_t amount() {
        std::uniform_int_distribution<std::int64_t> within(0,
                                                           scales_.at(random_() % scales_.size()));
        return within(random_);
    }

    std::optional<std::int64_t> price() {
        return random_() % 5 == 0 ? std::nullopt : std::optional<std::int64_t>{amount()};
    }

    stocks held() { return {amount(), amount(), amount(), amount()}; }

    market sold() {
        return {{.rare = price(), .advanced = price(), .common = price(), .powder = price()},
                {amount(), amount()}};
    }

private:
    std::mt19937_64 random_;
    std::array<std::int64_t, 6> scales_ = {
        100, 10'000, 1'000'000, 1'000'000'000'000, 1'000'000'000'000'000, max64};
};

// The same profit in extended floating point, and the largest of the terms
// it is summed from: far from exact for large figures, but never off by more
// than a small share of that term, where a figure that overflowed would be.
struct rough {
    long double profit;
    long double scale;
};

rough rough_profit(std::int64_t mode, const plan& made, const market& sold) {
    const stock_amounts spent = stock_spent(recipe_for(mode), made);
    const std::array<std::optional<std::int64_t>, 4> each = {sold.at.rare, sold.at.advanced,
                                                             sold.at.common, sold.at.powder};
    long double profit =
        static_cast<long double>(made.Box) * 100.0L *
        (static_cast<long double>(sold.box.gold) - static_cast<long double>(sold.box.fee));
    long double scale = std::fabs(profit);
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        const long double term = static_cast<long double>(spent.at(stock)) *
                                 static_cast<long double>(each.at(stock).value_or(0));
        profit -= term;
        scale = std::max(scale, std::fabs(term));
    }
    return {profit, scale};
}

long double as_long_double(const gold_hundredths& amount) {
    return static_cast<long double>(amount.whole_gold()) * 100.0L +
           static_cast<long double>(amount.cents());
}

TEST(EarningPlan, EarnsAtLeastItsNeighboursAndTheMostBoxesAtEveryScale) {
    random_market draw(20270103);
    for (int i = 0; i < 20'000; ++i) {
        const std::int64_t mode = i % 2;
        const stocks held = draw.held();
        const market sold = draw.sold();
        SCOPED_TRACE(describe(mode, held, sold));
        const plan most = most_boxes(mode, held);
        const plan earning = earning_of(mode, held, sold);
        const gold_hundredths profit = plan_profit(recipe_for(mode), earning, sold.at, sold.box);
        ASSERT_LE(earning.Box, most.Box);
        ASSERT_EQ(plan_fault({mode, held, sold.box.gold}, earning), "");
        ASSERT_GE(profit, plan_profit(recipe_for(mode), most, sold.at, sold.box));
        for (const whole boxes : {earning.Box - 1, earning.Box + 1}) {
            if (boxes >= 0 && boxes <= most.Box) {
                ASSERT_GE(profit,
                          plan_profit(recipe_for(mode), plan_for_boxes(mode, held, sold.at, boxes),
                                      sold.at, sold.box))
                    << decimal(boxes);
            }
        }
        const rough roughly = rough_profit(mode, earning, sold);
        ASSERT_LE(std::fabs(as_long_double(profit) - roughly.profit), 1e-16L * roughly.scale + 1);
        // At the break-even price the plan does not lose, a gold less it does.
        if (const std::optional<whole> even =
                break_even(recipe_for(mode), earning, sold.at, sold.box.fee);
            even && *even > 0 && *even <= max64) {
            const auto at_price = [&](whole gold) {
                return plan_profit(recipe_for(mode), earning, sold.at,
                                   {static_cast<std::int64_t>(gold), sold.box.fee});
            };
            ASSERT_GE(at_price(*even), gold_hundredths{});
            ASSERT_LT(at_price(*even - 1), gold_hundredths{});
        }
    }
}

TEST(GoldHundredths, SumsAndProductsPastOneHundredTwentyEightBits) {
    const gold_hundredths largest = priced(max64, max64);
    // (2^63 - 1)^2 is a little under 2^126: four of them are past 2^127.
    const gold_hundredths four = largest + largest + largest + largest;
    EXPECT_EQ(decimal(four.whole_gold()), "3402823669209384633895876311369300049");
    EXPECT_EQ(four.cents(), 96);
    EXPECT_EQ(four - largest - largest - largest - largest, gold_hundredths{});
    EXPECT_LT(-four, gold_hundredths(0));
    EXPECT_LT(-gold_hundredths(1), gold_hundredths{});
    EXPECT_GT(gold_hundredths(1'000'000'000), gold_hundredths(999'999'999));
    EXPECT_EQ(priced(-3, 7), gold_hundredths(-21));
    EXPECT_EQ(priced(3, -7), gold_hundredths(-21));
    EXPECT_EQ(gold_hundredths(-1).whole_gold(), -1);
    EXPECT_EQ(gold_hundredths(-1).cents(), 99);
    EXPECT_EQ(gold_hundredths(-2'000'000'001).whole_gold(), -20'000'001);
    EXPECT_EQ(gold_hundredths(-2'000'000'001).cents(), 99);
    // Shared out in whole gold, rounded up: 1,000.01 G among 10 is 101 G each.
    EXPECT_EQ(gold_hundredths(100'001).whole_gold_each_rounded_up(10), 101);
    EXPECT_EQ(gold_hundredths(100'000).whole_gold_each_rounded_up(10), 100);
    EXPECT_EQ(gold_hundredths(-100'001).whole_gold_each_rounded_up(10), -100);
    EXPECT_EQ(four.whole_gold_each_rounded_up(1), four.whole_gold() + 1);
}

}  // namespace
}  // namespace veldarin
