/*
 * Turns one typed line into a signed 64-bit integer or the reason it is refused. The line passes
 * through a length check, strict decoding, trimming, a digit scan and a range check, in that
 * order, and the earliest stage that fails decides the refusal. ICU supplies the decoding and the
 * character classes, which lets decimal digits of any script count.
 */
#include "entry.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <limits>
#include <vector>

namespace veldarin::console {
namespace {

// Decodes the whole line first, so that ill-formed UTF-8 is refused as such
// wherever it stands.
bool decode(std::string_view line, std::vector<UChar32>& code_points) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
    // parse_entry bounds the size before this cast.
    const auto length = static_cast<std::int32_t>(line.size());
    std::int32_t offset = 0;
    while (offset < length) {
        UChar32 code_point = 0;
        U8_NEXT(bytes, offset, length, code_point);
        // U8_NEXT advances the offset and gives a negative value for ill-formed bytes.
        if (code_point < 0) {
            return false;
        }
        code_points.push_back(code_point);
    }
    return true;
}

int digit_value(UChar32 code_point) {
    return u_charType(code_point) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(code_point) : -1;
}

}  // namespace

parsed_entry parse_entry(std::string_view line) {
    if (line.size() > max_entry_bytes) {
        return refusal::too_long;
    }
    std::vector<UChar32> code_points;
    code_points.reserve(line.size());
    if (!decode(line, code_points)) {
        return refusal::not_utf8;
    }

    auto first = code_points.begin();
    auto last = code_points.end();
    while (first != last && u_isUWhiteSpace(*first)) {
        ++first;
    }
    while (last != first && u_isUWhiteSpace(*(last - 1))) {
        --last;
    }

    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }

    // The magnitude may reach 2^63 for the most negative value.
    constexpr std::uint64_t max_magnitude =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
    std::uint64_t magnitude = 0;
    bool too_large = false;
    bool after_digit = false;
    bool after_underscore = false;
    for (auto it = first; it != last; ++it) {
        if (*it == '_') {
            // Refuses "_1" and "1__0"; a trailing underscore, as in "1_", is caught after the
            // loop.
            if (!after_digit || after_underscore) {
                return refusal::not_whole_number;
            }
            after_underscore = true;
            continue;
        }
        const int value = digit_value(*it);
        if (value < 0) {
            return refusal::not_whole_number;
        }
        after_digit = true;
        after_underscore = false;
        // Tests before multiplying, so nothing wraps. With 922337203685477580 so far, a final 8
        // gives exactly 2^63, while a 9 is too large.
        if (magnitude > (max_magnitude - static_cast<std::uint64_t>(value)) / 10) {
            // Scanning goes on, so a later stray character still makes the line not_whole_number
            // rather than out_of_range.
            too_large = true;
        } else {
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(value);
        }
    }
    if (!after_digit || after_underscore) {
        return refusal::not_whole_number;
    }
    if (too_large || (!negative && magnitude == max_magnitude)) {
        return refusal::out_of_range;
    }
    if (negative) {
        // Negating as unsigned lets 2^63 become the lowest int64 without signed overflow.
        return static_cast<std::int64_t>(0 - magnitude);
    }
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace veldarin::console
