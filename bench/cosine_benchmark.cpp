// Time per call of the project's correctly rounded cosine and sine against
// the C library's (glibc's), on arguments below π in magnitude, below 10,
// and near 10^200. Each run cycles through the same 4096 arguments, random
// in that range.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "cosine/cosine.hpp"

namespace {

// range 0: |x| < 10; range 1: |x| in [10^200, 2·10^200); range 2: |x| < π.
std::vector<double> arguments(std::int64_t range) {
    std::vector<double> xs(4096);
    std::uint64_t state = 1;
    for (double& x : xs) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double u = static_cast<double>(state >> 11) * 0x1p-53;  // [0, 1)
        const double sign = state >> 63 ? -1 : 1;
        switch (range) {
            case 0:
                x = 20 * u - 10;
                break;
            case 1:
                x = sign * 1e200 * (1 + u);
                break;
            default:
                x = (2 * u - 1) * 0x1.921fb54442d18p+1;
                break;  // π rounded down
        }
    }
    return xs;
}

template <double (*function)(double)>
void per_call(benchmark::State& state) {
    const std::vector<double> xs = arguments(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(function(xs[i]));
        i = (i + 1) & 4095;
    }
}

double cosine_ours(double x) {
    return cosine::cos(x);
}
double cosine_library(double x) {
    return std::cos(x);
}
double sine_ours(double x) {
    return cosine::sin(x);
}
double sine_library(double x) {
    return std::sin(x);
}

BENCHMARK(per_call<cosine_ours>)->Name("cosine_ours")->ArgName("range")->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(per_call<cosine_library>)
    ->Name("cosine_library")
    ->ArgName("range")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2);
BENCHMARK(per_call<sine_ours>)->Name("sine_ours")->ArgName("range")->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(per_call<sine_library>)->Name("sine_library")->ArgName("range")->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
