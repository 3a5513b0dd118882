// Seven arbitrary finite doubles (what the reader lets through) to the root finder, in the
// order of the solver's seeds; fuzz/seeds/roots holds the inputs that once broke it. Checks its
// contract: it ends; the roots come in ascending order, inside the interval; each has a sign
// change of the residual across a bracket no wider than the tolerance (or than two adjacent
// doubles), or a residual below 1e-10; and when the list is complete, every sign change of the
// exact residual (MPFR) between 65 evenly spread points, each beyond rounding noise, has a root
// between them, or within the tolerance, or joined to one by noise. On three threads, the
// lines and findings are those of one, and so are the proven intervals.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "contract.hpp"
#include "oracle/oracle.hpp"
#include "roots/enclosures.hpp"
#include "roots/roots.hpp"
#include "solver/bisection.hpp"

namespace {

// What a printer hears, its lines made on the threads where the walk runs on them: the lines
// (x in hexadecimal, exact), the undecided intervals and the merged roots, in order.
struct Heard : roots::Sink {
    std::string text;
    bool root(const roots::Root& r) override {
        char out[longest_line];
        text.append(out, line(r.x, out));
        return true;
    }
    void undecided(double lo, double hi) override {
        char out[96];
        text.append(out, std::size_t(std::snprintf(out, sizeof out, "undecided %a %a\n", lo, hi)));
    }
    void merged(double x) override {
        char out[64];
        text.append(out, std::size_t(std::snprintf(out, sizeof out, "merged %a\n", x)));
    }
    bool needs_every_part() const override { return false; }
    bool needs_root_details() const override { return false; }
    bool takes_lines() const override { return true; }
    std::size_t line(double x, char* out) const override {
        return std::size_t(std::snprintf(out, longest_line, "%a\n", x));
    }
    bool lines(const roots::Lines& l) override {
        text.append(l.text, l.size);
        return true;
    }
};

// Proven intervals as lines (the ends in hexadecimal and the kind), made on the threads where
// the walk runs on them.
struct HeardIntervals : roots::EnclosureSink {
    std::string text;
    bool take(const roots::Enclosure& e) override {
        char out[longest_line];
        text.append(out, line(e, out));
        return true;
    }
    bool takes_lines() const override { return true; }
    std::size_t line(const roots::Enclosure& e, char* out) const override {
        return std::size_t(std::snprintf(out, longest_line, "%a %a %d %d\n", e.lo, e.hi,
                                         int(e.kind), int(e.unresolved)));
    }
    bool lines(const char* text_in, std::size_t size, std::uint64_t /*count*/) override {
        text.append(text_in, size);
        return true;
    }
};

// Walks on one thread, told of every part, and hears the roots as Heard does.
struct Check : Heard {
    roots::Equation e;
    double eps, lo, hi;
    double last = -INFINITY;
    struct Found {
        double lo, hi;  // the root and its bracket (or block) together
    };
    std::vector<Found> found;  // a few, for the check against sign changes

    double f(double x) const { return solver::f(e.a, e.b, e.c, e.d, x); }

    bool root(const roots::Root& r) override {
        require(r.x > last, "roots ascending, each once");
        require(lo <= r.x && r.x <= hi, "roots inside the interval");
        last = r.x;
        if (r.kind == roots::Kind::sign_change) {
            const bool narrow = !solver::wider_than(r.outcome.lo, r.outcome.hi, eps) ||
                                std::nextafter(r.outcome.lo, r.outcome.hi) == r.outcome.hi;
            const bool stopped_near_zero = solver::near_zero(f(r.x));
            require(stopped_near_zero ||
                        (narrow && solver::sign_change(f(r.outcome.lo), f(r.outcome.hi))),
                    "a sign change across a bracket no wider than eps");
            require(std::fmin(r.outcome.lo, r.outcome.hi) <= r.x &&
                        r.x <= std::fmax(r.outcome.lo, r.outcome.hi),
                    "the root inside its bracket");
        } else {
            require(solver::near_zero(f(r.x)), "a touching root below the zero threshold");
        }
        if (found.size() < 4096) {
            found.push_back(
                {std::fmin(r.x, std::fmin(r.lo, r.hi)), std::fmax(r.x, std::fmax(r.lo, r.hi))});
        }
        return Heard::root(r);
    }
    bool needs_every_part() const override { return true; }
    bool needs_root_details() const override { return true; }
    bool takes_lines() const override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double v[7] = {};
    std::memcpy(v, data, size < sizeof v ? size : sizeof v);
    for (double value : v) {
        if (!std::isfinite(value)) return 0;
    }
    Check check;
    check.e = {v[0], v[1], v[2], v[3]};
    // In the order of the solver's seeds: a, b, c, d, the two ends, the tolerance.
    check.eps = v[6];
    check.lo = std::fmin(v[4], v[5]);
    check.hi = std::fmax(v[4], v[5]);
    roots::Limits limits;
    limits.max_roots = 2000;
    limits.max_undecided_parts = 20000;
    const roots::Outcome outcome = roots::find_roots(check.e, v[4], v[5], check.eps, limits, check);
    require(outcome.roots <= limits.max_roots, "no more roots than the cap");

