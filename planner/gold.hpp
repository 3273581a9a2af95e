#pragma once

#include "plan.hpp"

#include <compare>

namespace veldarin {

// The unit every amount of gold is counted in: a hundredth of a gold piece,
// what one unit of a material costs at a price of one gold per 100 units.
inline constexpr whole hundredths_per_gold = 100;

// An amount of gold, signed and exact, in hundredths. A stock of the largest
// entry at the largest price is worth about 2^126 hundredths, and four of
// them with the boxes' gold run past 128 bits, so the amount is kept in two
// parts that every sum keeps exact: the caller sees the amount alone.
class gold_hundredths {
public:
    constexpr gold_hundredths() = default;
    // Whole hundredths, for amounts that fit them.
    explicit gold_hundredths(whole hundredths) noexcept;

    friend gold_hundredths operator+(const gold_hundredths& left,
                                     const gold_hundredths& right) noexcept;
    friend gold_hundredths operator-(const gold_hundredths& amount) noexcept;
    // `count` times the amount, where the product's billions fit 128 bits
    // (any amount of 64-bit hundredths times a 64-bit count does).
    friend gold_hundredths operator*(const gold_hundredths& amount, whole count) noexcept;

    // The whole gold, rounded toward negative infinity, and the hundredths
    // past it (0 to 99).
    [[nodiscard]] whole whole_gold() const noexcept;
    [[nodiscard]] whole cents() const noexcept;

    // The amount shared among `count` (above zero), in whole gold each,
    // rounded up: the least whole gold a piece that pays it.
    [[nodiscard]] whole whole_gold_each_rounded_up(whole count) const noexcept;

    // clang-tidy takes the 0 that a defaulted comparison is measured against
    // for a null pointer.
    // NOLINTNEXTLINE(modernize-use-nullptr)
    auto operator<=>(const gold_hundredths&) const = default;

private:
    // Whole billions of hundredths and the hundredths past them, any size:
    // the constructor carries the rest into the billions.
    struct parts {
        whole billions;
        whole rest;
    };
    explicit gold_hundredths(parts amount) noexcept;

    whole billions_ = 0;  // whole billions of hundredths
    whole rest_ = 0;      // the hundredths past them, 0 <= rest_ < 10^9
};

gold_hundredths operator-(const gold_hundredths& left, const gold_hundredths& right) noexcept;

// `units` at a price of `price` whole gold per 100 units: `price` hundredths
// each; `price` within 64 bits either way.
gold_hundredths priced(whole units, whole price) noexcept;

}  // namespace veldarin
