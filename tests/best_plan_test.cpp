#include "best_plan.hpp"
#include "holdings.hpp"
#include "plan.hpp"
#include "plan_check.hpp"
#include "texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// Labels a failure with the mode, then rare, advanced, common and powder; the gold figure is left
// out.
std::string describe(const answers& in) {
    return "stock " + std::to_string(in.mode) + ' ' + std::to_string(in.held.rare) + ' ' +
           std::to_string(in.held.advanced) + ' ' + std::to_string(in.held.common) + ' ' +
           std::to_string(in.held.powder);
}

plan best_of(const answers& in) {
    const std::optional<plan> best = best_plan(recipe_for(in.mode), in.held, in.gold);
    EXPECT_TRUE(best.has_value()) << describe(in);
    return best.value_or(plan{});
}

// The expected figures are decimal text because the gold of the largest stocks runs to 36 digits,
// past any 64-bit literal.
struct best_case {
    const char* what;
    answers in;
    expected_plan out;
    // Whether the best plan improves on the one from `calculate`; false when both have the same
    // boxes and lots, even if the split differs.
    bool better;
};

// The strings read boxes, advanced lots, common lots, exchanges, gold. In the first row 174 boxes
// at 30 gold give 5220, and 26089 powder plus 80 for each of 68 + 126 lots is 41609, so 416
// exchanges; floored apart, 260 + 155 would be only 415.
const best_case best_cases[] = {
    // The rules' plan makes 173: its powder and its lots' powder are floored
    // to hundreds apart.
    {"pooled powder makes one box more",
     {1, {1583, 11250, 27585, 26089}, 30},
     {"174", "68", "126", "416", "5220"},
     true},
    // The rules exchange 248 + 100 lots; the stock's 53 powder over its last
    // hundred is pooled too.
    {"pooled powder saves a lot",
     {1, {1896, 20093, 24465, 8753}, 30},
     {"168", "247", "100", "365", "5040"},
     true},
    {"empty stock", {0, {0, 0, 0, 0}, 5}, {"0", "0", "0", "0", "0"}, false},
    // 60 powder and one common lot's 80 make 140: one exchange only together.
    {"only the pooled powder adds the box",
     {1, {23, 45, 186, 60}, 10},
     {"1", "0", "1", "1", "10"},
     true},
    {"the typical run already is the best",
     {1, {200, 2000, 5000, 1000}, 30},
     {"21", "21", "29", "50", "630"},
     false},
    {"rare enough, no exchange",
     {0, {1000, 1000, 2000, 0}, 100},
     {"16", "0", "0", "0", "1600"},
     false},
    {"the largest stocks, first recipe",
     {0, {max64, max64, max64, max64}, max64},
     {"82351536043346212", "0", "0", "0", "759558854734237636306468477342693084"},
     false},
    {"the largest stocks, second recipe",
     {1, {max64, max64, max64, max64}, max64},
     {"107248512056450881", "0", "0", "0", "989192927095751342665565747362635967"},
     false},
    // As many lots as the rules exchange, split the other way.
    {"the largest lots, no rare or powder",
     {1, {0, max64, max64, 0}, 1},
     {"47018039270287726", "142151205393836557", "51798206596100313", "155159529591949496",
      "47018039270287726"},
     false},
};

TEST(BestPlan, MatchesTable) {
    for (const best_case& test : best_cases) {
        SCOPED_TRACE(test.what);
        const plan best = best_of(test.in);
        EXPECT_EQ(decimal(best.Box), test.out.box);
        EXPECT_EQ(decimal(best.B), test.out.b);
        EXPECT_EQ(decimal(best.C), test.out.c);
        EXPECT_EQ(decimal(best.A), test.out.a);
        EXPECT_EQ(decimal(best.Gold), test.out.gold);
        EXPECT_EQ(improves_on(best, calculate(test.in)), test.better);
    }
}

TEST(BestPlan, NoneForANegativeStock) {
    for (const answers& in :
         {answers{1, {-1, 2000, 5000, 1000}, 30}, answers{1, {200, -1, 5000, 1000}, 30},
          answers{1, {200, 2000, -1, 1000}, 30}, answers{1, {200, 2000, 5000, -1}, 30}}) {
        SCOPED_TRACE(describe(in));
        EXPECT_FALSE(best_plan(recipe_for(in.mode), in.held, in.gold));
    }
}

