#include "module.hpp"
#include "advice.hpp"
#include "expected_dialogue.hpp"
#include "module_entry.hpp"
#include "page_texts.hpp"
#include "plan.hpp"
#include "texts.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using veldarin::testing_support::answer_in_module;
using veldarin::testing_support::json_members;
using veldarin::testing_support::named_entry;

std::u16string units_of(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

std::u16string units_of(std::int64_t value) {
    return units_of(std::to_string(value));
}

// The module's answer read back, which must be well formed.
json_members answer_to(const std::vector<named_entry>& entries) {
    const std::string answer = answer_in_module(entries);
    json_members read(answer);
    EXPECT_TRUE(read.well_formed()) << answer;
    return read;
}

// The typical answers, with `changed` given in place of (or beside) them.
std::vector<named_entry> typical_with(const std::vector<named_entry>& changed) {
    std::vector<named_entry> entries = {
        {"mode", u"1"}, {"a", u"200"}, {"b", u"2000"}, {"c", u"5000"}, {"powder", u"1000"}};
    for (const named_entry& entry : changed) {
        std::erase_if(entries, [&](const named_entry& held) { return held.name == entry.name; });
        entries.push_back(entry);
    }
    return entries;
}

// The copy's second line: the stocks, and the gold where given, as the module read them.
std::string entries_copied(const json_members& answer) {
    const std::string copy = answer.at("advice.copy").value_or("");
    const std::size_t start = copy.find('\n') + 1;
    return copy.substr(start, copy.find('\n', start) - start);
}

struct recipe_case {
    const char* what;
    std::u16string mode;
    std::optional<std::string> recipe;  // none where the mode is refused
};

TEST(ModuleEntries, TheRecipeAsTheConsoleReadsTheMode) {
    const recipe_case cases[] = {
        {"the first", u"0", "0"},
        {"full-width digits in ideographic spaces", u"\u3000\uff10\u3000", "0"},
        {"a digit outside the basic plane", u"\U0001D7CE", "0"},
        {"sign and underscore", u"-1_000", "1"},
        {"leading zeros", u"007", "1"},
        {"largest", u"9223372036854775807", "1"},
        {"smallest", u"-9223372036854775808", "1"},
        {"one past the largest", u"9223372036854775808", std::nullopt},
        {"no commas in a recipe", u"1,000", std::nullopt},
    };
    for (const recipe_case& test : cases) {
        SCOPED_TRACE(test.what);
        const json_members answer = answer_to(typical_with({{"mode", test.mode}}));
        EXPECT_EQ(answer.at("recipe"), test.recipe);
        // A mode refused is no recipe chosen, with no refusal of its own.
        EXPECT_EQ(answer.count_in("refused"), 0U);
        EXPECT_EQ(answer.at("waiting"),
                  test.recipe ? std::nullopt : std::optional<std::string>("recipe"));
    }
}

struct entry_case {
    const char* what;
    std::string_view name;
    std::u16string entry;
    std::string shown;   // where taken: the copy's line of entries, or the target's heading
    std::string reason;  // where refused
};

constexpr std::string_view typical_copied =
    "희귀 재료 200, 고급 재료 2,000, 일반 재료 5,000, 가루 1,000";

TEST(ModuleEntries, EachReadAsItsKind) {
    const std::string not_a_number = "숫자로 적어 주세요 (예: 11,250 또는 1만)";
    const std::string below_zero = "0 이상으로 적어 주세요 (예: 0 또는 1,500)";
    const std::string below_one = "상자 1개 이상으로 적어 주세요 (예: 30)";
    const std::string too_large = "너무 큰 수입니다 (예: 1억)";
    const std::string too_long = "너무 깁니다. 숫자만 적어 주세요 (예: 11,250)";
    const std::string fraction = "정수로 적어 주세요 (예: 1,500 또는 1.5만)";
    const std::string price_fraction = "시세는 100개당 골드를 정수로 적어 주세요 (예: 157)";
    const std::u16string pair = u"\U0001D7CF";
    const entry_case cases[] = {
        {"a stock with commas", "a", u"11,250",
         "희귀 재료 11,250, 고급 재료 2,000, 일반 재료 5,000, 가루 1,000", ""},
        {"a stock in 만 with its word", "b", u"1만 2천개",
         "희귀 재료 200, 고급 재료 12,000, 일반 재료 5,000, 가루 1,000", ""},
        {"full-width digits", "c", u"\uff15\uff10\uff10\uff10", std::string(typical_copied), ""},
        {"a stock of none", "powder", u"-0",
         "희귀 재료 200, 고급 재료 2,000, 일반 재료 5,000, 가루 0", ""},
        {"a stock below zero", "a", u"-50", "", below_zero},
        {"rare just below zero", "a", u"-1", "", below_zero},
        {"advanced just below zero", "b", u"-1", "", below_zero},
        {"common just below zero", "c", u"-1", "", below_zero},
        {"powder just below zero", "powder", u"-1", "", below_zero},
        {"gold is not counted in pieces", "a", u"30G", "", not_a_number},
        {"a comma out of place", "a", u"1,23", "",
         "세 자리마다 끊어 씁니다 (예: 11,250 또는 11 250)"},
        {"a unit out of place", "a", u"1만만", "", "단위는 큰 것부터 씁니다 (예: 3억 2000만)"},
        {"a stock of 1.5만 and 5천", "b", u"1.5만 5천",
         "희귀 재료 200, 고급 재료 20,000, 일반 재료 5,000, 가루 1,000", ""},
        {"a stock of 만 and 5천", "b", u"만 5천",
         "희귀 재료 200, 고급 재료 15,000, 일반 재료 5,000, 가루 1,000", ""},
        {"a stock with decimals", "a", u"1.5", "", fraction},
        {"gold with decimals", "gold", u"30.5G", "", fraction},
        {"a fee with decimals", "fee", u"1.5", "", fraction},
        {"a price with decimals", "price-rare", u"1.57", "", price_fraction},
        {"a price with decimals in 만", "price-powder", u"1.23456만", "", price_fraction},
        {"a price out of form", "price-advanced", u"1.5x", "", not_a_number},
        {"a target with decimals", "target", u"2.5", "", fraction},
        {"too large", "a", u"9223372036854775808", "", too_large},
        {"too small, the same", "a", u"-9223372036854775809", "", too_large},
        {"handed in empty", "a", u"", "", not_a_number},
        {"letters", "a", u"abc", "", not_a_number},
        {"a lone surrogate", "a", u"1" + pair.substr(0, 1), "",
         "읽을 수 없는 글자가 있습니다 (예: 11,250)"},
        {"one unit longer than an entry may be", "a", std::u16string(4097, u'1'), "", too_long},
        {"far longer than the buffer", "a", std::u16string(100'000, u'1'), "", too_long},
        {"4096 bytes of Hangul, over-long in UTF-8", "a", std::u16string(1366, u'가'), "",
         too_long},
        {"gold with its word", "gold", u"1,500G",
         std::string(typical_copied) + ", 10개당 골드 1,500", ""},
        {"gold in 골드", "gold", u"2만 골드", std::string(typical_copied) + ", 10개당 골드 20,000",
         ""},
        {"gold is not counted in pieces", "gold", u"30개", "", not_a_number},
        {"gold below zero", "gold", u"-1", "", below_zero},
        {"a price below zero", "price-rare", u"-1", "", below_zero},
        {"a price in pieces", "price-powder", u"5개", "", not_a_number},
        {"a fee below zero", "fee", u"-2", "", below_zero},
        {"the other recipe's price below zero", "other-gold", u"-1", "", below_zero},
        {"a target of one", "target", u"1", "상자 1개를 만들려면", ""},
        {"a target with commas and its word", "target", u"1,000개", "상자 1,000개를 만들려면", ""},
        {"a target of none", "target", u"0", "", below_one},
        {"a target below zero", "target", u"-3", "", below_one},
        {"the smallest target", "target", u"-9223372036854775808", "", below_one},
    };
    for (const entry_case& test : cases) {
        SCOPED_TRACE(test.what);
        const json_members answer = answer_to(typical_with({{test.name, test.entry}}));
        const std::string name(test.name);
        if (test.reason.empty()) {
            EXPECT_EQ(answer.count_in("refused"), 0U);
            EXPECT_EQ(name == "target" ? answer.at("advice.moreHeading") : entries_copied(answer),
                      test.shown);
        } else {
            EXPECT_EQ(answer.at("refused." + name), test.reason);
            EXPECT_EQ(answer.count_in("refused"), 1U);
        }
    }
}

// Each amount read is handed back as its digits, by its name, for the
// page's address; a refused entry, and the recipe, are not.
TEST(ModuleEntries, EachAmountReadAsItsDigits) {
    const json_members answer = answer_to({{"mode", u"7"},
                                           {"a", u"200"},
                                           {"b", u"1,900"},
                                           {"c", u"5,00"},
                                           {"powder", u"\uff11\uff10\uff10\uff10"},
                                           {"gold", u"1.2만 G"},
                                           {"target", u"3만"},
                                           {"price-powder", u"5 G"},
                                           {"other-gold", u"9223372036854775807"}});
    EXPECT_EQ(answer.at("read.a"), "200");
    EXPECT_EQ(answer.at("read.b"), "1900");
    EXPECT_EQ(answer.at("read.c"), std::nullopt);
    EXPECT_EQ(answer.at("read.powder"), "1000");
    EXPECT_EQ(answer.at("read.gold"), "12000");
    EXPECT_EQ(answer.at("read.target"), "30000");
    EXPECT_EQ(answer.at("read.price-powder"), "5");
    EXPECT_EQ(answer.at("read.other-gold"), "9223372036854775807");
    EXPECT_EQ(answer.count_in("read"), 7U);
}

struct waiting_case {
    const char* what;
    std::vector<named_entry> entries;
    std::optional<std::string> waiting;  // none where there is advice
};

// What the plan waits for: the recipe first, then any stock left empty, then
// any refusal but the target's, which only leaves the target out.
TEST(ModuleEntries, WhatThePlanWaitsFor) {
    const waiting_case cases[] = {
        {"nothing given", {}, "recipe"},
        {"the stocks without a recipe",
         {{"a", u"1"}, {"b", u"1"}, {"c", u"1"}, {"powder", u"1"}},
         "recipe"},
        {"a recipe alone", {{"mode", u"0"}}, "stocks"},
        {"a stock empty, another refused",
         {{"mode", u"1"}, {"a", u"x"}, {"b", u"1"}, {"c", u"1"}},
         "stocks"},
        {"a stock refused", typical_with({{"c", u"x"}}), "refused"},
        {"the gold refused", typical_with({{"gold", u"x"}}), "refused"},
        {"the fee refused", typical_with({{"fee", u"x"}}), "refused"},
        {"the target refused", typical_with({{"target", u"x"}}), std::nullopt},
        {"the stocks alone", typical_with({}), std::nullopt},
    };
    for (const waiting_case& test : cases) {
        SCOPED_TRACE(test.what);
        const json_members answer = answer_to(test.entries);
        EXPECT_EQ(answer.at("waiting"), test.waiting);
        EXPECT_EQ(answer.at("advice").has_value(), !test.waiting.has_value());
    }
    // A refused target: the section as without one, one box past the most.
    EXPECT_EQ(answer_to(typical_with({{"target", u"0"}})).at("advice.moreHeading"),
              "상자 22개를 만들려면");
}

// The parts for an answer as the page's texts make them; the gold and the
// target count only where given.
TEST(ModuleAdvice, ThePartsForAnAnswer) {
    const json_members typical = answer_to(typical_with({{"gold", u"30"}}));
    EXPECT_EQ(typical.at("advice.headline"), "상자 21개 · 총 골드 630 G");
    EXPECT_EQ(typical.at("advice.moreHeading"), "상자 22개를 만들려면");
    EXPECT_TRUE(typical.at("advice.more").value_or("").starts_with("희귀 재료만 26개 더\n"));
    const json_members aimed = answer_to(typical_with({{"target", u"21"}}));
    EXPECT_EQ(aimed.at("advice.headline"), "상자 21개");
    EXPECT_EQ(aimed.at("advice.moreHeading"), "상자 21개를 만들려면");
    EXPECT_EQ(aimed.at("advice.more"), "이미 상자 21개를 만들 수 있습니다.");
    EXPECT_EQ(aimed.count_in("advice"), veldarin::common::advice_parts.size());
}

const std::vector<named_entry> market_stock = {{"mode", u"1"},
                                               {"a", u"359"},
                                               {"b", u"25315"},
                                               {"c", u"17480"},
                                               {"powder", u"29864"},
                                               {"price-rare", u"157"},
                                               {"price-advanced", u"121"},
                                               {"price-common", u"40"},
                                               {"fee", u"2"}};

std::vector<named_entry> with(std::vector<named_entry> entries,
                              const std::vector<named_entry>& more) {
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

// With the gold and a price, the plan that earns the most leads; without
// the gold the plan is as without a market; a fee without a price comes off
// the boxes' gold.
TEST(ModuleAdvice, ThePartsAtTheMarketGiven) {
    const json_members priced = answer_to(with(market_stock, {{"gold", u"224"}}));
    EXPECT_EQ(priced.at("advice.headline"), "상자 102개 · 이익 12,902.38 G");
    EXPECT_EQ(priced.at("advice.mostBoxes"),
              "가장 많은 상자 186개: 이익 3,315.84 G · 손익분기 상자당 207 G (올림)");
    // One box past the most boxes, 187, is the cheapest purchase's target,
    // and the steps after it make those boxes.
    EXPECT_EQ(priced.at("advice.cheapest"),
              "가장 싸게 사서 채우면: 희귀 재료 100개(1묶음) · 157 G");
    EXPECT_EQ(priced.at("advice.boughtHeading"), "사서 채운 다음 상자 187개를 만드는 순서");
    EXPECT_EQ(priced.at("advice.otherRecipe"), "");
    EXPECT_EQ(answer_to(market_stock).at("advice.headline"), "상자 186개");
    const json_members compared =
        answer_to(with(market_stock, {{"gold", u"224"}, {"other-gold", u"224"}}));
    EXPECT_EQ(compared.at("advice.otherRecipe"),
              "상비도스: 상자 77개 · 이익 7,627.7 G · 아비도스의 이익이 5,274.68 G 더 큽니다");
    // The copy carries the market as it was entered.
    EXPECT_NE(compared.at("advice.copy")
                  .value_or("")
                  .find("\n시세(100개당): 희귀 재료 157 G, 고급 재료 121 G, 일반 재료 40 G · "
                        "수수료 상자당 2 G · 상비도스 상자 값 224 G\n"),
              std::string::npos);
    const std::vector<named_entry> unpriced = {
        {"mode", u"1"},       {"a", u"359"},    {"b", u"25315"}, {"c", u"17480"},
        {"powder", u"29864"}, {"gold", u"224"}, {"fee", u"2"},   {"other-gold", u"250"}};
    EXPECT_EQ(answer_to(unpriced).at("advice.headline"), "상자 186개 · 이익 41,292 G");
}

// A price without the gold values no plan, but names the cheapest purchase
// to the target, in the target section and in the copy.
TEST(ModuleAdvice, TheCheapestPurchaseWithoutTheGold) {
    const std::vector<named_entry> every_price = {{"price-rare", u"120"},
                                                  {"price-advanced", u"60"},
                                                  {"price-common", u"20"},
                                                  {"price-powder", u"5"}};
    const json_members short_of = answer_to(typical_with(with(every_price, {{"target", u"30"}})));
    EXPECT_EQ(short_of.at("advice.headline"), "상자 21개");
    EXPECT_NE(short_of.at("advice.copy")
                  .value_or("")
                  .find("\n가장 싸게 사서 채우면: 가루 4,000개(40묶음) · 200 G\n사서 채운 다음 "
                        "상자 30개를 만드는 순서\n1. "),
              std::string::npos);
    EXPECT_EQ(short_of.at("advice.cheapest"),
              "가장 싸게 사서 채우면: 가루 4,000개(40묶음) · 200 G");
    EXPECT_EQ(short_of.at("advice.boughtSteps"),
              "고급 재료 13묶음(650개) → 가루 1,040\n"
              "일반 재료 24묶음(2,400개) → 가루 1,920\n"
              "가루 7,900 → 희귀 재료 790 (79번)\n"
              "상자 30개 제작 (희귀 990 · 고급 1,350 · 일반 2,580개)");
    EXPECT_EQ(short_of.at("advice.boughtLeft"),
              "그다음 남는 재료: 희귀 재료 0개 · 고급 재료 0개 · 일반 재료 20개 · 가루 60개");
    EXPECT_EQ(short_of.at("advice.worth"), "");
    const json_members made = answer_to(typical_with(with(every_price, {{"target", u"21"}})));
    EXPECT_TRUE(
        made.at("advice.copy").value_or("").ends_with("이미 상자 21개를 만들 수 있습니다.\n"));
    EXPECT_EQ(made.at("advice.cheapest"), "");
    EXPECT_EQ(made.at("advice.boughtSteps"), "");
}

// With every figure at the largest entry too, the answer arrives whole.
TEST(ModuleAdvice, TheLargestMarketArrivesWhole) {
    const std::u16string largest = units_of(INT64_MAX);
    std::vector<named_entry> entries = {{"mode", u"1"}, {"fee", u"0"}};
    for (const std::string_view name :
         {"a", "b", "c", "powder", "gold", "target", "price-rare", "price-advanced", "price-common",
          "price-powder", "other-gold"}) {
        entries.push_back({name, largest});
    }
    const json_members answer = answer_to(entries);
    EXPECT_EQ(answer.at("advice.otherRecipe"),
              "상비도스: 상자 0개 · 이익 510,423,550,381,407,694,696,999,821,157,494,423.6 G");
    EXPECT_EQ(answer.at("advice.cheapest"), "가장 싸게 사서 채우면: 입력할 수 있는 양을 넘음");
}

// With a purchase in bundles, the steps after it and the market in the
// copy, every figure near the largest entry, the answer still arrives whole.
TEST(ModuleAdvice, TheLongestAnswerWithAPurchaseArrivesWhole) {
    const std::u16string largest = units_of(INT64_MAX);
    const json_members answer = answer_to({{"mode", u"1"},
                                           {"a", u"0"},
                                           {"b", units_of(3156980283288482594)},
                                           {"c", units_of(4584286493022396734)},
                                           {"powder", units_of(7718919710594602570)},
                                           {"gold", largest},
                                           {"target", units_of(104885593694714693)},
                                           {"price-rare", units_of(INT64_MAX - 1)},
                                           {"price-advanced", units_of(INT64_MAX - 2)},
                                           {"price-common", units_of(INT64_MAX - 3)},
                                           {"price-powder", units_of(INT64_MAX - 4)},
                                           {"fee", largest},
                                           {"other-gold", largest}});
    EXPECT_TRUE(answer.at("advice.cheapest").value_or("").ends_with(" G"));
    EXPECT_NE(answer.at("advice.boughtSteps"), "");
}

// The longest answer known arrives whole, each part as the page's texts make
// it: stocks whose plan, the stock left and the amounts to gather all run to
// many digits.
TEST(ModuleAdvice, TheLongestAnswerArrivesWhole) {
    const veldarin::stocks held{0, 3156980283288482594, 4584286493022396734, 7718919710594602570};
    constexpr std::int64_t target = 104885593694714693;
    const json_members answer = answer_to({{"mode", u"1"},
                                           {"a", units_of(held.rare)},
                                           {"b", units_of(held.advanced)},
                                           {"c", units_of(held.common)},
                                           {"powder", units_of(held.powder)},
                                           {"gold", units_of(INT64_MAX)},
                                           {"target", units_of(target)}});
    const std::optional<veldarin::advice> given =
        veldarin::advise(veldarin::recipe_for(1), held, INT64_MAX, target);
    ASSERT_TRUE(given.has_value());
    const veldarin::common::advice_texts parts =
        veldarin::common::advice_text(held, INT64_MAX, true, *given);
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const std::string name(veldarin::common::advice_parts.at(part));
        SCOPED_TRACE(name);
        EXPECT_EQ(answer.at("advice." + name), parts.at(part));
    }
}

// Every answer given, as the page hands them in: the recipe, the four
// stocks, the gold, the target, the four prices, the fee and the other
// recipe's box price.
struct every_answer {
    std::int64_t mode;
    veldarin::stocks held;
    std::int64_t gold, target;
    veldarin::prices at;
    std::int64_t fee, other_gold;
};

std::vector<named_entry> entries_of(const every_answer& given) {
    return {{"mode", units_of(given.mode)},
            {"a", units_of(given.held.rare)},
            {"b", units_of(given.held.advanced)},
            {"c", units_of(given.held.common)},
            {"powder", units_of(given.held.powder)},
            {"gold", units_of(given.gold)},
            {"target", units_of(given.target)},
            {"price-rare", units_of(*given.at.rare)},
            {"price-advanced", units_of(*given.at.advanced)},
            {"price-common", units_of(*given.at.common)},
            {"price-powder", units_of(*given.at.powder)},
            {"fee", units_of(given.fee)},
            {"other-gold", units_of(given.other_gold)}};
}

// Each part of the module's answer is as the page's texts make it.
void expect_parts_as_made(const json_members& answer, const every_answer& given) {
    const std::optional<veldarin::advice> advice = veldarin::advise(
        veldarin::recipe_for(given.mode), given.held, given.gold, given.target,
        veldarin::market{.at = given.at, .fee = given.fee, .other_gold = given.other_gold},
        given.at);
    ASSERT_TRUE(advice.has_value());
    const veldarin::common::advice_texts parts = veldarin::common::advice_text(
        given.held, given.gold, true, *advice,
        {.at = given.at, .fee = given.fee, .other_gold = given.other_gold});
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const std::string name(veldarin::common::advice_parts.at(part));
        SCOPED_TRACE(name);
        EXPECT_EQ(answer.at("advice." + name), parts.at(part));
    }
}

// The longest answers found, near the largest entries with all thirteen
// given (a search that changed the entries a few at a time, before the
// purchase in bundles and the steps after it joined the answer, found none
// longer), past the 4,096 bytes the module's text once held: with the
// plan that earns the most, the purchase, its steps and the market in the
// copy, the whole answer in JSON is 6,810 and 7,434 bytes.
struct longest_case {
    std::size_t bytes;  // the whole answer's
    every_answer given;
};
const longest_case longest[] = {
    {6810,
     {0,
      {6722549796019680, 4796871779109213130, 7832454496714845750, 4344078732166415885},
      9223372036854775617,
      81834881984631091,
      {9223372036854775788, 11556980898087290, 27031254228787014, 11873281355},
      3993060000140181977,
      7439295483963395274}},
    {7434,
     {1,
      {796958033809296452, 3530215544652137026, 6677478170814684595, 6694449449063427072},
      8528569942122774288,
      104620084440926130,
      {6019696696134951936, 2162768057992652543, 8222536647255, 2699865067981250},
      2158460154176421747,
      7746920289430306709}},
};

TEST(ModuleAdvice, TheLongestAnswersWithEveryEntryArriveWhole) {
    for (const longest_case& test : longest) {
        SCOPED_TRACE(test.bytes);
        const std::string answer = answer_in_module(entries_of(test.given));
        EXPECT_EQ(answer.size(), test.bytes);
        const json_members read(answer);
        ASSERT_TRUE(read.well_formed()) << answer;
        expect_parts_as_made(read, test.given);
    }
}

// A call that gives no plan, after the longest answer, leaves the next
// answer as whole as ever, nothing of the two before it in its text.
TEST(ModuleAdvice, ACallWithoutAPlanThenATypicalOne) {
    EXPECT_EQ(answer_in_module(entries_of(longest[1].given)).size(), longest[1].bytes);
    EXPECT_EQ(answer_to(typical_with({{"a", u"-1"}})).at("waiting"), "refused");
    const every_answer typical{1, {200, 2000, 5000, 1000}, 30, 25, {120, 60, 20, 5}, 1, 32};
    expect_parts_as_made(answer_to(entries_of(typical)), typical);
}

TEST(ModuleTexts, WhatThePageIsBuiltWith) {
    const std::uint32_t length = veldarin_page_facts();
    const std::string facts_text(veldarin_text(), length);
    const json_members facts(facts_text);
    ASSERT_TRUE(facts.well_formed()) << facts_text;
    EXPECT_EQ(facts.at("title"), "Veldarin made by Pemberlin");
    EXPECT_EQ(facts.at("shortTitle"), "Veldarin");
    // The page's labels are the console's, but the gold's, in the page's own words.
    const char* const fields[] = {"mode", "a", "b", "c", "powder", "gold"};
    for (std::size_t entry = 0; entry + 1 < std::size(fields); ++entry) {
        EXPECT_EQ(facts.at(std::string("labels.") + fields[entry]),
                  veldarin::expected::entry_names[entry]);
    }
    EXPECT_EQ(facts.at("labels.gold"), "상자 1개 값 (골드)");
    EXPECT_EQ(facts.count_in("labels"), std::size(fields));
    // The recipes and rates as the planner's table and constants hold them.
    const auto decimal = [](veldarin::whole value) { return veldarin::common::decimal(value); };
    EXPECT_EQ(facts.count_in("recipes"), veldarin::recipes.size());
    for (std::size_t mode = 0; mode < veldarin::recipes.size(); ++mode) {
        const veldarin::recipe& recipe = veldarin::recipes.at(mode);
        const std::string at = "recipes." + std::to_string(mode) + '.';
        EXPECT_EQ(facts.at(at + "mode"), std::to_string(mode));
        EXPECT_EQ(facts.at(at + "name"), recipe.name);
        EXPECT_EQ(facts.at(at + "rare"), decimal(recipe.cost.a_material));
        EXPECT_EQ(facts.at(at + "advanced"), decimal(recipe.cost.b_material));
        EXPECT_EQ(facts.at(at + "common"), decimal(recipe.cost.c_material));
    }
    EXPECT_EQ(facts.at("rates.advancedLot"), decimal(veldarin::advanced_per_lot));
    EXPECT_EQ(facts.at("rates.commonLot"), decimal(veldarin::common_per_lot));
    EXPECT_EQ(facts.at("rates.lotPowder"), decimal(veldarin::powder_per_lot));
    EXPECT_EQ(facts.at("rates.exchangePowder"), decimal(veldarin::powder_per_rare_exchange));
    EXPECT_EQ(facts.at("rates.exchangeRare"), decimal(veldarin::rare_per_exchange));
    const char* const lines[] = {"제작 상자 수 : —", "고급재료 -> 가루: —", "일반재료 -> 가루: —",
                                 "가루 -> 희귀재료: —", "총 골드: — G"};
    for (std::size_t line = 0; line < std::size(lines); ++line) {
        EXPECT_EQ(facts.at("linesWithoutPlan." + std::to_string(line)), lines[line]);
    }
    EXPECT_EQ(facts.count_in("linesWithoutPlan"), std::size(lines));
}

}  // namespace
