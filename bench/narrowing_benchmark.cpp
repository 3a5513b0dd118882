// The narrowings of bisection-roots' walk on cos(d·x) = 0 over [0, hi] (d = 10⁶, hi = 3.14159 by
// default: a million roots), plain (solver::solve_from) against the one that skips the passes it
// can foresee (solver::solve_monotone_from): CPU time and evaluations of f per root, on the very
// brackets the walk narrows, from the ends' residuals it knows. Beside them, the CPU time of
// bench/roots_floor.c and of bisection-roots -j 1 on the same problem, each as a process writing
// its roots to /dev/null, and what the program would take with the second narrowing: its time,
// less the plain narrowings', plus the others'. The least of the repetitions throughout.
//
//   narrowing_benchmark [d, default 1e6] [hi, default 3.14159] [repetitions, default 5]
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "process_usage.hpp"
#include "roots/roots.hpp"
#include "solver/monotone.hpp"

namespace {

using process_usage::cpu_seconds;

// A bracket the walk narrows, on a part it proved monotone, with what the part's bound proves.
struct Bracket {
    double lo, r_lo, hi, r_hi;
    solver::Monotone known;
};

// Every sign-change root the walk narrows on a part it isolated, with that part's bound.
struct Brackets : roots::Sink {
    roots::Equation e;
    std::vector<Bracket> brackets;
    double part_lo = 0, part_hi = 0;
    bool isolated_before = false;
    void isolated(double lo, double hi) override {
        part_lo = lo;
        part_hi = hi;
        isolated_before = true;
    }
    bool root(const roots::Root& root) override {
        if (root.kind == roots::Kind::sign_change && isolated_before) {
            const roots::Bound b = roots::bound(e, part_lo, part_hi);
            const auto f = [this](double x) { return solver::f(e.a, e.b, e.c, e.d, x); };
            brackets.push_back(
                {root.lo, f(root.lo), root.hi, f(root.hi), {b.least_slope, b.rounding}});
        }
        isolated_before = false;
        return true;
    }
};

// The least CPU time, over `repetitions` runs, of a command run by the shell.
double least_child_cpu(const std::string& command, int repetitions) {
    const auto children = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    double least = 1e300;
    for (int k = 0; k < repetitions; ++k) {
        const double start = children();
        if (std::system(command.c_str()) != 0) return NAN;
        least = std::min(least, children() - start);
    }
    return least;
}

struct Timed {
    double cpu = 1e300;  // least of the repetitions
    std::uint64_t evaluations = 0;
    double checksum = 0;
};

template <class Narrow>
Timed time_narrowings(const std::vector<Bracket>& brackets, const roots::Equation e,
                      int repetitions, Narrow narrow) {
    Timed t;
    for (int k = 0; k < repetitions; ++k) {
        std::uint64_t evaluations = 0;
        double checksum = 0;
        const auto f = [&evaluations, e](double x) {
            ++evaluations;
            return solver::f(e.a, e.b, e.c, e.d, x);
        };
        const double start = cpu_seconds();
        for (const Bracket& b : brackets) checksum += narrow(f, b).root;
        t.cpu = std::min(t.cpu, cpu_seconds() - start);
        t.evaluations = evaluations;
        t.checksum = checksum;
    }
    return t;
}

}  // namespace

int main(int argc, char* argv[]) {
    const char* d_text = argc > 1 ? argv[1] : "1e6";
    const char* hi_text = argc > 2 ? argv[2] : "3.14159";
    const int repetitions = argc > 3 ? std::atoi(argv[3]) : 5;
    const double d = std::atof(d_text), hi = std::atof(hi_text);
    const roots::Equation e{0, 0, 0, d};
    std::printf("cos(%g*x) = 0 on [0, %g], CPU seconds, least of %d\n", d, hi, repetitions);
    std::printf("%7s %9s %7s %8s %8s %8s %6s %9s %6s %8s %8s %5s\n", "eps", "roots", "floor",
                "program", "ratio", "plain", "evals", "skipping", "evals", "then", "ratio", "same");
    for (const char* eps_text : {"1e-12", "1e-6"}) {
        const double eps = std::atof(eps_text);
        Brackets sink;
        sink.e = e;
        const roots::Outcome walked = roots::find_roots(e, 0, hi, eps, roots::Limits{}, sink);

        const std::string floor_command = std::string("'") + ROOTS_FLOOR + "' " + d_text + " " +
                                          eps_text + " " + hi_text + " >/dev/null";
        const std::string program_command = std::string("'") + BISECTION_ROOTS + "' -j 1 0 0 0 " +
                                            d_text + " " + eps_text + " 0 " + hi_text +
                                            " >/dev/null 2>&1";
        const double floor = least_child_cpu(floor_command, repetitions);
        const double program = least_child_cpu(program_command, repetitions);
        const Timed plain = time_narrowings(sink.brackets, e, repetitions, [&](auto& f, auto& b) {
            return solver::solve_from(f, b.lo, b.r_lo, b.hi, b.r_hi, eps);
        });
        const Timed skipping =
            time_narrowings(sink.brackets, e, repetitions, [&](auto& f, auto& b) {
                return solver::solve_monotone_from(f, b.lo, b.r_lo, b.hi, b.r_hi, eps, b.known);
            });
        const double n = static_cast<double>(sink.brackets.size());
        const double then = program - plain.cpu + skipping.cpu;
        std::printf("%7s %9llu %7.3f %8.3f %8.2f %8.3f %6.2f %9.3f %6.2f %8.3f %8.2f %5s\n",
                    eps_text, static_cast<unsigned long long>(walked.roots), floor, program,
                    program / floor, plain.cpu, static_cast<double>(plain.evaluations) / n,
                    skipping.cpu, static_cast<double>(skipping.evaluations) / n, then, then / floor,
                    plain.checksum == skipping.checksum ? "yes" : "NO");
    }
    std::printf(
        "plain, skipping: the walk's narrowings alone; evals: per root; then: the "
        "program with the skipping narrowing\n");
    return 0;
}
