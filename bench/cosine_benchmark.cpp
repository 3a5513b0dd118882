// Time per call of the project's correctly rounded cosine against the C
// library's (glibc's), on arguments below 10 in magnitude and near 10^200.
// Each run cycles through the same 4096 arguments, random in that range.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "cosine.hpp"

namespace {

// range 0: |x| < 10; range 1: |x| in [10^200, 2·10^200).
std::vector<double> arguments(std::int64_t range) {
    std::vector<double> xs(4096);
    std::uint64_t state = 1;
    for (double& x : xs) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double u = static_cast<double>(state >> 11) * 0x1p-53;  // [0, 1)
        x = range == 0 ? 20 * u - 10 : (state >> 63 ? -1 : 1) * 1e200 * (1 + u);
    }
    return xs;
}

template <double (*cosine)(double)>
void per_call(benchmark::State& state) {
    const std::vector<double> xs = arguments(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cosine(xs[i]));
        i = (i + 1) & 4095;
    }
}

double ours(double x) {
    return cosine::cos(x);
}
double library(double x) {
    return std::cos(x);
}

BENCHMARK(per_call<ours>)->Name("cosine_ours")->ArgName("range")->Arg(0)->Arg(1);
BENCHMARK(per_call<library>)->Name("cosine_library")->ArgName("range")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
