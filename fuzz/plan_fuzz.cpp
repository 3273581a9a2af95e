// Arbitrary 64-bit entries for the plan calculation.
#include "fuzz_check.hpp"
#include "plan_check.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    veldarin::stock in{};
    if (size < sizeof in) {
        return 0;
    }
    std::memcpy(&in, data, sizeof in);
    const veldarin::plan result = veldarin::calculate(in);

    FUZZ_CHECK(result.Gold == result.Box * veldarin::whole{in.gold});
    if (in.rare >= 0 && in.advanced >= 0 && in.common >= 0 && in.powder >= 0) {
        FUZZ_CHECK(veldarin::plan_fault(in, result).empty());
    }
    return 0;
}
