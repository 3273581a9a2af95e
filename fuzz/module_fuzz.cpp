// Arbitrary UTF-16 code units as each field of the web page, handed to the
// module by name as the page hands them; the same bytes as the page's
// answers, read as 64-bit numbers written in decimal, for the module's advice.
#include "advice.hpp"
#include "entry.hpp"
#include "fuzz_check.hpp"
#include "module.hpp"
#include "module_entry.hpp"
#include "page_texts.hpp"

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

// Every answer arrives whole and well formed: each part the page's texts'
// own, with the gold and the target given and without.
void check_advice(const std::uint8_t* data, std::size_t size) {
    std::array<std::int64_t, 7> answers{};
    if (size < sizeof answers) {
        return;
    }
    std::memcpy(answers.data(), data, sizeof answers);
    const auto [mode, rare, advanced, common, powder, gold, target] = answers;
    const veldarin::stocks held{rare, advanced, common, powder};
    for (const bool given : {false, true}) {
        std::vector<named_entry> entries = {{"mode", decimal_units(mode)},
                                            {"a", decimal_units(rare)},
                                            {"b", decimal_units(advanced)},
                                            {"c", decimal_units(common)},
                                            {"powder", decimal_units(powder)}};
        // The gold and the target as the page would take them: not below 0 and 1.
        const bool gold_given = given && gold >= 0;
        const bool target_given = given && target >= 1;
        if (gold_given) {
            entries.push_back({"gold", decimal_units(gold)});
        }
        if (target_given) {
            entries.push_back({"target", decimal_units(target)});
        }
        const json_members answer(answer_in_module(entries));
        FUZZ_CHECK(answer.well_formed());
        if (veldarin::any_negative(held)) {
            FUZZ_CHECK(answer.at("waiting") == "refused");
            continue;
        }
        const std::optional<veldarin::advice> advice =
            veldarin::advise(veldarin::recipe_for(mode), held, gold_given ? gold : 0,
                             target_given ? std::optional{target} : std::nullopt);
        FUZZ_CHECK(advice.has_value());
        const veldarin::common::advice_texts parts = veldarin::common::advice_text(
            held, gold_given ? std::optional{gold} : std::nullopt, target_given, *advice);
        for (std::size_t part = 0; part < parts.size(); ++part) {
            const std::string name(veldarin::common::advice_parts.at(part));
            FUZZ_CHECK(answer.at("advice." + name) == parts.at(part));
        }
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
