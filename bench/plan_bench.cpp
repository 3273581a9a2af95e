/*
 * Times the two calculations behind the planner, the plan itself and the cheapest purchase that
 * reaches a target, over fixed inputs. Each BENCHMARK_CAPTURE names a case and hands its arguments
 * to the function above it, whose loop body is what gets timed.
 */
#include "cheapest_purchase.hpp"
#include "plan.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

namespace {

void calculate_plan(benchmark::State& state, std::int64_t mode, std::int64_t rare,
                    std::int64_t advanced, std::int64_t common, std::int64_t powder) {
    for (auto _ : state) {
        // Makes the compiler treat the inputs as unknown on every pass; with constants it could
        // work the plan out once, or ahead of time, and the loop would time nothing.
        benchmark::DoNotOptimize(mode);
        benchmark::DoNotOptimize(rare);
        benchmark::DoNotOptimize(advanced);
        benchmark::DoNotOptimize(common);
        benchmark::DoNotOptimize(powder);
        const veldarin::plan result =
            veldarin::calculate(veldarin::recipe_for(mode), rare, advanced, common, powder, 30);
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK_CAPTURE(calculate_plan, typical_value_binds, 1, 200, 2000, 5000, 1000);
BENCHMARK_CAPTURE(calculate_plan, rare_enough, 0, 1000, 1000, 2000, 0);
BENCHMARK_CAPTURE(calculate_plan, shortfall_advanced_binds, 1, 0, 50, 1080, 0);
BENCHMARK_CAPTURE(calculate_plan, shortfall_common_binds, 1, 0, 460, 240, 500);
BENCHMARK_CAPTURE(calculate_plan, shortfall_surplus_trimmed, 1, 0, 90, 1000, 0);

}  // namespace

namespace {

void cheapest_purchase(benchmark::State& state, std::int64_t mode, veldarin::stocks held,
                       veldarin::prices asked, std::int64_t target) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(held);
        benchmark::DoNotOptimize(target);
        const auto found =
            veldarin::cheapest_purchase_for(veldarin::recipe_for(mode), held, asked, target);
        // Keeps the otherwise unused result alive, so the call is not dropped.
        benchmark::DoNotOptimize(found);
    }
}

constexpr std::int64_t largest = 9'223'372'036'854'775'807;

BENCHMARK_CAPTURE(cheapest_purchase, typical_powder, 1, {200, 2000, 5000, 1000}, {120, 60, 20, 5},
                  30);
// The same stocks with one price absent and the target raised from 30 to 50.
BENCHMARK_CAPTURE(cheapest_purchase, typical_no_price, 1, {200, 2000, 5000, 1000},
                  {120, std::nullopt, 20, 5}, 50);
// Dividing before doubling keeps the third stock within 64 bits: 3074457345618258602 * 2 =
// 6148914691236517204, where largest * 2 would overflow.
BENCHMARK_CAPTURE(cheapest_purchase, largest_entries, 0,
                  {largest / 3, largest / 2, largest / 3 * 2, largest / 5},
                  {largest, 7, 3, largest}, largest / 150);

}  // namespace
