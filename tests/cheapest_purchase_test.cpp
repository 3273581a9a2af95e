#include "cheapest_purchase.hpp"
#include "after_plan.hpp"
#include "best_plan.hpp"
#include "plan.hpp"
#include "purchase_check.hpp"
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
constexpr std::nullopt_t none = std::nullopt;

std::string describe(const purchase_question& in) {
    std::string text = "mode " + std::to_string(in.mode) + ", stock";
    for (const auto kind : each_stock) {
        text += ' ' + std::to_string(in.held.*kind);
    }
    text += ", prices";
    for (const auto& price : price_list(in.asked)) {
        text += ' ' + (price ? std::to_string(*price) : std::string("-"));
    }
    return text + ", target " + std::to_string(in.target);
}

cheapest_purchase cheapest_of(const purchase_question& in) {
    const auto found = cheapest_purchase_for(recipe_for(in.mode), in.held, in.asked, in.target);
    EXPECT_TRUE(found.has_value()) << describe(in);
    return found.value_or(cheapest_purchase{});
}

// A purchase as decimal text, its units then its cost; "" where there is none.
std::string text_of(const std::optional<purchase>& bought) {
    if (!bought) {
        return "";
    }
    std::string text;
    for (const whole units : bought->units) {
        text += decimal(units) + ' ';
    }
    // The table's costs are within a signed 128-bit figure.
    return text + decimal(bought->cost.whole_gold() * 100 + bought->cost.cents());
}

struct table_case {
    const char* what;
    purchase_question in;
    const char* bought;
    std::array<bool, stock_kinds> price_needed;
};

const stocks typical = {200, 2000, 5000, 1000};

const table_case table_cases[] = {
    // 3,960 pooled powder and 590 rare; 3,940 powder more make 79 exchanges.
    {"powder, at the typical prices", {1, typical, {120, 60, 20, 5}, 30}, "0 0 0 3940 19700", {}},
    {"rare, the one price given", {1, typical, {120, none, none, none}, 30}, "400 0 0 0 48000", {}},
    // The first common lot completes the 20 units begun: 80 units, then 49
    // lots of 100 give 4,000 powder, 2.5 gold each hundred of it.
    {"common lots, the cheapest powder",
     {1, typical, {120, none, 2, 50}, 30},
     "0 0 4980 0 9960",
     {}},
    {"made already, nothing bought", {1, typical, {120, 60, 20, 5}, 10}, "0 0 0 0 0", {}},
    {"a price of 0 costs nothing", {1, typical, {0, 60, 20, 5}, 30}, "400 0 0 0 0", {}},
    // 50 boxes take 2,250 advanced: 250 more; 162 lots after them give the
    // 12,940 powder that, pooled with 1,560, complete the rare.
    {"advanced the boxes take", {1, typical, {none, 60, none, none}, 50}, "0 8350 0 0 501000", {}},
    {"advanced the boxes take has no price",
     {1, typical, {120, none, 20, 5}, 50},
     "",
     {false, true, false, false}},
    {"rare first of the sources of rare without a price",
     {1, typical, {none, none, none, none}, 30},
     "",
     {true, false, false, false}},
    {"advanced and common both lack a price",
     {0, {0, 0, 0, 0}, {5, none, none, none}, 1},
     "",
     {false, true, true, false}},
    {"past the largest entry at any price",
     {0, typical, {1, 1, 1, 1}, max64},
     "",
     {false, false, false, false}},
};

TEST(CheapestPurchase, Table) {
    for (const table_case& test : table_cases) {
        SCOPED_TRACE(test.what);
        const cheapest_purchase found = cheapest_of(test.in);
        EXPECT_EQ(text_of(found.bought), test.bought);
        EXPECT_EQ(found.price_needed, test.price_needed);
        EXPECT_EQ(purchase_fault(test.in, found), "");
    }
}

TEST(CheapestPurchase, NoneForANegativeStockOrPrice) {
    EXPECT_FALSE(cheapest_purchase_for(recipe_for(1), {-1, 0, 0, 0}, {1, 1, 1, 1}, 3));
    EXPECT_FALSE(cheapest_purchase_for(recipe_for(1), typical, {1, -1, 1, 1}, 30));
    EXPECT_FALSE(cheapest_purchase_for(recipe_for(1), typical, {1, 1, 1, -1}, 30));
}

// The least (cost, units) of every purchase of the priced materials, each
// amount from 0 to a bound past which buying more only costs more: no more
// powder than covers all the rare short with none pooled, no more extra lots
// than give that powder, and no more rare than is short; the rare found
// directly for each of the others, as the least that makes the boxes.
struct plain_best {
    std::optional<std::int64_t> cost;
    std::int64_t units = 0;
};

