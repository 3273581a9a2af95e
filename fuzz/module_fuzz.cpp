// Arbitrary UTF-16 code units as one field of the web page, handed to the
// module as the page hands them; the same bytes as the page's answers, read
// as 64-bit numbers, for the module's advice.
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

namespace {

using veldarin::testing_support::parse_in_module;

constexpr auto too_long = static_cast<std::int32_t>(veldarin::common::refusal::too_long);

// Every answer arrives whole: the module's text is the page's texts' own,
// with the gold and the target given and without.
void check_advice(const std::uint8_t* data, std::size_t size) {
    std::array<std::int64_t, 7> answers{};
    if (size < sizeof answers) {
        return;
    }
    std::memcpy(answers.data(), data, sizeof answers);
    const auto [mode, rare, advanced, common, powder, gold, target] = answers;
    const veldarin::stocks held{rare, advanced, common, powder};
    for (const bool given : {false, true}) {
        const std::uint32_t length = veldarin_advice(mode, rare, advanced, common, powder,
                                                     given ? 1 : 0, gold, given ? 1 : 0, target);
        const std::optional<veldarin::advice> advice =
            veldarin::advise(mode, held, gold, given ? std::optional{target} : std::nullopt);
        if (!advice) {
            FUZZ_CHECK(length == 0);
            continue;
        }
        const std::string expected = veldarin::common::advice_text(
            mode, held, given ? std::optional{gold} : std::nullopt, given, *advice);
        FUZZ_CHECK(std::string_view(veldarin_text(), length) == expected);
    }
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
        // of entry; a stock or the gold is never below zero.
        const std::int64_t value = veldarin_entry_value();
        FUZZ_CHECK(kind != veldarin_entry_held || value >= 0);
        const std::string decimal = std::to_string(value);
        FUZZ_CHECK(parse_in_module(std::u16string(decimal.begin(), decimal.end()), kind) ==
                   veldarin_entry_whole);
        FUZZ_CHECK(veldarin_entry_value() == value);
    }
    check_advice(data, size);
    return 0;
}
