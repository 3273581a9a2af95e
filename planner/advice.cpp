/*
 * Weighs the rules' plan against the best plan, then works out the leftovers and the target's
 * needs from the one it recommends.
 */
#include "advice.hpp"

#include "best_plan.hpp"

namespace veldarin {

std::optional<advice> advise(std::int64_t mode, const stocks& held, std::int64_t gold,
                             std::optional<std::int64_t> target) noexcept {
    const std::optional<plan> best = best_plan(mode, held, gold);
    if (!best) {
        return std::nullopt;
    }
    advice given{.rules = calculate(mode, held, gold),
                 .recommended = *best,
                 .left = {},
                 .target = target ? whole{*target} : best->Box + 1,
                 .more = std::nullopt};
    // A tie in both boxes and lots keeps the rules' plan.
    if (!improves_on(*best, given.rules)) {
        given.recommended = given.rules;
    }
    given.left = stock_left(mode, held, given.recommended);
    // With 5 boxes recommended, a target of 5 leaves `more` empty and 6 fills it.
    if (given.target > given.recommended.Box) {
        given.more = more_for_target(mode, held, given.target);
    }
    return given;
}

}  // namespace veldarin