TEST(BestPlan, ImprovesOnMeansMoreBoxesOrFewerLots) {
    const plan rules{.A = 50, .B = 21, .C = 29, .Box = 21, .Gold = 630};
    // Ten more lots still count as better, because the extra box decides first.
    EXPECT_TRUE(improves_on({.A = 60, .B = 30, .C = 30, .Box = 22, .Gold = 660}, rules));
    EXPECT_TRUE(improves_on({.A = 50, .B = 21, .C = 28, .Box = 21, .Gold = 630}, rules));
    EXPECT_TRUE(improves_on({.A = 50, .B = 20, .C = 29, .Box = 21, .Gold = 630}, rules));
    EXPECT_FALSE(improves_on(rules, rules));
    // Still 50 lots, only split the other way, so neither plan beats the other.
    EXPECT_FALSE(improves_on({.A = 50, .B = 29, .C = 21, .Box = 21, .Gold = 630}, rules));
    // No lots at all do not make up for a box less.
    EXPECT_FALSE(improves_on({.A = 0, .B = 0, .C = 0, .Box = 20, .Gold = 600}, rules));
}

// Every plan a player could carry out for a small stock: each box count, and
// each number of advanced and common lots exchanged; the powder then buys
// what rare it can. The most boxes, and for them the fewest lots.
struct searched {
    whole boxes = 0;
    whole fewest_lots = 0;
};

searched search_every_plan(const answers& in) {
    const material_cost cost = recipe_for(in.mode).cost;
    searched found;
    for (whole boxes = 0;
         boxes * cost.b_material <= in.held.advanced && boxes * cost.c_material <= in.held.common;
         ++boxes) {
        std::optional<whole> fewest;
        for (whole b_lots = 0; 50 * b_lots + boxes * cost.b_material <= in.held.advanced;
             ++b_lots) {
            for (whole c_lots = 0; 100 * c_lots + boxes * cost.c_material <= in.held.common;
                 ++c_lots) {
                const whole exchanges = (in.held.powder + 80 * (b_lots + c_lots)) / 100;
                if (in.held.rare + 10 * exchanges >= boxes * cost.a_material) {
                    fewest = std::min(fewest.value_or(b_lots + c_lots), b_lots + c_lots);
                }
            }
        }
        if (fewest) {
            found = {boxes, *fewest};
        }
    }
    return found;
}

TEST(BestPlan, MatchesASearchOfEveryPlanForSmallStocks) {
    for (const std::int64_t mode : {0, 1}) {
        // Steps prime to the lot sizes and the recipes' costs, so that every
        // remainder a floor turns on comes up.
        for (std::int64_t rare = 0; rare <= 143; rare += 11) {
            for (std::int64_t advanced = 0; advanced <= 203; advanced += 7) {
                for (std::int64_t common = 0; common <= 390; common += 13) {
                    for (std::int64_t powder = 0; powder <= 306; powder += 17) {
                        const answers in{mode, {rare, advanced, common, powder}, 1};
                        const plan best = best_of(in);
                        const searched expected = search_every_plan(in);
                        SCOPED_TRACE(describe(in));
                        ASSERT_EQ(best.Box, expected.boxes);
                        // Only the total is compared, since different splits can tie for the
                        // fewest lots.
                        ASSERT_EQ(best.B + best.C, expected.fewest_lots);
                        ASSERT_EQ(plan_fault(in, best), "");
                    }
                }
            }
        }
    }
}

