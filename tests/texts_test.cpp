#include "texts.hpp"
#include "expected_dialogue.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace veldarin::common {
namespace {

struct decimal_case {
    whole value;
    std::string text;
};

TEST(Decimal, PlainDigitsWithMinusSignOnlyWhenNegative) {
    constexpr whole most = std::numeric_limits<whole>::max();
    const decimal_case cases[] = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {10, "10"},
        {-630, "-630"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {whole{1} << 64, "18446744073709551616"},
        {-(whole{1} << 64) - 1, "-18446744073709551617"},
        {most, "170141183460469231731687303715884105727"},
        {-most - 1, "-170141183460469231731687303715884105728"},
    };
    for (const decimal_case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(decimal(test.value), test.text);
    }
}

TEST(Texts, PromptsAndLabelsAreTheDialoguesOwn) {
    for (std::size_t i = 0; i < entry_count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prompt(static_cast<entry_name>(i)), expected::prompts[i]);
        EXPECT_EQ(entry_label(static_cast<entry_name>(i)), expected::entry_names[i]);
    }
}

TEST(Texts, RecipeNames) {
    EXPECT_EQ(recipe_name(0), "상비도스");
    for (const std::int64_t mode : {std::int64_t{1}, std::int64_t{2}, std::int64_t{-1}}) {
        EXPECT_EQ(recipe_name(mode), "아비도스");
    }
}

TEST(Texts, ResultBlockAsTheConsoleShowsIt) {
    const plan typical{.A = 50, .B = 21, .C = 29, .Box = 21, .Gold = 630};
    // The dialogue puts a blank line before the block.
    EXPECT_EQ(result_block(typical), expected::typical_results.substr(1));
}

TEST(Texts, LinesWithoutPlanKeepLabelsAndUnit) {
    const auto lines = result_lines_without_plan("—");
    const std::string expected_lines[] = {
        "제작 상자 수 : —",    "고급재료 -> 가루: —", "일반재료 -> 가루: —",
        "가루 -> 희귀재료: —", "총 골드: — G",
    };
    for (std::size_t i = 0; i < result_line_count; ++i) {
        EXPECT_EQ(lines.at(i), expected_lines[i]);
    }
}

TEST(Texts, StockNames) {
    const std::string names[] = {"희귀 재료", "고급 재료", "일반 재료", "가루"};
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        EXPECT_EQ(stock_name(stock), names[stock]);
    }
}

TEST(Texts, WhatIsLeftAndWhatOneMoreBoxTakes) {
    const stock_amounts left = {7, 0, -5, whole{1} << 64};
    const std::array<std::optional<whole>, stock_kinds> more = {26, std::nullopt, 1, std::nullopt};
    const std::array<std::string, after_plan_line_count> expected_lines = {
        "희귀 재료 7개 남음",  "고급 재료 0개 남음",
        "일반 재료 -5개 남음", "가루 18446744073709551616개 남음",
        "희귀 재료 26개 더",   "고급 재료만으로는 늘지 않음",
        "일반 재료 1개 더",    "가루만으로는 늘지 않음",
    };
    EXPECT_EQ(after_plan_lines(left, more), expected_lines);
}

TEST(Texts, BestPlanText) {
    const plan rules{.A = 413, .B = 69, .C = 123, .Box = 173, .Gold = 5190};
    EXPECT_EQ(best_plan_text(rules, {.A = 416, .B = 68, .C = 126, .Box = 175, .Gold = 5250}),
              "묶음을 먼저 가루로 바꾸고 가루를 한꺼번에 희귀 재료로 바꾸면 상자 2개를 더 "
              "만듭니다.\n제작 상자 수 : 175\n고급재료 -> 가루: 68\n일반재료 -> 가루: 126\n"
              "가루 -> 희귀재료: 416\n총 골드: 5250 G\n");
    EXPECT_EQ(best_plan_text(rules, {.A = 413, .B = 69, .C = 120, .Box = 173, .Gold = 5190}),
              "묶음을 먼저 가루로 바꾸고 가루를 한꺼번에 희귀 재료로 바꾸면 묶음 3개를 덜 "
              "바꿉니다.\n제작 상자 수 : 173\n고급재료 -> 가루: 69\n일반재료 -> 가루: 120\n"
              "가루 -> 희귀재료: 413\n총 골드: 5190 G\n");
    EXPECT_EQ(
        best_plan_text(rules, rules),
        "위 계획이 이 재료로 만들 수 있는 최대이며, 묶음을 더 적게 바꾸는 방법도 없습니다.\n");
}

}  // namespace
}  // namespace veldarin::common
