/*
 * Pins the texts the dialogue is made of: numbers in decimal, prompts, labels, stock names and
 * result lines. Prompts, entry labels and the result block are compared with the expected dialogue
 * that the process tests use too, so a change of wording has to be made there as well.
 */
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
    // The cases reach past 64 bits to both ends of whole. Its smallest value has no positive
    // counterpart, so a conversion that merely negates would fail on it; it is written -most - 1
    // because most + 1 would overflow.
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
    // The index is cast to entry_name, so the enumerators must keep the order of the expected
    // arrays.
    for (std::size_t i = 0; i < entry_count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prompt(static_cast<entry_name>(i)), expected::prompts[i]);
        EXPECT_EQ(entry_label(static_cast<entry_name>(i)), expected::entry_names[i]);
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
    // The order is that of the stock indices, with powder last.
    const std::string names[] = {"희귀 재료", "고급 재료", "일반 재료", "가루"};
    for (std::size_t stock = 0; stock < stock_kinds; ++stock) {
        EXPECT_EQ(stock_name(stock), names[stock]);
    }
}

}  // namespace
}  // namespace veldarin::common
