// Arbitrary UTF-16 code units as one field of the web page, handed to the
// module as the page hands them.
#include "fuzz_check.hpp"
#include "module.hpp"
#include "module_entry.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using veldarin::testing_support::parse_in_module;

constexpr std::int32_t too_long = 3;
constexpr std::int32_t below_one = 7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    // An empty input may come with no buffer at all.
    if (!units.empty()) {
        std::memcpy(units.data(), data, units.size() * 2);
    }
    for (const veldarin_entry_kind kind :
         {veldarin_entry_recipe, veldarin_entry_held, veldarin_entry_target, veldarin_entry_gold}) {
        const std::int32_t answer = parse_in_module(units, kind);

        // A field longer than any entry is refused as too long, whatever it holds.
        FUZZ_CHECK(units.size() < veldarin_entry_capacity() || answer == too_long);
        if (answer != veldarin_entry_whole) {
            FUZZ_CHECK(answer >= 0 && answer <= below_one);
            FUZZ_CHECK(veldarin_refusal_text(answer) > 0);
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
    return 0;
}