// Stocks drawn at every scale, from tens to the largest entry.
TEST(BestPlan, NeverWorseThanTheRulesCarriedOutAndNoBoxMoreIsPossible) {
    std::mt19937_64 random(20261215);
    for (const std::int64_t limit :
         {std::int64_t{3'000}, std::int64_t{60'000}, std::int64_t{1'000'000'000},
          std::int64_t{1'000'000'000'000'000}, max64}) {
        std::uniform_int_distribution<std::int64_t> amount(0, limit);
        for (int i = 0; i < 20'000; ++i) {
            const answers in{i % 2,
                             {amount(random), amount(random), amount(random), amount(random)},
                             amount(random)};
            SCOPED_TRACE(describe(in));
            const plan rules = calculate(in);
            const plan best = best_of(in);
            ASSERT_GE(best.Box, rules.Box);
            if (best.Box == rules.Box) {
                ASSERT_LE(best.B + best.C, rules.B + rules.C);
            }
            ASSERT_EQ(plan_fault(in, best), "");
            ASSERT_TRUE(can_make_with_pooled_powder(in, best.Box));
            ASSERT_FALSE(can_make_with_pooled_powder(in, best.Box + 1));
            // Whether a count is made, asked without the search, agrees.
            for (const whole boxes : {whole{0}, best.Box - 1, best.Box, best.Box + 1,
                                      best.Box + whole{amount(random)}}) {
                ASSERT_EQ(makes_boxes(recipe_for(in.mode), in.held, boxes), boxes <= best.Box)
                    << decimal(boxes);
            }
        }
    }
}

TEST(BestPlan, MakesBoxesUpToTheBestPlansCount) {
    const answers in{1, {1583, 11250, 27585, 26089}, 30};
    EXPECT_TRUE(makes_boxes(recipe_for(in.mode), in.held, 174));
    EXPECT_FALSE(makes_boxes(recipe_for(in.mode), in.held, 175));
}

// The target search finds the least amount by doubling and halving, which
// holds only if `makes_boxes` never turns false as one stock grows: checked
// along increasing amounts of each stock, from none to the largest entry.
void expect_never_turns_false(const holding& in, whole target, std::vector<whole> amounts) {
    std::sort(amounts.begin(), amounts.end());
    for (std::size_t which = 0; which < stock_kinds; ++which) {
        const whole room = whole{max64} - stock_of(in, which);
        bool made = false;
        for (const whole amount : amounts) {
            if (amount < 0 || amount > room) {
                continue;
            }
            holding grown = in;
            stock_of(grown, which) = static_cast<std::int64_t>(stock_of(in, which) + amount);
            const bool makes = makes_boxes(recipe_for(in.mode), grown.stock, target);
            ASSERT_TRUE(makes || !made)
                << describe(in) << ", " << decimal(target) << " boxes, stock " << which
                << " grown by " << decimal(amount);
            made = makes;
        }
    }
}

// Random stocks at every scale, for the best plan's boxes, one more (the
// target when none is given) and a target of any scale; each stock grown by
// none, one unit, random amounts and a unit past them, and up to the largest entry.
TEST(MakesBoxes, NeverTurnsFalseAsOneStockGrows) {
    random_holdings draw(1214);
    for (int i = 0; i < 40'000; ++i) {
        const holding in = draw.next_without_negatives();
        const whole best = best_box_count(in.mode, in.stock);
        const whole first = draw.amount(max64);
        const whole second = draw.amount(max64);
        const std::vector<whole> amounts = {0, 1, first, first + 1, second, second + 1, max64};
        for (const whole target : {best, best + 1, whole{draw.amount(max64)}}) {
            expect_never_turns_false(in, target, amounts);
        }
    }
}

// The edges: every stock none, one unit, a box's worth or the largest entry,
// and small stocks unit by unit, where the rare shortfall and the lots trade
// boxes one at a time.
TEST(MakesBoxes, NeverTurnsFalseAtTheEdgesAndUnitByUnit) {
    constexpr std::array<std::int64_t, 4> edges = {0, 1, 112, max64};
    std::vector<whole> small_amounts;
    for (whole amount = 0; amount <= 250; ++amount) {
        small_amounts.push_back(amount);
    }
    for (const std::int64_t mode : {0, 1}) {
        for (const std::int64_t rare : edges) {
            for (const std::int64_t advanced : edges) {
                for (const std::int64_t common : edges) {
                    for (const std::int64_t powder : edges) {
                        const holding in{mode, {rare, advanced, common, powder}};
                        const whole best = best_box_count(mode, in.stock);
                        for (const whole target : {best, best + 1, best + 10}) {
                            expect_never_turns_false(in, target, {0, 1, 1000, max64 - 1, max64});
                        }
                    }
                }
            }
        }
        for (std::int64_t rare = 0; rare <= 120; rare += 11) {
            for (std::int64_t advanced = 0; advanced <= 700; advanced += 67) {
                for (std::int64_t common = 0; common <= 1200; common += 109) {
                    const holding in{mode, {rare, advanced, common, 99}};
                    const whole best = best_box_count(mode, in.stock);
                    for (const whole target : {best + 1, best + 2}) {
                        expect_never_turns_false(in, target, small_amounts);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace veldarin
