// The root finder against Arb's rigorous isolation, and its bound against the exact residual.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "draws.hpp"
#include "oracle/oracle.hpp"
#include "roots/generated_problems.hpp"
#include "roots/roots.hpp"

namespace {

using case_table::PrintTo;

// Every root the finder reports, and the undecided intervals.
struct Collect : roots::Sink {
    std::vector<roots::Root> found;
    std::vector<std::pair<double, double>> undecided_parts;
    bool root(const roots::Root& root) override {
        found.push_back(root);
        return true;
    }
    void undecided(double lo, double hi) override { undecided_parts.emplace_back(lo, hi); }
};

struct Case {
    const char* name;
    roots::Equation e;
    double eps, lo, hi;
    int touching;  // roots where f touches 0 without a sign change, which Arb cannot isolate
};

// How far a printed root may be from the exact one: the width eps, or a midpoint that stopped
// the search with |f| below T = 1e-10 (and the rounding of f near the root). That midpoint lies
// where |f| is still below T, and |f(root ± δ)| ≥ |f′|·δ − K·δ²/2 (K = 2|a| + d² bounds |f″|):
// about T / |f′| away, more where the slope falls toward the turn between a close pair, and up
// to the turn and past it where |f| may stay below T all the way.
double allowed_distance(const Case& t, double root, double slope) {
    const double scale = std::fabs(t.e.a) * root * root + std::fabs(t.e.b * root) +
                         std::fabs(t.e.c) + std::fabs(t.e.d * root) + 1;
    const double threshold = 1e-10 + 1e-14 * scale;
    const double s = std::fabs(slope), k = 2 * std::fabs(t.e.a) + t.e.d * t.e.d;
    const double discriminant = s * s - 2 * k * threshold;
    const double zero_rule = discriminant > 0 ? 2 * threshold / (s + std::sqrt(discriminant))
                                              : (s + std::sqrt(2 * k * threshold)) / k;
    return t.eps + zero_rule + 1e-15 * std::max(1.0, std::fabs(root));
}

const Case cases[] = {
    // name                 a        b        c        d      eps     lo      hi    touching
    {"x2_eq_cos", {1, 0, 0, 1}, 1e-6, -1, 1, 0},
    {"x2_eq_cos_wide", {1, 0, 0, 1}, 1e-9, -2, 2, 0},
    {"tenth_x_eq_cos", {0, 0.1, 0, 1}, 1e-6, -20, 20, 0},
    {"x_eq_cos", {0, 1, 0, 1}, 1e-12, 0, 1, 0},
    {"cos_1000x", {0, 0, 0, 1000}, 1e-6, 0, 10, 0},
    {"cos_x_many", {0, 0, 0, 1}, 1e-9, -100, 100, 0},
    {"ends_swapped", {0, 0.1, 0, 1}, 1e-6, 20, -20, 0},
    {"x2_minus_2", {1, 0, -1, 0}, 1e-9, 0, 2, 0},
    {"roots_at_both_ends", {1, 0, 0, 0}, 1e-6, -1, 1, 0},
    {"root_at_first_end", {0, 1, 1, 0}, 1e-6, 0, 1, 0},
    {"root_on_a_boundary", {0, 1, 0.5, 0}, 1e-6, 0, 1, 0},
    {"close_roots_1e_4", {1, -2.0001, 2.0001, 0}, 1e-9, 0, 3, 0},
    {"close_roots_2e_6", {1, -2, 2 - 1e-12, 0}, 1e-9, 0, 3, 0},
    {"double_root_polynomial", {1, -2, 2, 0}, 1e-6, 0, 3, 1},
    {"one_minus_cos", {0, 0, 1, 1}, 1e-6, -1, 7, 2},
    {"one_minus_cos_many", {0, 0, 1, 1}, 1e-6, -10, 20, 5},
    {"minus_one_minus_cos", {0, 0, -1, 1}, 1e-6, 0, 10, 2},
    // Finer than the ~2e-8 around each touching root where 1 − cos x is computed as 0.
    {"one_minus_cos_fine", {0, 0, 1, 1}, 1e-12, -1, 7, 2},
    {"one_minus_cos_many_fine", {0, 0, 1, 1}, 1e-9, -10, 20, 5},
    {"minus_one_minus_cos_fine", {0, 0, -1, 1}, 1e-15, 0, 10, 2},
    {"touching_half_x2_plus_1_minus_cos", {0.5, 0, 1, 1}, 1e-6, -1, 1, 1},
    {"touching_half_x2_plus_1_minus_cos_fine", {0.5, 0, 1, 1}, 1e-12, -1, 1, 1},
    {"near_touching_no_root", {1, -2, 2 + 1e-8, 0}, 1e-6, 0, 3, 0},
    {"x2_plus_1_no_root", {1, 0, 2, 0}, 1e-6, -1, 2, 0},
    {"three_minus_cos_no_root", {0, 0, 3, 1}, 1e-6, -100, 100, 0},
    {"huge_coefficients", {1e300, 0, -4e300, 0}, 1e-9, -3, 3, 0},
    {"huge_a_small_x", {1e200, 0, 0, 1}, 1e-12, -1, 1, 0},
    {"tiny_coefficient_steep_cos", {1e-300, 0, 0, 1e5}, 1e-9, 0, 1e-3, 0},
    {"huge_interval", {1, 0, -3, 0}, 1e-6, -1e300, 1e300, 0},
    {"huge_d", {0, 1e-3, 0, 1e7}, 1e-12, 0, 1e-5, 0},
    {"steep_quadratic", {1e10, 0, 1 - 1e10, 0}, 1e-12, -3, 3, 0},
    {"negative_d", {0, 0, 0.7, -5}, 1e-9, -3, 3, 0},
    {"half_x2_cos_3x", {0.5, 0, 0, 3}, 1e-9, -3, 3, 0},
    {"x2_cos_50x", {1, 0, 0, 50}, 1e-9, -1.5, 1.5, 0},
    {"far_from_zero", {0, 0, 0, 1e3}, 1e-9, 1e4, 1e4 + 1, 0},
    {"steep_linear", {0, 1e8, 0, 1}, 1e-12, -1, 1, 0},
    {"cubic_like_shallow", {1e-6, 1e-6, 1, 1e-3}, 1e-9, -10, 10, 0},
    {"quadratic_dominates", {1, 0, 0, 30}, 1e-9, -10, 10, 0},
};

class AgainstArb : public testing::TestWithParam<Case> {};

TEST_P(AgainstArb, EveryIsolatedRootPrintedNothingWhereNoneIsAndTouchingRootsFound) {
    const Case& t = GetParam();
    Collect sink;
    const roots::Outcome outcome = roots::find_roots(t.e, t.lo, t.hi, t.eps, roots::Limits{}, sink);
    const double lo = std::min(t.lo, t.hi), hi = std::max(t.lo, t.hi);
    const oracle::Isolation arb = oracle::isolate(t.e, lo, hi, 100'000);

    EXPECT_TRUE(outcome.complete()) << sink.undecided_parts.size() << " undecided";
    for (std::size_t i = 1; i < sink.found.size(); ++i) {
        EXPECT_LT(sink.found[i - 1].x, sink.found[i].x) << "ascending, once each";
    }
    int simple = 0, unsure = 0;
    for (const oracle::Block& block : arb.blocks) {
        if (!block.simple) {
            ++unsure;
            continue;
        }
        ++simple;
        const double allowed = allowed_distance(t, block.root, block.slope);
        const bool printed = std::any_of(sink.found.begin(), sink.found.end(), [&](auto& r) {
            return std::fabs(r.x - block.root) <= allowed;
        });
        EXPECT_TRUE(printed) << "Arb's root " << block.root << " not printed within " << allowed;
    }
    // Nothing where Arb proves there is no root: each root lies in or next to a block of Arb's,
    // or is a midpoint whose residual is below the zero threshold.
    for (const roots::Root& r : sink.found) {
        const bool near_block = std::any_of(arb.blocks.begin(), arb.blocks.end(), [&](auto& b) {
            return r.x >= b.lo - t.eps && r.x <= b.hi + t.eps;
        });
        EXPECT_TRUE(near_block || std::fabs(oracle::residual(t.e, r.x)) < 2e-10)
            << "printed " << r.x << " where Arb proves no root";
    }
    // Touching roots: found, and only where Arb can say no more than "may contain" (or, for
    // a root exactly at a boundary, where Arb isolates it).
    int touching = 0;
    for (const roots::Root& r : sink.found) {
        if (r.kind == roots::Kind::sign_change) continue;
        ++touching;
        const bool explained = std::any_of(arb.blocks.begin(), arb.blocks.end(), [&](auto& b) {
            if (b.simple) return std::fabs(r.x - b.root) <= allowed_distance(t, b.root, b.slope);
            return r.x >= b.lo - t.eps && r.x <= b.hi + t.eps;
        });
        EXPECT_TRUE(explained) << "touching root " << r.x;
    }
    EXPECT_GE(touching, t.touching) << "touching roots";
    // Each root once: as many as Arb isolates, and the touching ones besides.
    if (unsure == 0 || t.touching > 0) {
        EXPECT_EQ(sink.found.size(), static_cast<std::size_t>(simple + t.touching));
    }
    if (t.touching > 0) {
        EXPECT_GT(unsure, 0) << "Arb isolates what was taken for touching";
    }
    std::printf("[ arb      ] %-28s printed %zu, Arb: %d simple, %d undecided blocks, %ld calls\n",
                t.name, sink.found.size(), simple, unsure, arb.evaluations);
}

std::string case_name(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
INSTANTIATE_TEST_SUITE_P(Table, AgainstArb, testing::ValuesIn(cases), case_name);

// (x − r)², computed as x² − 2r·x + (r² + 1) − cos 0, cancels near r: over ~1e-7 about it the
// computed residual is 0 or changes sign again and again. That is one root, wherever the walk
// is cut finer than the noise, and it lies where the exact residual is below the zero threshold.
TEST(DoubleRoot, ComputedWithCancellationIsOneRoot) {
    for (const double r : {1.0, 1.7, 3.14159, 10.0, 123.456}) {
        for (const double eps : {1e-6, 1e-9, 1e-12}) {
            const roots::Equation e{1, -2 * r, r * r + 1, 0};
            Collect sink;
            const roots::Outcome outcome = roots::find_roots(e, 0, 2 * r + 1, eps, {}, sink);
            EXPECT_TRUE(outcome.complete());
            ASSERT_EQ(sink.found.size(), 1u) << "r = " << r << ", eps = " << eps << ", the second "
                                             << (sink.found.size() > 1 ? sink.found[1].x : 0);
            const double x = sink.found[0].x;
            EXPECT_NEAR(x, r, 1e-5 * r) << "eps = " << eps;
            EXPECT_LT(std::fabs(oracle::residual(e, x)), 1e-10) << "at " << x;
        }
    }
}

// The work limit ends a walk that would go on through noise, and says that it did.
TEST(WorkLimit, EndsTheWalkAndIsToldFromTheRootCap) {
    roots::Limits limits;
    limits.max_undecided_parts = 50;
    Collect sink;
    const roots::Outcome outcome = roots::find_roots({-0.5, 0, 1, 1}, -0.5, 0.5, 0, limits, sink);
    EXPECT_TRUE(outcome.capped);
    EXPECT_TRUE(outcome.work_capped);
    EXPECT_FALSE(outcome.complete());
    EXPECT_GT(outcome.stopped_at, -0.5);
    EXPECT_LT(outcome.stopped_at, 0.5);
    const roots::Outcome whole = roots::find_roots({-0.5, 0, 1, 1}, -0.5, 0.5, 0, {}, sink);
    EXPECT_TRUE(whole.complete());
    EXPECT_FALSE(whole.work_capped);
}

// Intervals out to the largest double, where a part's width, or a few times it, overflows, or
// the polynomial does: the walk ends, and finds what there is. (The first and the last are a
// fuzzer's: the walk once shrank an infinite width forever, and once kept its parts as narrow as
// an infinite slope passed for monotone in the model of f that sets their widths.)
TEST(WideInterval, EndsWhereWidthsOverflow) {
    constexpr double big = 1.7974736898995642e308;
    constexpr double a = 2.124551971267126e183;
    const struct {
        roots::Equation e;
        double lo, hi;
        std::vector<double> roots;
        double within;  // the zero rule stops at |f| < 1e-10: 1e-10 / |f′| from a root, or less
    } wide[] = {
        {{0, 1e300, 1, 0}, 7.291121802264028e-304, big, {}, 0},  // 1e300·x, overflowing
        {{0, 1e300, 1, 0}, -big, big, {0}, 1e-310},
        {{0, 1, 0, 0}, -big, big, {1}, 1e-10},  // x − 1
        {{0, 0, 0.5, 0}, -big, big, {}, 0},
        {{1, 0, -3, 0}, -big, big, {-2, 2}, 1e-10},  // x² − 4
        // a·x² − 1, nearly: the cosine is 1 near the roots ±1/√a.
        {{a, 2.751644677830411e-135, 6.95202361223e-313, 7.74518383488273e-121},
         -1.626642933402583e265,
         4.3296642004474344e299,
         {-1 / std::sqrt(a), 1 / std::sqrt(a)},
         1e-100},
    };
    for (const auto& t : wide) {
        Collect sink;
        const roots::Outcome outcome = roots::find_roots(t.e, t.lo, t.hi, 0, {}, sink);
        EXPECT_TRUE(outcome.complete()) << "a = " << t.e.a << ", b = " << t.e.b;
        ASSERT_EQ(sink.found.size(), t.roots.size()) << "a = " << t.e.a << ", b = " << t.e.b;
        for (std::size_t i = 0; i < t.roots.size(); ++i) {
            EXPECT_NEAR(sink.found[i].x, t.roots[i], t.within) << "a = " << t.e.a;
        }
    }
}

// Two simple roots whose dip between them goes just past the residual's rounding are two.
TEST(CloseRoots, JustPastTheRoundingAreTwo) {
    for (const double eps : {1e-6, 1e-9, 1e-12}) {
        const roots::Equation e{1, -2, 2 - 4e-14, 0};  // (x − 1)² = 4e-14: 1 ± 2e-7
        Collect sink;
        roots::find_roots(e, 0, 3, eps, {}, sink);
        int below = 0, above = 0;
        for (const roots::Root& root : sink.found) (root.x < 1 ? below : above) += 1;
        EXPECT_EQ(below, 1) << "eps = " << eps;
        EXPECT_EQ(above, 1) << "eps = " << eps;
    }
}

// The bound holds the exact residual and the computed one at every double of a part. Parts
// are drawn at random, from a single point to wide ones, on equations whose terms cancel near
// a root, so that a bound that forgets any rounding, or the curvature, misses a value.
// Checks that enclose(e, lo, hi) holds the computed and the exact residual at its ends, its
// midpoint, x0 and `count` random points of it; returns how many points were checked.
template <class Random>
int check_enclosure(const roots::Equation& e, double lo, double hi, double x0, Random& random,
                    roots::Range& range) {
    std::uniform_real_distribution<double> unit(-1, 1);
    range = roots::enclose(e, lo, hi);
    int checked = 0;
    EXPECT_LE(range.low, range.high);
    std::vector<double> xs{lo, hi, solver::midpoint(lo, hi), x0};
    for (int i = 0; i < 24; ++i) xs.push_back(lo + (hi - lo) * (unit(random) + 1) / 2);
    xs.push_back(std::nextafter(lo, hi));
    xs.push_back(std::nextafter(hi, lo));
    for (double x : xs) {
        if (x < lo || x > hi) continue;
        const double computed = solver::f(e.a, e.b, e.c, e.d, x);
        EXPECT_TRUE(std::isnan(computed) || (computed >= range.low && computed <= range.high))
            << "computed f(" << x << ") = " << computed << " outside [" << range.low << ", "
            << range.high << "] for " << e.a << " " << e.b << " " << e.c << " " << e.d;
        if (std::isfinite(range.low)) {
            EXPECT_GE(oracle::compare_residual(e, x, range.low), 0)
                << "exact f(" << x << ") = " << oracle::residual(e, x) << " below " << range.low
                << " for " << e.a << " " << e.b << " " << e.c << " " << e.d;
        }
        if (std::isfinite(range.high)) {
            EXPECT_LE(oracle::compare_residual(e, x, range.high), 0)
                << "exact f(" << x << ") = " << oracle::residual(e, x) << " above " << range.high
                << " for " << e.a << " " << e.b << " " << e.c << " " << e.d;
        }
        ++checked;
    }
    return checked;
}

// ±[0, 1)·2^k, k drawn uniformly from [lowest, highest].
double scaled_draw(std::mt19937_64& random, int lowest, int highest) {
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> exponent(lowest, highest);
    return unit(random) * std::ldexp(1.0, exponent(random));
}

TEST(Enclose, HoldsTheExactAndTheComputedResidual) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> unit(-1, 1);
    const auto scaled = [&](int lowest, int highest) {
        return scaled_draw(random, lowest, highest);
    };
    int checked = 0, tight = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        roots::Equation e{scaled(-30, 30), scaled(-30, 30), 0, scaled(-10, 25)};
        if (trial % 7 == 0) e.a = 0;
        if (trial % 11 == 0) e.d = 0;
        double x0 = scaled(-20, 20);
        if (trial % 13 == 0) {
            // Tiny d over huge parts: d² underflows while d·x does not.
            e.d = scaled(-1060, -900);
            x0 = scaled(880, 1020);
            e.a = 0;
            e.b = scaled(-1060, -1000);
        }
        // c chosen so that f(x0) is near 0: the terms cancel there.
        e.c = std::cos(e.d * x0) - e.a * x0 * x0 - e.b * x0;
        const double width = trial % 5 == 0 ? 0 : std::fabs(x0) * std::ldexp(1.0, -(trial % 60));
        const double lo = x0 - width * (unit(random) + 1) / 2;
        const double hi = lo + width;
        roots::Range range{};
        checked += check_enclosure(e, lo, hi, x0, random, range);
        if (::testing::Test::HasFailure()) return;
        if (std::isfinite(range.high - range.low)) ++tight;
    }
    // Most parts get a finite bound: a bound that gives up everywhere would pass the above.
    EXPECT_GT(tight, 1600);
    EXPECT_GT(checked, 40000);
}

// Past |d·x| = 2⁵⁰, where the rounding of d·x moves the cosine by a good part of a period: the
// rounding bound's u·|d·x| term alone holds it, the cosine being 1-Lipschitz and reduced exactly.
TEST(Enclose, HoldsPastTwoToTheFifty) {
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> unit(-1, 1);
    int checked = 0, finite = 0;
    for (int trial = 0; trial < 600; ++trial) {
        const double d = scaled_draw(random, -5, 10);
        const double x0 =
            std::ldexp(1.0, 50 + trial % 8) / std::fabs(d) * (1 + (unit(random) + 1) / 2);
        roots::Equation e{trial % 3 == 0 ? 0 : scaled_draw(random, -120, -100),
                          scaled_draw(random, -60, -50), 0, d};
        e.c = std::cos(e.d * x0) - e.a * x0 * x0 - e.b * x0;
        const double width = x0 * std::ldexp(1.0, -(30 + trial % 25));
        roots::Range range{};
        checked += check_enclosure(e, x0 - width / 2, x0 + width / 2, x0, random, range);
        if (::testing::Test::HasFailure()) return;
        finite += std::isfinite(range.high - range.low);
    }
    EXPECT_GT(checked, 10000);
    EXPECT_GT(finite, 500);
}

namespace differential {

using generated::Generator;
using generated::Problem;

// Every root and undecided interval the walk reports.
struct Walked {
    roots::Outcome outcome;
    std::vector<double> roots;
    std::vector<std::pair<double, double>> undecided;
};
Walked walk(const Problem& p) {
    Collect sink;
    Walked w;
    w.outcome = roots::find_roots(p.e, p.lo, p.hi, p.eps, roots::Limits{}, sink);
    for (const roots::Root& r : sink.found) w.roots.push_back(r.x);
    w.undecided = sink.undecided_parts;
    return w;
}

// Noise, by the exact residual: |f| within the quiet bound of the rounding error at each of
// `samples` points between x and y (ends included). The walk counts such a stretch as one
// root; a stretch where f is plainly away from 0 is not.
bool joined_by_noise(const roots::Equation& e, double x, double y) {
    constexpr int samples = 64;
    for (int i = 0; i <= samples; ++i) {
        const double t = x + (y - x) * i / samples;
        const double allowed = roots::quiet_roundings * 2 * roots::rounding_error(e, t);
        if (!(std::fabs(oracle::residual(e, t)) <= allowed)) return false;
    }
    return true;
}

// A root of the exact f at `root` (Arb's, within `allowed` of the true one) is accounted for: in
// an undecided interval, within eps of a root printed, or joined to one by noise.
bool accounted(const Problem& p, const Walked& w, double root, double allowed) {
    for (const auto& [lo, hi] : w.undecided) {
        if (root >= lo - allowed && root <= hi + allowed) return true;
    }
    const double reach = std::max(p.eps, 0.0) + allowed;
    for (const double x : w.roots) {
        if (std::fabs(x - root) <= reach || joined_by_noise(p.e, x, root)) return true;
    }
    return false;
}

// A root of f that the oracle knows (Arb's, or a touching root known in closed form), and how
// far from it a root printed for it may lie.
struct TrueRoot {
    double x, allowed;
};

// f's sign can be resolved nowhere between x and y, by the exact residual: |f| ≤ R/2 at each of
// `samples` points (the midpoint first, which settles most), where R bounds the computed
// residual's rounding error, which is far below R in fact: no computed value there exceeds R.
// Roots of f joined so are rounding noise, which the walk reports as one root. (Where |f| is
// a little above that, the walk may or may not resolve f's sign, and either answer is right.)
bool unresolved_between(const roots::Equation& e, double x, double y) {
    constexpr int samples = 64;
    for (int i = 0; i <= samples; ++i) {
        const int j = (i + samples / 2) % (samples + 1);
        const double t = x + (y - x) * j / samples;
        if (!(std::fabs(oracle::residual(e, t)) <= roots::rounding_error(e, t) / 2)) return false;
    }
    return true;
}

// A root printed at x is a root by the zero rule of its own, apart from the roots of f in
// `site`: |f(x)| below the zero threshold (or in noise), and a point where f's sign is resolved
// between x and each of them.
bool apart_from(const roots::Equation& e, double x, const std::vector<TrueRoot>& site) {
    const double exact = std::fabs(oracle::residual(e, x));
    if (!(exact < 2e-10 || exact <= roots::quiet_roundings * 2 * roots::rounding_error(e, x))) {
        return false;
    }
    return std::none_of(site.begin(), site.end(),
                        [&](const TrueRoot& r) { return unresolved_between(e, x, r.x); });
}

// One root of f printed twice: two roots printed one after the other, both within reach of the
// same root of f (or of the same run of roots that rounding noise joins) and of no other, and
// neither a root by the zero rule apart from it. `unsure`: Arb's blocks that may hold any number
// of roots; a root printed near one is left alone.
std::vector<std::string> printed_twice(const Problem& p, const Walked& w,
                                       std::vector<TrueRoot> truth,
                                       const std::vector<oracle::Block>& unsure) {
    std::vector<std::string> faults;
    if (w.roots.size() < 2 || truth.empty()) return faults;
    std::sort(truth.begin(), truth.end(), [](auto& l, auto& r) { return l.x < r.x; });
    std::vector<std::vector<TrueRoot>> sites{{truth[0]}};
    for (std::size_t i = 1; i < truth.size(); ++i) {
        if (unresolved_between(p.e, sites.back().back().x, truth[i].x)) {
            sites.back().push_back(truth[i]);
        } else {
            sites.push_back({truth[i]});
        }
    }
    const double eps = std::max(p.eps, 0.0);
    // The sites within reach of x: their indices, ascending.
    const auto near_sites = [&](double x) {
        std::vector<std::size_t> near;
        for (std::size_t i = 0; i < sites.size(); ++i) {
            if (std::any_of(sites[i].begin(), sites[i].end(), [&](const TrueRoot& r) {
                    return std::fabs(x - r.x) <= eps + r.allowed;
                })) {
                near.push_back(i);
            }
        }
        return near;
    };
    const auto near_unsure = [&](double x) {
        return std::any_of(unsure.begin(), unsure.end(),
                           [&](auto& b) { return x >= b.lo - eps && x <= b.hi + eps; });
    };
    std::vector<std::size_t> before = near_sites(w.roots[0]);
    for (std::size_t i = 1; i < w.roots.size(); ++i) {
        const double x1 = w.roots[i - 1], x2 = w.roots[i];
        std::vector<std::size_t> here = near_sites(x2);
        if (before.size() == 1 && here == before && !near_unsure(x1) && !near_unsure(x2)) {
            const std::vector<TrueRoot>& site = sites[here[0]];
            if (!apart_from(p.e, x1, site) && !apart_from(p.e, x2, site)) {
                char text[160];
                std::snprintf(text, sizeof text, "the root %.17g printed twice, as %.17g and %.17g",
                              site[0].x, x1, x2);
                faults.push_back(text);
            }
        }
        before = std::move(here);
    }
    return faults;
}

// The touching roots of ±1 − cos(k·x) in [lo, hi]: where cos(k·x) = ±1.
std::vector<double> touching_roots(const Problem& p, double lo, double hi) {
    const double k = p.e.d, phase = p.e.c > 0 ? 0 : M_PI;
    std::vector<double> found;
    for (double j = std::ceil((lo * k - phase) / (2 * M_PI)); (2 * M_PI * j + phase) / k <= hi;
         ++j) {
        const double root = (2 * M_PI * j + phase) / k;
        if (root >= lo) found.push_back(root);
    }
    return found;
}

// What the oracle knows of f's roots in [lo, hi]: Arb's isolation, and where f has a tangency in
// rounding noise (|f| ≤ R/2 there), which Arb cannot settle however long it bisects, that
// tangency instead: Arb isolates the rest, and the roots of f about it, if any, are one.
struct Truth {
    oracle::Isolation arb;
    std::vector<TrueRoot> tangency;  // none, or the tangency, with how far its noise reaches
};
Truth isolate(const Problem& p, double lo, double hi) {
    constexpr long evaluations = 20'000;
    const double t = p.tangency;
    if (t > lo && t < hi) {
        const double r = roots::rounding_error(p.e, t);
        const double curvature = std::fabs(2 * p.e.a + p.e.d * p.e.d * std::cos(p.e.d * t));
        // |f| ≤ 2R within w of t, and |f| ≥ 14R at t ± w, by f's expansion about its turn.
        const double w = 2 * std::sqrt(8 * r / curvature) + 1e-15 * std::fabs(t);
        if (std::fabs(oracle::residual(p.e, t)) <= r / 2 && t - w > lo && t + w < hi) {
            const double margin = (hi - lo) / 1000;
            Truth truth{oracle::isolate(p.e, lo, t - w, margin, 0, evaluations), {{t, w}}};
            const oracle::Isolation right = oracle::isolate(p.e, t + w, hi, 0, margin, evaluations);
            truth.arb.blocks.insert(truth.arb.blocks.end(), right.blocks.begin(),
                                    right.blocks.end());
            truth.arb.beside.insert(truth.arb.beside.end(), right.beside.begin(),
                                    right.beside.end());
            truth.arb.evaluations += right.evaluations;
            return truth;
        }
    }
    return {oracle::isolate(p.e, lo, hi, evaluations), {}};
}

std::string describe(const Problem& p, const Walked& w) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "%s: %.17g %.17g %.17g %.17g %.17g %.17g %.17g -> %zu roots, %zu undecided%s",
                  p.family, p.e.a, p.e.b, p.e.c, p.e.d, p.eps, p.lo, p.hi, w.roots.size(),
                  w.undecided.size(), w.outcome.capped ? ", capped" : "");
    return text;
}

