// Arbitrary UTF-16 code units as each field of the web page, handed to the
// module by name as the page hands them; the same bytes as the page's
// answers, read as 64-bit numbers written in decimal (the recipe, the stocks,
// the gold, the target and the market) with which of them are given, for the
// module's advice.
#include "advice.hpp"
#include "entry.hpp"
#include "fuzz_check.hpp"
#include "module.hpp"
#include "module_entry.hpp"
#include "page_texts.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using veldarin::testing_support::answer_in_module;
using veldarin::testing_support::json_members;
using veldarin::testing_support::named_entry;

constexpr std::array<std::string_view, 12> field_names = {"a",
                                                          "b",
                                                          "c",
                                                          "powder",
                                                          "gold",
                                                          "target",
                                                          "price-rare",
                                                          "price-advanced",
                                                          "price-common",
                                                          "price-powder",
                                                          "fee",
                                                          "other-gold"};

std::u16string decimal_units(std::int64_t value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// The figures the page can hand the module, all thirteen of its entries, and
// which of those the player left empty.
struct page_answers {
    std::int64_t mode, rare, advanced, common, powder, gold, target;
    std::array<std::int64_t, 6> market;  // the four prices, the fee, the other recipe's box price
    std::uint8_t given;                  // 1 the gold, 2 the target, 4 on: the market's, in order
};

// Every answer arrives whole and well formed, however long: each part the
// page's texts' own, at every market the page can set. A figure the page
// refuses (the gold, a price, the fee below 0, the target below 1) is left
// out, as the page leaves out one left empty.
void check_advice(const std::uint8_t* data, std::size_t size) {
    page_answers answers{};
    // An empty input may come with no buffer at all, which memcpy must not see.
    if (size != 0) {
        std::memcpy(&answers, data, std::min(size, sizeof answers));
    }
    const veldarin::stocks held{answers.rare, answers.advanced, answers.common, answers.powder};
    std::vector<named_entry> entries = {{"mode", decimal_units(answers.mode)},
                                        {"a", decimal_units(held.rare)},
                                        {"b", decimal_units(held.advanced)},
                                        {"c", decimal_units(held.common)},
                                        {"powder", decimal_units(held.powder)}};
    const auto given = [&](std::string_view name, unsigned bit, std::int64_t figure,
                           std::int64_t least) {
        if ((answers.given & bit) == 0 || figure < least) {
            return std::optional<std::int64_t>{};
        }
        entries.push_back({name, decimal_units(figure)});
        return std::optional{figure};
    };
    const std::optional<std::int64_t> gold = given("gold", 1U, answers.gold, 0);
    const std::optional<std::int64_t> target = given("target", 2U, answers.target, 1);
    std::array<std::optional<std::int64_t>, 6> market{};
    for (std::size_t i = 0; i < market.size(); ++i) {
        market.at(i) = given(field_names.at(6 + i), 4U << i, answers.market.at(i), 0);
    }
    const json_members answer(answer_in_module(entries));
    FUZZ_CHECK(answer.well_formed());
    if (veldarin::any_negative(held)) {
        FUZZ_CHECK(answer.at("waiting") == "refused");
        return;
    }
    const veldarin::prices at{market[0], market[1], market[2], market[3]};
    // A fee or the other recipe's price alone values the plan too, the
    // materials at nothing.
    const std::optional<veldarin::market> sold =
        gold && (at.rare || at.advanced || at.common || at.powder || market[4] || market[5])
            ? std::optional{veldarin::market{
                  .at = at, .fee = market[4].value_or(0), .other_gold = market[5]}}
            : std::nullopt;
    const std::optional<veldarin::advice> advice = veldarin::advise(
        veldarin::recipe_for(answers.mode), held, gold.value_or(0), target, sold, at);
    FUZZ_CHECK(advice.has_value());
    const veldarin::common::advice_texts parts =
        veldarin::common::advice_text(held, gold, target.has_value(), *advice,
                                      {.at = at, .fee = market[4], .other_gold = market[5]});
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const std::string name(veldarin::common::advice_parts.at(part));
        FUZZ_CHECK(answer.at("advice." + name) == parts.at(part));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    // An empty input may come with no buffer at all.
    if (!units.empty()) {
        std::memcpy(units.data(), data, units.size() * 2);
    }
    const std::string too_long(
        veldarin::common::page_refusal_text(veldarin::common::refusal::too_long));
    for (const std::string_view name : field_names) {
        const json_members answer = json_members(answer_in_module({{"mode", u"1"}, {name, units}}));
        FUZZ_CHECK(answer.well_formed());
        const std::optional<std::string> reason = answer.at("refused." + std::string(name));
        // A field longer than any entry is refused as too long, whatever it holds.
        FUZZ_CHECK(units.size() < veldarin_entry_capacity() || reason == too_long);
        // A refusal always has its words; nothing else is refused.
        FUZZ_CHECK(!reason || !reason->empty());
        FUZZ_CHECK(answer.count_in("refused") == (reason ? 1U : 0U));
    }
    // The mode refused or not, a recipe is one of the table's.
    const json_members chosen(answer_in_module({{"mode", units}}));
    FUZZ_CHECK(chosen.well_formed());
    const std::optional<std::string> recipe = chosen.at("recipe");
    FUZZ_CHECK(!recipe || *recipe == "0" || *recipe == "1");
    FUZZ_CHECK(chosen.at("waiting") == (recipe ? "stocks" : "recipe"));
    check_advice(data, size);
    return 0;
}
