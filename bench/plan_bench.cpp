/*
 * Times calculate on five fixed sets of stocks, each registered under a name of its own.
 */
#include "plan.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void calculate_plan(benchmark::State& state, std::int64_t mode, std::int64_t rare,
                    std::int64_t advanced, std::int64_t common, std::int64_t powder) {
    for (auto _ : state) {
        // Each input is made opaque on every pass; otherwise the compiler could fold the
        // calculation or move it out of the loop. The last argument stays the constant 30.
        benchmark::DoNotOptimize(mode);
        benchmark::DoNotOptimize(rare);
        benchmark::DoNotOptimize(advanced);
        benchmark::DoNotOptimize(common);
        benchmark::DoNotOptimize(powder);
        const veldarin::plan result = veldarin::calculate(mode, rare, advanced, common, powder, 30);
        // Counts as a use of the plan, so the call is not dropped as dead code.
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK_CAPTURE(calculate_plan, typical_value_binds, 1, 200, 2000, 5000, 1000);
BENCHMARK_CAPTURE(calculate_plan, rare_enough, 0, 1000, 1000, 2000, 0);
BENCHMARK_CAPTURE(calculate_plan, shortfall_advanced_binds, 1, 0, 50, 1080, 0);
BENCHMARK_CAPTURE(calculate_plan, shortfall_common_binds, 1, 0, 460, 240, 500);
BENCHMARK_CAPTURE(calculate_plan, shortfall_surplus_trimmed, 1, 0, 90, 1000, 0);

}  // namespace
