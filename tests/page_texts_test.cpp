/*
 * Checks the Korean wording the page shows for gold amounts, purchases, refusals and whole plans.
 * Stocks, a recipe, prices and a target go through the planner, its answer goes to the text
 * functions, and the result is compared with a fixed text, so a change of wording has to be made
 * in the tables here as well. advice_for joins the parts of an advice with bars so that one string
 * can stand for the whole page, and parts_of undoes this so that a test can pick one part by its
 * advice_part index. Stocks and prices are written in the order rare, advanced, common, powder,
 * with prices in gold for a bundle of 100.
 */
#include "page_texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace veldarin::common {
namespace {

// Whole gold, its digits grouped by thousands.
TEST(PageTexts, Grouped) {
    struct grouped_case {
        whole value;
        const char* text;
    };
    // The cases sit on both sides of the first comma. With -999 and -1000 the sign must not count
    // as a digit: -999 has three digits and gets no comma, while -1000 gets one after the 1.
    const grouped_case cases[] = {
        {0, "0 G"},          {7, "7 G"},       {999, "999 G"},        {1000, "1,000 G"},
        {-1000, "-1,000 G"}, {-999, "-999 G"}, {123456, "123,456 G"}, {1234567, "1,234,567 G"},
    };
    for (const grouped_case& test : cases) {
        // The checks of a table share one source line, so the trace is what tells in a failure
        // message which case went wrong.
        SCOPED_TRACE(test.text);
        // gold_text takes hundredths, so the whole gold is scaled first: 7 becomes 700 hundredths
        // and prints as "7 G", with no point or zeros after it.
        EXPECT_EQ(gold_text(gold_hundredths(test.value * hundredths_per_gold)), test.text);
    }
}

TEST(PageTexts, GoldText) {
    // 2^126 leaves room for its sign: both it and its negative fit a signed 128-bit integer, so
    // each can stand in the table as a plain value. Amounts beyond that range have to be built by
    // arithmetic on gold_hundredths, as other tests do.
    constexpr whole largest_hundredths = (whole{1} << 126);
    struct gold_case {
        whole hundredths;
        const char* text;
    };
    // Zeros at the end of the fraction are dropped and zeros at its start are kept: 19700 gives
    // 197, 100000010 gives 1,000,000.1 and 7 gives 0.07. The sign has to survive when the whole
    // part is zero, as in -1, which prints as -0.01.
    const gold_case cases[] = {
        {0, "0 G"},
        {19700, "197 G"},
        {1290238, "12,902.38 G"},
        {50, "0.5 G"},
        {-50, "-0.5 G"},
        {-1, "-0.01 G"},
        {7, "0.07 G"},
        {100000010, "1,000,000.1 G"},
        {-123456789, "-1,234,567.89 G"},
        {largest_hundredths, "850,705,917,302,346,158,658,436,518,579,420,528.64 G"},
        {-largest_hundredths, "-850,705,917,302,346,158,658,436,518,579,420,528.64 G"},
    };
    for (const gold_case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(gold_text(gold_hundredths(test.hundredths)), test.text);
    }
}

// The line for the cheapest purchase: the planner's answers at the two
// recipes' examples, then purchases and missing prices as the planner gives
// them.
TEST(PageTexts, CheapestPurchase) {
    // A box of recipe 1 takes 33 rare, 45 advanced and 86 common. Thirty boxes need 990 rare, 790
    // more than held, which is 79 exchanges of 100 powder for 10 rare. The spare 650 advanced and
    // 2,420 common give 1,040 and 1,920 powder; with the 1,000 held that is 3,960 of 7,900. The
    // missing 3,940 round up to 40 bundles, 200 G at 5 G each.
    const stocks typical = {200, 2000, 5000, 1000};
    const auto line_for = [&](std::int64_t mode, const stocks& held, const prices& asked,
                              std::int64_t target) {
        // value() throws if the planner gives no answer at all. An answer that holds no purchase
        // is different: it still has a text, which names the missing price, as the case of fifty
        // boxes shows.
        return cheapest_purchase_text(
            cheapest_purchase_for(recipe_for(mode), held, asked, target).value());
    };
    // The four calls differ in what can be bought. When rare alone has a price, the stock's own
    // 3,960 powder pays for 39 exchanges, so 200 + 390 rare leave 400 to buy. Fifty boxes need
    // 2,250 advanced where 2,000 are held, and nothing is exchanged into advanced, so without its
    // price the target can't be reached.
    EXPECT_EQ(line_for(1, typical, {120, 60, 20, 5}, 30),
              "가장 싸게 사서 채우면: 가루 4,000개(40묶음) · 200 G");
    EXPECT_EQ(line_for(0, {1200, 2500, 6000, 3000}, {300, 120, 40, 30}, 39),
              "가장 싸게 사서 채우면: 가루 300개(3묶음) · 90 G");
    EXPECT_EQ(line_for(1, typical, {120, std::nullopt, std::nullopt, std::nullopt}, 30),
              "가장 싸게 사서 채우면: 희귀 재료 400개(4묶음) · 480 G");
    EXPECT_EQ(line_for(1, typical, {120, std::nullopt, 20, 5}, 50),
              "가장 싸게 사서 채우면: 고급 재료 가격이 없어 닿지 않음");

    // Answers built by hand rather than by the planner, so that the wording is checked on its own,
    // including costs and combinations the examples above don't give.
    struct line_case {
        cheapest_purchase found;
        const char* text;
    };
    // A purchase holds bundles, printed as units and bundles: 13 becomes 1,300 units. Materials
    // with no bundles are left out, but a cost of zero is still written. Without a purchase the
    // flags name the materials whose price is missing, and with no flag set the reason given is
    // that the amount goes past what can be entered.
    const line_case cases[] = {
        {{purchase{{0, 13, 83, 0}, gold_hundredths(14'765)}, {}},
         "가장 싸게 사서 채우면: 고급 재료 1,300개(13묶음), 일반 재료 8,300개(83묶음) · "
         "147.65 G"},
        {{purchase{{3, 0, 0, 40}, gold_hundredths(0)}, {}},
         "가장 싸게 사서 채우면: 희귀 재료 300개(3묶음), 가루 4,000개(40묶음) · 0 G"},
        // 2^128 - 1 hundredths, past a signed 128-bit figure.
        {{purchase{{0, 0, 0, 1},
                   gold_hundredths(std::numeric_limits<whole>::max()) * 2 + gold_hundredths(1)},
          {}},
         "가장 싸게 사서 채우면: 가루 100개(1묶음) · "
         "3,402,823,669,209,384,634,633,746,074,317,682,114.55 G"},
        {{std::nullopt, {false, true, true, false}},
         "가장 싸게 사서 채우면: 고급 재료, 일반 재료 가격이 없어 닿지 않음"},
        {{std::nullopt, {true, false, false, false}},
         "가장 싸게 사서 채우면: 희귀 재료 가격이 없어 닿지 않음"},
        {{std::nullopt, {}}, "가장 싸게 사서 채우면: 입력할 수 있는 양을 넘음"},
    };
    for (const line_case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(cheapest_purchase_text(test.found), test.text);
    }
}

// Each refusal says what to type instead: its examples, after "(예: " and
// split by " 또는 " or ", ", are amounts the page reads.
TEST(PageTexts, RefusalsGiveExamplesThePageReads) {
    // The reasons are listed by hand, so a new refusal is checked here only once it is added to
    // this list.
    for (const refusal reason :
         {refusal::not_whole_number, refusal::out_of_range, refusal::not_utf8, refusal::too_long,
          refusal::misplaced_comma, refusal::below_zero, refusal::misplaced_unit,
          refusal::below_one, refusal::fraction, refusal::fraction_of_price}) {
        const std::string_view text = page_refusal_text(reason);
        SCOPED_TRACE(text);
        const std::size_t opening = text.find("(예: ");
        // These two checks are fatal on purpose: the cutting below relies on the opening having
        // been found and on the last byte being the closing bracket.
        ASSERT_NE(opening, std::string_view::npos);
        ASSERT_TRUE(text.ends_with(')'));
        std::string_view examples = text.substr(opening + std::string_view("(예: ").size());
        examples.remove_suffix(1);
        // Each turn removes at least one byte, so the loop ends, and the last example, with no
        // separator after it, empties the view.
        while (!examples.empty()) {
            // npos is the largest value of its type, so std::min picks whichever separator comes
            // first and gives npos only when neither is left. The comma inside "1,500" doesn't
            // split it, as a separating comma must be followed by a space.
            const std::size_t split = std::min(examples.find(" 또는 "), examples.find(", "));
            const std::string_view example = examples.substr(0, split);
            SCOPED_TRACE(example);
            EXPECT_TRUE(
                std::holds_alternative<std::int64_t>(parse_amount(example, amount_unit::pieces)));
            // The separators are skipped by their length in bytes: ", " is 2, and " 또는 " is 8, two
            // spaces and two syllables of three bytes each in UTF-8. In "1,500 또는 1.5만" the split
            // is at 5, so 13 bytes go and "1.5만" is left. Another separator would need its own
            // length here.
            examples.remove_prefix(split == std::string_view::npos
                                       ? examples.size()
                                       : split + (examples[split] == ',' ? 2 : 8));
        }
    }
    // The loop above accepts any readable example, so these two pin down the full wording for a
    // pair of reasons, one with a single example and one with two.
    EXPECT_EQ(page_refusal_text(refusal::below_one), "상자 1개 이상으로 적어 주세요 (예: 30)");
    EXPECT_EQ(page_refusal_text(refusal::fraction), "정수로 적어 주세요 (예: 1,500 또는 1.5만)");
}

// The page's text for answers, with its parts on lines of their own.
std::string advice_for(std::int64_t mode, const stocks& held, std::optional<std::int64_t> gold,
                       std::optional<std::int64_t> target,
                       const std::optional<market>& sold = std::nullopt,
                       const prices& bought_at = {}) {
    // The planner needs a number, so a missing gold price becomes 0 here. The text below gets the
    // optional itself, which is how it can leave the gold out instead of writing 0 G.
    const std::optional<advice> given =
        advise(recipe_for(mode), held, gold.value_or(0), target, sold, bought_at);
    EXPECT_TRUE(given.has_value());
    // No market entries are passed on, so the copy made here has no line for the prices or the
    // fee, even when sold was used for the plan. Tests of that line call advice_text themselves.
    const advice_texts parts = advice_text(held, gold, target.has_value(), *given);
    std::string text = parts.front();
    // A bar goes in front of each part after the first, even when the part is empty. A part's
    // place among the bars is therefore always its index, which parts_of relies on.
    for (std::size_t part = 1; part < parts.size(); ++part) {
        text += '|';
        text += parts.at(part);
    }
    return text;
}

// An empty gold means no price was entered, which is not the same as 0. An empty target makes the
// page aim at one box more than the stock makes.
struct advice_case {
    const char* what;
    std::int64_t mode;
    stocks held;
    std::optional<std::int64_t> gold;
    std::optional<std::int64_t> target;
    const char* text;
};

// In the first case 68 lots of 50 advanced give 5,440 powder and 126 lots of 100 common give
// 10,080. With the 26,089 held that is 41,609, enough for 416 exchanges with 9 left. The 1,583 +
// 4,160 = 5,743 rare then cover 174 boxes at 33 each, with 1 left. The leftovers thus belong to
// the plan shown first, not to the console's 173 boxes. The bars that end each text are empty
// parts for the market and the purchase.
const advice_case advice_cases[] = {
    {"a box more than the console's plan, by exchanging every lot before the powder",
     1,
     {1583, 11250, 27585, 26089},
     30,
     std::nullopt,
     "상자 174개 · 총 골드 5,220 G|고급 재료 68묶음(3,400개) → 가루 5,440\n일반 재료 "
     "126묶음(12,600개) → 가루 10,080\n가루 41,600 → 희귀 재료 4,160 (416번)\n상자 174개 제작 "
     "(희귀 5,742 · 고급 7,830 · 일반 14,964개) → 5,220 G|위 계획이 상자 1개를 더 만듭니다.|제작 "
     "상자 수 : 173\n고급재료 -> 가루: 69\n일반재료 -> 가루: 123\n가루 -> 희귀재료: 413\n총 골드: "
     "5190 G|희귀 재료 1개 남음\n고급 재료 20개 남음\n일반 재료 21개 남음\n가루 9개 남음|상자 "
     "175개를 만들려면|희귀 재료만 52개 더\n고급 재료만 325개 더\n일반 재료만 665개 더\n가루만 "
     "551개 더\n모두 함께: 희귀 재료 52개 더|Veldarin made by Pemberlin · 아비도스\n희귀 재료 "
     "1,583, 고급 재료 11,250, 일반 재료 27,585, 가루 26,089, 10개당 골드 30\n상자 174개 · 총 골드 "
     "5,220 G\n1. 고급 재료 68묶음(3,400개) → 가루 5,440\n2. 일반 재료 126묶음(12,600개) → 가루 "
     "10,080\n3. 가루 41,600 → 희귀 재료 4,160 (416번)\n4. 상자 174개 제작 (희귀 5,742 · 고급 "
     "7,830 · 일반 14,964개) → 5,220 G\n|||||||||"},
    {"a lot fewer, no gold: the gold left out, the console's gold line unanswered",
     1,
     {1896, 20093, 24465, 8753},
     std::nullopt,
     std::nullopt,
     "상자 168개|고급 재료 247묶음(12,350개) → 가루 19,760\n일반 재료 100묶음(10,000개) → 가루 "
     "8,000\n가루 36,500 → 희귀 재료 3,650 (365번)\n상자 168개 제작 (희귀 5,544 · 고급 7,560 · "
     "일반 14,448개)|위 계획이 같은 상자를 묶음 1개 덜 바꾸고 만듭니다.|제작 상자 수 : "
     "168\n고급재료 -> 가루: 248\n일반재료 -> 가루: 100\n가루 -> 희귀재료: 365\n총 골드: — G|희귀 "
     "재료 2개 남음\n고급 재료 183개 남음\n일반 재료 17개 남음\n가루 13개 남음|상자 169개를 "
     "만들려면|희귀 재료만 31개 더\n고급 재료만 162개 더\n일반 재료만 369개 더\n가루만 307개 "
     "더\n모두 함께: 희귀 재료 31개 더|Veldarin made by Pemberlin · 아비도스\n희귀 재료 1,896, "
     "고급 재료 20,093, 일반 재료 24,465, 가루 8,753\n상자 168개\n1. 고급 재료 247묶음(12,350개) → "
     "가루 19,760\n2. 일반 재료 100묶음(10,000개) → 가루 8,000\n3. 가루 36,500 → 희귀 재료 3,650 "
     "(365번)\n4. 상자 168개 제작 (희귀 5,544 · 고급 7,560 · 일반 14,448개)\n|||||||||"},
    {"the best plan as good, but with its lots split otherwise: the console's plan is shown",
     0,
     {7, 412, 416, 238},
     30,
     std::nullopt,
     "상자 1개 · 총 골드 30 G|고급 재료 2묶음(100개) → 가루 160\n일반 재료 1묶음(100개) → 가루 "
     "80\n가루 400 → 희귀 재료 40 (4번)\n상자 1개 제작 (희귀 43 · 고급 59 · 일반 112개) → 30 G|위 "
     "계획과 같습니다.|제작 상자 수 : 1\n고급재료 -> 가루: 2\n일반재료 -> 가루: 1\n가루 -> "
     "희귀재료: 4\n총 골드: 30 G|희귀 재료 4개 남음\n고급 재료 253개 남음\n일반 재료 204개 "
     "남음\n가루 78개 남음|상자 2개를 만들려면|희귀 재료만 9개 더\n고급 재료만 56개 더\n일반 "
     "재료만 108개 더\n가루만 82개 더\n모두 함께: 희귀 재료 9개 더|Veldarin made by Pemberlin · "
     "상비도스\n희귀 재료 7, 고급 재료 412, 일반 재료 416, 가루 238, 10개당 골드 30\n상자 1개 · 총 "
     "골드 30 G\n1. 고급 재료 2묶음(100개) → 가루 160\n2. 일반 재료 1묶음(100개) → 가루 80\n3. "
     "가루 400 → 희귀 재료 40 (4번)\n4. 상자 1개 제작 (희귀 43 · 고급 59 · 일반 112개) → 30 "
     "G\n|||||||||"},
    {"no box yet, a target a unit of advanced away: each alone and all together, in the copy too",
     1,
     {33, 44, 86, 0},
     std::nullopt,
     1,
     "상자 0개|지금 재료로는 상자를 만들 수 없습니다.|위 계획과 같습니다.|제작 상자 수 : "
     "0\n고급재료 -> 가루: 0\n일반재료 -> 가루: 0\n가루 -> 희귀재료: 0\n총 골드: — G|희귀 재료 "
     "33개 남음\n고급 재료 44개 남음\n일반 재료 86개 남음\n가루 0개 남음|상자 1개를 만들려면|희귀 "
     "재료만으로는 닿지 않음\n고급 재료만 1개 더\n일반 재료만으로는 닿지 않음\n가루만으로는 닿지 "
     "않음\n모두 함께: 고급 재료 1개 더|Veldarin made by Pemberlin · 아비도스\n희귀 재료 33, 고급 "
     "재료 44, 일반 재료 86, 가루 0\n상자 0개\n1. 지금 재료로는 상자를 만들 수 없습니다.\n상자 "
     "1개를 만들려면: 모두 함께: 고급 재료 1개 더\n|||||||||"},
    {"exactly a box's materials, nothing to exchange; a target of three",
     1,
     {33, 45, 86, 0},
     30,
     3,
     "상자 1개 · 총 골드 30 G|상자 1개 제작 (희귀 33 · 고급 45 · 일반 86개) → 30 G|위 계획과 "
     "같습니다.|제작 상자 수 : 1\n고급재료 -> 가루: 0\n일반재료 -> 가루: 0\n가루 -> 희귀재료: "
     "0\n총 골드: 30 G|희귀 재료 0개 남음\n고급 재료 0개 남음\n일반 재료 0개 남음\n가루 0개 "
     "남음|상자 3개를 만들려면|희귀 재료만으로는 닿지 않음\n고급 재료만으로는 닿지 않음\n일반 "
     "재료만으로는 닿지 않음\n가루만으로는 닿지 않음\n모두 함께: 희귀 재료 66개, 고급 재료 90개, "
     "일반 재료 172개 더|Veldarin made by Pemberlin · 아비도스\n희귀 재료 33, 고급 재료 45, 일반 "
     "재료 86, 가루 0, 10개당 골드 30\n상자 1개 · 총 골드 30 G\n1. 상자 1개 제작 (희귀 33 · 고급 "
     "45 · 일반 86개) → 30 G\n상자 3개를 만들려면: 모두 함께: 희귀 재료 66개, 고급 재료 90개, 일반 "
     "재료 172개 더\n|||||||||"},
    {"one lot of each and one exchange make the box; the target already made, in the copy too",
     1,
     {23, 95, 186, 0},
     30,
     1,
     "상자 1개 · 총 골드 30 G|고급 재료 1묶음(50개) → 가루 80\n일반 재료 1묶음(100개) → 가루 "
     "80\n가루 100 → 희귀 재료 10 (1번)\n상자 1개 제작 (희귀 33 · 고급 45 · 일반 86개) → 30 G|위 "
     "계획과 같습니다.|제작 상자 수 : 1\n고급재료 -> 가루: 1\n일반재료 -> 가루: 1\n가루 -> "
     "희귀재료: 1\n총 골드: 30 G|희귀 재료 0개 남음\n고급 재료 0개 남음\n일반 재료 0개 남음\n가루 "
     "60개 남음|상자 1개를 만들려면|이미 상자 1개를 만들 수 있습니다.|Veldarin made by Pemberlin · "
     "아비도스\n희귀 재료 23, 고급 재료 95, 일반 재료 186, 가루 0, 10개당 골드 30\n상자 1개 · 총 "
     "골드 30 G\n1. 고급 재료 1묶음(50개) → 가루 80\n2. 일반 재료 1묶음(100개) → 가루 80\n3. 가루 "
     "100 → 희귀 재료 10 (1번)\n4. 상자 1개 제작 (희귀 33 · 고급 45 · 일반 86개) → 30 G\n상자 "
     "1개를 만들려면: 이미 상자 1개를 만들 수 있습니다.\n|||||||||"},
};

// No market and no purchase prices are given, so these cases fix what the page says from the
// stock, gold and target alone.
TEST(PageTexts, AdviceInThePlayersWords) {
    for (const advice_case& test : advice_cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(advice_for(test.mode, test.held, test.gold, test.target), test.text);
    }
}

// The part after the boxes aimed at, and the copy's last line.
std::string aim_of(std::int64_t mode, const stocks& held, std::optional<std::int64_t> target) {
    // The gold is fixed at 30, since the aim's lines don't depend on it in these cases.
    const std::string text = advice_for(mode, held, 30, target);
    // The bar is part of the search because the copy repeats these words followed by a colon. The
    // result starts inside the heading, so its box count is cut off, and it runs to the end of the
    // text. If the heading were missing, substr would throw on npos.
    const std::size_t heading = text.find("만들려면|");
    return text.substr(heading);
}

TEST(PageTexts, WhatTheBoxesAimedAtTake) {
    struct aim_case {
        const char* what;
        std::int64_t mode;
        stocks held;
        std::optional<std::int64_t> target;
        const char* aim;
    };
    // The wording depends on whether a target was set: a stock that can't help alone "doesn't
    // reach" a given target but "doesn't add" a box when none is given. The amounts for all
    // together are plain differences when nothing can be exchanged: holding 5, 10 and 20, the
    // first box lacks 33 - 5 = 28, 45 - 10 = 35 and 86 - 20 = 66.
    const aim_case cases[] = {
        {"a target already made",
         1,
         {200, 2000, 5000, 1000},
         21,
         "만들려면|이미 상자 21개를 만들 수 있습니다.|"},
        {"below zero, made too",
         1,
         {200, 2000, 5000, 1000},
         -4,
         "만들려면|이미 상자 -4개를 만들 수 있습니다.|"},
        {"nothing held: no stock alone makes a box; together, each material's share",
         0,
         {0, 0, 0, 0},
         1,
         "만들려면|희귀 재료만으로는 닿지 않음\n고급 재료만으로는 닿지 않음\n"
         "일반 재료만으로는 닿지 않음\n가루만으로는 닿지 않음\n"
         "모두 함께: 희귀 재료 43개, 고급 재료 59개, 일반 재료 112개 더|"},
        {"no box yet and no target: no stock alone makes one more; together, the first box",
         1,
         {5, 10, 20, 0},
         std::nullopt,
         "만들려면|희귀 재료만으로는 늘지 않음\n고급 재료만으로는 늘지 않음\n"
         "일반 재료만으로는 늘지 않음\n가루만으로는 늘지 않음\n"
         "모두 함께: 희귀 재료 28개, 고급 재료 35개, 일반 재료 66개 더|"},
        {"a target past what any entry holds",
         1,
         {INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX},
         INT64_MAX,
         "만들려면|희귀 재료만으로는 닿지 않음\n고급 재료만으로는 닿지 않음\n"
         "일반 재료만으로는 닿지 않음\n가루만으로는 닿지 않음\n"
         "모두 함께 모아도 상자 9,223,372,036,854,775,807개는 입력할 수 있는 양을 넘습니다|"},
    };
    for (const aim_case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string aim = aim_of(test.mode, test.held, test.target);
        // aim_of returns the copy as well, so the text is cut at the copy's first word. The bar
        // before it stays, which is why every expected text ends with one.
        EXPECT_EQ(aim.substr(0, aim.find("Veldarin")), test.aim);
    }
}

TEST(PageTexts, GoldPastOneHundredTwentyEightBits) {
    // The product of two INT64_MAX is just under 2^126, so it fits, but four of them come to 2^128
    // - 2^66 + 4 hundredths, past a signed 128-bit integer. The sum, its negative and their
    // printing must all work beyond that width.
    const gold_hundredths largest = priced(INT64_MAX, INT64_MAX);
    const gold_hundredths four = largest + largest + largest + largest;
    EXPECT_EQ(gold_text(four), "3,402,823,669,209,384,633,895,876,311,369,300,049.96 G");
    EXPECT_EQ(gold_text(-four), "-3,402,823,669,209,384,633,895,876,311,369,300,049.96 G");
    EXPECT_EQ(gold_text(gold_hundredths(-5)), "-0.05 G");
}

// Rare 1.57, advanced 1.21 and common 0.40 gold a unit, powder unpriced, a fee of 2.
const prices market_prices{.rare = 157, .advanced = 121, .common = 40, .powder = std::nullopt};
// With recipe 1 this stock makes 186 boxes at most, yet at a box price of 224 making 102 earns
// more. The plan that earns the most and the plan with the most boxes therefore differ, and the
// texts must keep them apart.
const stocks market_stock{359, 25'315, 17'480, 29'864};

// The market holds the prices, the fee for a box and the price of the other recipe's box. Without
// that last one the two recipes are not compared.
struct earning_case {
    const char* what;
    std::int64_t mode;
    stocks held;
    std::int64_t gold;
    market sold;
    const char* text;
};

// In the first case 102 boxes sell for 22,848 G. The materials used up are 356 rare, 4,590
// advanced and 9,072 common, worth 558.92 + 5,553.90 + 3,628.80 = 9,741.62 G, and the fee is 204
// G, which leaves 12,902.38 G. The powder has no price and counts for nothing. Break-even is
// 9,945.62 / 102 = 97.5, rounded up to 98. Once powder costs 20 in the third case, the same 186
// boxes lose 5,960 G more, for the 29,800 powder they use.
const earning_case earning_cases[] = {
    {"fewer boxes earn more",
     1,
     market_stock,
     224,
     {market_prices, 2, std::nullopt},
     "상자 102개 · 이익 12,902.38 G|일반 재료 3묶음(300개) → 가루 240\n가루 30,100 → 희귀 재료 "
     "3,010 (301번)\n상자 102개 제작 (희귀 3,366 · 고급 4,590 · 일반 8,772개) → 22,848 G|가장 많은 "
     "상자를 만드는 계획과 같습니다.|제작 상자 수 : 186\n고급재료 -> 가루: 336\n일반재료 -> 가루: "
     "14\n가루 -> 희귀재료: 578\n총 골드: 41664 G|희귀 재료 3개 남음\n고급 재료 20,725개 "
     "남음\n일반 재료 8,408개 남음\n가루 4개 남음|상자 187개를 만들려면|희귀 재료만 22개 더\n고급 "
     "재료만 200개 더\n일반 재료만 302개 더\n가루만 256개 더\n모두 함께: 희귀 재료 22개 "
     "더|Veldarin made by Pemberlin · 아비도스\n희귀 재료 359, 고급 재료 25,315, 일반 재료 17,480, "
     "가루 29,864, 10개당 골드 224\n상자 102개 · 이익 12,902.38 G\n1. 일반 재료 3묶음(300개) → "
     "가루 240\n2. 가루 30,100 → 희귀 재료 3,010 (301번)\n3. 상자 102개 제작 (희귀 3,366 · 고급 "
     "4,590 · 일반 8,772개) → 22,848 G\n재료 가치 9,741.62 G · 수수료 204 G · 이익 12,902.38 G · "
     "손익분기 상자당 98 G (올림)\n가장 많은 상자 186개: 이익 3,315.84 G · 손익분기 상자당 207 G "
     "(올림)\n||재료 가치 9,741.62 G · 수수료 204 G · 이익 12,902.38 G · 손익분기 상자당 98 G "
     "(올림)|가장 많은 상자 186개: 이익 3,315.84 G · 손익분기 상자당 207 G (올림)|고급 재료 "
     "336묶음(16,800개) → 가루 26,880\n일반 재료 14묶음(1,400개) → 가루 1,120\n가루 57,800 → 희귀 "
     "재료 5,780 (578번)\n상자 186개 제작 (희귀 6,138 · 고급 8,370 · 일반 15,996개) → 41,664 "
     "G|||||"},
    // The rare the powder buys is worth more than the powder, so the exchanges
    // earn where no box does.
    {"no box earns, the exchanges do",
     1,
     market_stock,
     50,
     {market_prices, 2, std::nullopt},
     "상자 없이 교환만 · 이익 4,678.6 G|가루 29,800 → 희귀 재료 2,980 (298번)|가장 많은 상자를 "
     "만드는 계획과 같습니다.|제작 상자 수 : 186\n고급재료 -> 가루: 336\n일반재료 -> 가루: "
     "14\n가루 -> 희귀재료: 578\n총 골드: 9300 G|희귀 재료 3,339개 남음\n고급 재료 25,315개 "
     "남음\n일반 재료 17,480개 남음\n가루 64개 남음|상자 187개를 만들려면|희귀 재료만 22개 "
     "더\n고급 재료만 200개 더\n일반 재료만 302개 더\n가루만 256개 더\n모두 함께: 희귀 재료 22개 "
     "더|Veldarin made by Pemberlin · 아비도스\n희귀 재료 359, 고급 재료 25,315, 일반 재료 17,480, "
     "가루 29,864, 10개당 골드 50\n상자 없이 교환만 · 이익 4,678.6 G\n1. 가루 29,800 → 희귀 재료 "
     "2,980 (298번)\n상자 값이 143 G 이상이면 이익이 납니다\n남는 재료 가치가 4,678.6 G 더 큼 · "
     "수수료 0 G · 이익 4,678.6 G\n가장 많은 상자 186개: 손실 29,048.16 G · 손익분기 상자당 207 G "
     "(올림)\n|상자 값이 143 G 이상이면 이익이 납니다|남는 재료 가치가 4,678.6 G 더 큼 · 수수료 0 "
     "G · 이익 4,678.6 G|가장 많은 상자 186개: 손실 29,048.16 G · 손익분기 상자당 207 G "
     "(올림)|고급 재료 336묶음(16,800개) → 가루 26,880\n일반 재료 14묶음(1,400개) → 가루 "
     "1,120\n가루 57,800 → 희귀 재료 5,780 (578번)\n상자 186개 제작 (희귀 6,138 · 고급 8,370 · "
     "일반 15,996개) → 9,300 G|||||"},
    {
        "selling beats crafting: the box price a box pays from, the most boxes' steps",
        1,
        market_stock,
        50,
        {{.rare = 157, .advanced = 121, .common = 40, .powder = 20}, 2, std::nullopt},
        "이 가격에서는 상자를 만들기보다 재료를 파는 편이 낫습니다.||가장 많은 상자를 만드는 "
        "계획과 같습니다.|제작 상자 수 : 186\n고급재료 -> 가루: 336\n일반재료 -> 가루: 14\n가루 -> "
        "희귀재료: 578\n총 골드: 9300 G|희귀 재료 359개 남음\n고급 재료 25,315개 남음\n일반 재료 "
        "17,480개 남음\n가루 29,864개 남음|상자 187개를 만들려면|희귀 재료만 22개 더\n고급 재료만 "
        "200개 더\n일반 재료만 302개 더\n가루만 256개 더\n모두 함께: 희귀 재료 22개 더|Veldarin "
        "made by Pemberlin · 아비도스\n희귀 재료 359, 고급 재료 25,315, 일반 재료 17,480, 가루 "
        "29,864, 10개당 골드 50\n이 가격에서는 상자를 만들기보다 재료를 파는 편이 낫습니다.\n상자 "
        "값이 143 G 이상이면 이익이 납니다\n가장 많은 상자 186개: 손실 35,008.16 G · 손익분기 "
        "상자당 239 G (올림)\n|상자 값이 143 G 이상이면 이익이 납니다||가장 많은 상자 186개: 손실 "
        "35,008.16 G · 손익분기 상자당 239 G (올림)|고급 재료 336묶음(16,800개) → 가루 "
        "26,880\n일반 재료 14묶음(1,400개) → 가루 1,120\n가루 57,800 → 희귀 재료 5,780 "
        "(578번)\n상자 186개 제작 (희귀 6,138 · 고급 8,370 · 일반 15,996개) → 9,300 G|||||",
    },
    {"the most boxes earn the most; the other recipe compared",
     0,
     {100'000, 100'000, 100'000, 0},
     300,
     {{.rare = 100, .advanced = 10, .common = 10, .powder = std::nullopt}, 5, 250},
     "상자 892개 · 이익 212,365.8 G|고급 재료 945묶음(47,250개) → 가루 75,600\n가루 75,600 → 희귀 "
     "재료 7,560 (756번)\n상자 892개 제작 (희귀 38,356 · 고급 52,628 · 일반 99,904개) → 267,600 "
     "G|위 계획과 같습니다.|제작 상자 수 : 892\n고급재료 -> 가루: 0\n일반재료 -> 가루: 0\n가루 -> "
     "희귀재료: 0\n총 골드: 267600 G|희귀 재료 69,204개 남음\n고급 재료 122개 남음\n일반 재료 96개 "
     "남음\n가루 0개 남음|상자 893개를 만들려면|희귀 재료만으로는 늘지 않음\n고급 재료만으로는 "
     "늘지 않음\n일반 재료만 16개 더\n가루만으로는 늘지 않음\n모두 함께: 일반 재료 16개 "
     "더|Veldarin made by Pemberlin · 상비도스\n희귀 재료 100,000, 고급 재료 100,000, 일반 재료 "
     "100,000, 가루 0, 10개당 골드 300\n상자 892개 · 이익 212,365.8 G\n1. 고급 재료 "
     "945묶음(47,250개) → 가루 75,600\n2. 가루 75,600 → 희귀 재료 7,560 (756번)\n3. 상자 892개 "
     "제작 (희귀 38,356 · 고급 52,628 · 일반 99,904개) → 267,600 G\n재료 가치 50,774.2 G · 수수료 "
     "4,460 G · 이익 212,365.8 G · 손익분기 상자당 62 G (올림)\n아비도스: 상자 1,162개 · 이익 "
     "233,981.8 G · 아비도스의 이익이 21,616 G 더 큽니다\n||재료 가치 50,774.2 G · 수수료 4,460 G "
     "· 이익 212,365.8 G · 손익분기 상자당 62 G (올림)|||아비도스: 상자 1,162개 · 이익 233,981.8 G "
     "· 아비도스의 이익이 21,616 G 더 큽니다||||"},
    {"the other recipe earns more",
     0,
     market_stock,
     224,
     {market_prices, 2, 250},
     "상자 77개 · 이익 7,627.7 G|가루 29,800 → 희귀 재료 2,980 (298번)\n상자 77개 제작 (희귀 3,311 "
     "· 고급 4,543 · 일반 8,624개) → 17,248 G|가장 많은 상자를 만드는 계획이 상자 1개를 더 "
     "만듭니다.|제작 상자 수 : 142\n고급재료 -> 가루: 333\n일반재료 -> 가루: 14\n가루 -> 희귀재료: "
     "575\n총 골드: 31808 G|희귀 재료 28개 남음\n고급 재료 20,772개 남음\n일반 재료 8,856개 "
     "남음\n가루 64개 남음|상자 144개를 만들려면|희귀 재료만 63개 더\n고급 재료만 381개 더\n일반 "
     "재료만 748개 더\n가루만 616개 더\n모두 함께: 희귀 재료 63개 더|Veldarin made by Pemberlin · "
     "상비도스\n희귀 재료 359, 고급 재료 25,315, 일반 재료 17,480, 가루 29,864, 10개당 골드 "
     "224\n상자 77개 · 이익 7,627.7 G\n1. 가루 29,800 → 희귀 재료 2,980 (298번)\n2. 상자 77개 제작 "
     "(희귀 3,311 · 고급 4,543 · 일반 8,624개) → 17,248 G\n재료 가치 9,466.3 G · 수수료 154 G · "
     "이익 7,627.7 G · 손익분기 상자당 125 G (올림)\n가장 많은 상자 143개: 손실 6,381.3 G · "
     "손익분기 상자당 269 G (올림)\n아비도스: 상자 102개 · 이익 15,554.38 G · 아비도스의 이익이 "
     "7,926.68 G 더 큽니다\n||재료 가치 9,466.3 G · 수수료 154 G · 이익 7,627.7 G · 손익분기 "
     "상자당 125 G (올림)|가장 많은 상자 143개: 손실 6,381.3 G · 손익분기 상자당 269 G (올림)|고급 "
     "재료 337묶음(16,850개) → 가루 26,960\n일반 재료 14묶음(1,400개) → 가루 1,120\n가루 57,900 → "
     "희귀 재료 5,790 (579번)\n상자 143개 제작 (희귀 6,149 · 고급 8,437 · 일반 16,016개) → 32,032 "
     "G|아비도스: 상자 102개 · 이익 15,554.38 G · 아비도스의 이익이 7,926.68 G 더 큽니다||||"},
};

// The prices go in as the market only, not as prices to buy at, so the parts about a purchase stay
// empty in every expected text.
TEST(PageTexts, WhatThePlanEarnsAtThePlayersPrices) {
    for (const earning_case& test : earning_cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(advice_for(test.mode, test.held, test.gold, std::nullopt, test.sold), test.text);
    }
}

// The advice's parts, split where the page splits them.
std::vector<std::string> parts_of(const std::string& text) {
    // Starting with one part makes n bars give n + 1 parts, so "a||b" becomes "a", "" and "b", and
    // an empty text gives one empty part. Empty parts have to be kept, or the later indexes would
    // shift. This holds as long as no part has a bar of its own.
    std::vector<std::string> parts(1);
    for (const char c : text) {
        // Going byte by byte is enough for Korean text, since no byte of a longer UTF-8 character
        // equals an ASCII bar.
        if (c == '|') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// The indexes are looked up by name at compile time and fit both the split vector and the parts
// advice_text returns, so a test need not know the order of the parts.
constexpr std::size_t cheapest_part = advice_part("cheapest");
constexpr std::size_t copy_part = advice_part("copy");

// With a price, the target section names the cheapest purchase in bundles
// that makes a target above what the stock makes, with or without the gold;
// the copy carries it, and the steps after it, with a target set.
TEST(PageTexts, TheCheapestPurchaseToTheTarget) {
    const stocks typical = {200, 2000, 5000, 1000};
    const prices at_typical{.rare = 120, .advanced = 60, .common = 20, .powder = 5};
    // line must equal the whole part and is empty where no line is expected. copy_has is only a
    // fragment that the copy must contain.
    struct cheapest_case {
        const char* what;
        std::optional<std::int64_t> gold;
        std::optional<std::int64_t> target;
        prices bought_at;
        const char* line;
        const char* copy_has;
    };
    // In the case bought through common, 50 bundles are the fewest that do. With 49 the spare
    // common is 7,320, or 73 lots and 5,840 powder; with 1,040 from the advanced and the 1,000
    // held that is 7,880, 20 short of the 7,900 needed. One bundle more makes it 74 lots and
    // 7,960.
    const cheapest_case cases[] = {
        {"powder, at the typical prices", std::nullopt, 30, at_typical,
         "가장 싸게 사서 채우면: 가루 4,000개(40묶음) · 200 G",
         "상자 30개를 만들려면: 모두 함께: 희귀 재료 400개 더\n"
         "가장 싸게 사서 채우면: 가루 4,000개(40묶음) · 200 G\n"
         "사서 채운 다음 상자 30개를 만드는 순서\n1. "},
        {"rare, the one price given, with the gold too",
         30,
         30,
         {.rare = 120, .advanced = std::nullopt, .common = std::nullopt, .powder = std::nullopt},
         "가장 싸게 사서 채우면: 희귀 재료 400개(4묶음) · 480 G",
         "가장 싸게 사서 채우면: 희귀 재료 400개(4묶음) · 480 G\n"},
        {"through common lots",
         std::nullopt,
         30,
         {.rare = 120, .advanced = std::nullopt, .common = 2, .powder = 50},
         "가장 싸게 사서 채우면: 일반 재료 5,000개(50묶음) · 100 G",
         "가장 싸게 사서 채우면: 일반 재료 5,000개(50묶음) · 100 G\n"},
        {"none: the advanced the boxes take has no price",
         std::nullopt,
         50,
         {.rare = 120, .advanced = std::nullopt, .common = 20, .powder = 5},
         "가장 싸게 사서 채우면: 고급 재료 가격이 없어 닿지 않음",
         "가장 싸게 사서 채우면: 고급 재료 가격이 없어 닿지 않음\n"},
        // 22 boxes take 53 exchanges, 5,300 powder; the stock's lots and
        // powder pool 5,080: three bundles.
        {"one box more where none is set: the copy has no target", std::nullopt, std::nullopt,
         at_typical, "가장 싸게 사서 채우면: 가루 300개(3묶음) · 15 G",
         "(희귀 693 · 고급 945 · 일반 1,806개)\n"},
        {"a target the stock makes: nothing to buy", std::nullopt, 21, at_typical, "",
         "이미 상자 21개를 만들 수 있습니다.\n"},
        {"no price: no line", std::nullopt, 30, {}, "", "모두 함께: 희귀 재료 400개 더\n"},
    };
    for (const cheapest_case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::vector<std::string> parts =
            parts_of(advice_for(1, typical, test.gold, test.target, std::nullopt, test.bought_at));
        // No market is given to advice_for, so the line must come from the purchase prices alone.
        EXPECT_EQ(parts.at(cheapest_part), test.line);
        EXPECT_NE(parts.at(copy_part).find(test.copy_has), std::string::npos)
            << parts.at(copy_part);
        // The steps after buying only where there is a purchase, and in the
        // copy only with a target.
        const bool bought = std::string_view(test.line).ends_with(" G");
        // The expected line itself tells whether something is bought: a purchase ends with its
        // cost in gold, while the line about a missing price and the empty line do not.
        EXPECT_EQ(parts.at(advice_part("boughtSteps")).empty(), !bought);
        EXPECT_EQ(parts.at(copy_part).find("사서 채운 다음") != std::string::npos,
                  bought && test.target.has_value());
    }
}

// The steps after the cheapest purchase, as the plan's steps are written,
// and each stock after them, the bundles' surplus with it: the typical
// stock's 40 powder bundles, then the copy that carries the market as well.
TEST(PageTexts, TheStepsAfterThePurchase) {
    const stocks typical = {200, 2000, 5000, 1000};
    const prices at_typical{.rare = 120, .advanced = 60, .common = 20, .powder = 5};
    // The same prices serve twice, for valuing the stock in the market and for buying. The plan
    // that earns the most and the steps after the purchase can then be checked side by side in one
    // copy.
    const std::optional<advice> given =
        advise(recipe_for(1), typical, 30, 30, market{at_typical, 2, 300}, at_typical);
    ASSERT_TRUE(given.has_value());
    // The entries are handed over apart from the advice, because the copy's market line is written
    // from them. Without this argument the line would be missing.
    const advice_texts parts = advice_text(typical, 30, true, *given, {at_typical, 2, 300});
    EXPECT_EQ(parts.at(advice_part("boughtHeading")), "사서 채운 다음 상자 30개를 만드는 순서");
    // 5,000 powder and 37 lots, the common's first (a lot of them costs 20 G
    // to the advanced's 30), pay for 79 exchanges.
    EXPECT_EQ(parts.at(advice_part("boughtSteps")),
              "고급 재료 13묶음(650개) → 가루 1,040\n"
              "일반 재료 24묶음(2,400개) → 가루 1,920\n"
              "가루 7,900 → 희귀 재료 790 (79번)\n"
              "상자 30개 제작 (희귀 990 · 고급 1,350 · 일반 2,580개) → 900 G");
    // The 40 bundles are 60 powder more than the exchanges take: 1,000 + 4,000 + 2,960 - 7,900 =
    // 60. The common left is 5,000 - 2,400 - 2,580 = 20.
    EXPECT_EQ(parts.at(advice_part("boughtLeft")),
              "그다음 남는 재료: 희귀 재료 0개 · 고급 재료 0개 · 일반 재료 20개 · 가루 60개");
    // The exchange turns 1,000 powder worth 50 G into 100 rare worth 120 G, hence the profit of 70
    // G. A box made straight from the stock uses 39.60 + 27.00 + 17.20 = 83.80 G of materials and
    // pays a fee of 2 G, so it earns from 86 G on, the 85.80 G being rounded up.
    EXPECT_EQ(parts.at(copy_part),
              "Veldarin made by Pemberlin · 아비도스\n"
              "희귀 재료 200, 고급 재료 2,000, 일반 재료 5,000, 가루 1,000, 10개당 골드 30\n"
              "시세(100개당): 희귀 재료 120 G, 고급 재료 60 G, 일반 재료 20 G, 가루 5 G · "
              "수수료 상자당 2 G · 상비도스 상자 값 300 G\n"
              // The powder's rare is worth what the powder is not: the exchanges alone earn.
              "상자 없이 교환만 · 이익 70 G\n"
              "1. 가루 1,000 → 희귀 재료 100 (10번)\n"
              "상자 값이 86 G 이상이면 이익이 납니다\n"
              "남는 재료 가치가 70 G 더 큼 · 수수료 0 G · 이익 70 G\n"
              "가장 많은 상자 21개: 손실 1,811.8 G · 손익분기 상자당 117 G (올림)\n"
              "상비도스: 상자 16개 · 이익 2,406.6 G · 상비도스의 이익이 2,336.6 G 더 큽니다\n"
              "상자 30개를 만들려면: 모두 함께: 희귀 재료 400개 더\n"
              "가장 싸게 사서 채우면: 가루 4,000개(40묶음) · 200 G\n"
              "사서 채운 다음 상자 30개를 만드는 순서\n"
              "1. 고급 재료 13묶음(650개) → 가루 1,040\n"
              "2. 일반 재료 24묶음(2,400개) → 가루 1,920\n"
              "3. 가루 7,900 → 희귀 재료 790 (79번)\n"
              "4. 상자 30개 제작 (희귀 990 · 고급 1,350 · 일반 2,580개) → 900 G\n"
              "그다음 남는 재료: 희귀 재료 0개 · 고급 재료 0개 · 일반 재료 20개 · 가루 60개\n");
}

// The market's line in the copy carries what was entered of it, alone or together.
TEST(PageTexts, TheCopyCarriesTheMarketAsEntered) {
    const stocks typical = {200, 2000, 5000, 1000};
    // One advice without a market serves all the cases, so the entries are the only thing that
    // changes between the copies.
    const std::optional<advice> given = advise(recipe_for(1), typical, 30, std::nullopt);
    ASSERT_TRUE(given.has_value());
    struct market_case {
        market_entries entered;
        const char* line;
    };
    // An entry of 0 is written out, as with the powder and the fee, while an empty one is left
    // out. With nothing entered there must be no line at all, not even an empty one.
    const market_case cases[] = {
        {{}, ""},
        {{{.rare = std::nullopt, .advanced = std::nullopt, .common = 20, .powder = 0},
          std::nullopt,
          std::nullopt},
         "시세(100개당): 일반 재료 20 G, 가루 0 G\n"},
        {{{}, 15, std::nullopt}, "수수료 상자당 15 G\n"},
        {{{}, std::nullopt, 250}, "상비도스 상자 값 250 G\n"},
        {{{}, 0, 250}, "수수료 상자당 0 G · 상비도스 상자 값 250 G\n"},
    };
    for (const market_case& test : cases) {
        SCOPED_TRACE(test.line);
        const std::string copy =
            advice_text(typical, 30, false, *given, test.entered).at(advice_part("copy"));
        // The copy's line of stocks ends with the gold price, 30 here, so the market's line has to
        // begin right after it.
        const std::size_t after_stocks =
            copy.find("골드 30\n") + std::string_view("골드 30\n").size();
        EXPECT_EQ(copy.substr(after_stocks, std::string_view(test.line).size()), test.line);
        // The headline must follow at once; "상자" is 6 bytes in UTF-8. For the empty line this is
        // the check that counts, as comparing a text of length zero always succeeds.
        EXPECT_EQ(copy.substr(after_stocks + std::string_view(test.line).size()).substr(0, 6),
                  "상자");
    }
}

// Where fewer boxes earn more, the target one box past what the stock makes
// is still one past the most boxes, as the section's heading counts it.
TEST(PageTexts, TheCheapestPurchaseBesideThePlanThatEarnsTheMost) {
    const market sold{market_prices, 2, std::nullopt};
    const std::vector<std::string> parts =
        parts_of(advice_for(1, market_stock, 224, std::nullopt, sold, market_prices));
    // Makes sure the plan shown is the one with 102 boxes. Otherwise the check below could not
    // tell a target of 187, one past the 186 the stock makes, from a target of 103.
    EXPECT_TRUE(parts.front().starts_with("상자 102개 · 이익")) << parts.front();
    // The expected line is worked out by the planner for 187 boxes, so this checks which target is
    // used rather than the amounts.
    EXPECT_EQ(parts.at(cheapest_part),
              cheapest_purchase_text(
                  cheapest_purchase_for(recipe_for(1), market_stock, market_prices, 187).value()));
}

// One line of the advice at the player's prices, by the part it is in.
struct line_case {
    const char* what;
    std::int64_t mode;
    stocks held;
    std::int64_t gold;
    market sold;
    // An index from advice_part. The rest of the advice is not checked by the case, so a change
    // elsewhere on the page doesn't touch it.
    std::size_t part;
    const char* line;
};

// With recipe 0 this stock makes 38 boxes. They use up 1,194 rare, 2,292 advanced, 5,956 common
// and 2,960 powder, worth 9,602.80 G. At 252 G they bring in 9,576 G, a loss of 26.80 G, and
// break-even is 252.7 rounded up to 253.
const stocks selling_stock{1'200, 2'500, 6'000, 3'000};
const market selling_market{
    {.rare = 300, .advanced = 120, .common = 40, .powder = 30}, 0, std::nullopt};
// Four lots of advanced cost 62 G in materials and eight lots of common cost nothing, having no
// price. Together they give 960 powder worth 3,350.40 G, so the lots earn 3,288.40 G without a
// box.
const stocks lots_stock{7, 226, 831, 1'614};
const market lots_market{
    {.rare = 438, .advanced = 31, .common = std::nullopt, .powder = 349}, 0, std::nullopt};

// One box of recipe 0 takes materials worth 129 + 70.80 + 44.80 = 244.60 G, so at 244 selling wins
// and at 245 a box earns. In the case without a break-even the exchanges gain 221,775.10 G by
// themselves, so the ten boxes would pay at any price. With a fee of 20 and a box price of 10,
// each of the 21 boxes loses 10 G.
const line_case line_cases[] = {
    {"the lots alone earn: the headline", 1, lots_stock, 925, lots_market, advice_part("headline"),
     "상자 없이 교환만 · 이익 3,288.4 G"},
    {"the lots alone earn: their steps", 1, lots_stock, 925, lots_market, advice_part("steps"),
     "고급 재료 4묶음(200개) → 가루 320\n일반 재료 8묶음(800개) → 가루 640"},
    {"the lots alone earn: what is left is worth more", 1, lots_stock, 925, lots_market,
     advice_part("worth"), "남는 재료 가치가 3,288.4 G 더 큼 · 수수료 0 G · 이익 3,288.4 G"},
    {"selling wins: the box price a box pays from", 0, selling_stock, 244, selling_market,
     advice_part("boxPaysFrom"), "상자 값이 245 G 이상이면 이익이 납니다"},
    {"selling wins: no steps", 0, selling_stock, 244, selling_market, advice_part("steps"), ""},
    {"selling wins: the most boxes' steps", 0, selling_stock, 244, selling_market,
     advice_part("mostBoxesSteps"),
     "고급 재료 1묶음(50개) → 가루 80\n일반 재료 17묶음(1,700개) → 가루 1,360\n가루 4,400 → 희귀 "
     "재료 440 (44번)\n상자 38개 제작 (희귀 1,634 · 고급 2,242 · 일반 4,256개) → 9,272 G"},
    {"at the break-even a box earns, and no line of where it pays from", 0, selling_stock, 245,
     selling_market, advice_part("boxPaysFrom"), ""},
    {"the most boxes lose what their best steps lose", 0, selling_stock, 252, selling_market,
     advice_part("mostBoxes"), "가장 많은 상자 38개: 손실 26.8 G · 손익분기 상자당 253 G (올림)"},
    {"one count, one profit: no line of the most boxes",
     1,
     {396, 2'161, 7'711, 5'740},
     433,
     {{.rare = 511, .advanced = 155, .common = std::nullopt, .powder = 48}, 0, std::nullopt},
     advice_part("mostBoxes"),
     ""},
    {"a break-even at or below nothing",
     1,
     {330, 450, 80'860, 0},
     100'000,
     lots_market,
     advice_part("worth"),
     "남는 재료 가치가 221,775.1 G 더 큼 · 수수료 0 G · 이익 1,221,775.1 G · 손익분기 없음"},
    {"neither recipe makes a box: no word of the two earning alike",
     1,
     {0, 0, 0, 0},
     100,
     {{.rare = 100, .advanced = 100, .common = 100, .powder = 100}, 0, 90},
     advice_part("otherRecipe"),
     "상비도스: 상자 0개 · 이익 0 G"},
    {"a fee above the box's price without a price: a loss",
     1,
     {200, 2'000, 5'000, 1'000},
     10,
     {{}, 20, std::nullopt},
     advice_part("mostBoxes"),
     "가장 많은 상자 21개: 손실 210 G · 손익분기 상자당 20 G (올림)"},
};

TEST(PageTexts, TheLinesAboutBoxesAtThePlayersPrices) {
    for (const line_case& test : line_cases) {
        SCOPED_TRACE(test.what);
        // The whole advice is built and split for each case, and at() throws on an index past the
        // last part instead of reading beyond it.
        EXPECT_EQ(parts_of(advice_for(test.mode, test.held, test.gold, std::nullopt, test.sold))
                      .at(test.part),
                  test.line);
    }
}

}  // namespace
}  // namespace veldarin::common
