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
#include <vector>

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

std::string plan_text(const plan& made) {
    return decimal(made.Box) + " boxes " + decimal(made.A) + " exchanges " + decimal(made.B) +
           " advanced " + decimal(made.C) + " common lots";
}

plan most_boxes(std::int64_t mode, const stocks& held) {
    return best_plan(recipe_for(mode), held, 0).value_or(plan{});
}

earning_search search_of(std::int64_t mode, const stocks& held, const market& sold) {
    const std::optional<earning_search> found =
        search_earning(recipe_for(mode), held, sold.at, sold.box);
    EXPECT_TRUE(found.has_value());
    return found.value_or(earning_search{});
}

plan earning_of(std::int64_t mode, const stocks& held, const market& sold) {
    return search_of(mode, held, sold).earning;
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
    // An advanced lot's 80 powder is worth 40 G, the lot 5 G: every lot pays
    // more than the boxes would.
    {"lots whose powder is worth more earn without a box",
     0,
     {1'000, 1'000, 2'000, 0},
     {{.rare = 100, .advanced = 10, .common = 10, .powder = 50}, {100, 0}},
     "0",
     "130000",
     "-130000",
     ""},
    // 10 rare are worth 15.70 G and 100 unpriced powder nothing.
    {"no box earns, the powder's exchanges do",
     1,
     example_stock,
     {market_prices, {50, 0}},
     "0",
     "467860",
     "-467860",
     ""},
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
    // Boxes at no gold and rare at a price: all the powder into rare.
    {"at no gold the exchanges alone earn",
     1,
     {0, 4'500, 8'600, 100'000},
     {{.rare = 100, .advanced = std::nullopt, .common = std::nullopt, .powder = std::nullopt},
      {0, 0}},
     "0",
     "1140000",
     "-1140000",
     ""},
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

// Players' examples: the plan that earns the most, its steps and profit,
// the most boxes' steps and profit, and the box price a box pays from.
struct example_case {
    const char* what;
    std::int64_t mode;
    stocks held;
    market sold;
    std::string earning, profit, most_boxes, most_profit, pays_from;
};

const stocks mode_zero_example{1'200, 2'500, 6'000, 3'000};
const prices mode_zero_prices{.rare = 300, .advanced = 120, .common = 40, .powder = 30};

const example_case example_cases[] = {
    {"no box: 4 advanced and 8 common lots' powder is worth more",
     1,
     {7, 226, 831, 1'614},
     {{.rare = 438, .advanced = 31, .common = std::nullopt, .powder = 349}, {925, 0}},
     "0 boxes 0 exchanges 4 advanced 8 common lots",
     "328840",
     "5 boxes 16 exchanges 0 advanced 4 common lots",
     "6615",
     "1570"},
    {"100 boxes with all the powder, at no worth, exchanged",
     1,
     {3'300, 4'500, 8'600, 100'000},
     {{.rare = 100, .advanced = 100, .common = 100, .powder = 0}, {164, 0}},
     "100 boxes 1000 exchanges 0 advanced 0 common lots",
     "1000000",
     "100 boxes 1000 exchanges 0 advanced 0 common lots",
     "1000000",
     "164"},
    {"a gold below the break-even: sell",
     0,
     mode_zero_example,
     {mode_zero_prices, {244, 0}},
     "0 boxes 0 exchanges 0 advanced 0 common lots",
     "0",
     "38 boxes 44 exchanges 1 advanced 17 common lots",
     "-33080",
     "245"},
    {"at the break-even a box earns",
     0,
     mode_zero_example,
     {mode_zero_prices, {245, 0}},
     "34 boxes 27 exchanges 0 advanced 0 common lots",
     "1360",
     "38 boxes 44 exchanges 1 advanced 17 common lots",
     "-29280",
     "245"},
    {"the most boxes lose what their best steps lose",
     0,
     mode_zero_example,
     {mode_zero_prices, {252, 0}},
     "34 boxes 27 exchanges 0 advanced 0 common lots",
     "25160",
     "38 boxes 44 exchanges 1 advanced 17 common lots",
     "-2680",
     "245"},
    {"the most boxes earn the most: one count, one profit",
     1,
     {396, 2'161, 7'711, 5'740},
     {{.rare = 511, .advanced = 155, .common = std::nullopt, .powder = 48}, {433, 0}},
     "40 boxes 93 exchanges 3 advanced 42 common lots",
     "956860",
     "40 boxes 93 exchanges 3 advanced 42 common lots",
     "956860",
     "274"},
};

TEST(EarningPlan, PlayersExamples) {
    for (const example_case& test : example_cases) {
        SCOPED_TRACE(test.what);
        const earning_search found = search_of(test.mode, test.held, test.sold);
        EXPECT_EQ(plan_text(found.earning), test.earning);
        EXPECT_EQ(decimal(as_whole(plan_profit(recipe_for(test.mode), found.earning, test.sold.at,
                                               test.sold.box))),
                  test.profit);
        EXPECT_EQ(plan_text(found.most_boxes), test.most_boxes);
        EXPECT_EQ(decimal(as_whole(plan_profit(recipe_for(test.mode), found.most_boxes,
                                               test.sold.at, test.sold.box))),
                  test.most_profit);
        EXPECT_EQ(found.box_pays_from ? decimal(*found.box_pays_from) : "", test.pays_from);
    }
}

TEST(EarningPlan, TheMostBoxesOfTheExampleEarnLess) {
    const plan most = most_boxes(1, example_stock);
    EXPECT_EQ(most.Box, 186);
    EXPECT_EQ(as_whole(plan_profit(recipe_for(1), most, market_prices, {224, 2})), 331'584);
}

TEST(EarningPlan, NoneForANegativeStock) {
    EXPECT_FALSE(search_earning(recipe_for(0), {1, -1, 1, 1}, market_prices, {10, 0}).has_value());
    EXPECT_FALSE(best_steps(recipe_for(0), {1, -1, 1, 1}, 10, market_prices, 0).has_value());
}

// The best of every plan a small stock allows, tried one by one: every box
// count, every count of lots of each kind the stock holds after the boxes,
// every count of exchanges their powder pays for. The highest profit wins;
// on a tie the more boxes, then the fewer exchanges, the fewer lots, the
// fewer common lots. With `boxes`, only plans of that many boxes.
struct plain_search {
    plan best{};
    whole profit = 0;
    bool found = false;
};

plain_search search_every_plan(std::int64_t mode, const stocks& held, const market& sold,
                               std::optional<whole> boxes = std::nullopt) {
    const material_cost cost = recipe_for(mode).cost;
    plain_search search;
    for (whole box = boxes.value_or(0); box <= boxes.value_or(held.advanced); ++box) {
        for (whole advanced = 0; 50 * advanced + box * cost.b_material <= held.advanced;
             ++advanced) {
            for (whole common = 0; 100 * common + box * cost.c_material <= held.common; ++common) {
                for (whole exchanges = 0; 100 * exchanges <= held.powder + 80 * (advanced + common);
                     ++exchanges) {
                    if (held.rare + 10 * exchanges < box * cost.a_material) {
                        continue;
                    }
                    const plan candidate{.A = exchanges,
                                         .B = advanced,
                                         .C = common,
                                         .Box = box,
                                         .Gold = box * sold.box.gold};
                    const whole profit = plain_profit(mode, candidate, sold);
                    const plan& best = search.best;
                    const bool better =
                        !search.found || profit > search.profit ||
                        (profit == search.profit &&
                         (box > best.Box ||
                          (box == best.Box &&
                           (exchanges < best.A ||
                            (exchanges == best.A &&
                             (advanced + common < best.B + best.C ||
                              (advanced + common == best.B + best.C && common < best.C)))))));
                    if (better) {
                        search = {candidate, profit, true};
                    }
                }
            }
        }
    }
    return search;
}

// The markets a small stock is tried at, beyond the table's: rare dear, each
// kind of lot the cheaper, both alike, powder dear, cheap and at nothing,
// every price alike, none at all, and a fee above the box's price.
const std::array<market, 13> small_markets = {{
    {{.rare = 300, .advanced = 40, .common = 50, .powder = std::nullopt}, {150, 3}},
    {{.rare = 300, .advanced = 90, .common = 20, .powder = std::nullopt}, {150, 3}},
    {{.rare = 250, .advanced = 60, .common = 30, .powder = 20}, {130, 0}},
    {{.rare = std::nullopt, .advanced = 10, .common = 30, .powder = 200}, {60, 5}},
    {{.rare = 1'000, .advanced = 2, .common = 1, .powder = 0}, {400, 1}},
    {{.rare = 100, .advanced = 100, .common = 100, .powder = 100}, {50, 80}},
    {{.rare = 157, .advanced = 121, .common = 40, .powder = std::nullopt}, {224, 2}},
    {{.rare = 438, .advanced = 31, .common = std::nullopt, .powder = 349}, {925, 0}},
    {{.rare = 0, .advanced = 0, .common = 0, .powder = 0}, {10, 0}},
    {{.rare = 90, .advanced = 160, .common = 80, .powder = 100}, {120, 0}},
    // An exchange earns more than a lot loses, but not more than two: where
    // an exchange takes a second lot decides the best of a cycle's counts.
    {{.rare = 800, .advanced = 100, .common = 100, .powder = 0}, {1'000, 0}},
    {{.rare = 800, .advanced = 300, .common = 60, .powder = 50}, {1'000, 0}},
    // Four exchanges earn more than their five lots lose, three not more
    // than their four: the best count of a cycle can be its first.
    {{.rare = 13, .advanced = 2, .common = 5, .powder = 0}, {50, 0}},
}};

// For small stocks, both recipes and every market above: the plan that
// earns the most, the best steps for the most boxes and for each count, and
// the break-even box price, each against a search of every plan.
TEST(EarningPlan, MatchesASearchOfEveryPlanForSmallStocks) {
    for (const std::int64_t mode : {0, 1}) {
        for (std::int64_t rare = 0; rare <= 160; rare += 53) {
            for (std::int64_t advanced = 0; advanced <= 520; advanced += 173) {
                for (std::int64_t common = 0; common <= 1'000; common += 331) {
                    for (std::int64_t powder = 0; powder <= 700; powder += 233) {
                        const stocks held{rare, advanced, common, powder};
                        for (const market& sold : small_markets) {
                            SCOPED_TRACE(describe(mode, held, sold));
                            const plain_search every = search_every_plan(mode, held, sold);
                            const earning_search found = search_of(mode, held, sold);
                            ASSERT_EQ(plan_text(found.earning), plan_text(every.best));
                            ASSERT_EQ(found.earning.Gold, every.best.Gold);
                            ASSERT_EQ(as_whole(plan_profit(recipe_for(mode), found.earning, sold.at,
                                                           sold.box)),
                                      every.profit);
                            const whole most = most_boxes(mode, held).Box;
                            for (whole boxes = 0; boxes <= most; ++boxes) {
                                const plan steps = best_steps(recipe_for(mode), held, sold.box.gold,
                                                              sold.at, boxes)
                                                       .value();
                                ASSERT_EQ(
                                    plan_text(steps),
                                    plan_text(search_every_plan(mode, held, sold, boxes).best));
                            }
                            EXPECT_FALSE(best_steps(recipe_for(mode), held, 0, sold.at, most + 1)
                                             .has_value());
                            ASSERT_EQ(plan_text(found.most_boxes),
                                      plan_text(search_every_plan(mode, held, sold, most).best));
                            // A box earns from the break-even price on, not a gold below it.
                            ASSERT_EQ(found.box_pays_from.has_value(), most > 0);
                            if (found.box_pays_from) {
                                const auto boxes_at = [&](whole gold) {
                                    const market at_gold{
                                        sold.at, {static_cast<std::int64_t>(gold), sold.box.fee}};
                                    return search_every_plan(mode, held, at_gold).best.Box;
                                };
                                ASSERT_GT(boxes_at(*found.box_pays_from), 0);
                                ASSERT_EQ(boxes_at(*found.box_pays_from - 1), 0);
                            }
                        }
                    }
                }
            }
        }
    }
}

// Past two periods of boxes the search values only the counts at the ends
// of its stretches: against the best steps for every count, tried one by
// one, for stocks of some thousands of boxes in both recipes and markets
// that favour each step.
struct periods_case {
    std::int64_t mode;
    stocks held;
    market sold;
};

// Where a box earns until the boxes need exchanges, which lose: the most
// is the last count the rare in hand makes, 3,000 boxes in, far from both
// ends.
const periods_case periods_cases[] = {
    {0,
     {43 * std::int64_t{3'000}, 59 * std::int64_t{6'000}, 112 * std::int64_t{6'000}, 600'000},
     {{.rare = 50, .advanced = 20, .common = 10, .powder = 10}, {50, 0}}},
    {1,
     {33 * std::int64_t{2'500}, 45 * std::int64_t{5'200}, 86 * std::int64_t{5'200}, 500'000},
     {{.rare = 50, .advanced = 20, .common = 10, .powder = 10}, {38, 1}}},
};

std::vector<periods_case> cases_past_the_periods() {
    std::vector<periods_case> cases(std::begin(periods_cases), std::end(periods_cases));
    std::mt19937_64 random(5'403);
    const auto within = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    const auto price = [&]() -> std::optional<std::int64_t> {
        const std::int64_t drawn = within(-30, 400);
        return drawn < 0 ? std::nullopt : std::optional<std::int64_t>(drawn);
    };
    for (int i = 0; i < 120; ++i) {
        const std::int64_t boxes = within(1'500, 6'000);
        const stocks held{within(0, 50 * boxes), within(40 * boxes, 70 * boxes),
                          within(80 * boxes, 130 * boxes), within(0, 600 * boxes)};
        const market sold{{price(), price(), price(), price()},
                          {within(0, 60'000), within(0, 900)}};
        cases.push_back({i % 2, held, sold});
    }
    return cases;
}

TEST(EarningPlan, MatchesASearchOfEveryBoxCountPastThePeriods) {
    for (const auto& [mode, held, sold] : cases_past_the_periods()) {
        SCOPED_TRACE(describe(mode, held, sold));
        const earning_search found = search_of(mode, held, sold);
        const whole most = most_boxes(mode, held).Box;
        std::optional<plan> best;
        whole best_profit = 0;
        std::optional<whole> pays_from;
        // What the steps keep of the stock's worth, less its worth as held:
        // their profit at a box price of nothing.
        const whole kept_none = plain_profit(
            mode, best_steps(recipe_for(mode), held, 0, sold.at, 0).value(), {sold.at, {0, 0}});
        for (whole count = 0; count <= most; ++count) {
            const plan steps =
                best_steps(recipe_for(mode), held, sold.box.gold, sold.at, count).value();
            const whole profit = plain_profit(mode, steps, sold);
            if (!best || profit >= best_profit) {
                best = steps;
                best_profit = profit;
            }
            if (count > 0) {
                // The least gold a box at which these boxes earn what no box does.
                const whole kept = plain_profit(mode, steps, {sold.at, {0, 0}});
                const whole owed = kept_none - kept;
                const whole each =
                    owed >= 0 ? (owed + 100 * count - 1) / (100 * count) : -(-owed / (100 * count));
                const whole from = sold.box.fee + each;
                pays_from = pays_from ? std::min(*pays_from, from) : from;
            }
        }
        ASSERT_EQ(plan_text(found.earning), plan_text(*best));
        ASSERT_EQ(plan_text(found.most_boxes),
                  plan_text(best_steps(recipe_for(mode), held, 0, sold.at, most).value()));
        ASSERT_EQ(found.box_pays_from.has_value(), pays_from.has_value());
        if (pays_from) {
            ASSERT_EQ(decimal(*found.box_pays_from), decimal(*pays_from));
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

// At every scale up to the largest entries: the plan can be carried out and
// earns at least what the most boxes do, what no box does, and what every
// plan a few random steps away from it does; at the break-even box price
// the plan that earns the most makes a box, a gold below it none.
TEST(EarningPlan, NoPlanNearbyEarnsMoreAndABoxPaysFromTheBreakEvenAtEveryScale) {
    random_market draw(20270103);
    std::mt19937_64 moves(54);
    for (int i = 0; i < 3'000; ++i) {
        const std::int64_t mode = i % 2;
        const stocks held = draw.held();
        const market sold = draw.sold();
        SCOPED_TRACE(describe(mode, held, sold));
        const plan most = most_boxes(mode, held);
        const earning_search found = search_of(mode, held, sold);
        const plan& earning = found.earning;
        const gold_hundredths profit = plan_profit(recipe_for(mode), earning, sold.at, sold.box);
        ASSERT_LE(earning.Box, most.Box);
        ASSERT_EQ(found.most_boxes.Box, most.Box);
        ASSERT_EQ(plan_fault({mode, held, sold.box.gold}, earning), "");
        ASSERT_EQ(plan_fault({mode, held, sold.box.gold}, found.most_boxes), "");
        ASSERT_GE(profit, plan_profit(recipe_for(mode), found.most_boxes, sold.at, sold.box));
        ASSERT_GE(profit, plan_profit(recipe_for(mode),
                                      best_steps(recipe_for(mode), held, 0, sold.at, 0).value(),
                                      sold.at, sold.box));
        for (int move = 0; move < 40; ++move) {
            plan nearby = earning;
            for (whole* figure : {&nearby.Box, &nearby.A, &nearby.B, &nearby.C}) {
                const whole reach = whole{1} << (moves() % 12);
                *figure += std::uniform_int_distribution<std::int64_t>(
                    -static_cast<std::int64_t>(reach), static_cast<std::int64_t>(reach))(moves);
            }
            nearby.Gold = nearby.Box * sold.box.gold;
            if (plan_fault({mode, held, sold.box.gold}, nearby).empty()) {
                ASSERT_GE(profit, plan_profit(recipe_for(mode), nearby, sold.at, sold.box))
                    << plan_text(nearby);
            }
        }
        const rough roughly = rough_profit(mode, earning, sold);
        ASSERT_LE(std::fabs(as_long_double(profit) - roughly.profit), 1e-16L * roughly.scale + 1);
        ASSERT_EQ(found.box_pays_from.has_value(), most.Box > 0);
        if (found.box_pays_from && *found.box_pays_from > 0 && *found.box_pays_from <= max64) {
            const auto boxes_at = [&](whole gold) {
                return search_of(mode, held,
                                 {sold.at, {static_cast<std::int64_t>(gold), sold.box.fee}})
                    .earning.Box;
            };
            ASSERT_GT(boxes_at(*found.box_pays_from), 0);
            ASSERT_EQ(boxes_at(*found.box_pays_from - 1), 0);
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
    // Amounts compare as amounts, whichever way they were reached.
    EXPECT_EQ(-gold_hundredths(2'000'000'000), gold_hundredths(-2'000'000'000));
    EXPECT_EQ(-gold_hundredths{}, gold_hundredths{});
    EXPECT_EQ(gold_hundredths(999'999'999) + gold_hundredths(1), gold_hundredths(1'000'000'000));
    EXPECT_EQ(gold_hundredths(-1) * -1'000'000'000, gold_hundredths(1'000'000'000));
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
