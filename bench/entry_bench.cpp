/*
 * Times parse_entry on three fixed lines: plain ASCII digits, full-width digits and a long number
 * with underscores.
 */
#include "entry.hpp"

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

void parse(benchmark::State& state, std::string_view line) {
    for (auto _ : state) {
        // Hides the line from the optimizer, so the parse cannot be worked out once ahead of the
        // loop.
        benchmark::DoNotOptimize(line);
        const auto parsed = veldarin::common::parse_entry(line);
        benchmark::DoNotOptimize(parsed);
    }
}

BENCHMARK_CAPTURE(parse, short_ascii, std::string_view("2000"));
BENCHMARK_CAPTURE(parse, full_width, std::string_view("\uff15\uff10\uff10\uff10"));
BENCHMARK_CAPTURE(parse, twenty_digits_with_underscores,
                  std::string_view("09_223_372_036_854_775_807"));

}  // namespace
