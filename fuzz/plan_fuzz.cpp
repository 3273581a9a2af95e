// Arbitrary 64-bit entries for the plan calculation and what follows from it.
#include "after_plan.hpp"
#include "best_plan.hpp"
#include "fuzz_check.hpp"
#include "plan_check.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using veldarin::whole;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    veldarin::answers in{};
    if (size < sizeof in) {
        return 0;
    }
    std::memcpy(&in, data, sizeof in);
    const veldarin::plan result = veldarin::calculate(in);

    FUZZ_CHECK(result.Gold == result.Box * whole{in.gold});
    const veldarin::stock_amounts left = veldarin::stock_left(in.mode, in.held, result);
    const auto best = veldarin::best_plan(in.mode, in.held, in.gold);
    if (!veldarin::any_negative(in.held)) {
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
    return 0;
}
