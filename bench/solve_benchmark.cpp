// Time per solve of our bisection against the least work it could do (the
// same evaluations of f at the same points with nothing around them), GSL's
// bisection solver and Boost.Math's bisect, each to the same absolute width.
// The `evaluations` counter is per solve.
#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_roots.h>

#include <algorithm>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <vector>

#include "solver/bisection.hpp"

namespace {

struct Problem {
    double a, b, c, d, lo, hi, eps;
};

// x − cos x to 1e-6, x² − 3 to 1e-9, and x − cos x to 1e-15.
constexpr Problem problems[] = {
    {0, 1, 0, 1, 0, 1, 1e-6},
    {1, 0, -2, 0, 0, 3, 1e-9},
    {0, 1, 0, 1, 0, 1, 1e-15},
};

const Problem& problem_of(const benchmark::State& state) {
    return problems[static_cast<std::size_t>(state.range(0))];
}

void label(benchmark::State& state, std::uint64_t evaluations, std::uint64_t solves) {
    state.counters["evaluations"] =
        static_cast<double>(evaluations) / static_cast<double>(solves ? solves : 1);
    state.counters["evaluation_rate"] =
        benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsRate);
}

void ours(benchmark::State& state) {
    const Problem p = problem_of(state);
    std::uint64_t passes = 0, solves = 0;
    for (auto _ : state) {
        const solver::Outcome outcome = solver::solve(p.a, p.b, p.c, p.d, p.lo, p.hi, p.eps);
        benchmark::DoNotOptimize(outcome.root);
        passes += outcome.passes;
        ++solves;
    }
    label(state, 2 * solves + passes, solves);
}

// The points our solve evaluates, in order, to replay without the search.
std::vector<double> points_of(const Problem& p) {
    std::vector<double> points;
    solver::solve_with(
        [&](double x) {
            points.push_back(x);
            return solver::f(p.a, p.b, p.c, p.d, x);
        },
        p.lo, p.hi, p.eps);
    return points;
}

void floor(benchmark::State& state) {
    const Problem p = problem_of(state);
    const std::vector<double> points = points_of(p);
    std::uint64_t solves = 0;
    for (auto _ : state) {
        for (const double x : points) {
            benchmark::DoNotOptimize(solver::f(p.a, p.b, p.c, p.d, x));
        }
        ++solves;
    }
    label(state, points.size() * solves, solves);
}

// The same evaluations, each made to wait for the one before, as bisection
// must: its next point depends on the sign just found. The floor above lets
// the processor overlap independent evaluations, which no bisection can.
void floor_chained(benchmark::State& state) {
    const Problem p = problem_of(state);
    const std::vector<double> points = points_of(p);
    std::uint64_t solves = 0;
    for (auto _ : state) {
        double previous = 0;
        for (const double x : points) {
            previous = solver::f(p.a, p.b, p.c, p.d, x + previous * 0.0);
        }
        benchmark::DoNotOptimize(previous);
        ++solves;
    }
    label(state, points.size() * solves, solves);
}

struct Counting {
    Problem problem;
    std::uint64_t evaluations;
};

double gsl_residual(double x, void* params) {
    auto* counting = static_cast<Counting*>(params);
    ++counting->evaluations;
    const Problem& p = counting->problem;
    return solver::f(p.a, p.b, p.c, p.d, x);
}

void gsl(benchmark::State& state) {
    gsl_set_error_handler_off();
    Counting counting{problem_of(state), 0};
    const Problem& p = counting.problem;
    gsl_function function{gsl_residual, &counting};
    gsl_root_fsolver* bisection = gsl_root_fsolver_alloc(gsl_root_fsolver_bisection);
    std::uint64_t solves = 0;
    for (auto _ : state) {
        gsl_root_fsolver_set(bisection, &function, p.lo, p.hi);
        int status = GSL_CONTINUE;
        while (status == GSL_CONTINUE) {
            if (gsl_root_fsolver_iterate(bisection) != GSL_SUCCESS) break;
            status = gsl_root_test_interval(gsl_root_fsolver_x_lower(bisection),
                                            gsl_root_fsolver_x_upper(bisection), p.eps, 0);
        }
        benchmark::DoNotOptimize(gsl_root_fsolver_root(bisection));
        ++solves;
    }
    gsl_root_fsolver_free(bisection);
    label(state, counting.evaluations, solves);
}

void boost(benchmark::State& state) {
    const Problem p = problem_of(state);
    std::uint64_t evaluations = 0, solves = 0;
    const auto residual = [&](double x) {
        ++evaluations;
        return solver::f(p.a, p.b, p.c, p.d, x);
    };
    const auto narrow_enough = [&](double lo, double hi) { return std::fabs(hi - lo) <= p.eps; };
    for (auto _ : state) {
        std::uintmax_t max_iterations = 10'000;
        const auto bracket =
            boost::math::tools::bisect(residual, p.lo, p.hi, narrow_enough, max_iterations);
        benchmark::DoNotOptimize((bracket.first + bracket.second) / 2);
        ++solves;
    }
    label(state, evaluations, solves);
}

void problems_as_args(benchmark::internal::Benchmark* benchmark) {
    // This machine shares its cores: the fastest repetition is the one
    // least disturbed, so it is reported beside the median.
    benchmark->ComputeStatistics("min", [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
    });
    benchmark->ArgName("problem");
    for (long i = 0; i < static_cast<long>(std::size(problems)); ++i) benchmark->Arg(i);
}

BENCHMARK(ours)->Apply(problems_as_args);
BENCHMARK(floor)->Apply(problems_as_args);
BENCHMARK(floor_chained)->Apply(problems_as_args);
BENCHMARK(gsl)->Apply(problems_as_args);
BENCHMARK(boost)->Apply(problems_as_args);

}  // namespace

BENCHMARK_MAIN();
