#include "gold.hpp"

#include "plan_steps.hpp"

namespace veldarin {
namespace {

using steps::floor_div;

constexpr whole billion = 1'000'000'000;
// A billion hundredths is whole gold, so the parts split gold from cents alike.
static_assert(billion % hundredths_per_gold == 0);

}  // namespace

// Sums and negatives carry at most one billion, which a comparison finds;
// products carry more, and take the division.
gold_hundredths::gold_hundredths(parts amount) noexcept
    : billions_(amount.billions), rest_(amount.rest) {
    if (rest_ < 0 || rest_ >= billion) {
        const whole carry = floor_div(rest_, billion);
        billions_ += carry;
        rest_ -= carry * billion;
    }
}

gold_hundredths::gold_hundredths(whole hundredths) noexcept
    : gold_hundredths(parts{.billions = 0, .rest = hundredths}) {}

gold_hundredths operator+(const gold_hundredths& left, const gold_hundredths& right) noexcept {
    return gold_hundredths(gold_hundredths::parts{.billions = left.billions_ + right.billions_,
                                                  .rest = left.rest_ + right.rest_});
}

gold_hundredths operator-(const gold_hundredths& amount) noexcept {
    return gold_hundredths(
        gold_hundredths::parts{.billions = -amount.billions_, .rest = -amount.rest_});
}

gold_hundredths operator-(const gold_hundredths& left, const gold_hundredths& right) noexcept {
    return left + -right;
}

gold_hundredths operator*(const gold_hundredths& amount, whole count) noexcept {
    return gold_hundredths(
        gold_hundredths::parts{.billions = amount.billions_ * count, .rest = amount.rest_ * count});
}

whole gold_hundredths::whole_gold() const noexcept {
    return billions_ * (billion / hundredths_per_gold) + rest_ / hundredths_per_gold;
}

whole gold_hundredths::cents() const noexcept {
    return rest_ % hundredths_per_gold;
}

whole gold_hundredths::whole_gold_each_rounded_up(whole count) const noexcept {
    // The ceiling as the floor of the negative, divided part by part.
    const gold_hundredths owed = -*this;
    const whole divisor = count * hundredths_per_gold;
    const whole billions_part = floor_div(owed.billions_, divisor);
    const whole rest = (owed.billions_ - billions_part * divisor) * billion + owed.rest_;
    return -(billions_part * billion + floor_div(rest, divisor));
}

gold_hundredths priced(whole units, whole price) noexcept {
    return gold_hundredths(price) * units;
}

}  // namespace veldarin
