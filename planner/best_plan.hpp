#pragma once

#include "plan.hpp"

#include <cstdint>
#include <optional>

namespace veldarin {

// The plan `calculate` makes floors the stock's own powder and the lots'
// powder to whole hundreds apart. A player who exchanges the lots first and
// then all the powder at once pools the two, and sometimes makes a box more,
// or the same boxes with a lot fewer. This is that player's plan.

// Whether the stocks, none of them negative, make `boxes` when every lot the
// boxes leave may be exchanged before the powder: the advanced and common in
// hand, and the pooled powder buying the rare. The same as asking whether
// the best plan below has at least that many boxes, without its search.
bool makes_boxes(const recipe& chosen, const stocks& held, whole boxes) noexcept;

// The plan for those boxes with the fewest lots that pay for their rare, the
// surplus lots kept off the larger count as `calculate` keeps them. None when
// a stock is negative: no holding is.
std::optional<plan> best_plan(const recipe& chosen, const stocks& held, std::int64_t gold) noexcept;

// Whether `candidate` does better than `rules`: more boxes, or the same boxes
// with fewer lots exchanged.
bool improves_on(const plan& candidate, const plan& rules) noexcept;

}  // namespace veldarin
