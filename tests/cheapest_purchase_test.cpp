#include "cheapest_purchase.hpp"
#include "advice.hpp"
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

// A purchase as decimal text, its bundles then its cost in hundredths; ""
// where there is none.
std::string text_of(const std::optional<purchase>& bought) {
    if (!bought) {
        return "";
    }
    std::string text;
    for (const whole bundles : bought->bundles) {
        text += decimal(bundles) + ' ';
    }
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
    // 3,960 pooled powder and 590 rare: 40 exchanges short, 40 powder
    // bundles at 5 G where a rare bundle's ten exchanges cost 120 G.
    {"powder, at the typical prices", {1, typical, {120, 60, 20, 5}, 30}, "0 0 0 40 20000", {}},
    // 39 boxes take 1,677 rare: 1,200 and 47 of the 48 exchanges the
    // pooled 4,800 powder buys fall 30 rare short, three powder bundles.
    {"powder, the second recipe's example",
     {0, {1200, 2500, 6000, 3000}, {300, 120, 40, 30}, 39},
     "0 0 0 3 9000",
     {}},
    {"rare, the one price given", {1, typical, {120, none, none, none}, 30}, "4 0 0 0 48000", {}},
    // 60 pooled powder past whole hundreds: 50 common bundles are 50 lots,
    // 4,060 powder, 40 exchanges; 49 of them and a powder bundle cost more.
    {"common lots, the cheapest powder",
     {1, typical, {120, none, 2, 50}, 30},
     "0 0 50 0 10000",
     {}},
    // 48 common bundles bring 3,840 powder, with the 60 past whole hundreds
    // 39 exchanges; a powder bundle for the last costs less than two more.
    {"lots and powder together", {1, typical, {120, none, 2, 3}, 30}, "0 0 48 1 9900", {}},
    {"made already, nothing bought", {1, typical, {120, 60, 20, 5}, 10}, "0 0 0 0 0", {}},
    {"a price of 0 costs nothing, and the fewest bundles",
     {1, typical, {0, 60, 20, 5}, 30},
     "4 0 0 0 0",
     {}},
    // 50 boxes take 2,250 advanced: 3 bundles leave a lot past the boxes,
    // 1,640 powder pooled with the common's; the 1,290 rare then short, 40
    // powder past whole hundreds, takes 81 more bundles, 12,960 powder.
    {"advanced the boxes take", {1, typical, {none, 60, none, none}, 50}, "0 84 0 0 504000", {}},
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

// The least (cost, bundles) of every purchase of whole bundles of the
// priced materials, each count from 0 to `most` of it, by trying them all.
struct plain_best {
    std::optional<gold_hundredths> cost;
    whole bundles = 0;
};

plain_best search_every_purchase(const purchase_question& in, const stock_amounts& most) {
    plain_best best;
    stock_amounts bundles{};
    for (bundles[0] = 0; bundles[0] <= most[0]; ++bundles[0]) {
        for (bundles[1] = 0; bundles[1] <= most[1]; ++bundles[1]) {
            for (bundles[2] = 0; bundles[2] <= most[2]; ++bundles[2]) {
                for (bundles[3] = 0; bundles[3] <= most[3]; ++bundles[3]) {
                    const auto cost = bundles_cost(in, bundles);
                    if (!cost || !makes_with(in, bundles)) {
                        continue;
                    }
                    const whole count = bundles[0] + bundles[1] + bundles[2] + bundles[3];
                    if (!best.cost || *cost < *best.cost ||
                        (*cost == *best.cost && count < best.bundles)) {
                        best = {cost, count};
                    }
                }
            }
        }
    }
    return best;
}

// Bundles of each priced material past which buying more never helps: what
// the boxes lack of it, and as many more as bring all the rare short on
// their own (a bundle of rare brings 100, of powder 10, of advanced at
// least 10 a bundle and of common 8, a lot's powder rounded down to whole
// exchanges); within the room left.
stock_amounts useful_bundles(const purchase_question& in) {
    const material_cost cost = recipe_for(in.mode).cost;
    const auto price = price_list(in.asked);
    const whole rare_short = std::max(in.target * cost.a_material - in.held.rare, whole{0});
    const std::array<whole, stock_kinds> boxes_lack = {
        0, std::max(in.target * cost.b_material - in.held.advanced, whole{0}),
        std::max(in.target * cost.c_material - in.held.common, whole{0}), 0};
    const std::array<whole, stock_kinds> rare_a_bundle = {100, 10, 8, 10};
    stock_amounts most{};
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        if (!price.at(kind)) {
            continue;
        }
        const whole room = (max64 - in.held.*each_stock.at(kind)) / 100;
        const whole useful = (boxes_lack.at(kind) + 99) / 100 +
                             (rare_short + rare_a_bundle.at(kind) - 1) / rare_a_bundle.at(kind) + 2;
        most.at(kind) = std::min(room, useful);
    }
    return most;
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
        if (search_every_purchase(priced, useful_bundles(priced)).cost) {
            return needed;
        }
    }
    return {};
}

