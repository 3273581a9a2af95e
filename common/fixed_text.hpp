#pragma once

#include "plan.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veldarin::common {

// A whole number in plain decimal: a minus sign when negative, no grouping,
// no padding. The one writer of decimal digits, at compile time or not.
struct decimal_digits {
    std::array<char, 41> chars{};  // a sign and the 39 digits of 128 bits
    std::size_t first = chars.size();

    [[nodiscard]] constexpr std::string_view view() const {
        return {chars.data() + first, chars.size() - first};
    }
};

constexpr decimal_digits in_decimal(whole value) {
    // Worked on the magnitude, which holds even the most negative value.
    __extension__ using magnitude_type = unsigned __int128;
    magnitude_type magnitude =
        value < 0 ? 0 - static_cast<magnitude_type>(value) : static_cast<magnitude_type>(value);
    decimal_digits digits;
    do {
        digits.chars.at(--digits.first) = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits.chars.at(--digits.first) = '-';
    }
    return digits;
}

// A text put together at compile time from constants, so that a text made of
// other facts (a number's limits, a list of names) is derived from them and
// still costs no code to build. Past its capacity it is no constant, and does
// not compile.
template <std::size_t capacity>
struct fixed_text {
    std::array<char, capacity> chars{};
    std::size_t size = 0;

    constexpr fixed_text& operator+=(char c) {
        chars.at(size++) = c;
        return *this;
    }
    constexpr fixed_text& operator+=(std::string_view part) {
        for (const char c : part) {
            *this += c;
        }
        return *this;
    }
    constexpr fixed_text& operator+=(std::int64_t value) {
        return *this += in_decimal(value).view();
    }
    [[nodiscard]] constexpr std::string_view view() const { return {chars.data(), size}; }
};

}  // namespace veldarin::common
