/*
 * Checks the plan calculation from two sides. A table of fixed cases pins exact figures, including
 * negative stocks and results past 64 bits, while two randomized tests ask only that a plan for
 * non-negative stock can be carried out. Each stock goes through the `calculate` overload that
 * takes `answers`, which looks up the recipe from the mode; the result is then compared as decimal
 * text or handed to `plan_fault`. Separate tests pin the recipe lookup, on which both sides rest,
 * since `plan_fault` takes its costs from the same lookup.
 */
#include "plan.hpp"
#include "plan_check.hpp"
#include "texts.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace veldarin {
namespace {

using common::decimal;

// One table row, filled by position: the stock reads rare, advanced, common, powder, while the
// expected figures read box, b, c, a, gold. The a count therefore comes after b and c, and a
// swapped pair still compiles because the expected figures are all strings.
struct plan_case {
    // Shown through SCOPED_TRACE when a check fails, so it should tell the rows apart.
    const char* what;
    answers in;
    expected_plan out;
};

constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();

// Rows with negative stock pin the arithmetic, not a plan a player could follow: counts round
// down, towards minus infinity. With minimum advanced stock in the second recipe, min64 / 45
// leaves a remainder of 8, so the box count is -204963823041217241, where truncation would give
// ...240. With all stocks at maximum in the first recipe, common material binds: max64 / 112 gives
// 82351536043346212, and no lots are exchanged.
const plan_case plan_cases[] = {
    {"empty stock", {0, {0, 0, 0, 0}, 5}, {"0", "0", "0", "0", "0"}},
    {"advanced bound, rare enough", {0, {1000, 1000, 2000, 0}, 100}, {"16", "0", "0", "0", "1600"}},
    {"99 powder buys no rare", {1, {30, 50, 100, 99}, 10}, {"0", "0", "0", "0", "0"}},
    {"100 powder buys 10 rare", {1, {30, 50, 100, 100}, 10}, {"1", "0", "0", "1", "10"}},
    {"exchanges counted against entered rare",
     {1, {0, 50, 100, 500}, 10},
     {"1", "0", "0", "4", "10"}},
    {"negative powder floors", {1, {40, 50, 100, -50}, 10}, {"0", "0", "0", "0", "0"}},
    {"shortfall, advanced binds", {1, {0, 50, 1080, 0}, 10}, {"1", "0", "5", "4", "10"}},
    {"shortfall, common binds", {1, {0, 460, 240, 500}, 10}, {"2", "3", "0", "7", "20"}},
    {"shortfall, value binds, no spare", {1, {0, 90, 600, 0}, 10}, {"1", "0", "5", "4", "10"}},
    {"value ties advanced, box lowered", {1, {0, 90, 1000, 0}, 10}, {"1", "0", "5", "4", "10"}},
    {"equal lots, common trimmed", {1, {0, 190, 380, 500}, 10}, {"2", "2", "1", "7", "20"}},
    {"first recipe shortfall", {0, {500, 1000, 2000, 0}, 100}, {"13", "4", "4", "6", "1300"}},
    {"exact floor of the value bound", {1, {51, 553, 1199, 0}, 1}, {"4", "7", "5", "9", "4"}},
    // A negative numerator with a remainder: the quotient is lowered by one,
    // and its rounding error snapped away.
    {"exact floor of a negative value bound",
     {1, {-857, -307, 968, -1552}, 1978},
     {"-22", "13", "25", "14", "-43516"}},
    // A stock worth exactly 141 boxes: the snap must leave the whole quotient as it is.
    {"quotient snapped to the nearest whole value",
     {1, {3355, 13543, 13955, 0}, 1},
     {"140", "141", "18", "127", "140"}},
    {"exact floor of a huge negative value bound",
     {1,
      {-97343205387321632, -84757822636519494, -63103009748540255, -9812068951180049},
      28212456153894838},
     {"-2483727797029865", "540198564596488", "1504975807960275", "1538018808533609",
      "-70072061571914883958447955336870"}},
    // A remainder of exactly -1, which only sums past 2^52 give: still lowered.
    {"value bound with a remainder of exactly -1",
     {0, {-1007293266960206, 585519718874483, 1267067498172214, 0}, 1},
     {"-13228741239195", "27320309039739", "27486865169615", "43845739367483", "-13228741239195"}},
    {"mode 7 is the second recipe", {7, {51, 553, 1199, 0}, 1}, {"4", "7", "5", "9", "4"}},
    {"mode -3 is the second recipe", {-3, {51, 553, 1199, 0}, 1}, {"4", "7", "5", "9", "4"}},
    {"typical run", {1, {200, 2000, 5000, 1000}, 30}, {"21", "21", "29", "50", "630"}},
    {"negative gold", {1, {200, 2000, 5000, 1000}, -30}, {"21", "21", "29", "50", "-630"}},
    {"larger advanced count trimmed", {1, {79, 523, 734, 0}, 10}, {"4", "5", "3", "6", "40"}},
    {"surplus passes to the other count", {1, {14, 250, 500, 0}, 10}, {"1", "3", "0", "2", "10"}},
    {"box lowered to zero needs no lots", {1, {0, 100, 400, 0}, 10}, {"0", "0", "0", "0", "0"}},
    {"first recipe, all maximum",
     {0, {max64, max64, max64, max64}, max64},
     {"82351536043346212", "0", "0", "0", "759558854734237636306468477342693084"}},
    {"first recipe, all minimum",
     {0, {min64, min64, min64, min64}, min64},
     {"-201291832726146592", "53056921879757462", "133213132284736282", "56782322963047236",
      "1856589461213589511651794107903246336"}},
    {"first recipe, maximum stock, minimum gold",
     {0, {max64, max64, max64, max64}, min64},
     {"82351536043346212", "0", "0", "0", "-759558854734237636388820013386039296"}},
    {"first recipe, no rare, maximum lots",
     {0, {0, max64, max64, 0}, max64},
     {"36052268547966550", "141925763850494985", "51855179594825222", "155024754756256165",
      "332523485590493608875664625985255850"}},
    {"second recipe, no rare, maximum lots",
     {1, {0, max64, max64, 0}, max64},
     {"47018039270287726", "142151205393836558", "51798206596100312", "155159529591949496",
      "433664868633311540123248018113844882"}},
    // In double precision this stock comes to one box more than it is worth,
    // and a plan on that bound would ask for more common lots than there are.
    {"rounding would overstate a huge stock",
     {0, {403, 779008168967293024, 8575691622784007525, 0}, 1},
     {"13203528287581235", "3", "70968964545749086", "56775171636599271", "13203528287581235"}},
    {"second recipe, all maximum",
     {1, {max64, max64, max64, max64}, max64},
     {"107248512056450881", "0", "0", "0", "989192927095751342665565747362635967"}},
    {"second recipe, all minimum",
     {1, {min64, min64, min64, min64}, min64},
     {"-262517385925773152", "51798206596100320", "133531231527617104", "56029830130426180",
      "2421295516535989572505128046025506816"}},
    {"second recipe, minimum rare",
     {1, {min64, max64, max64, max64}, max64},
     {"-129299607993291264", "300837087931057570", "203431383242778245", "495648497307616410",
      "-1192578388741606896747942694771650048"}},
    {"second recipe, minimum advanced",
     {1, {max64, min64, max64, max64}, max64},
     {"-204963823041217241", "0", "0", "0", "-1890457594005213693286334337438088487"}},
};

// Compares text because a gold figure such as 759558854734237636306468477342693084 has no 64-bit
// literal. The checks are non-fatal, so one run reports each wrong figure of each failing row.
TEST(Calculate, MatchesTable) {
    for (const plan_case& test : plan_cases) {
        SCOPED_TRACE(test.what);
        const answers& in = test.in;
        const plan result = calculate(in);
        EXPECT_EQ(decimal(result.Box), test.out.box);
        EXPECT_EQ(decimal(result.B), test.out.b);
        EXPECT_EQ(decimal(result.C), test.out.c);
        EXPECT_EQ(decimal(result.A), test.out.a);
        EXPECT_EQ(decimal(result.Gold), test.out.gold);
    }
}

TEST(RecipeFor, ZeroIsFirstRecipeEveryOtherValueSecond) {
    // Compares the name and the three costs separately, so a failure shows which field differs;
    // the trace adds the mode that was looked up.
    const auto check = [](std::int64_t mode, std::string_view name, const material_cost& expected) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(recipe_for(mode).name, name);
        const material_cost cost = recipe_for(mode).cost;
        EXPECT_EQ(cost.a_material, expected.a_material);
        EXPECT_EQ(cost.b_material, expected.b_material);
        EXPECT_EQ(cost.c_material, expected.c_material);
    };
    check(0, "상비도스", {.a_material = 43, .b_material = 59, .c_material = 112});
    // The values lie on both sides of zero and at both ends of the range, so a lookup that tested
    // for 1, or for a positive mode, would fail here.
    for (const std::int64_t mode :
         {std::int64_t{1}, std::int64_t{2}, std::int64_t{-1}, min64, max64}) {
        check(mode, "아비도스", {.a_material = 33, .b_material = 45, .c_material = 86});
    }
}

