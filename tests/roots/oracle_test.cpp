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
#include "oracle/oracle.hpp"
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
TEST(Enclose, HoldsTheExactAndTheComputedResidual) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> unit(-1, 1);
    const auto scaled = [&](int lowest, int highest) {
        std::uniform_int_distribution<int> exponent(lowest, highest);
        return unit(random) * std::ldexp(1.0, exponent(random));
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
        const roots::Range range = roots::enclose(e, lo, hi);
        ASSERT_LE(range.low, range.high);
        std::vector<double> xs{lo, hi, solver::midpoint(lo, hi), x0};
        for (int i = 0; i < 24; ++i) xs.push_back(lo + (hi - lo) * (unit(random) + 1) / 2);
        xs.push_back(std::nextafter(lo, hi));
        xs.push_back(std::nextafter(hi, lo));
        for (double x : xs) {
            if (x < lo || x > hi) continue;
            const double computed = solver::f(e.a, e.b, e.c, e.d, x);
            ASSERT_TRUE(std::isnan(computed) || (computed >= range.low && computed <= range.high))
                << "computed f(" << x << ") = " << computed << " outside [" << range.low << ", "
                << range.high << "] for " << e.a << " " << e.b << " " << e.c << " " << e.d;
            if (std::isfinite(range.low)) {
                ASSERT_GE(oracle::compare_residual(e, x, range.low), 0)
                    << "exact f(" << x << ") = " << oracle::residual(e, x) << " below " << range.low
                    << " for " << e.a << " " << e.b << " " << e.c << " " << e.d;
            }
            if (std::isfinite(range.high)) {
                ASSERT_LE(oracle::compare_residual(e, x, range.high), 0)
                    << "exact f(" << x << ") = " << oracle::residual(e, x) << " above "
                    << range.high << " for " << e.a << " " << e.b << " " << e.c << " " << e.d;
            }
            ++checked;
        }
        if (std::isfinite(range.high - range.low)) ++tight;
    }
    // Most parts get a finite bound: a bound that gives up everywhere would pass the above.
    EXPECT_GT(tight, 1600);
    EXPECT_GT(checked, 40000);
}

namespace differential {

// One generated problem, with the family it comes from.
struct Problem {
    const char* family;
    roots::Equation e;
    double eps, lo, hi;  // the ends as given, in either order
};

// Families that stress each decision of the walk: roots at and within rounding of an end, from
// either side; exact zeros at an end or inside; touching roots of 1 − cos(k·x) at coarse
// tolerances; close pairs, down to the depth of rounding; double and fourth-order roots; huge
// d; far offsets; and tolerances 0, negative, tiny and wider than the interval.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    Problem next() {
        Problem p = draw();
        p.eps = tolerance(p);
        if (coin()) std::swap(p.lo, p.hi);
        return p;
    }