plain_best search_every_purchase(const purchase_question& in) {
    const material_cost cost = recipe_for(in.mode).cost;
    const auto price = price_list(in.asked);
    // The stocks here are small: 64 bits hold every figure, and run faster.
    const auto small = [](whole value) { return static_cast<std::int64_t>(value); };
    const std::int64_t rare_needed = small(in.target * cost.a_material);
    const std::int64_t advanced_needed = small(in.target * cost.b_material);
    const std::int64_t common_needed = small(in.target * cost.c_material);
    const std::int64_t rare_short = std::max<std::int64_t>(rare_needed - in.held.rare, 0);
    const std::int64_t useful_powder = 100 * ((rare_short + 9) / 10);
    const std::int64_t useful_lots = (useful_powder + 79) / 80;
    const auto bound = [&](std::size_t kind, std::int64_t needed) {
        return price.at(kind) ? needed : 0;
    };
    const std::int64_t most_advanced =
        bound(1, std::max<std::int64_t>(advanced_needed - in.held.advanced, 0) + 50 * useful_lots);
    const std::int64_t most_common =
        bound(2, std::max<std::int64_t>(common_needed - in.held.common, 0) + 100 * useful_lots);
    const std::int64_t most_powder = bound(3, useful_powder);
    const std::array<std::int64_t, stock_kinds> each = {
        price.at(0).value_or(0), price.at(1).value_or(0), price.at(2).value_or(0),
        price.at(3).value_or(0)};
    plain_best best;
    for (std::int64_t advanced = 0; advanced <= most_advanced; ++advanced) {
        for (std::int64_t common = 0; common <= most_common; ++common) {
            const std::int64_t advanced_left = in.held.advanced + advanced - advanced_needed;
            const std::int64_t common_left = in.held.common + common - common_needed;
            if (advanced_left < 0 || common_left < 0) {
                continue;
            }
            for (std::int64_t powder = 0; powder <= most_powder; ++powder) {
                const std::int64_t pooled =
                    in.held.powder + powder + 80 * (advanced_left / 50 + common_left / 100);
                const std::int64_t rare =
                    std::max<std::int64_t>(rare_needed - in.held.rare - 10 * (pooled / 100), 0);
                if (rare > 0 && !price.at(0)) {
                    continue;
                }
                const std::int64_t spent =
                    rare * each[0] + advanced * each[1] + common * each[2] + powder * each[3];
                const std::int64_t count = rare + advanced + common + powder;
                if (!best.cost || spent < *best.cost ||
                    (spent == *best.cost && count < best.units)) {
                    best = {spent, count};
                }
            }
        }
    }
    return best;
}

// The fewest unpriced materials which, priced at 0, give the plain search a
// purchase; of as few, the first in the planner's order.
std::array<bool, stock_kinds> plain_price_needed(const purchase_question& in) {
    const auto price = price_list(in.asked);
    for (const unsigned set : {1U, 2U, 4U, 8U, 3U, 5U, 9U, 6U, 10U, 12U, 7U, 11U, 13U, 14U, 15U}) {
        purchase_question priced = in;
        std::array<bool, stock_kinds> needed{};
        bool fits = true;
        for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
            needed.at(kind) = (set & (1U << kind)) != 0;
            fits = fits && !(needed.at(kind) && price.at(kind));
        }
        if (!fits) {
            continue;
        }
        const auto at_nothing = [&](std::optional<std::int64_t> old, std::size_t kind) {
            return needed.at(kind) ? std::optional<std::int64_t>(0) : old;
        };
        priced.asked = {at_nothing(in.asked.rare, 0), at_nothing(in.asked.advanced, 1),
                        at_nothing(in.asked.common, 2), at_nothing(in.asked.powder, 3)};
        if (search_every_purchase(priced).cost) {
            return needed;
        }
    }
    return {};
}