// The last check feeds the lookup's own result back in: -7 selects the second row, whose
// counterpart is the first.
TEST(RecipeFor, TheOtherRecipeIsTheTablesOtherRow) {
    EXPECT_EQ(other_recipe(recipes[0]).name, "아비도스");
    EXPECT_EQ(other_recipe(recipes[1]).name, "상비도스");
    EXPECT_EQ(other_recipe(recipe_for(-7)).name, "상비도스");
}

// Stock must not be negative here, because `plan_fault` rejects negative counts and negative stock
// can produce them, as the table shows. A plan with too few boxes would still pass; the best count
// is pinned by the table.
TEST(Calculate, EveryPlanForNonNegativeStockCanBeCarriedOut) {
    // A fixed seed makes a failure repeatable with the same standard library; the distributions
    // may map the same engine output differently in another one.
    std::mt19937_64 random(20261214);
    // Small ranges reach every branch often; the wide ones cover large stocks.
    for (const std::int64_t limit :
         {std::int64_t{2'000}, std::int64_t{100'000}, std::int64_t{1'000'000'000'000}, max64}) {
        std::uniform_int_distribution<std::int64_t> amount(0, limit);
        std::uniform_int_distribution<std::int64_t> mode(0, 1);
        for (int i = 0; i < 30'000; ++i) {
            // Braces evaluate the draws from left to right, so a given seed puts the same numbers
            // in the same fields.
            const answers in{mode(random),
                             {amount(random), amount(random), amount(random), amount(random)},
                             amount(random)};
            SCOPED_TRACE(testing::Message()
                         << "stock " << in.mode << ' ' << in.held.rare << ' ' << in.held.advanced
                         << ' ' << in.held.common << ' ' << in.held.powder);
            // For example, the second recipe with stock 200, 2000, 5000, 1000 gives 21 boxes, B
            // 21, C 29, A 50. Advanced left is 2000 - 1050 = 950 against 945 needed, common 2100
            // against 1806, powder 1000 + 80 * 50 = 5000 against 5000, and rare 200 + 500 = 700
            // against 693.
            EXPECT_EQ(plan_fault(in, calculate(in)), "");
            // EXPECT_EQ does not stop the test, so this ends it at the first bad stock instead of
            // repeating the report for thousands of draws.
            if (testing::Test::HasFailure()) {
                return;
            }
        }
    }
}