whole bundles_in(const purchase& bought) {
    whole count = 0;
    for (const whole bundles : bought.bundles) {
        count += bundles;
    }
    return count;
}

// The planner's cheapest purchase against the plain search over `most`.
void expect_the_plain_search(const purchase_question& in, const cheapest_purchase& found,
                             const stock_amounts& most) {
    const plain_best plain = search_every_purchase(in, most);
    ASSERT_EQ(found.bought.has_value(), plain.cost.has_value());
    if (found.bought) {
        EXPECT_EQ(found.bought->cost, *plain.cost);
        EXPECT_EQ(decimal(bundles_in(*found.bought)), decimal(plain.bundles));
    }
}

// Small stocks near a target of one to three boxes, both recipes, each price
// given or not, drawn at random: the planner's cheapest purchase costs what
// the cheapest of every purchase in bundles costs, with as few bundles, and
// where there is none it names the materials the plain search needs a
// price for.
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
    for (int i = 0; i < 300; ++i) {
        const std::int64_t mode = i % 2;
        const material_cost cost = recipe_for(mode).cost;
        const std::int64_t target = within(1, 3);
        const auto per_box = [&](whole each) { return static_cast<std::int64_t>(target * each); };
        const purchase_question in{
            mode,
            {within(per_box(cost.a_material) - 120, per_box(cost.a_material)),
             within(per_box(cost.b_material) - 150, per_box(cost.b_material) + 110),
             within(per_box(cost.c_material) - 250, per_box(cost.c_material) + 230),
             within(0, 240)},
            {price(), price(), price(), price()},
            target};
        SCOPED_TRACE(describe(in));
        const cheapest_purchase found = cheapest_of(in);
        ASSERT_EQ(purchase_fault(in, found), "");
        expect_the_plain_search(in, found, useful_bundles(in));
        (found.bought ? with_purchase : without) += 1;
        if (!found.bought) {
            EXPECT_EQ(found.price_needed, plain_price_needed(in));
        }
    }
    // Both kinds of answer are met.
    EXPECT_GT(with_purchase, 100);
    EXPECT_GT(without, 20);
}

