#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veldarin::common {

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
    // A whole number in plain decimal, as decimal() writes it.
    constexpr fixed_text& operator+=(std::int64_t value) {
        if (value < 0) {
            *this += '-';
        }
        // Worked on the magnitude, which holds even the most negative value.
        auto magnitude = static_cast<std::uint64_t>(value);
        magnitude = value < 0 ? 0 - magnitude : magnitude;
        std::array<char, 20> digits{};
        std::size_t count = 0;
        do {
            digits.at(count++) = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        while (count > 0) {
            *this += digits.at(--count);
        }
        return *this;
    }
    [[nodiscard]] constexpr std::string_view view() const { return {chars.data(), size}; }
};

}  // namespace veldarin::common
