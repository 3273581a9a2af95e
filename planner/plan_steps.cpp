#include "plan_steps.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace veldarin::steps {
namespace {

template <typename T>
T floor_div_as(T x, T n) {
    const T q = x / n;
    return (x % n != 0 && x < 0) ? q - 1 : q;
}

}  // namespace

whole floor_div(whole x, whole n) {
    // Plans for real stocks stay within 64 bits, where division is a few
    // instructions rather than a call into the 128-bit runtime routine.
    constexpr whole min64 = std::numeric_limits<std::int64_t>::min();
    constexpr whole max64 = std::numeric_limits<std::int64_t>::max();
    if (x >= min64 && x <= max64) {
        return floor_div_as(static_cast<std::int64_t>(x), static_cast<std::int64_t>(n));
    }
    return floor_div_as(x, n);
}

whole ceil_div(whole x, whole n) {
    return -floor_div(-x, n);
}

void trim_surplus(whole spare, whole& result_b, whole& result_c) {
    whole& first = result_b > result_c ? result_b : result_c;
    whole& second = result_b > result_c ? result_c : result_b;
    const whole from_first = std::min(spare, first);
    first -= from_first;
    second -= std::min(spare - from_first, second);
}

}  // namespace veldarin::steps
