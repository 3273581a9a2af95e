#include "entry.hpp"

#include "unicode.hpp"

#include <limits>
#include <string>

namespace veldarin::common {
namespace {

// Where the scan of an entry stands.
enum class place {
    leading_space,
    after_sign,
    after_digit,
    after_underscore,
    trailing_space,
};

// Whether the commas of an entry that reads as a number once they are taken
// out group its digits by thousands: one to three digits before the first,
// exactly three after each. Underscores do not mix with them.
bool commas_group_thousands(std::string_view text) {
    if (text.find('_') != std::string_view::npos) {
        return false;
    }
    int digits = 0;  // since the last comma, or the start of the number
    bool after_comma = false;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t cp = next_code_point(text, offset);
        if (decimal_digit_value(cp) >= 0) {
            ++digits;
        } else if (cp == ',') {
            if (digits == 0 || digits > 3 || (after_comma && digits != 3)) {
                return false;
            }
            after_comma = true;
            digits = 0;
        } else if (after_comma) {
            return digits == 3;
        }
    }
    return !after_comma || digits == 3;
}

}  // namespace

parsed_entry parse_amount(std::string_view text) {
    if (text.size() > max_entry_bytes) {
        return refusal::too_long;
    }
    std::string without_commas(text);
    std::erase(without_commas, ',');
    const parsed_entry parsed = parse_entry(without_commas);
    if (without_commas.size() == text.size()) {
        return parsed;
    }
    const auto* reason = std::get_if<refusal>(&parsed);
    if (reason != nullptr && *reason != refusal::out_of_range) {
        return parsed;
    }
    return commas_group_thousands(text) ? parsed : refusal::misplaced_comma;
}

parsed_entry parse_entry(std::string_view line) {
    if (line.size() > max_entry_bytes) {
        return refusal::too_long;
    }

    // The magnitude may reach 2^63 for the most negative value.
    constexpr std::uint64_t max_magnitude =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
    std::uint64_t magnitude = 0;
    bool negative = false;
    bool too_large = false;
    // The scan goes on past a character that is out of place, so that
    // ill-formed UTF-8 anywhere in the line is reported as such.
    bool out_of_place = false;
    place at = place::leading_space;

    for (std::size_t offset = 0; offset < line.size();) {
        const char32_t cp = next_code_point(line, offset);
        if (cp == ill_formed) {
            return refusal::not_utf8;
        }
        if (out_of_place) {
            continue;
        }
        const int digit = decimal_digit_value(cp);
        if (digit >= 0 && at != place::trailing_space) {
            at = place::after_digit;
            const auto value = static_cast<std::uint64_t>(digit);
            if (magnitude > (max_magnitude - value) / 10) {
                too_large = true;
            } else {
                magnitude = magnitude * 10 + value;
            }
        } else if (is_white_space(cp) && (at == place::leading_space || at == place::after_digit ||
                                          at == place::trailing_space)) {
            at = at == place::leading_space ? place::leading_space : place::trailing_space;
        } else if ((cp == '+' || cp == '-') && at == place::leading_space) {
            negative = cp == '-';
            at = place::after_sign;
        } else if (cp == '_' && at == place::after_digit) {
            at = place::after_underscore;
        } else {
            out_of_place = true;
        }
    }

    if (out_of_place || (at != place::after_digit && at != place::trailing_space)) {
        return refusal::not_whole_number;
    }
    if (too_large || (!negative && magnitude == max_magnitude)) {
        return refusal::out_of_range;
    }
    if (negative) {
        return static_cast<std::int64_t>(0 - magnitude);
    }
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace veldarin::common