// Many lots to the rare short, up to 150 exchanges, where a few rare
// bundles may round off dozens of common bundles: the rare's ten exchanges
// cost about what 12.5 common bundles do (a common bundle a little cheaper
// for 40 exchanges, a rare bundle for 10). Advanced and powder without a
// price, so that the plain search runs over two materials.
TEST(CheapestPurchase, MatchesASearchOfEveryPurchaseForManyLots) {
    std::mt19937_64 random(4851);
    const auto up_to = [&](std::int64_t most) {
        return std::uniform_int_distribution<std::int64_t>(0, most)(random);
    };
    int with_rare_and_lots = 0;
    for (int i = 0; i < 120; ++i) {
        const std::int64_t mode = i % 2;
        const material_cost cost = recipe_for(mode).cost;
        const std::int64_t target = 50 + up_to(20);
        const auto per_box = [&](whole each) { return static_cast<std::int64_t>(target * each); };
        const purchase_question in{
            mode,
            {per_box(cost.a_material) - 300 - up_to(1200), per_box(cost.b_material) + up_to(60),
             per_box(cost.c_material) + up_to(120), up_to(99)},
            {990 + up_to(20), none, 76 + up_to(4), none},
            target};
        SCOPED_TRACE(describe(in));
        const cheapest_purchase found = cheapest_of(in);
        ASSERT_EQ(purchase_fault(in, found), "");
        expect_the_plain_search(in, found, useful_bundles(in));
        const auto& bundles = found.bought.value().bundles;
        with_rare_and_lots += bundles[0] > 0 && bundles[1] + bundles[2] >= 25 ? 1 : 0;
    }
    EXPECT_GT(with_rare_and_lots, 10);
}

// Common a few bundles short of the largest entry and the target about what
// it makes, so that its room bounds every purchase of it; the advanced, the
// rare and the powder a little past or short of what the target takes (only
// common's room can run out where rare is short: a stock near the largest
// of the others would bring more than enough rare). The plain search over
// every purchase.
TEST(CheapestPurchase, MatchesASearchOfEveryPurchaseWhereTheRoomRunsOut) {
    std::mt19937_64 random(4849);
    const auto up_to = [&](std::int64_t most) {
        return std::uniform_int_distribution<std::int64_t>(0, most)(random);
    };
    int with_purchase = 0;
    int common_bought_to_the_room = 0;
    for (int i = 0; i < 150; ++i) {
        const std::int64_t mode = i % 2;
        const material_cost cost = recipe_for(mode).cost;
        purchase_question in{mode,
                             {0, 0, max64 - 100 * up_to(8) - up_to(99), up_to(300)},
                             {up_to(40), up_to(40), up_to(40), up_to(40)},
                             0};
        if (i % 4 == 1) {
            in.asked.powder = none;
        }
        if (i % 5 == 2) {
            in.asked.rare = none;
        }
        const whole boxes = in.held.common / cost.c_material;
        in.target = static_cast<std::int64_t>(boxes + up_to(1));
        in.held.advanced =
            static_cast<std::int64_t>(in.target * cost.b_material - 100 + up_to(300));
        in.held.rare = static_cast<std::int64_t>(in.target * cost.a_material - up_to(400));
        SCOPED_TRACE(describe(in));
        const cheapest_purchase found = cheapest_of(in);
        ASSERT_EQ(purchase_fault(in, found), "");
        expect_the_plain_search(in, found, useful_bundles(in));
        with_purchase += found.bought ? 1 : 0;
        common_bought_to_the_room +=
            found.bought && found.bought->bundles.at(2) == (max64 - in.held.common) / 100 ? 1 : 0;
    }
    EXPECT_GT(with_purchase, 60);
    EXPECT_GT(common_bought_to_the_room, 10);
}

// Units as the bundles that hold them, where the stocks have room for
// those: none where they do not.
std::optional<stock_amounts> as_bundles(const purchase_question& in, const stock_amounts& units) {
    stock_amounts bundles{};
    for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
        bundles.at(kind) = (units.at(kind) + 99) / 100;
    }
    if (!with_bundles(in, bundles)) {
        return std::nullopt;
    }
    return bundles;
}

