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

}  // namespace veldarin::steps
