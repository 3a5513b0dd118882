// bisection-roots' finder on cos(d·x) = 0 over [0, π], with d roots spaced π/d apart: roots per
// second with every root written as the program writes it (to /dev/null), evaluations of f per
// root against the floor, peak memory, and Arb's isolation of the same problem in the same run.
//
// The floor is bisecting each root alone from a bracket as wide as the spacing, with the same
// solver and tolerance: 2 + passes evaluations for one bracket, 1 + passes when neighbouring
// brackets share their ends; the ratio below is against the latter.
//
// Peak memory is read before Arb runs, after every size of ours, so that a constant figure shows
// memory that does not grow with the roots. Arb runs on the sizes up to its own limit (default
// 10⁴ roots; 10⁶ takes it minutes).
//
//   roots_benchmark [largest power of ten of roots, default 6] [Arb's, default 4]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "oracle/oracle.hpp"
#include "process_usage.hpp"
#include "roots/roots.hpp"

namespace {

using process_usage::cpu_seconds;
using process_usage::peak_kib;
using process_usage::seconds_since;

struct Writer : roots::Sink {
    std::FILE* out;
    bool root(const roots::Root& root) override { return std::fprintf(out, "%.5f\n", root.x) > 0; }
};

// Evaluations that bisecting each root from its own bracket of the spacing's width takes, the
// brackets set off-centre so that no first midpoint lands on a root.
double floor_evaluations_per_root(const roots::Equation& e, double spacing, double eps, int count) {
    std::uint64_t passes = 0;
    for (int k = 0; k < count; ++k) {
        const double root = (k + 0.5) * spacing;
        const solver::Outcome o =
            solver::solve(e.a, e.b, e.c, e.d, root - 0.3 * spacing, root + 0.7 * spacing, eps);
        passes += o.passes;
    }
    return 1 + static_cast<double>(passes) / count;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 6;
    const int arb_largest = argc > 2 ? std::atoi(argv[2]) : 4;
    const double eps = 1e-12;
    const double pi = std::acos(-1.0);
    std::printf(
        "cos(d*x) = 0 on [0, pi], eps %g, output to /dev/null; floor: 1 + passes of "
        "bisecting each root from a bracket of the spacing\n",
        eps);
    std::printf("%9s %9s %8s %8s %12s %11s %11s %7s %9s\n", "roots", "found", "wall s", "cpu s",
                "roots/cpu s", "evals/root", "floor/root", "ratio", "peak KiB");
    for (int power = 2; power <= largest; power += 2) {
        const double d = std::pow(10.0, power);
        const roots::Equation e{0, 0, 0, d};
        Writer writer;
        writer.out = std::fopen("/dev/null", "w");
        if (!writer.out) return 1;
        const double cpu_start = cpu_seconds();
        const auto start = std::chrono::steady_clock::now();
        const roots::Outcome o = roots::find_roots(e, 0, pi, eps, roots::Limits{}, writer);
        std::fflush(writer.out);
        const double time = seconds_since(start);
        const double cpu = cpu_seconds() - cpu_start;
        std::fclose(writer.out);
        const long peak = peak_kib();

        const int sample = power <= 4 ? static_cast<int>(d) : 100000;
        const double floor = floor_evaluations_per_root(e, pi / d, eps, sample);
        const double per_root = static_cast<double>(o.evaluations) / static_cast<double>(o.roots);
        std::printf("%9.0f %9llu %8.3f %8.3f %12.0f %11.2f %11.2f %7.3f %9ld\n", d,
                    static_cast<unsigned long long>(o.roots), time, cpu,
                    static_cast<double>(o.roots) / cpu, per_root, floor, per_root / floor, peak);
    }
    std::printf("\nArb (arb_calc_isolate_roots, 128 bits) on the same problems\n%9s %9s %8s %12s\n",
                "roots", "isolated", "cpu s", "calls/root");
    for (int power = 2; power <= arb_largest; power += 2) {
        const double d = std::pow(10.0, power);
        const double cpu_start = cpu_seconds();
        const oracle::Isolation arb =
            oracle::isolate({0, 0, 0, d}, 0, pi, 40 * static_cast<long>(d));
        const double cpu = cpu_seconds() - cpu_start;
        std::size_t isolated = 0;
        for (const oracle::Block& block : arb.blocks) isolated += block.simple;
        std::printf("%9.0f %9zu %8.3f %12.2f\n", d, isolated, cpu,
                    static_cast<double>(arb.evaluations) / d);
    }
    return 0;
}
