// Proven intervals against Arb's rigorous isolation and MPFR's exact residual: every `one`
// holds exactly one root with a sign change at its ends, every root lies in an interval, f has
// one sign between them, and the widths are those the manual gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "oracle/oracle.hpp"
#include "roots/enclosures.hpp"
#include "roots/generated_problems.hpp"
#include "roots/roots.hpp"

namespace {

using roots::Enclosed;
using roots::Enclosure;

int exact_sign(const roots::Equation& e, double x) {
    return oracle::compare_residual(e, x, 0);
}

bool adjacent(double a, double b) {
    return std::nextafter(a, b) == b;
}

// f's sign at x is not resolved: |f̃| ≤ R, and by the exact residual |f| ≤ 2R.
bool unresolved_at(const roots::Equation& e, double x) {
    const double r = roots::rounding_error(e, x);
    const double computed = solver::f(e.a, e.b, e.c, e.d, x);
    return std::fabs(computed) <= r && std::fabs(oracle::residual(e, x)) <= 2 * r;
}

struct Counts {
    int ones = 0, maybes = 0, zeros = 0, unresolved = 0, arb_unsettled = 0, roots_checked = 0;
};

// What is wrong with the enclosures of one problem, or nothing.
std::vector<std::string> check(const generated::Problem& p, const roots::Enclosures& found,
                               Counts& counts) {
    std::vector<std::string> faults;
    char text[200];
    const double lo = std::min(p.lo, p.hi), hi = std::max(p.lo, p.hi);
    const std::vector<Enclosure>& list = found.intervals;
    double before = -INFINITY;
    for (const Enclosure& x : list) {
        if (!(x.lo <= x.hi && x.lo >= lo && x.hi <= hi && x.lo >= before)) {
            std::snprintf(text, sizeof text, "[%.17g, %.17g] out of order or outside", x.lo, x.hi);
            faults.push_back(text);
        }
        before = x.hi;
        if (x.kind == Enclosed::zero) {
            ++counts.zeros;
            if (x.lo != x.hi || exact_sign(p.e, x.lo) != 0) {
                std::snprintf(text, sizeof text, "zero at %.17g is not one", x.lo);
                faults.push_back(text);
            }
        }
        if (x.kind == Enclosed::maybe) ++counts.maybes;
        if (x.kind != Enclosed::one) continue;
        ++counts.ones;
        const int s_lo = exact_sign(p.e, x.lo), s_hi = exact_sign(p.e, x.hi);
        if (s_lo == 0 || s_hi == 0 || s_lo == s_hi) {
            std::snprintf(text, sizeof text, "one [%.17g, %.17g] without a sign change (%d, %d)",
                          x.lo, x.hi, s_lo, s_hi);
            faults.push_back(text);
            continue;
        }
        const oracle::Isolation inside = oracle::isolate(p.e, x.lo, x.hi, 0, 0, 2000);
        const long simple = std::count_if(inside.blocks.begin(), inside.blocks.end(),
                                          [](const oracle::Block& b) { return b.simple; });
        if (simple > 1 || (simple == 1 && inside.blocks.size() > 1)) {
            std::snprintf(text, sizeof text, "one [%.17g, %.17g] holds %zu blocks", x.lo, x.hi,
                          inside.blocks.size());
            faults.push_back(text);
        }
        counts.arb_unsettled += simple != 1;
        // The widths the manual gives.
        const double eps = p.eps;
        const bool narrow = !(std::fabs(x.hi - x.lo) > eps) || adjacent(x.lo, x.hi);
        if (x.unresolved) {
            ++counts.unresolved;
            if (narrow || !unresolved_at(p.e, std::nextafter(x.lo, x.hi)) ||
                !unresolved_at(p.e, std::nextafter(x.hi, x.lo))) {
                std::snprintf(text, sizeof text, "one [%.17g, %.17g] said unresolved", x.lo, x.hi);
                faults.push_back(text);
            }
        } else if (!narrow) {
            std::snprintf(text, sizeof text, "one [%.17g, %.17g] wider than eps", x.lo, x.hi);
            faults.push_back(text);
        }
    }
    if (found.outcome.complete() && found.outcome.roots == 0 && !list.empty()) {
        faults.push_back("intervals where the walk proves no root");
    }
    // Between the intervals (and before, after), f has one sign, nonzero: at both ends of each
    // gap and at points inside.
    std::vector<std::pair<double, double>> gaps;
    double from = lo;
    for (const Enclosure& x : list) {
        if (x.lo > from) gaps.emplace_back(from, x.lo);
        from = std::max(from, x.hi);
    }
    if (from < hi) gaps.emplace_back(from, hi);
    const auto inside_an_interval = [&](double x) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Enclosure& i) { return x >= i.lo && x <= i.hi; });
    };
    for (const auto& [g_lo, g_hi] : gaps) {
        constexpr int samples = 16;
        int sign = 0;
        for (int i = 0; i <= samples; ++i) {
            double t = g_lo + (g_hi - g_lo) * i / samples;
            if (i == samples) t = g_hi;
            if (inside_an_interval(t) && t != g_lo && t != g_hi) continue;
            const int s = exact_sign(p.e, t);
            if (s == 0 || (sign != 0 && s != sign)) {
                std::snprintf(text, sizeof text, "f is 0 or changes sign in the gap [%.17g, %.17g]",
                              g_lo, g_hi);
                faults.push_back(text);
                break;
            }
            sign = s;
        }
    }
    // Every root Arb isolates lies in an interval.
    if (lo < hi) {
        const oracle::Isolation arb = oracle::isolate(p.e, lo, hi, 20'000);
        for (const oracle::Block& b : arb.blocks) {
            if (!b.simple) continue;
            ++counts.roots_checked;
            const bool held = std::any_of(list.begin(), list.end(), [&](const Enclosure& i) {
                return b.hi >= i.lo && b.lo <= i.hi;
            });
            if (!held) {
                std::snprintf(text, sizeof text, "Arb's root %.17g in no interval", b.root);
                faults.push_back(text);
            }
        }
    }
    return faults;
}