// The walk against Arb on problems generated from a fixed seed (BISECTION_DIFFERENTIAL_CASES
// and BISECTION_DIFFERENTIAL_SEED set more, for fuzzing and benchmarks, and
// BISECTION_DIFFERENTIAL_FAMILY one family of them). A list claimed
// complete holds every root Arb isolates; "no root" is claimed only where Arb finds none;
// every root printed is one of Arb's, below the zero threshold, or in rounding noise; each
// touching root of ±1 − cos(k·x) is printed; and no root of f is printed twice.
TEST(Differential, AgainstArbOnGeneratedProblems) {
    const char* cases_text = std::getenv("BISECTION_DIFFERENTIAL_CASES");
    const char* seed_text = std::getenv("BISECTION_DIFFERENTIAL_SEED");
    const char* family = std::getenv("BISECTION_DIFFERENTIAL_FAMILY");  // that family alone
    const int cases = cases_text ? std::atoi(cases_text) : 3000;
    Generator generator(seed_text ? std::strtoull(seed_text, nullptr, 10) : 20261215);
    int complete = 0, failures = 0;
    for (int i = 0; i < cases && failures < 20; ++i) {
        Problem p = generator.next();
        while (family && p.family != std::string(family)) p = generator.next();
        const Walked w = walk(p);
        const double lo = std::min(p.lo, p.hi), hi = std::max(p.lo, p.hi);
        const bool ok_complete = w.outcome.complete();
        complete += ok_complete;
        if (!(lo < hi)) continue;
        const Truth known = isolate(p, lo, hi);
        const oracle::Isolation& arb = known.arb;
        const Case scale{p.family, p.e, std::max(p.eps, 0.0), lo, hi, 0};
        std::vector<std::string> faults;
        // None of these holds a million roots: a cap here is the work limit, which the walk
        // must not need on problems this small.
        if (w.outcome.capped) faults.push_back("stopped at a limit");
        for (const oracle::Block& block : arb.blocks) {
            if (!block.simple) continue;
            const double allowed = allowed_distance(scale, block.root, block.slope);
            if (ok_complete && !accounted(p, w, block.root, allowed)) {
                char text[120];
                std::snprintf(text, sizeof text, "Arb's root %.17g missed", block.root);
                faults.push_back(text);
            }
        }
        const bool touching_family =
            p.family == std::string("touching") || p.family == std::string("touching_many");
        std::vector<TrueRoot> truth = known.tangency;
        std::vector<oracle::Block> unsure;
        for (const oracle::Block& block : arb.blocks) {
            if (block.simple) {
                truth.push_back({block.root, allowed_distance(scale, block.root, block.slope)});
            } else if (!touching_family) {
                unsure.push_back(block);  // Arb's blocks there are the touching roots below
            }
        }
        // A root just outside the interval, where an end's sign is wrong, is printed at the end.
        for (const oracle::Block& block : arb.beside) {
            truth.push_back({block.root, allowed_distance(scale, block.root, block.slope)});
        }
        if (touching_family) {
            const double k = p.e.d;
            for (const double root : touching_roots(p, lo, hi)) {
                if (ok_complete && !accounted(p, w, root, 1e-7 / k)) {
                    char text[120];
                    std::snprintf(text, sizeof text, "touching root %.17g missed", root);
                    faults.push_back(text);
                }
                // Printed where |f| < 1e-10: k²·δ²/2 < 1e-10 about the root.
                truth.push_back({root, 2e-5 / k});
            }
        }
        for (std::string& fault : printed_twice(p, w, truth, unsure)) {
            faults.push_back(std::move(fault));
        }
        // A root printed is within eps of one of f's, which may lie just outside the interval
        // where an end's sign is wrong; or f is below the zero threshold or in noise there.
        const double reach = std::max(p.eps, 0.0) + 1e-9;
        const auto near_a_block = [&](const oracle::Isolation& isolation, double x) {
            return std::any_of(isolation.blocks.begin(), isolation.blocks.end(),
                               [&](auto& b) { return x >= b.lo - reach && x <= b.hi + reach; });
        };
        for (const double x : w.roots) {
            const double exact = std::fabs(oracle::residual(p.e, x));
            const double noise = roots::quiet_roundings * 2 * roots::rounding_error(p.e, x);
            if (near_a_block(arb, x) || exact < 2e-10 || exact <= noise) continue;
            const double pad = reach + 1e-12 * (1 + std::fabs(x));
            if (!near_a_block(oracle::isolate(p.e, lo - pad, hi + pad, 20'000), x)) {
                char text[120];
                std::snprintf(text, sizeof text, "printed %.17g where Arb proves no root", x);
                faults.push_back(text);
            }
        }
        for (const std::string& fault : faults) {
            ADD_FAILURE() << fault << " in " << describe(p, w);
            ++failures;
        }
    }
    // A walk that gave up everywhere would pass the checks above.
    EXPECT_GT(complete, cases * 9 / 10);
    std::printf("[ differ   ] %d problems, %d complete\n", cases, complete);
}

}  // namespace differential

}  // namespace
