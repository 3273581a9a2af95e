#include "module.hpp"
#include "expected_dialogue.hpp"
#include "module_entry.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string text_of(std::uint32_t length) {
    return {veldarin_text(), length};
}

using veldarin::testing_support::parse_in_module;

struct whole_case {
    const char* what;
    std::u16string entry;
    std::int64_t value;
};

TEST(ModuleParseEntry, WholeNumbersAsTheConsoleReadsThem) {
    const whole_case cases[] = {
        {"plain", u"2000", 2000},
        {"full-width digits in ideographic spaces", u"\u3000\uff11\uff12\u3000", 12},
        {"sign and underscore", u"-1_000", -1000},
        {"leading zeros", u"007", 7},
        {"largest", u"9223372036854775807", INT64_MAX},
        {"smallest", u"-9223372036854775808", INT64_MIN},
        {"a digit outside the basic plane", u"\U0001D7CF", 1},
    };
    for (const whole_case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(parse_in_module(test.entry), veldarin_entry_whole);
        EXPECT_EQ(veldarin_entry_value(), test.value);
    }
}

struct refused_case {
    const char* what;
    std::u16string entry;
    std::string reason;
};

TEST(ModuleParseEntry, RefusalsInTheConsolesWords) {
    const std::u16string pair = u"\U0001D7CF";
    const refused_case cases[] = {
        {"empty", u"", "정수가 아닙니다"},
        {"letters", u"abc", "정수가 아닙니다"},
        {"grouping comma", u"2,000", "정수가 아닙니다"},
        {"one past the largest", u"9223372036854775808",
         "범위를 벗어났습니다 (-9223372036854775808 ~ 9223372036854775807)"},
        {"a lone surrogate", u"1" + pair.substr(0, 1), "올바른 UTF-8이 아닙니다"},
        {"one unit longer than an entry may be", std::u16string(4097, u'1'), "입력이 너무 깁니다"},
        {"far longer than the buffer", std::u16string(100'000, u'1'), "입력이 너무 깁니다"},
        {"4096 bytes of Hangul, over-long in UTF-8", std::u16string(1366, u'가'),
         "입력이 너무 깁니다"},
    };
    for (const refused_case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::int32_t reason = parse_in_module(test.entry);
        ASSERT_NE(reason, veldarin_entry_whole);
        EXPECT_EQ(text_of(veldarin_refusal_text(reason)), test.reason);
    }
}

TEST(ModulePlan, TheConsolesResultBlock) {
    EXPECT_EQ(text_of(veldarin_plan(1, 200, 2000, 5000, 1000, 30)),
              veldarin::expected::typical_results.substr(1));
    EXPECT_EQ(text_of(veldarin_plan(1, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX)),
              "=== 결과 ===\n제작 상자 수 : 107248512056450881\n고급재료 -> 가루: 0\n"
              "일반재료 -> 가루: 0\n가루 -> 희귀재료: 0\n"
              "총 골드: 989192927095751342665565747362635967 G\n");
}

TEST(ModuleAfterPlan, WhatIsLeftAndWhatOneMoreBoxTakes) {
    EXPECT_EQ(text_of(veldarin_after_plan(1, 200, 2000, 5000, 1000)),
              "희귀 재료 7개 남음\n고급 재료 5개 남음\n일반 재료 294개 남음\n가루 0개 남음\n"
              "희귀 재료 26개 더\n고급 재료 140개 더\n일반 재료 292개 더\n가루 220개 더\n");
    EXPECT_EQ(
        text_of(veldarin_after_plan(0, 1000, 100, 100000, 5000)),
        "희귀 재료 957개 남음\n고급 재료 41개 남음\n일반 재료 99888개 남음\n가루 5000개 남음\n"
        "희귀 재료만으로는 늘지 않음\n고급 재료 18개 더\n일반 재료만으로는 늘지 않음\n"
        "가루만으로는 늘지 않음\n");
    EXPECT_EQ(text_of(veldarin_after_plan(1, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX)),
              "희귀 재료 5684171138991896734개 남음\n고급 재료 4397188994314486162개 남음\n"
              "일반 재료 41개 남음\n가루 9223372036854775807개 남음\n"
              "희귀 재료만으로는 늘지 않음\n고급 재료만으로는 늘지 않음\n"
              "일반 재료만으로는 늘지 않음\n가루만으로는 늘지 않음\n");
}

TEST(ModuleAfterPlan, FollowsTheBetterPlanWhereOneIsShown) {
    // The best plan: 174 boxes, 68 and 126 lots, 416 exchanges.
    EXPECT_EQ(text_of(veldarin_after_plan(1, 1583, 11250, 27585, 26089)),
              "희귀 재료 1개 남음\n고급 재료 20개 남음\n일반 재료 21개 남음\n가루 9개 남음\n"
              "희귀 재료 52개 더\n고급 재료 325개 더\n일반 재료 665개 더\n가루 551개 더\n");
}

TEST(ModuleAfterPlan, NothingForANegativeStock) {
    EXPECT_EQ(text_of(veldarin_after_plan(1, -500, 2000, 5000, 1000)), "");
}

TEST(ModuleBestPlan, TheBetterPlanOrThatThePlanIsTheBest) {
    EXPECT_EQ(text_of(veldarin_best_plan(1, 1583, 11250, 27585, 26089, 30)),
              "묶음을 먼저 가루로 바꾸고 가루를 한꺼번에 희귀 재료로 바꾸면 상자 1개를 더 "
              "만듭니다.\n제작 상자 수 : 174\n고급재료 -> 가루: 68\n일반재료 -> 가루: 126\n"
              "가루 -> 희귀재료: 416\n총 골드: 5220 G\n");
    EXPECT_EQ(text_of(veldarin_best_plan(1, 1896, 20093, 24465, 8753, 30)),
              "묶음을 먼저 가루로 바꾸고 가루를 한꺼번에 희귀 재료로 바꾸면 묶음 1개를 덜 "
              "바꿉니다.\n제작 상자 수 : 168\n고급재료 -> 가루: 247\n일반재료 -> 가루: 100\n"
              "가루 -> 희귀재료: 365\n총 골드: 5040 G\n");
    EXPECT_EQ(
        text_of(veldarin_best_plan(1, 200, 2000, 5000, 1000, 30)),
        "위 계획이 이 재료로 만들 수 있는 최대이며, 묶음을 더 적게 바꾸는 방법도 없습니다.\n");
    EXPECT_EQ(text_of(veldarin_best_plan(1, -500, 2000, 5000, 1000, 30)), "");
}

TEST(ModuleTexts, WhatThePageIsBuiltWith) {
    EXPECT_EQ(text_of(veldarin_lines_without_plan()),
              "제작 상자 수 : —\n고급재료 -> 가루: —\n일반재료 -> 가루: —\n가루 -> 희귀재료: "
              "—\n총 골드: — G\n");
    EXPECT_EQ(text_of(veldarin_title()), "Veldarin made by Pemberlin");
    for (std::int32_t entry = 0; entry < 6; ++entry) {
        EXPECT_EQ(text_of(veldarin_entry_label(entry)), veldarin::expected::entry_names[entry]);
    }
    EXPECT_EQ(text_of(veldarin_recipe_name(0)), "상비도스");
    EXPECT_EQ(text_of(veldarin_recipe_name(1)), "아비도스");
    EXPECT_EQ(text_of(veldarin_material_costs(0)), "43 59 112");
    EXPECT_EQ(text_of(veldarin_material_costs(1)), "33 45 86");
}

}  // namespace
