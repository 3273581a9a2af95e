// Arbitrary bytes as one entry line.
#include "entry.hpp"
#include "fuzz_check.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using veldarin::common::max_entry_bytes;
using veldarin::common::parse_amount;
using veldarin::common::parse_entry;
using veldarin::common::parsed_entry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const parsed_entry parsed = parse_entry(line);

    // An amount reads as the entry does without commas; with them, as the
    // entry they group, or not at all.
    const parsed_entry amount = parse_amount(line);
    if (line.find(',') == std::string_view::npos) {
        FUZZ_CHECK(amount == parsed);
    } else if (const auto* grouped = std::get_if<std::int64_t>(&amount)) {
        std::string ungrouped(line);
        std::erase(ungrouped, ',');
        FUZZ_CHECK(parse_entry(ungrouped) == parsed_entry{*grouped});
    }

    const auto* value = std::get_if<std::int64_t>(&parsed);
    if (value == nullptr) {
        return 0;
    }

    // The number printed in plain decimal reads back as itself.
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, *value).ptr;
    const parsed_entry reprinted = parse_entry(std::string_view(buffer, end));
    FUZZ_CHECK(std::get_if<std::int64_t>(&reprinted) != nullptr);
    FUZZ_CHECK(std::get<std::int64_t>(reprinted) == *value);

    // Spaces around an accepted entry change nothing.
    if (size + 2 <= max_entry_bytes) {
        std::string spaced = " ";
        spaced += line;
        spaced += ' ';
        const parsed_entry padded = parse_entry(spaced);
        FUZZ_CHECK(std::get_if<std::int64_t>(&padded) != nullptr);
        FUZZ_CHECK(std::get<std::int64_t>(padded) == *value);
    }
    return 0;
}
