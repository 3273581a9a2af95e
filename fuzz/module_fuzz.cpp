// Arbitrary UTF-16 code units as one field of the web page, handed to the
// module as the page hands them; the same bytes as the page's answers, read
// as 64-bit numbers (the recipe, the stocks, the gold, the target and the
// market) and which of them are given, for the module's advice.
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

namespace {

using veldarin::testing_support::parse_in_module;

constexpr auto too_long = static_cast<std::int32_t>(veldarin::common::refusal::too_long);

// The figures the page can hand the module, all thirteen of its entries, and
// which of those the player left empty.
struct page_answers {
    std::int64_t mode, rare, advanced, common, powder, gold, target;
    std::array<std::int64_t, 6> market;  // the four prices, the fee, the other recipe's box price
    std::uint8_t given;                  // 1 the gold, 2 the target, 4 on: the market's, in order
};

// Every answer arrives whole, however long: the module's text is the page's
// texts' own, at every market the page can set (a figure below zero it
// refuses, so that one is none here).
void check_advice(const std::uint8_t* data, std::size_t size) {
    page_answers answers{};
    std::memcpy(&answers, data, std::min(size, sizeof answers));
    const auto& [mode, rare, advanced, common, powder, gold, target, market, given] = answers;
    std::int32_t market_given = 0;
    for (std::size_t i = 0; i < market.size(); ++i) {
        if ((given & (4U << i)) != 0 && market.at(i) >= 0) {
            market_given |= 1 << i;
        }
    }
    const auto figure = [&answers, market_given](std::size_t i) {
        return (market_given & (1 << i)) != 0 ? std::optional{answers.market.at(i)} : std::nullopt;
    };
    const veldarin::prices at{figure(0), figure(1), figure(2), figure(3)};
    const bool gold_given = (given & 1U) != 0;
    const bool target_given = (given & 2U) != 0;
    veldarin_set_market(market_given, market[0], market[1], market[2], market[3], market[4],
                        market[5]);
    const std::uint32_t length =
        veldarin_advice(mode, rare, advanced, common, powder, gold_given ? 1 : 0, gold,
                        target_given ? 1 : 0, target);
    const std::optional<veldarin::market> sold =
        gold_given && (at.rare || at.advanced || at.common || at.powder)
            ? std::optional{veldarin::market{
                  .at = at, .fee = figure(4).value_or(0), .other_gold = figure(5)}}
            : std::nullopt;
    const veldarin::stocks held{rare, advanced, common, powder};
    const std::optional<veldarin::advice> advice = veldarin::advise(
        mode, held, gold, target_given ? std::optional{target} : std::nullopt, sold, at);
    if (!advice) {
        FUZZ_CHECK(length == 0);
        return;
    }
    const std::string expected = veldarin::common::advice_text(
        mode, held, gold_given ? std::optional{gold} : std::nullopt, target_given, *advice);
    FUZZ_CHECK(std::string_view(veldarin_text(), length) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    // An empty input may come with no buffer at all.
    if (!units.empty()) {
        std::memcpy(units.data(), data, units.size() * 2);
    }
    for (std::int32_t code = 0; code < veldarin_entry_kind_count; ++code) {
        const auto kind = static_cast<veldarin_entry_kind>(code);
        const std::int32_t answer = parse_in_module(units, kind);

        // A field longer than any entry is refused as too long, whatever it holds.
        FUZZ_CHECK(units.size() < veldarin_entry_capacity() || answer == too_long);
        if (answer != veldarin_entry_whole) {
            // A refusal's number, which always has its text.
            FUZZ_CHECK(answer >= 0 && veldarin_refusal_text(answer) > 0);
            continue;
        }

        // The number in plain decimal reads back as itself, as every kind
        // of entry; a stock or the gold is never below zero, a target never
        // below one.
        const std::int64_t value = veldarin_entry_value();
        FUZZ_CHECK(kind == veldarin_entry_recipe || value >= 0);
        FUZZ_CHECK(kind != veldarin_entry_target || value >= 1);
        const std::string decimal = std::to_string(value);
        FUZZ_CHECK(parse_in_module(std::u16string(decimal.begin(), decimal.end()), kind) ==
                   veldarin_entry_whole);
        FUZZ_CHECK(veldarin_entry_value() == value);
    }
    check_advice(data, size);
    return 0;
}
