#pragma once

#include "plan.hpp"

#include <cstdint>
#include <optional>

namespace veldarin {

// The plan `calculate` makes floors the stock's own powder and the lots'
// powder to whole hundreds apart. A player who exchanges the lots first and
// then all the powder at once pools the two, and sometimes makes a box more,
// or the same boxes with a lot fewer. This is that player's plan.

// The most boxes the stocks make when every lot the boxes leave may be
// exchanged before the powder; the stocks are none of them negative.
whole best_box_count(std::int64_t mode, const stocks& held) noexcept;

// The plan for those boxes with the fewest lots that pay for their rare, the
// surplus lots kept off the larger count as `calculate` keeps them. None when
// a stock is negative: no holding is.
std::optional<plan> best_plan(std::int64_t mode, const stocks& held, std::int64_t gold) noexcept;

// Whether `candidate` does better than `rules`: more boxes, or the same boxes
// with fewer lots exchanged.
bool improves_on(const plan& candidate, const plan& rules) noexcept;

}  // namespace veldarin