    // On threads, with the lines made there, the same as on one. (Where the pieces are many,
    // handing them to threads costs more than the walk, under the sanitizers seconds.)
    if (const std::uint64_t n = roots::pieces(check.e, v[4], v[5], check.eps); n > 1 && n <= 64) {
        Heard many;
        roots::Limits threads = limits;
        threads.jobs = 3;
        const roots::Outcome by_many =
            roots::find_roots(check.e, v[4], v[5], check.eps, threads, many);
        require(check.text == many.text && outcome.roots == by_many.roots &&
                    outcome.merged == by_many.merged && outcome.complete() == by_many.complete(),
                "the same findings on three threads as on one");
    }

    // The proven intervals of the same walk: ascending, inside the interval, each `one` with
    // opposite signs of the exact residual at its ends, each zero an exact zero.
    const roots::Enclosures enclosed = roots::enclose_roots(check.e, v[4], v[5], check.eps, limits);
    double end = -INFINITY;
    for (const roots::Enclosure& x : enclosed.intervals) {
        require(x.lo <= x.hi && x.lo >= end && check.lo <= x.lo && x.hi <= check.hi,
                "intervals ascending, inside the interval");
        end = x.hi;
        if (x.kind == roots::Enclosed::one) {
            const int s_lo = oracle::compare_residual(check.e, x.lo, 0);
            const int s_hi = oracle::compare_residual(check.e, x.hi, 0);
            require(s_lo != 0 && s_hi != 0 && s_lo != s_hi,
                    "a sign change of the exact residual across each one interval");
        } else if (x.kind == roots::Enclosed::zero) {
            require(x.lo == x.hi && oracle::compare_residual(check.e, x.lo, 0) == 0,
                    "the exact residual 0 at each zero");
        }
    }
    // Settled on three threads, the same intervals as on one. (Not where the walk goes on to
    // the work limit: under the sanitizers those take seconds already; the tests have some.)
    if (const std::uint64_t n = roots::pieces(check.e, v[4], v[5], check.eps);
        n > 1 && n <= 64 && !outcome.work_capped) {
        HeardIntervals one, many;
        for (const roots::Enclosure& x : enclosed.intervals) one.take(x);
        roots::Limits threads = limits;
        threads.jobs = 3;
        const roots::Outcome by_many =
            roots::enclose_roots(check.e, v[4], v[5], check.eps, threads, many);
        const roots::Outcome& by_one = enclosed.outcome;
        require(one.text == many.text && by_one.roots == by_many.roots &&
                    by_one.capped == by_many.capped && by_one.stopped_at == by_many.stopped_at,
                "the same intervals on three threads as on one");
    }
    if (!outcome.complete() || check.found.size() < outcome.roots) return 0;

    // None missed: a sign change of the exact residual between two sample points, each beyond
    // rounding noise (where its sign is not in doubt), has a root between them, or one whose
    // bracket reaches between them or within eps of them (the search stops at a midpoint below
    // 1e-10, which may lie away from the crossing), or a root joined to them by noise.
    constexpr int samples = 64;
    const auto beyond_noise = [&](double x, double r) {
        return std::fabs(r) > roots::quiet_roundings * 2 * roots::rounding_error(check.e, x);
    };
    double previous_x = check.lo, previous_r = oracle::residual(check.e, check.lo);
    for (int i = 1; i <= samples; ++i) {
        const double x = i == samples ? check.hi : check.lo + (check.hi - check.lo) / samples * i;
        if (!(x >= previous_x && x <= check.hi)) break;  // the width overflowed
        const double r = oracle::residual(check.e, x);
        if (beyond_noise(previous_x, previous_r) && beyond_noise(x, r) &&
            solver::sign_change(previous_r, r)) {
            bool between = false;
            const double slack = std::fmax(check.eps, 0);
            for (const Check::Found& root : check.found) {
                between = between || (root.hi >= previous_x - slack && root.lo <= x + slack);
            }
            require(between, "a sign change of the exact residual has a root near it");
        }
        previous_x = x;
        previous_r = r;
    }
    return 0;
}
