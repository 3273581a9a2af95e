#include "after_plan.hpp"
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
constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();

stock_amounts left_after_plan(const holding& in) {
    return stock_left(recipe_for(in.mode), in.stock, calculate(recipe_for(in.mode), in.stock, 1));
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

// One more box than the best plan makes: each amount brings the best plan to
// it and one unit less does not; where there is none, even the largest entry
// does not.
TEST(MoreForTarget, OneMoreBoxEachAmountIsTheLeast) {
    random_holdings draw(1215);
    for (int i = 0; i < 3'000; ++i) {
        const holding in = draw.next_without_negatives();
        const whole before = best_box_count(in.mode, in.stock);
        const amounts_for_target more = more_for_target(recipe_for(in.mode), in.stock, before + 1);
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
        return as_text(
            more_for_target(recipe_for(mode), held, best_box_count(mode, held) + 1).each_alone);
    };
    EXPECT_EQ(one_more(1, {1583, 11250, 27585, 26089}),
              (expected_amounts{"52", "325", "665", "551"}));
    EXPECT_EQ(one_more(1, {200, 2000, 5000, 1000}), (expected_amounts{"26", "140", "292", "220"}));
    EXPECT_EQ(one_more(0, {0, 0, 0, 0}), (expected_amounts{"", "", "", ""}));
}

// Whether the stocks make `target` boxes, by the best plan's definition
// written out plainly (tests/plan_check.hpp), not by the planner's search.
bool makes(const holding& in, whole target) {
    return can_make_with_pooled_powder({in.mode, in.stock, 1}, target);
}

holding with_more(holding in, std::int64_t stocks::*kind, whole amount) {
    in.stock.*kind = static_cast<std::int64_t>(in.stock.*kind + amount);
    return in;
}

// Small stocks, both recipes, targets one to four boxes beyond the best
// plan's: every amount of each stock alone is tried from 0 up, and so is
// every amount of rare on top of the advanced and common the boxes lack.
// Within the bound every one-stock answer of these stocks lies, the first
// amount that makes the boxes is the planner's; past it the planner finds
// none.
TEST(MoreForTarget, MatchesATryOfEveryAmountForSmallStocks) {
    for (const std::int64_t mode : {0, 1}) {
        for (std::int64_t rare = 0; rare <= 130; rare += 43) {
            for (std::int64_t advanced = 0; advanced <= 400; advanced += 97) {
                for (std::int64_t common = 0; common <= 800; common += 191) {
                    for (const std::int64_t powder : {0, 99, 430}) {
                        const holding in{mode, {rare, advanced, common, powder}};
                        const whole made = best_box_count(mode, in.stock);
                        for (whole target = made + 1; target <= made + 4; ++target) {
                            SCOPED_TRACE(describe(in) + ", target " + decimal(target));
                            const whole bound = 1'000 * (target + 1);
                            const amounts_for_target more =
                                more_for_target(recipe_for(mode), in.stock, target);
                            for (std::size_t which = 0; which < stock_kinds; ++which) {
                                SCOPED_TRACE("stock " + std::to_string(which));
                                std::optional<whole> first;
                                for (whole amount = 0; amount <= bound && !first; ++amount) {
                                    if (makes(with_more(in, each_stock.at(which), amount),
                                              target)) {
                                        first = amount;
                                    }
                                }
                                ASSERT_EQ(text_of(more.each_alone.at(which)), text_of(first));
                            }
                            const material_cost cost = recipe_for(mode).cost;
                            const whole advanced_lacking =
                                std::max(target * cost.b_material - advanced, whole{0});
                            const whole common_lacking =
                                std::max(target * cost.c_material - common, whole{0});
                            const holding with_materials =
                                with_more(with_more(in, &stocks::advanced, advanced_lacking),
                                          &stocks::common, common_lacking);
                            std::optional<whole> rare_lacking;
                            for (whole amount = 0; amount <= bound && !rare_lacking; ++amount) {
                                if (makes(with_more(with_materials, &stocks::rare, amount),
                                          target)) {
                                    rare_lacking = amount;
                                }
                            }
                            ASSERT_TRUE(more.together.has_value());
                            EXPECT_EQ(
                                as_text(*more.together),
                                (expected_amounts{text_of(rare_lacking), decimal(advanced_lacking),
                                                  decimal(common_lacking), "0"}));
                        }
                    }
                }
            }
        }
    }
}

// One stock a few hundred units short of the largest entry, the others at
// it or at none: every amount up to the largest entry is tried, of that stock
// alone and of rare on top of what the boxes lack. The room left, not a power
// of two, bounds the search there.
TEST(MoreForTarget, MatchesATryOfEveryAmountUpToTheLargestEntry) {
    for (const std::int64_t mode : {0, 1}) {
        for (const std::int64_t others : {max64, std::int64_t{0}}) {
            for (std::size_t which = 0; which < stock_kinds; ++which) {
                for (std::int64_t room = 0; room <= 400; ++room) {
                    holding in{mode, {others, others, others, others}};
                    stock_of(in, which) = max64 - room;
                    const whole made = best_box_count(mode, in.stock);
                    for (whole target = made + 1; target <= made + 4; ++target) {
                        SCOPED_TRACE(describe(in) + ", target " + decimal(target));
                        std::optional<whole> first;
                        for (whole amount = 0; amount <= room && !first; ++amount) {
                            if (makes(with_more(in, each_stock.at(which), amount), target)) {
                                first = amount;
                            }
                        }
                        const amounts_for_target more =
                            more_for_target(recipe_for(mode), in.stock, target);
                        ASSERT_EQ(text_of(more.each_alone.at(which)), text_of(first));
                        // All together: what the boxes lack of advanced and common,
                        // then every amount of rare up to the largest entry.
                        const material_cost cost = recipe_for(mode).cost;
                        const whole advanced_lacking =
                            std::max(target * cost.b_material - in.stock.advanced, whole{0});
                        const whole common_lacking =
                            std::max(target * cost.c_material - in.stock.common, whole{0});
                        std::optional<expected_amounts> together;
                        if (advanced_lacking <= max64 - in.stock.advanced &&
                            common_lacking <= max64 - in.stock.common) {
                            const holding with_materials =
                                with_more(with_more(in, &stocks::advanced, advanced_lacking),
                                          &stocks::common, common_lacking);
                            for (whole rare = 0; rare <= max64 - in.stock.rare && !together;
                                 ++rare) {
                                if (makes(with_more(with_materials, &stocks::rare, rare), target)) {
                                    together =
                                        expected_amounts{decimal(rare), decimal(advanced_lacking),
                                                         decimal(common_lacking), "0"};
                                }
                            }
                        }
                        ASSERT_EQ(more.together.has_value(), together.has_value());
                        if (together) {
                            EXPECT_EQ(as_text(*more.together), *together);
                        }
                    }
                }
            }
        }
    }
}

// Stocks at every scale, targets near the best plan's count and far past
// it: each amount makes the boxes and one unit less does not; a box more
// never takes less; all together makes them, with a unit of rare less it
// does not, and neither does any less of the advanced or common; where
// there is no amount, not even the largest entry makes them.
TEST(MoreForTarget, EachAmountIsTheLeastAtEveryScale) {
    random_holdings draw(1218);
    for (int i = 0; i < 2'000; ++i) {
        const holding in = draw.next_without_negatives();
        const whole made = best_box_count(in.mode, in.stock);
        std::vector<whole> targets = {
            made + 1, made + 2, made + 3,
            made + 1 + whole{std::max<std::int64_t>(draw.amount(max64), 0)}, whole{max64}};
        std::sort(targets.begin(), targets.end());
        targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
        std::optional<amounts_for_target> fewer_boxes;
        for (const whole target : targets) {
            SCOPED_TRACE(describe(in) + ", target " + decimal(target));
            const amounts_for_target more = more_for_target(recipe_for(in.mode), in.stock, target);
            for (std::size_t which = 0; which < stock_kinds; ++which) {
                SCOPED_TRACE("stock " + std::to_string(which));
                const std::optional<whole>& amount = more.each_alone.at(which);
                if (amount) {
                    ASSERT_GE(*amount, 1);
                    ASSERT_LE(*amount, whole{max64} - stock_of(in, which));
                    ASSERT_TRUE(makes(with_more(in, each_stock.at(which), *amount), target));
                    ASSERT_FALSE(makes(with_more(in, each_stock.at(which), *amount - 1), target));
                } else {
                    ASSERT_FALSE(makes(
                        with_more(in, each_stock.at(which), whole{max64} - stock_of(in, which)),
                        target));
                }
                // Targets are tried in rising order.
                if (fewer_boxes && fewer_boxes->each_alone.at(which)) {
                    ASSERT_TRUE(!amount || *amount >= *fewer_boxes->each_alone.at(which));
                }
            }
            if (more.together) {
                const stock_amounts& together = *more.together;
                holding gathered = in;
                for (std::size_t which = 0; which < stock_kinds; ++which) {
                    ASSERT_LE(together.at(which), whole{max64} - stock_of(in, which));
                    gathered = with_more(gathered, each_stock.at(which), together.at(which));
                }
                ASSERT_TRUE(makes(gathered, target));
                for (std::size_t which = 0; which < 3; ++which) {
                    if (together.at(which) > 0) {
                        ASSERT_FALSE(makes(with_more(gathered, each_stock.at(which), -1), target))
                            << "stock " << which;
                    }
                }
            } else {
                // Out of reach: the boxes' own advanced or common passes the largest entry,
                // or no rare that is still an entry completes them.
                const material_cost cost = recipe_for(in.mode).cost;
                ASSERT_TRUE(target * cost.b_material > max64 || target * cost.c_material > max64 ||
                            !makes({in.mode,
                                    {max64,
                                     static_cast<std::int64_t>(std::max<whole>(
                                         target * cost.b_material, in.stock.advanced)),
                                     static_cast<std::int64_t>(std::max<whole>(
                                         target * cost.c_material, in.stock.common)),
                                     in.stock.powder}},
                                   target));
            }
            fewer_boxes = more;
        }
    }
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
