#pragma once

#include "plan.hpp"

namespace veldarin::steps {

// The arithmetic and the lot rule that every plan the planner makes shares.

// Division rounding toward negative infinity; `n` is always a positive constant.
whole floor_div(whole x, whole n);

// The ceiling, rounding toward positive infinity.
whole ceil_div(whole x, whole n);

// Lowers the leftover lot counts by `spare`, the larger count first (the common
// one on a tie); a count that runs out passes the rest to the other, and
// neither goes below zero.
void trim_surplus(whole spare, whole& result_b, whole& result_c);

// The least count in [0, last + 1] for which `holds` is true, where it is
// false up to some count and true from there on; last + 1 where it holds
// for none. Halving the range: about 64 tries for the largest counts.
template <typename Holds>
whole first_count(whole last, const Holds& holds) {
    whole not_yet = -1;
    whole holding = last + 1;
    while (holding - not_yet > 1) {
        const whole middle = not_yet + (holding - not_yet) / 2;
        (holds(middle) ? holding : not_yet) = middle;
    }
    return holding;
}

}  // namespace veldarin::steps