// Small stocks near a target of one to three boxes, both recipes, each price
// given or not, drawn at random: the planner's cheapest purchase costs what
// the cheapest of every purchase costs, with as few units, and where there is
// none it names the materials the plain search needs a price for.
TEST(CheapestPurchase, MatchesASearchOfEveryPurchaseForSmallStocks) {
    std::mt19937_64 random(48);
    const auto within = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(std::max<std::int64_t>(low, 0),
                                                           std::max<std::int64_t>(high, 0))(random);
    };
    const auto price = [&]() -> std::optional<std::int64_t> {
        const std::int64_t drawn = std::uniform_int_distribution<std::int64_t>(-40, 60)(random);
        return drawn < 0 ? std::nullopt : std::optional<std::int64_t>(drawn);
    };
    int with_purchase = 0;
    int without = 0;
    for (int i = 0; i < 200; ++i) {
        const std::int64_t mode = i % 2;
        const material_cost cost = recipe_for(mode).cost;
        const std::int64_t target = within(1, 3);
        const auto per_box = [&](whole each) { return static_cast<std::int64_t>(target * each); };
        const purchase_question in{
            mode,
            {within(per_box(cost.a_material) - 12, per_box(cost.a_material)),
             within(per_box(cost.b_material) - 20, per_box(cost.b_material) + 110),
             within(per_box(cost.c_material) - 40, per_box(cost.c_material) + 230), within(0, 140)},
            {price(), price(), price(), price()},
            target};
        SCOPED_TRACE(describe(in));
        const cheapest_purchase found = cheapest_of(in);
        ASSERT_EQ(purchase_fault(in, found), "");
        const plain_best plain = search_every_purchase(in);
        ASSERT_EQ(found.bought.has_value(), plain.cost.has_value());
        if (found.bought) {
            ++with_purchase;
            EXPECT_EQ(found.bought->cost, gold_hundredths(*plain.cost));
            whole units = 0;
            for (const whole amount : found.bought->units) {
                units += amount;
            }
            EXPECT_EQ(decimal(units), decimal(plain.units));
        } else {
            ++without;
            EXPECT_EQ(found.price_needed, plain_price_needed(in));
        }
    }
    // Both kinds of answer are met.
    EXPECT_GT(with_purchase, 60);
    EXPECT_GT(without, 15);
}

// What `units` cost at the prices: none where a material without a price is bought.
std::optional<gold_hundredths> cost_of(const purchase_question& in, const stock_amounts& units) {
    const auto price = price_list(in.asked);
    gold_hundredths cost;
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        if (units.at(kind) > 0 && !price.at(kind)) {
            return std::nullopt;
        }
        cost = cost + priced(units.at(kind), price.at(kind).value_or(0));
    }
    return cost;
}

// Stocks, prices and targets at every scale up to the largest entries: the
// purchase is sound (purchase_check.hpp), and no dearer than the other
// purchases the planner knows make the target: each stock's amount alone and
// all of them together.
TEST(CheapestPurchase, SoundAndNoDearerThanOtherPurchasesAtEveryScale) {
    std::mt19937_64 random(4848);
    const std::array<std::int64_t, 7> scales = {
        100, 10'000, 1'000'000, 1'000'000'000'000, 1'000'000'000'000'000, max64 / 2, max64};
    const auto amount = [&] {
        const std::int64_t largest = scales.at(random() % scales.size());
        return random() % 5 == 0 ? largest
                                 : std::uniform_int_distribution<std::int64_t>(0, largest)(random);
    };
    const auto price = [&]() -> std::optional<std::int64_t> {
        if (random() % 4 == 0) {
            return std::nullopt;
        }
        return amount();
    };
    int with_purchase = 0;
    for (int i = 0; i < 20'000; ++i) {
        purchase_question in{static_cast<std::int64_t>(random() % 2),
                             {amount(), amount(), amount(), amount()},
                             {price(), price(), price(), price()},
                             0};
        const whole made = best_plan(recipe_for(in.mode), in.held, 0)->Box;
        const whole beyond = random() % 3 == 0 ? amount() : std::int64_t(random() % 100 + 1);
        in.target = static_cast<std::int64_t>(std::min(made + beyond, whole{max64}));
        SCOPED_TRACE(describe(in));
        const cheapest_purchase found = cheapest_of(in);
        ASSERT_EQ(purchase_fault(in, found), "");
        if (!found.bought) {
            continue;
        }
        ++with_purchase;
        const amounts_for_target more = more_for_target(recipe_for(in.mode), in.held, in.target);
        for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
            if (const auto alone = more.each_alone.at(kind)) {
                stock_amounts units{};
                units.at(kind) = *alone;
                if (const auto cost = cost_of(in, units)) {
                    EXPECT_LE(found.bought->cost, *cost) << "stock " << kind;
                }
            }
        }
        if (more.together) {
            if (const auto cost = cost_of(in, *more.together)) {
                EXPECT_LE(found.bought->cost, *cost) << "all together";
            }
        }
    }
    EXPECT_GT(with_purchase, 5'000);
}

// Common up to the largest entry, advanced too, and powder on top for the
// rare short, all at the largest price: the cost passes a signed 128-bit
// figure, and is still exact.
TEST(CheapestPurchase, ACostPastASigned128BitFigure) {
    const std::int64_t target = max64 / 112;
    const purchase_question in{
        0, {43 * target - max64 / 7, 0, 0, 0}, {std::nullopt, max64, max64, max64}, target};
    const cheapest_purchase found = cheapest_of(in);
    ASSERT_EQ(purchase_fault(in, found), "");
    ASSERT_TRUE(found.bought.has_value());
    EXPECT_GT(found.bought->cost, gold_hundredths(std::numeric_limits<whole>::max()));
    EXPECT_GT(found.bought->units.at(3), 0);
}

}  // namespace
}  // namespace veldarin
