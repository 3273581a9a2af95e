#include "module.hpp"
#include "advice.hpp"
#include "expected_dialogue.hpp"
#include "module_entry.hpp"
#include "page_texts.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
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

TEST(ModuleParseEntry, RefusalsInThePagesWords) {
    const std::u16string pair = u"\U0001D7CF";
    const refused_case cases[] = {
        {"empty", u"", "숫자로 적어 주세요 (예: 11,250 또는 1만)"},
        {"letters", u"abc", "숫자로 적어 주세요 (예: 11,250 또는 1만)"},
        {"grouping comma", u"2,000", "숫자로 적어 주세요 (예: 11,250 또는 1만)"},
        {"one past the largest", u"9223372036854775808", "너무 큰 수입니다 (예: 1억)"},
        {"a lone surrogate", u"1" + pair.substr(0, 1), "읽을 수 없는 글자가 있습니다 (예: 11,250)"},
        {"one unit longer than an entry may be", std::u16string(4097, u'1'),
         "너무 깁니다. 숫자만 적어 주세요 (예: 11,250)"},
        {"far longer than the buffer", std::u16string(100'000, u'1'),
         "너무 깁니다. 숫자만 적어 주세요 (예: 11,250)"},
        {"4096 bytes of Hangul, over-long in UTF-8", std::u16string(1366, u'가'),
         "너무 깁니다. 숫자만 적어 주세요 (예: 11,250)"},
    };
    for (const refused_case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::int32_t reason = parse_in_module(test.entry);
        ASSERT_NE(reason, veldarin_entry_whole);
        EXPECT_EQ(text_of(veldarin_refusal_text(reason)), test.reason);
    }
}

TEST(ModuleParseEntry, EachKindOfEntry) {
    struct kind_case {
        const char* what;
        std::u16string entry;
        veldarin_entry_kind kind;
        std::int64_t value;  // when taken
        std::string reason;  // when refused
    };
    const kind_case cases[] = {
        {"a stock with commas", u"11,250", veldarin_entry_held, 11250, ""},
        {"a stock in 만 with its word", u"1만 2천개", veldarin_entry_held, 12000, ""},
        {"a stock of none", u"-0", veldarin_entry_held, 0, ""},
        {"a stock below zero", u"-50", veldarin_entry_held, 0,
         "0 이상으로 적어 주세요 (예: 0 또는 1,500)"},
        {"a stock just below zero", u"-1", veldarin_entry_held, 0,
         "0 이상으로 적어 주세요 (예: 0 또는 1,500)"},
        {"gold is not counted in pieces", u"30G", veldarin_entry_held, 0,
         "숫자로 적어 주세요 (예: 11,250 또는 1만)"},
        {"a comma out of place", u"1,23", veldarin_entry_held, 0,
         "세 자리마다 끊어 씁니다 (예: 11,250 또는 11 250)"},
        {"a unit out of place", u"1만만", veldarin_entry_held, 0,
         "단위는 큰 것부터 씁니다 (예: 3억 2000만)"},
        {"too large", u"9223372036854775808", veldarin_entry_held, 0, "너무 큰 수입니다 (예: 1억)"},
        {"too small, the same", u"-9223372036854775809", veldarin_entry_held, 0,
         "너무 큰 수입니다 (예: 1억)"},
        {"gold with its word", u"1,500G", veldarin_entry_gold, 1500, ""},
        {"gold in 골드", u"2만 골드", veldarin_entry_gold, 20000, ""},
        {"gold is not counted in pieces", u"30개", veldarin_entry_gold, 0,
         "숫자로 적어 주세요 (예: 11,250 또는 1만)"},
        {"gold below zero", u"-1", veldarin_entry_gold, 0,
         "0 이상으로 적어 주세요 (예: 0 또는 1,500)"},
        {"a target of one", u"1", veldarin_entry_target, 1, ""},
        {"a target of none", u"0", veldarin_entry_target, 0,
         "상자 1개 이상으로 적어 주세요 (예: 30)"},
        {"a target below zero", u"-3", veldarin_entry_target, 0,
         "상자 1개 이상으로 적어 주세요 (예: 30)"},
        {"the smallest target", u"-9223372036854775808", veldarin_entry_target, 0,
         "상자 1개 이상으로 적어 주세요 (예: 30)"},
        {"a target with commas and its word", u"1,000개", veldarin_entry_target, 1000, ""},
        {"a recipe as the console reads it", u"-3", veldarin_entry_recipe, -3, ""},
        {"no commas in a recipe", u"1,000", veldarin_entry_recipe, 0,
         "숫자로 적어 주세요 (예: 11,250 또는 1만)"},
    };
    for (const kind_case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::int32_t answer = parse_in_module(test.entry, test.kind);
        if (test.reason.empty()) {
            ASSERT_EQ(answer, veldarin_entry_whole);
            EXPECT_EQ(veldarin_entry_value(), test.value);
        } else {
            ASSERT_NE(answer, veldarin_entry_whole);
            EXPECT_EQ(text_of(veldarin_refusal_text(answer)), test.reason);
        }
    }
}

// The module hands over the page's parts as the page's texts make them; the
// gold and the target count only where given.
TEST(ModuleAdvice, ThePartsForAnAnswer) {
    const std::string typical = text_of(veldarin_advice(1, 200, 2000, 5000, 1000, 1, 30, 0, 99));
    EXPECT_TRUE(typical.starts_with("상자 21개 · 총 골드 630 G\f"));
    EXPECT_NE(typical.find("\f상자 22개를 만들려면\f희귀 재료만 26개 더\n"), std::string::npos);
    const std::string without_gold =
        text_of(veldarin_advice(1, 200, 2000, 5000, 1000, 0, 30, 1, 21));
    EXPECT_TRUE(without_gold.starts_with("상자 21개\f"));
    EXPECT_NE(without_gold.find("\f상자 21개를 만들려면\f이미 상자 21개를 만들 수 있습니다.\f"),
              std::string::npos);
    EXPECT_EQ(veldarin_advice(1, 200, -1, 5000, 1000, 1, 30, 0, 0), 0U);
}

// With the gold and a price, the plan that earns the most leads; without
// the gold the plan is as without a market; a fee without a price comes off
// the boxes' gold.
TEST(ModuleAdvice, ThePartsAtTheMarketSet) {
    constexpr std::int32_t rare_advanced_common = 1 | 2 | 4;
    constexpr std::int32_t fee = 16;
    constexpr std::int32_t other_gold = 32;
    veldarin_set_market(rare_advanced_common | fee, 157, 121, 40, 999, 2, 999);
    const std::string priced = text_of(veldarin_advice(1, 359, 25315, 17480, 29864, 1, 224, 0, 0));
    EXPECT_TRUE(priced.starts_with("상자 102개 · 이익 12,902.38 G\f")) << priced;
    // One box past the most boxes, 187, is the cheapest purchase's target.
    constexpr std::string_view purchase =
        "\f가장 싸게 사서 채우면: 희귀 재료 12개, 일반 재료 2개 (19.64 G)";
    EXPECT_NE(
        priced.find("\f가장 많은 상자 186개: 이익 3,315.84 G · 손익분기 상자당 207 G (올림)\f"),
        std::string::npos)
        << priced;
    EXPECT_TRUE(priced.ends_with(purchase)) << priced;
    EXPECT_TRUE(text_of(veldarin_advice(1, 359, 25315, 17480, 29864, 0, 224, 0, 0))
                    .starts_with("상자 186개\f"));
    veldarin_set_market(rare_advanced_common | fee | other_gold, 157, 121, 40, 999, 2, 224);
    const std::string compared =
        text_of(veldarin_advice(1, 359, 25315, 17480, 29864, 1, 224, 0, 0));
    EXPECT_TRUE(
        compared.ends_with(std::string("\f상비도스: 상자 77개 · 이익 7,627.7 G · 아비도스의 "
                                       "이익이 5,274.68 G 더 큽니다") +
                           std::string(purchase)))
        << compared;
    veldarin_set_market(fee | other_gold, 157, 121, 40, 999, 2, 250);
    EXPECT_TRUE(text_of(veldarin_advice(1, 359, 25315, 17480, 29864, 1, 224, 0, 0))
                    .starts_with("상자 186개 · 이익 41,292 G\f"));
    veldarin_set_market(0, 0, 0, 0, 0, 0, 0);
}

// A price without the gold values no plan, but names the cheapest purchase
// to the target, in the target section and in the copy.
TEST(ModuleAdvice, TheCheapestPurchaseWithoutTheGold) {
    constexpr std::int32_t every_price = 1 | 2 | 4 | 8;
    veldarin_set_market(every_price, 120, 60, 20, 5, 0, 0);
    const std::string text = text_of(veldarin_advice(1, 200, 2000, 5000, 1000, 0, 0, 1, 30));
    const std::string made = text_of(veldarin_advice(1, 200, 2000, 5000, 1000, 0, 0, 1, 21));
    veldarin_set_market(0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(text.starts_with("상자 21개\f")) << text;
    EXPECT_TRUE(
        text.ends_with("\n가장 싸게 사서 채우면: 가루 3,940개 (197 G)\n\f\f\f\f\f\f"
                       "가장 싸게 사서 채우면: 가루 3,940개 (197 G)"))
        << text;
    EXPECT_TRUE(made.ends_with("이미 상자 21개를 만들 수 있습니다.\n\f\f\f\f\f\f")) << made;
}

// With every figure of the market at the largest entry too, the answer
// arrives whole.
TEST(ModuleAdvice, TheLargestMarketArrivesWhole) {
    veldarin_set_market(63, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, 0, INT64_MAX);
    const std::string priced = text_of(
        veldarin_advice(1, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, 1, INT64_MAX, 1, INT64_MAX));
    veldarin_set_market(0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(
        priced.ends_with("\f상비도스: 상자 0개 · 이익 "
                         "510,423,550,381,407,694,696,999,821,157,494,423.6 G"
                         "\f가장 싸게 사서 채우면: 입력할 수 있는 양을 넘음"))
        << priced;
}

// The longest answer known, 2,434 bytes, arrives whole, as the page's texts
// make it: stocks whose plan, the stock left and the amounts to gather all
// run to many digits, with the most negative gold (the largest stocks alone
// make 1,689 bytes).
TEST(ModuleAdvice, TheLongestAnswerArrivesWhole) {
    const veldarin::stocks held{0, 3156980283288482594, 4584286493022396734, 7718919710594602570};
    constexpr std::int64_t target = 104885593694714693;
    const std::string text = text_of(veldarin_advice(1, held.rare, held.advanced, held.common,
                                                     held.powder, 1, INT64_MIN, 1, target));
    const std::optional<veldarin::advice> given = veldarin::advise(1, held, INT64_MIN, target);
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(text, veldarin::common::advice_text(1, held, INT64_MIN, true, *given));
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
    EXPECT_EQ(text_of(veldarin_exchange_rates()), "50 100 80 100 10");
}

// What the page's script reads the answers by, as the assembler hands it over.
TEST(ModuleTexts, TheNamesThePageReadsBy) {
    EXPECT_EQ(text_of(veldarin_page_names()),
              R"({"parts":["headline","steps","consoleNote","consoleLines","left","moreHeading",)"
              R"("more","copy","boxPaysFrom","worth","mostBoxes","mostBoxesSteps","otherRecipe",)"
              R"("cheapest"],"partSeparator":"\u000c",)"
              R"("entryKinds":{"recipe":0,"held":1,)"
              R"("target":2,"gold":3},"entryWhole":-1,"stockCount":4})");
}

TEST(ModuleTexts, TheRecipeAModeChooses) {
    EXPECT_EQ(veldarin_recipe_count(), 2U);
    EXPECT_EQ(veldarin_recipe_of(0), 0U);
    for (const std::int64_t mode : {std::int64_t{1}, std::int64_t{-1}, INT64_MIN, INT64_MAX}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(veldarin_recipe_of(mode), 1U);
    }
}

}  // namespace
