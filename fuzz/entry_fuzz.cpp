// Arbitrary bytes as one entry line.
#include "entry.hpp"
#include "fuzz_check.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using veldarin::common::amount_unit;
using veldarin::common::max_entry_bytes;
using veldarin::common::parse_amount;
using veldarin::common::parse_entry;
using veldarin::common::parsed_entry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const parsed_entry parsed = parse_entry(line);

    // Amounts are read in more forms than entries, and never otherwise: an
    // entry the console takes is the same amount, of pieces or of gold.
    const parsed_entry pieces = parse_amount(line, amount_unit::pieces);
    const parsed_entry gold = parse_amount(line, amount_unit::gold);
    const auto* value = std::get_if<std::int64_t>(&parsed);
    if (value == nullptr) {
        return 0;
    }
    FUZZ_CHECK(pieces == parsed);
    FUZZ_CHECK(gold == parsed);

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
