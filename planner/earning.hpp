#pragma once

#include "plan.hpp"
#include "prices.hpp"

#include <compare>
#include <cstdint>
#include <optional>

namespace veldarin {

// What a plan is worth at the player's prices, and the plan that earns the
// most gold rather than making the most boxes.

// An amount of gold in hundredths: `high` billions of hundredths and `low`
// more, 0 <= low < 10^9. A stock of the largest entry at the largest price
// is worth about 2^126 hundredths, and four of them with the boxes' gold run
// past 128 bits; split this way every sum stays exact.
struct gold_hundredths {
    whole high = 0;
    whole low = 0;

    // clang-tidy takes the 0 that a defaulted comparison is measured against
    // for a null pointer.
    // NOLINTNEXTLINE(modernize-use-nullptr)
    auto operator<=>(const gold_hundredths&) const = default;
};

inline constexpr whole hundredths_per_gold = 100;

// Whole hundredths, for amounts that fit them.
gold_hundredths in_hundredths(whole hundredths) noexcept;
// Hundredths 0 or more up to 2^128, as a purchase's cost can come to.
__extension__ gold_hundredths cost_in_hundredths(unsigned __int128 hundredths) noexcept;

gold_hundredths operator+(const gold_hundredths& left, const gold_hundredths& right) noexcept;
gold_hundredths operator-(const gold_hundredths& amount) noexcept;
gold_hundredths operator-(const gold_hundredths& left, const gold_hundredths& right) noexcept;

// `units` at a price of `price` hundredths each; `price` within 64 bits either way.
gold_hundredths priced(whole units, whole price) noexcept;

// The whole gold of an amount, rounded toward negative infinity, and the
// hundredths past it (0 to 99).
struct gold_and_cents {
    whole gold;
    whole cents;
};
gold_and_cents split_gold(const gold_hundredths& amount) noexcept;

// What the stock that `result` spends would fetch at `at`; an empty price
// counts its material at nothing.
gold_hundredths plan_worth(const recipe& chosen, const plan& result, const prices& at) noexcept;

// What the player's gold and fee are, whole gold a box: the box's price and
// the fee paid for each box crafted.
struct box_gold {
    std::int64_t gold;
    std::int64_t fee;
};

// The boxes' gold, less the fee, less what their stock would fetch.
gold_hundredths plan_profit(const recipe& chosen, const plan& result, const prices& at,
                            const box_gold& box) noexcept;

// The least whole box price at which `result` does not lose gold: the fee
// and its stock's worth a box, rounded up. None for a plan of no boxes.
std::optional<whole> break_even(const recipe& chosen, const plan& result, const prices& at,
                                std::int64_t fee) noexcept;

// Of the plans for 0 to as many boxes as the best plan makes, each with the
// fewest lots that pay for its rare, from the kind whose powder costs less
// first, the one with the highest profit; a tie goes to the more boxes.
// None when a stock is negative.
std::optional<plan> earning_plan(const recipe& chosen, const stocks& held, const prices& at,
                                 const box_gold& box) noexcept;

}  // namespace veldarin
