// bisection-roots' finder on cos(d·x) = 0 over [0, π], with d roots spaced π/d apart: roots per
// second with every root written as the program writes it (to /dev/null), evaluations of f per
// root against the floor, peak memory, and Arb's isolation of the same problem in the same run.
//
// The floor is bisecting each root alone from a bracket as wide as the spacing, with the same
// solver and tolerance: 2 + passes evaluations for one bracket, 1 + passes when neighbouring
// brackets share their ends; the ratio below is against the latter.
//
//   roots_benchmark [largest power of ten of roots, default 6] [arb: 1 (default) or 0]
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "oracle.hpp"
#include "roots.hpp"

namespace {

struct Writer : roots::Sink {
    std::FILE* out;
    bool root(const roots::Root& root) override { return std::fprintf(out, "%.5f\n", root.x) > 0; }
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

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
    const bool with_arb = argc > 2 ? std::atoi(argv[2]) != 0 : true;
    const double eps = 1e-12;
    std::printf(
        "cos(d·x) = 0 on [0, pi], eps %g; floor: 1 + passes of bisecting each root from "
        "a bracket of the spacing\n",
        eps);
    std::printf("%9s %9s %8s %12s %11s %11s %7s %10s %10s %10s\n", "roots", "found", "seconds",
                "roots/s", "evals/root", "floor/root", "ratio", "peak KiB", "arb found", "arb s");
    for (int power = 2; power <= largest; power += 2) {
        const double d = std::pow(10.0, power);
        const roots::Equation e{0, 0, 0, d};
        const double pi = std::acos(-1.0);
        Writer writer;
        writer.out = std::fopen("/dev/null", "w");
        if (!writer.out) return 1;
        const auto start = std::chrono::steady_clock::now();
        const roots::Outcome o = roots::find_roots(e, 0, pi, eps, roots::Limits{}, writer);
        std::fflush(writer.out);
        const double time = seconds_since(start);
        std::fclose(writer.out);
        const long peak = peak_kib();

        const int sample = power <= 4 ? static_cast<int>(d) : 100000;
        const double floor = floor_evaluations_per_root(e, pi / d, eps, sample);
        const double per_root = static_cast<double>(o.evaluations) / static_cast<double>(o.roots);

        std::size_t arb_found = 0;
        double arb_time = NAN;
        if (with_arb) {
            const auto arb_start = std::chrono::steady_clock::now();
            const oracle::Isolation arb = oracle::isolate(e, 0, pi, 40 * static_cast<long>(d));
            arb_time = seconds_since(arb_start);
            for (const oracle::Block& block : arb.blocks) arb_found += block.simple;
        }
        std::printf("%9.0f %9llu %8.3f %12.0f %11.2f %11.2f %7.3f %10ld %10zu %10.3f\n", d,
                    static_cast<unsigned long long>(o.roots), time,
                    static_cast<double>(o.roots) / time, per_root, floor, per_root / floor, peak,
                    arb_found, arb_time);
    }
    return 0;
}