// Stocks in the quintillions where one material binds just below the value
// bound: the region where double rounding is coarsest.
TEST(Calculate, PlansForHugeStocksNearTheValueBoundCanBeCarriedOut) {
    std::mt19937_64 random(1214);
    for (int i = 0; i < 50'000; ++i) {
        const std::int64_t mode = i % 2;
        const material_cost cost = recipe_for(mode).cost;
        const auto b_material = static_cast<std::int64_t>(cost.b_material);
        // The upper limit leaves room for the remainder added below: at most b_material * (max64 /
        // b_material - 1) + b_material - 1, which stays under max64.
        std::uniform_int_distribution<std::int64_t> boxes(1'000'000'000'000'000,
                                                          max64 / b_material - 1);
        const std::int64_t bound = boxes(random);
        // The remainder is less than one box's need, so advanced material alone allows exactly
        // `bound` boxes.
        const std::int64_t advanced = bound * b_material + (i % b_material);
        // Rare stays under 1000, so at these box counts nearly all of it has to come from
        // exchanges.
        const std::int64_t rare = i % 1000;
        // The powder worth of one box more.
        const double box_worth = 10.0 * static_cast<double>(cost.a_material) +
                                 1.6 * static_cast<double>(cost.b_material) +
                                 0.8 * static_cast<double>(cost.c_material);
        // Stock is valued in powder: 10 for a rare, 80 / 50 = 1.6 for an advanced, 80 / 100 = 0.8
        // for a common. A second-recipe box is then worth 330 + 72 + 68.8 = 470.8.
        const double worth = static_cast<double>(bound + 1) * box_worth;
        // Solves the value equation for common material, the one stock still free, so that the
        // whole stock is worth about `bound` + 1 boxes while advanced material stops at `bound`.
        const double common_needed =
            (worth - 10.0 * static_cast<double>(rare) - 1.6 * static_cast<double>(advanced)) / 0.8;
        // Shifts the stock to either side of that value, from 40000 common below it on the first
        // pass to 9999 above it on the last.
        const double common_wanted = common_needed + static_cast<double>(i % 80'001 - 40'000);
        // Only stocks that fit an entry: the conversion below is defined only then.
        if (common_wanted < 0 || common_wanted >= 0x1p63) {
            // Skipped rather than clamped, since a clamped common stock would no longer lie near
            // the value bound.
            continue;
        }
        const auto common = static_cast<std::int64_t>(common_wanted);
        const answers in{mode, {rare, advanced, common, 0}, 1};
        SCOPED_TRACE(testing::Message() << "stock " << in.mode << ' ' << in.held.rare << ' '
                                        << in.held.advanced << ' ' << in.held.common);
        EXPECT_EQ(plan_fault(in, calculate(in)), "");
        if (testing::Test::HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace veldarin