private:
    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random_);
    }
    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool coin() { return whole(0, 1) == 1; }
    double log_uniform(double lo, double hi) {
        return std::exp(uniform(std::log(lo), std::log(hi)));
    }

    // c for which f(r) is as near 0 as a double allows.
    static double c_for_root(double a, double b, double d, double r) {
        return std::cos(d * r) - (a * r * r + b * r);
    }

    double tolerance(const Problem& p) {
        const double width = std::fabs(p.hi - p.lo);
        switch (whole(0, 9)) {
            case 0:
                return 0;
            case 1:
                return -log_uniform(1e-12, 1);
            case 2:
                return log_uniform(1e-300, 1e-20);
            case 3:
                return width * uniform(1, 3);  // wider than the interval
            case 4:
                return width * log_uniform(1e-3, 0.5);  // coarse
            default:
                return log_uniform(1e-13, 1e-4);
        }
    }

    Problem draw() {
        const double a = coin() ? 0 : uniform(-2, 2), b = uniform(-3, 3), d = uniform(-4, 4);
        switch (whole(0, 9)) {
            case 0: {  // a simple root exactly at an end, or a few doubles inside or outside it
                const double r = uniform(-3, 3);
                const double c = c_for_root(a, b, d, r);
                double end = r;
                for (int k = whole(-3, 3); k != 0; k += k > 0 ? -1 : 1) {
                    end = std::nextafter(end, k > 0 ? INFINITY : -INFINITY);
                }
                const double other = end + (coin() ? 1 : -1) * log_uniform(1e-6, 5);
                return {"root_at_an_end", {a, b, c, d}, 0, end, other};
            }
            case 1: {  // b = 0, c = 1: f(0) = 0 exactly, touching or crossing
                const double lo = -log_uniform(1e-9, 4), hi = log_uniform(1e-9, 4);
                return {
                    "exact_zero", {uniform(-1, 1), 0, 1, d}, 0, coin() ? lo : 0, coin() ? hi : 0};
            }
            case 2: {  // touching roots of 1 − cos(k·x), often at coarse tolerances
                const double k = log_uniform(0.2, 50);
                return {"touching", {0, 0, 1, k}, 0, uniform(-10, 0) / k, uniform(1, 40) / k};
            }
            case 3: {  // (x − r)² = δ: a close pair, down to rounding depth
                const double r = uniform(-5, 5), delta = log_uniform(1e-34, 1e-2);
                const double c = r * r - delta + 1;
                return {
                    "close_pair", {1, -2 * r, c, 0}, 0, r - uniform(0.1, 3), r + uniform(0.1, 3)};
            }
            case 4: {  // a double root, computed with cancellation
                const double r = uniform(-20, 20);
                return {"double_root",
                        {1, -2 * r, r * r + 1, 0},
                        0,
                        r - uniform(0.1, 3),
                        r + uniform(0.1, 3)};
            }
            case 5: {  // a fourth-order root of −x²/2 + 1 − cos x at 0, tilted a little
                return {"fourth_order",
                        {-0.5, coin() ? 0 : log_uniform(1e-16, 1e-8) * (coin() ? 1 : -1), 1, 1},
                        0,
                        -uniform(0.01, 1),
                        uniform(0.01, 1)};
            }
            case 6: {  // huge d on a short interval
                const double big_d = log_uniform(1e3, 1e8);
                const double lo = uniform(-1, 1);
                return {
                    "huge_d", {a, b, uniform(-1, 1), big_d}, 0, lo, lo + uniform(1, 20) / big_d};
            }
            case 7: {  // a root far from 0
                const double r = log_uniform(1e3, 1e12) * (coin() ? 1 : -1);
                const double slope = log_uniform(1e-3, 1e3);
                const double c = 1 - slope * r;  // slope·(x − r) = 0, computed with cancellation
                const double width = std::fabs(r) * log_uniform(1e-15, 1e-6);
                return {"far_root",
                        {0, slope, c, 0},
                        0,
                        r - width * uniform(0, 1),
                        r + width * uniform(0, 1)};
            }
            case 8: {  // a simple root within rounding of an end, the end's sign wrong
                const double r = uniform(-3, 3);
                const double c = c_for_root(a, b, d, r);
                const double end =
                    r + (coin() ? 1 : -1) * log_uniform(1e-18, 1e-14) * (1 + std::fabs(r));
                return {"root_within_rounding_of_an_end",
                        {a, b, c, d},
                        0,
                        end,
                        end + (coin() ? 1 : -1) * uniform(0.1, 5)};
            }
            default: {  // anything of moderate size
                return {
                    "random", {a, b, uniform(-2, 2), d * 3}, 0, uniform(-10, 0), uniform(0, 10)};
            }
        }
    }

    std::mt19937_64 random_;
};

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

std::string describe(const Problem& p, const Walked& w) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "%s: %.17g %.17g %.17g %.17g %.17g %.17g %.17g -> %zu roots, %zu undecided%s",
                  p.family, p.e.a, p.e.b, p.e.c, p.e.d, p.eps, p.lo, p.hi, w.roots.size(),
                  w.undecided.size(), w.outcome.capped ? ", capped" : "");
    return text;
}

// The walk against Arb on problems generated from a fixed seed (BISECTION_DIFFERENTIAL_CASES
// and BISECTION_DIFFERENTIAL_SEED set more, for fuzzing and benchmarks). A list claimed
// complete holds every root Arb isolates; "no root" is claimed only where Arb finds none;
// every root printed is one of Arb's, below the zero threshold, or in rounding noise; each
// touching root of 1 − cos(k·x) is printed.
TEST(Differential, AgainstArbOnGeneratedProblems) {
    const char* cases_text = std::getenv("BISECTION_DIFFERENTIAL_CASES");
    const char* seed_text = std::getenv("BISECTION_DIFFERENTIAL_SEED");
    const int cases = cases_text ? std::atoi(cases_text) : 3000;
    Generator generator(seed_text ? std::strtoull(seed_text, nullptr, 10) : 20261215);
    int complete = 0, failures = 0;
    for (int i = 0; i < cases && failures < 20; ++i) {
        const Problem p = generator.next();
        const Walked w = walk(p);
        const double lo = std::min(p.lo, p.hi), hi = std::max(p.lo, p.hi);
        const bool ok_complete = w.outcome.complete();
        complete += ok_complete;
        if (!(lo < hi)) continue;
        const oracle::Isolation arb = oracle::isolate(p.e, lo, hi, 20'000);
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
        if (p.family == std::string("touching")) {
            const double k = p.e.d;
            for (double j = std::ceil(lo * k / (2 * M_PI)); 2 * M_PI * j / k <= hi; ++j) {
                const double root = 2 * M_PI * j / k;
                if (root >= lo && ok_complete && !accounted(p, w, root, 1e-7 / k)) {
                    char text[120];
                    std::snprintf(text, sizeof text, "touching root %.17g missed", root);
                    faults.push_back(text);
                }
            }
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
