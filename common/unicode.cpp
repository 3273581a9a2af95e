/*
 * Classifies code points as decimal digits or white space and converts between UTF-8 and UTF-16.
 * ASCII is answered directly; other code points are looked up by binary search in the generated
 * range tables. next_code_point is the one UTF-8 decoder here: callers loop on its offset until
 * the end of the text, and utf16_from_utf8 is built on it.
 */
#include "unicode.hpp"

#include <algorithm>
#include <cstdint>

namespace veldarin::common {
namespace {

// The range holding `code_point`, or nullptr.
const unicode_table::code_point_range* find(std::span<const unicode_table::code_point_range> ranges,
                                            char32_t code_point) {
    // Finds the first range that starts past the code point, so only the range before it can hold
    // it. This needs the ranges sorted and not overlapping.
    const auto* after = std::upper_bound(
        ranges.data(), ranges.data() + ranges.size(), code_point,
        [](char32_t cp, const unicode_table::code_point_range& r) { return cp < r.first; });
    // Either every range starts later, or the code point lies in the gap after the candidate
    // range.
    if (after == ranges.data() || (after - 1)->last < code_point) {
        return nullptr;
    }
    return after - 1;
}

}  // namespace

int decimal_digit_value(char32_t code_point) {
    if (code_point < 0x80) {
        return code_point >= '0' && code_point <= '9' ? static_cast<int>(code_point - '0') : -1;
    }
    const auto* block = find(unicode_table::decimal_digits, code_point);
    // A range may hold several blocks of ten in a row, hence the remainder. Full-width five,
    // U+FF15, in a block starting at U+FF10 gives 5.
    return block == nullptr ? -1 : static_cast<int>((code_point - block->first) % 10);
}

bool is_white_space(char32_t code_point) {
    if (code_point < 0x80) {
        return code_point == ' ' || (code_point >= '\t' && code_point <= '\r');
    }
    return find(unicode_table::white_space, code_point) != nullptr;
}

// The offset must be below bytes.size() on entry, as the lead byte is read unchecked. It moves on
// by at least one byte even when the result is ill_formed, so a caller's loop always ends.
char32_t next_code_point(std::string_view bytes, std::size_t& offset) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    const std::uint8_t lead = byte(offset++);
    if (lead < 0x80) {
        return lead;
    }
    // Length of the sequence and the range its second byte must fall in,
    // which rules out overlong forms, surrogates and values past U+10FFFF.
    int trail_count = 0;
    std::uint8_t second_low = 0x80;
    std::uint8_t second_high = 0xBF;
    char32_t code_point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail_count = 1;
        code_point = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail_count = 2;
        code_point = lead & 0x0FU;
        // After E0 a second byte below A0 would encode a value under 0x800, which has a shorter
        // form; after ED one above 9F would be a surrogate.
        second_low = lead == 0xE0 ? 0xA0 : 0x80;
        second_high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail_count = 3;
        code_point = lead & 0x07U;
        // The same for four bytes: F0 needs at least 90 to reach 0x10000, and F4 at most 8F to
        // stay within U+10FFFF.
        second_low = lead == 0xF0 ? 0x90 : 0x80;
        second_high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // A trail byte with no lead, C0, C1, and F5 and above cannot start a sequence.
        return ill_formed;
    }
    for (int i = 0; i < trail_count; ++i) {
        if (offset == bytes.size()) {
            return ill_formed;
        }
        const std::uint8_t trail = byte(offset);
        const std::uint8_t low = i == 0 ? second_low : std::uint8_t{0x80};
        const std::uint8_t high = i == 0 ? second_high : std::uint8_t{0xBF};
        if (trail < low || trail > high) {
            // The offending byte is not consumed, so the next call starts at it: E2 followed by
            // '(' gives ill_formed and then '('.
            return ill_formed;
        }
        // Each trail byte adds six bits. EF BC 95 goes from 0xF to 0x3FC to 0xFF15.
        code_point = (code_point << 6U) | (trail & 0x3FU);
        ++offset;
    }
    return code_point;
}

namespace {

// Does not reject surrogates: one passed in alone is written as three bytes, which next_code_point
// then reports as ill_formed.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0U | (cp >> 6U));
        out += static_cast<char>(0x80U | (cp & 0x3FU));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0U | (cp >> 12U));
        out += static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (cp & 0x3FU));
    } else {
        out += static_cast<char>(0xF0U | (cp >> 18U));
        out += static_cast<char>(0x80U | ((cp >> 12U) & 0x3FU));
        out += static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (cp & 0x3FU));
    }
}

bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string utf8_from_utf16(std::u16string_view text) {
    std::string out;
    // Three bytes per unit is the upper bound: a single unit needs at most three, and a surrogate
    // pair needs four for its two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (is_high_surrogate(unit) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            const char32_t low = text[++i];
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10U) + (low - 0xDC00));
        } else {
            // An unpaired surrogate also lands here, so text that is not valid UTF-16 becomes
            // ill-formed UTF-8 rather than being replaced or dropped.
            append_utf8(out, unit);
        }
    }
    return out;
}

std::u16string utf16_from_utf8(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no UTF-8 sequence gives more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t cp = next_code_point(text, offset);
        // ill_formed is a marker and not a character, so it must be kept out of the surrogate
        // arithmetic.
        if (cp >= 0x10000 && cp != ill_formed) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10U));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FFU));
        } else {
            // Each ill_formed result becomes one U+FFFD, so a run of bad bytes can give several.
            out += static_cast<char16_t>(cp == ill_formed ? 0xFFFD : cp);
        }
    }
    return out;
}

}  // namespace veldarin::common
