#pragma once

#include "plan.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace veldarin {

// What a player asks once the plan is known: what is left to carry into next
// week, and what to gather for the boxes they aim at.

// The stock that `result` spends, net, in the stocks' order: the rare and
// the powder can come out negative, what its exchanges leave over.
stock_amounts stock_spent(const recipe& chosen, const plan& result) noexcept;

// Each stock after carrying out `result`, a plan for these stocks, in its
// order: the lots to powder, then powder to rare, then the boxes.
stock_amounts stock_left(const recipe& chosen, const stocks& held, const plan& result) noexcept;

// What the best plan (best_plan.hpp) needs to reach a number of boxes, for
// stocks none of them negative.
struct amounts_for_target {
    // For each stock alone, the others as held: the least amount which, added
    // to it, lets the best plan make the boxes, the sum still an entry (at
    // most the largest 64-bit number); none where no such amount exists.
    std::array<std::optional<whole>, stock_kinds> each_alone;
    // All of them together: the advanced and common the boxes lack, and the
    // least rare that then completes them (powder is never needed: rare
    // makes up for it one for one, with nothing lost to rounding). None where
    // a stock and its amount would pass the largest entry.
    std::optional<stock_amounts> together;
};

amounts_for_target more_for_target(const recipe& chosen, const stocks& held, whole target) noexcept;

}  // namespace veldarin