struct Expected {
    const char* name;
    roots::Equation e;
    double eps, lo, hi;
    const char* kinds;  // one letter an interval: o(ne), m(aybe), z(ero)
};

// What each kind is for: a simple root is one `one` however fine eps is (and nothing beside
// it), a touching root a maybe, an exact zero a zero, at an end too.
TEST(Enclosures, KindsOfPlainProblems) {
    const Expected cases[] = {
        {"x2_eq_cos_fine", {1, 0, 0, 1}, 1e-12, -1, 1, "oo"},
        {"x2_eq_cos_eps_0", {1, 0, 0, 1}, 0, -1, 1, "oo"},
        {"seven_roots", {0, 0.1, 0, 1}, 1e-6, -20, 20, "ooooooo"},
        {"exact_zero_crossing", {0, 1, 1, 1}, 1e-6, -1, 1, "z"},
        {"exact_zero_at_an_end", {0, 1, 1, 1}, 1e-6, 0, 1, "z"},
        {"touching", {0, 0, 1, 1}, 1e-6, -1, 7, "mm"},
        {"no_root", {1, 0, 2, 0}, 1e-6, -1, 2, ""},
    };
    for (const Expected& t : cases) {
        const roots::Enclosures found = roots::enclose_roots(t.e, t.lo, t.hi, t.eps, {});
        std::string kinds;
        for (const Enclosure& x : found.intervals) {
            kinds += x.kind == Enclosed::one ? 'o' : x.kind == Enclosed::maybe ? 'm' : 'z';
            if (x.kind == Enclosed::one) {
                EXPECT_TRUE(!(x.hi - x.lo > t.eps) || x.unresolved || adjacent(x.lo, x.hi))
                    << t.name;
            }
        }
        EXPECT_EQ(kinds, t.kinds) << t.name;
    }
}

// Generated problems from a fixed seed (BISECTION_ENCLOSE_CASES and BISECTION_ENCLOSE_SEED set
// others), over the families of the walk's comparison with Arb.
TEST(Enclosures, AgainstArbOnGeneratedProblems) {
    const char* cases_text = std::getenv("BISECTION_ENCLOSE_CASES");
    const char* seed_text = std::getenv("BISECTION_ENCLOSE_SEED");
    const int cases = cases_text ? std::atoi(cases_text) : 3000;
    generated::Generator generator(seed_text ? std::strtoull(seed_text, nullptr, 10) : 20270102);
    Counts counts;
    int failures = 0;
    for (int i = 0; i < cases && failures < 20; ++i) {
        const generated::Problem p = generator.next();
        const roots::Enclosures found = roots::enclose_roots(p.e, p.lo, p.hi, p.eps, {});
        for (const std::string& fault : check(p, found, counts)) {
            ADD_FAILURE() << fault << " in " << p.family << ": " << p.e.a << " " << p.e.b << " "
                          << p.e.c << " " << p.e.d << " " << p.eps << " " << p.lo << " " << p.hi;
            ++failures;
        }
    }
    std::printf(
        "[ enclose  ] %d problems: %d one, %d maybe, %d zero, %d unresolved ones, "
        "%d Arb roots held, %d ones Arb left unsettled\n",
        cases, counts.ones, counts.maybes, counts.zeros, counts.unresolved, counts.roots_checked,
        counts.arb_unsettled);
    EXPECT_GT(counts.ones, cases / 3);  // maybes are most where touching roots are many
    EXPECT_LT(counts.arb_unsettled, counts.ones / 100 + 1);
}

}  // namespace
