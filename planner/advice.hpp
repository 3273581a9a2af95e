#pragma once

#include "after_plan.hpp"
#include "plan.hpp"

#include <cstdint>
#include <optional>

namespace veldarin {

// Everything a player is told for one set of answers.
struct advice {
    plan rules;          // the plan as the console program makes it
    plan recommended;    // the best plan where it does better, else the rules'
    stock_amounts left;  // each stock once the recommended plan is carried out
    whole target;        // the boxes aimed at
    // What the target takes; none where the recommended plan already makes it.
    std::optional<amounts_for_target> more;
};

// The advice for `held` and the gold figure, aiming at `target` boxes, or at
// one more box than the recommended plan where none is given. None when a
// stock is negative: there is nothing to plan from.
std::optional<advice> advise(std::int64_t mode, const stocks& held, std::int64_t gold,
                             std::optional<std::int64_t> target) noexcept;

}  // namespace veldarin
