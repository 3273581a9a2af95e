// Arbitrary 64-bit entries for the plan calculation and what follows from it.
#include "after_plan.hpp"
#include "best_plan.hpp"
#include "fuzz_check.hpp"
#include "plan_check.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using veldarin::whole;

// One of the four stocks, in the order they are entered.
std::int64_t& stock_of(veldarin::stock& in, std::size_t which) {
    switch (which) {
    case 0:
        return in.rare;
    case 1:
        return in.advanced;
    case 2:
        return in.common;
    default:
        return in.powder;
    }
}

whole boxes_with_more(veldarin::stock in, std::size_t which, whole amount) {
    std::int64_t& grown = stock_of(in, which);
    grown = static_cast<std::int64_t>(grown + amount);
    return veldarin::calculate(in).Box;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    veldarin::stock in{};
    if (size < sizeof in) {
        return 0;
    }
    std::memcpy(&in, data, sizeof in);
    const veldarin::plan result = veldarin::calculate(in);

    FUZZ_CHECK(result.Gold == result.Box * whole{in.gold});
    const veldarin::stock_amounts left =
        veldarin::stock_left(in.mode, in.rare, in.advanced, in.common, in.powder, result);
    const auto best =
        veldarin::best_plan(in.mode, in.rare, in.advanced, in.common, in.powder, in.gold);
    if (in.rare >= 0 && in.advanced >= 0 && in.common >= 0 && in.powder >= 0) {
        FUZZ_CHECK(veldarin::plan_fault(in, result).empty());
        for (const whole amount : left) {
            FUZZ_CHECK(amount >= 0);
        }
        // The best plan: never fewer boxes, nor more lots for as many; it can
        // be carried out, and one box more cannot.
        FUZZ_CHECK(best.has_value());
        FUZZ_CHECK(best->Box >= result.Box);
        FUZZ_CHECK(best->Box > result.Box || best->B + best->C <= result.B + result.C);
        FUZZ_CHECK(veldarin::plan_fault(in, *best).empty());
        FUZZ_CHECK(!veldarin::can_make_with_pooled_powder(in, best->Box + 1));
    } else {
        FUZZ_CHECK(!best.has_value());
    }

    // Each amount adds a box and one unit less does not; none means that
    // even the largest entry of that stock adds none.
    const auto more =
        veldarin::more_for_one_more_box(in.mode, in.rare, in.advanced, in.common, in.powder);
    for (std::size_t which = 0; which < veldarin::stock_kinds; ++which) {
        const whole room = std::numeric_limits<std::int64_t>::max() - whole{stock_of(in, which)};
        if (const auto amount = more.at(which)) {
            FUZZ_CHECK(*amount >= 1 && *amount <= room);
            FUZZ_CHECK(boxes_with_more(in, which, *amount) > result.Box);
            FUZZ_CHECK(boxes_with_more(in, which, *amount - 1) == result.Box);
        } else {
            FUZZ_CHECK(boxes_with_more(in, which, room) == result.Box);
        }
    }
    return 0;
}