// Stocks, prices and targets at every scale up to the largest entries: the
// purchase is sound (purchase_check.hpp), and no dearer than the other
// purchases the planner knows make the target, in the bundles that hold
// them: each stock's amount alone and all of them together.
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
                const auto bundles = as_bundles(in, units);
                if (const auto cost = bundles ? bundles_cost(in, *bundles) : std::nullopt) {
                    EXPECT_LE(found.bought->cost, *cost) << "stock " << kind;
                }
            }
        }
        if (more.together) {
            const auto bundles = as_bundles(in, *more.together);
            if (const auto cost = bundles ? bundles_cost(in, *bundles) : std::nullopt) {
                EXPECT_LE(found.bought->cost, *cost) << "all together";
            }
        }
    }
    EXPECT_GT(with_purchase, 5'000);
}

// After the cheapest purchase, at every scale: the stocks are the stock and
// the bundles, and the steps for the target on them are a plan a player can
// carry out, of the target's boxes, leaving what they say is left.
TEST(CheapestPurchase, TheStepsAfterBuyingCanBeCarriedOut) {
    std::mt19937_64 random(4850);
    const std::array<std::int64_t, 5> scales = {100, 10'000, 1'000'000, 1'000'000'000'000, max64};
    const auto amount = [&] {
        return std::uniform_int_distribution<std::int64_t>(
            0, scales.at(random() % scales.size()))(random);
    };
    int bought = 0;
    for (int i = 0; i < 5'000; ++i) {
        const std::int64_t mode = i % 2;
        const stocks held{amount(), amount(), amount(), amount()};
        const prices at{random() % 4 == 0 ? none : std::optional<std::int64_t>(amount() % 1000),
                        random() % 4 == 0 ? none : std::optional<std::int64_t>(amount() % 1000),
                        random() % 4 == 0 ? none : std::optional<std::int64_t>(amount() % 1000),
                        random() % 4 == 0 ? none : std::optional<std::int64_t>(amount() % 1000)};
        const std::int64_t gold = amount() % 500;
        const whole made = best_plan(recipe_for(mode), held, gold)->Box;
        const auto target = static_cast<std::int64_t>(
            std::min(made + 1 + static_cast<whole>(random() % 200), whole{max64}));
        const std::optional<advice> given =
            advise(recipe_for(mode), held, gold, target, std::nullopt, at);
        ASSERT_TRUE(given.has_value());
        if (!given->cheapest || !given->cheapest->bought) {
            EXPECT_FALSE(given->bought.has_value());
            continue;
        }
        ++bought;
        ASSERT_TRUE(given->bought.has_value());
        const after_purchase& after = *given->bought;
        SCOPED_TRACE(describe({mode, held, at, target}));
        for (std::size_t kind = 0; kind < stock_kinds; ++kind) {
            EXPECT_EQ(decimal(after.held.*each_stock.at(kind)),
                      decimal(held.*each_stock.at(kind) +
                              100 * given->cheapest->bought->bundles.at(kind)));
        }
        EXPECT_EQ(plan_fault({mode, after.held, gold}, after.steps), "");
        EXPECT_EQ(decimal(after.steps.Box), decimal(target));
        EXPECT_EQ(after.left, stock_left(recipe_for(mode), after.held, after.steps));
    }
    EXPECT_GT(bought, 1'000);
}

// Common and advanced up to the largest entry from none, and rare on top,
// all at the largest price: the dearest purchase there is, exact.
TEST(CheapestPurchase, TheDearestPurchaseIsExact) {
    const std::int64_t target = max64 / 112;
    const purchase_question in{0, {0, 0, 0, 0}, {max64, max64, max64, none}, target};
    const cheapest_purchase found = cheapest_of(in);
    ASSERT_EQ(purchase_fault(in, found), "");
    ASSERT_TRUE(found.bought.has_value());
    EXPECT_GT(found.bought->bundles.at(0), 0);
    EXPECT_EQ(found.bought->bundles.at(2), (whole{112} * target + 99) / 100);
    // About 2.5 * 10^36 gold.
    EXPECT_EQ(decimal(found.bought->cost.whole_gold()).size(), 37U);
}

}  // namespace
}  // namespace veldarin
