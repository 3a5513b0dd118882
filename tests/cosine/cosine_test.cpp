// cosine::cos and cosine::sin against MPFR, whose mpfr_cos and mpfr_sin at
// 53 bits are correctly rounded to nearest (no result is subnormal but sin x
// of subnormal x, which is x at 53 bits already): over every binary
// exponent, next to their zeros, and on arguments whose results lie next to
// midpoints between doubles. The fast path's bound and the precise path are
// checked on their own as well.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "arguments.hpp"
#include "cosine/cosine.hpp"

namespace {

using cosine::detail::Approximation;
using cosine::detail::Function;

// Under the sanitizers the tests take an eighth of their arguments.
#ifndef COSINE_TEST_FRACTION
#define COSINE_TEST_FRACTION 1
#endif
constexpr int fraction = COSINE_TEST_FRACTION;

// Arguments over every binary exponent, in shards that run apart.
constexpr int shards = 8;

// The two functions, each with MPFR's and with what the tests ask of it.
struct Subject {
    const char* name;
    double (*ours)(double);
    int (*exact)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    Function path;
    std::uint64_t spread_count;  // arguments over every binary exponent
    unsigned long zero_spacing;  // of the zeros, in halves of π
    int zeros_per_binade;        // doubles next to them, for each binary exponent
    // acos or asin, and the argument with the opposite value: π − t or π + t.
    int (*inverse)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    int (*opposite)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
};
const Subject subjects[] = {
    {"cos", cosine::cos, mpfr_cos, Function::cosine, 10000000, 1, 8, mpfr_acos, mpfr_sub},
    {"sin", cosine::sin, mpfr_sin, Function::sine, 1000000, 2, 4, mpfr_asin, mpfr_add},
};
const Subject& sine_subject = subjects[1];
std::string subject_name(const testing::TestParamInfo<int>& info) {
    return subjects[info.param].name;
}

class Mpfr {
public:
    explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
    ~Mpfr() { mpfr_clear(v_); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_ptr get() { return v_; }

private:
    mpfr_t v_;
};

// The double nearest g(x).
double reference(const Subject& g, double x) {
    static Mpfr y(53);
    mpfr_set_d(y.get(), x, MPFR_RNDN);
    g.exact(y.get(), y.get(), MPFR_RNDN);
    return mpfr_get_d(y.get(), MPFR_RNDN);
}

// Whether |hi + lo − g(x)| ≤ error, with g(x) to 400 bits (far below any
// bound the fast path gives).
bool within_bound(const Subject& g, double x, const Approximation& a) {
    static Mpfr exact(400), difference(400);
    mpfr_set_d(exact.get(), x, MPFR_RNDN);
    g.exact(exact.get(), exact.get(), MPFR_RNDN);
    mpfr_sub_d(difference.get(), exact.get(), a.hi, MPFR_RNDN);
    mpfr_sub_d(difference.get(), difference.get(), a.lo, MPFR_RNDN);
    mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
    return mpfr_cmp_d(difference.get(), a.error) <= 0;
}

struct Tally {
    std::uint64_t checked = 0, misrounded = 0, fast_declined = 0;
    std::uint64_t precise_checked = 0, precise_wrong = 0, bound_broken = 0;
    std::uint64_t bounded_broken = 0;  // sin_bounded beyond sin_bounded_error
    double bounded_worst = 0;          // its largest distance from the nearest double
};

// Checks g(x); every `deep`-th argument (0: none) also checks the fast
// path's bound and each precise level on its own (where g uses them: the
// sine answers |x| < 2^−26 itself).
void check(const Subject& g, double x, Tally& tally, std::uint64_t deep) {
    const double expected = reference(g, x);
    const double got = g.ours(x);
    ++tally.checked;
    if (std::memcmp(&got, &expected, sizeof got) != 0) {
        if (tally.misrounded++ < 10)
            ADD_FAILURE() << std::hexfloat << g.name << "(" << x << ") = " << got << ", not "
                          << expected;
    }
    if (g.path == Function::sine) {
        // MPFR's double is within half an ulp, at most 2^−54, of sin x.
        const double off = std::fabs(cosine::sin_bounded(x) - expected);
        tally.bounded_worst = std::max(tally.bounded_worst, off);
        if (!(off + 0x1p-54 <= cosine::sin_bounded_error) && tally.bounded_broken++ < 10)
            ADD_FAILURE() << std::hexfloat << "sin_bounded(" << x
                          << ") = " << cosine::sin_bounded(x) << ", sin = " << expected;
    }
    const bool paths_used = g.path == Function::cosine || std::fabs(x) >= 0x1p-26;
    const Approximation a = cosine::detail::fast(x, g.path);
    const bool declined = paths_used && !cosine::detail::rounded(a).has_value();
    tally.fast_declined += declined;
    if (declined || (deep != 0 && tally.checked % deep == 0)) {
        if (!within_bound(g, x, a) && tally.bound_broken++ < 10)
            ADD_FAILURE() << std::hexfloat << g.name << ": fast path beyond its bound at " << x;
        if (!paths_used) return;
        for (const int limbs : cosine::detail::precise_levels) {
            const cosine::detail::Precise p = cosine::detail::precise(x, limbs, g.path);
            ++tally.precise_checked;
            if ((!p.decided || std::memcmp(&p.nearest, &expected, sizeof expected) != 0) &&
                tally.precise_wrong++ < 10)
                ADD_FAILURE() << std::hexfloat << g.name << ": precise path with " << limbs
                              << " limbs at " << x << ": " << p.nearest
                              << (p.decided ? "" : " (undecided)") << ", not " << expected;
        }
    }
}

void expect_all_right(const Subject& g, const Tally& t) {
    EXPECT_EQ(t.misrounded, 0u) << "of " << t.checked;
    EXPECT_EQ(t.bound_broken, 0u);
    EXPECT_EQ(t.bounded_broken, 0u);
    EXPECT_EQ(t.precise_wrong, 0u) << "of " << t.precise_checked;
    std::printf("%s: %llu arguments, %llu declined by the fast path, %llu precise evaluations\n",
                g.name, static_cast<unsigned long long>(t.checked),
                static_cast<unsigned long long>(t.fast_declined),
                static_cast<unsigned long long>(t.precise_checked));
}

// ------------------------------------------------------------- tables

TEST(CosineTables, AreMpfrsRoundings) {
    Mpfr pi(3000), word(3000), rest(3000);
    mpfr_const_pi(pi.get(), MPFR_RNDN);

    // 2/π, 32 bits at a time after the binary point.
    mpfr_ui_div(rest.get(), 2, pi.get(), MPFR_RNDN);
    for (const std::uint32_t w : cosine::detail::two_over_pi) {
        mpfr_mul_2ui(rest.get(), rest.get(), 32, MPFR_RNDN);
        mpfr_floor(word.get(), rest.get());
        ASSERT_EQ(mpfr_get_ui(word.get(), MPFR_RNDN), w);
        mpfr_sub(rest.get(), rest.get(), word.get(), MPFR_RNDN);
    }
    // π/2: the integer part, then 32 bits at a time.
    mpfr_div_2ui(rest.get(), pi.get(), 1, MPFR_RNDN);
    for (const std::uint32_t w : cosine::detail::pi_over_2) {
        mpfr_floor(word.get(), rest.get());
        ASSERT_EQ(mpfr_get_ui(word.get(), MPFR_RNDN), w);
        mpfr_sub(rest.get(), rest.get(), word.get(), MPFR_RNDN);
        mpfr_mul_2ui(rest.get(), rest.get(), 32, MPFR_RNDN);
    }
    // Cody–Waite: π/2 to 33 bits, the rest to 33 bits, the rest to 53.
    mpfr_div_2ui(rest.get(), pi.get(), 1, MPFR_RNDN);
    for (int i = 0; i < 3; ++i) {
        Mpfr part(i < 2 ? 33 : 53);
        mpfr_set(part.get(), rest.get(), MPFR_RNDN);
        EXPECT_EQ(mpfr_get_d(part.get(), MPFR_RNDN),
                  cosine::detail::cody_waite_pi_over_2[static_cast<std::size_t>(i)])
            << i;
        mpfr_sub(rest.get(), rest.get(), part.get(), MPFR_RNDN);
    }
    // cos(i·π/512) and sin(i·π/512): hi the nearest double, lo that of the
    // rest.
    Mpfr a(400), v(400);
    unsigned long i = 0;
    for (const cosine::detail::SineCosine& t : cosine::detail::sine_cosine_table) {
        mpfr_const_pi(a.get(), MPFR_RNDN);
        mpfr_mul_ui(a.get(), a.get(), i, MPFR_RNDN);
        mpfr_div_2ui(a.get(), a.get(), 9, MPFR_RNDN);
        const auto expect_pair = [&](double hi, double lo, const char* what) {
            EXPECT_EQ(hi, mpfr_get_d(v.get(), MPFR_RNDN)) << what << " " << i;
            mpfr_sub_d(v.get(), v.get(), hi, MPFR_RNDN);
            EXPECT_EQ(lo, mpfr_get_d(v.get(), MPFR_RNDN)) << what << " " << i;
        };
        mpfr_cos(v.get(), a.get(), MPFR_RNDN);
        expect_pair(t.cos_hi, t.cos_lo, "cos");
        mpfr_sin(v.get(), a.get(), MPFR_RNDN);
        expect_pair(t.sin_hi, t.sin_lo, "sin");
        ++i;
    }
    // cos(k/128) and sin(k/128) the same way.
    i = 0;
    for (const cosine::detail::SineCosine& t : cosine::detail::grid_table) {
        mpfr_set_ui_2exp(a.get(), i, -7, MPFR_RNDN);
        const auto expect_pair = [&](double hi, double lo, const char* what) {
            EXPECT_EQ(hi, mpfr_get_d(v.get(), MPFR_RNDN)) << what << " " << i;
            mpfr_sub_d(v.get(), v.get(), hi, MPFR_RNDN);
            EXPECT_EQ(lo, mpfr_get_d(v.get(), MPFR_RNDN)) << what << " " << i;
        };
        mpfr_cos(v.get(), a.get(), MPFR_RNDN);
        expect_pair(t.cos_hi, t.cos_lo, "grid cos");
        mpfr_sin(v.get(), a.get(), MPFR_RNDN);
        expect_pair(t.sin_hi, t.sin_lo, "grid sin");
        ++i;
    }
}

// What the fast path takes from its tables for g(a + z), below π (a = k/128)
// and above (a = i·π/512): A within 2^−106·|A| and B within 2^−78.9·|B| of
// MPFR's, b1 of at most 26 bits.
TEST(CosineTables, CoefficientsWithinTheirBounds) {
    Mpfr a(400), value(400), rest(400), b1(26);
    const auto expect_within = [&](const cosine::detail::Coefficients& c, bool cosine,
                                   const std::string& where) {
        // A: cos a or sin a; B: −sin a or cos a.
        (cosine ? mpfr_cos : mpfr_sin)(value.get(), a.get(), MPFR_RNDN);
        mpfr_sub_d(rest.get(), value.get(), c.a_hi, MPFR_RNDN);
        mpfr_sub_d(rest.get(), rest.get(), c.a_lo, MPFR_RNDN);
        mpfr_mul_2si(rest.get(), rest.get(), 106, MPFR_RNDN);
        EXPECT_LE(mpfr_cmpabs(rest.get(), value.get()), 0) << "A " << where;
        (cosine ? mpfr_sin : mpfr_cos)(value.get(), a.get(), MPFR_RNDN);
        if (cosine) mpfr_neg(value.get(), value.get(), MPFR_RNDN);
        mpfr_sub_d(rest.get(), value.get(), c.b1, MPFR_RNDN);
        mpfr_sub_d(rest.get(), rest.get(), c.b2, MPFR_RNDN);
        mpfr_mul_d(rest.get(), rest.get(), 0x1.ddb3d742c2655p+78, MPFR_RNDN);  // 2^78.9
        EXPECT_LE(mpfr_cmpabs(rest.get(), value.get()), 0) << "B " << where;
        EXPECT_EQ(mpfr_set_d(b1.get(), c.b1, MPFR_RNDN), 0) << "b1 " << where;
    };
    for (const Subject& g : subjects) {
        for (int k = 0; k < cosine::detail::grid_cells; ++k) {
            mpfr_set_ui_2exp(a.get(), static_cast<unsigned long>(k), -7, MPFR_RNDN);
            expect_within(cosine::detail::grid_coefficients(g.path, k), g.path == Function::cosine,
                          std::string(g.name) + " grid " + std::to_string(k));
        }
    }
    for (int n = 0; n < 512; ++n) {
        mpfr_const_pi(a.get(), MPFR_RNDN);
        mpfr_mul_ui(a.get(), a.get(), static_cast<unsigned long>(n % 256), MPFR_RNDN);
        mpfr_div_2ui(a.get(), a.get(), 9, MPFR_RNDN);
        expect_within(cosine::detail::step_coefficients(n), n < 256, "step " + std::to_string(n));
    }
}

// ----------------------------------------------------------- arguments

TEST(Cosine, NotANumberWithoutAFiniteArgument) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const Subject& g : subjects)
        for (const double x : {inf, -inf, std::numeric_limits<double>::quiet_NaN()})
            EXPECT_TRUE(std::isnan(g.ours(x))) << g.name << " " << x;
    for (const double x : {inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(std::isnan(cosine::sin_bounded(x))) << "sin_bounded " << x;
}

// Signed zeros, subnormals, and both sides of 2^−26, below which the sine
// returns x itself.
TEST(Cosine, TinyArguments) {
    const double edges[] = {0.0,     0x1p-1074, 0x1.8p-1070, 0x1p-1022, 0x1.fffffffffffffp-1023,
                            0x1p-60, 0x1p-27,   0x1p-26,     0x1p-25};
    for (const Subject& g : subjects) {
        Tally tally;
        for (const double edge : edges)
            for (const double x : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, 1.0)})
                for (const double signed_x : {x, -x}) check(g, signed_x, tally, 1);
        expect_all_right(g, tally);
    }
}

std::string shard_name(const testing::TestParamInfo<std::tuple<int, int>>& info) {
    return std::string(subjects[std::get<0>(info.param)].name) + "_" +
           std::to_string(std::get<1>(info.param));
}

// Where |z| is largest, sin_bounded's error comes near its bound: a bound far too large would
// show. (Its largest error is about half an ulp of 1, 2^−54, from the last rounding.)
void expect_bounded_near_its_bound(const Subject& g, const Tally& t) {
    if (g.path != Function::sine) return;
    EXPECT_GT(t.bounded_worst, cosine::sin_bounded_error / 16);
    std::printf("sin_bounded: the largest error is %.3f of its bound\n",
                (t.bounded_worst + 0x1p-54) / cosine::sin_bounded_error);
}

class Spread : public testing::TestWithParam<std::tuple<int, int>> {};

// Every binary exponent, both signs, evenly; one shard of the whole.
TEST_P(Spread, EveryResultCorrectlyRounded) {
    const Subject& g = subjects[std::get<0>(GetParam())];
    const std::uint64_t per_shard = g.spread_count / fraction / shards;
    const auto shard = static_cast<std::uint64_t>(std::get<1>(GetParam()));
    Tally tally;
    for (const double x : cosine_arguments::spread(shard * per_shard, per_shard,
                                                   g.path == Function::cosine ? 7 : 17))
        check(g, x, tally, 64);
    expect_all_right(g, tally);
}
INSTANTIATE_TEST_SUITE_P(Shards, Spread,
                         testing::Combine(testing::Values(0, 1), testing::Range(0, shards)),
                         shard_name);

class OfEach : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Function, OfEach, testing::Values(0, 1), subject_name);

// The doubles nearest the zeros, where the reduced argument is smallest,
// k·π/2 for the cosine (its extremes as well) and k·π for the sine: for
// every binary exponent from −1 to 1023, random k with that multiple in
// the binade, each nearest double and its neighbours, in both signs.
TEST_P(OfEach, NearestDoublesToZeros) {
    const Subject& g = subjects[GetParam()];
    Mpfr step(1300), k(1300), v(1300);
    Mpfr nearest(53);
    mpfr_const_pi(step.get(), MPFR_RNDN);
    mpfr_mul_ui(step.get(), step.get(), g.zero_spacing, MPFR_RNDN);
    mpfr_div_2ui(step.get(), step.get(), 1, MPFR_RNDN);
    cosine_arguments::Words words(11);
    Tally tally;
    for (long e = -1; e <= 1023; ++e) {
        for (int j = 0; j < g.zeros_per_binade / fraction; ++j) {
            // k = round(u·2^e / step), u in [1, 2).
            mpfr_set_ui_2exp(v.get(), words.next() >> 11, -53, MPFR_RNDN);
            mpfr_add_ui(v.get(), v.get(), 1, MPFR_RNDN);
            mpfr_mul_2si(v.get(), v.get(), e, MPFR_RNDN);
            mpfr_div(k.get(), v.get(), step.get(), MPFR_RNDN);
            mpfr_rint(k.get(), k.get(), MPFR_RNDN);
            if (mpfr_zero_p(k.get())) continue;
            mpfr_mul(v.get(), k.get(), step.get(), MPFR_RNDN);
            mpfr_set(nearest.get(), v.get(), MPFR_RNDN);
            const double x = mpfr_get_d(nearest.get(), MPFR_RNDN);
            if (!std::isfinite(x)) continue;
            double below = x, above = x;
            check(g, x, tally, 1);
            check(g, -x, tally, 1);
            for (int step_count = 0; step_count < 2; ++step_count) {
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, 2 * x);
                check(g, below, tally, 1);
                check(g, above, tally, 1);
            }
        }
    }
    expect_all_right(g, tally);
}

// 6381956970095103·2^797 lies closer to a multiple of π/2 than any other
// double (Muller, "Elementary Functions"): under 2^−60 from it.
TEST_P(OfEach, DoubleNearestAMultipleOfHalfPi) {
    const Subject& g = subjects[GetParam()];
    const double x = std::ldexp(6381956970095103.0, 797);
    Mpfr v(1200), half_pi(1200);
    mpfr_const_pi(half_pi.get(), MPFR_RNDN);
    mpfr_div_2ui(half_pi.get(), half_pi.get(), 1, MPFR_RNDN);
    mpfr_set_d(v.get(), x, MPFR_RNDN);
    mpfr_remainder(v.get(), v.get(), half_pi.get(), MPFR_RNDN);
    EXPECT_LT(mpfr_get_exp(v.get()), -60 + 1);
    Tally tally;
    check(g, x, tally, 1);
    check(g, -x, tally, 1);
    expect_all_right(g, tally);
}

// Hard to round: the doubles nearest acos(m) (asin(m) for the sine) for m
// the midpoints between the doubles next to ±1, m = ±(1 − (2j+1)·2^−54);
// near x = 2^−26.5 from a multiple of π/2 their results lie within 2^−52
// ulp of m. Each is checked with its neighbours, with the fast path's bound
// and both precise levels. For the cosine most are left to the precise
// path; the sine's arguments next to π/2 are 2^26 times coarser, their
// results come within about 2^−26 ulp of m, and the fast path decides most
// (its hardest cases are next to 0, below).
TEST_P(OfEach, NextToMidpointsNextToOne) {
    const Subject& g = subjects[GetParam()];
    Mpfr m(200), x_exact(200), pi(200);
    Mpfr nearest(53);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    cosine_arguments::Words words(13);
    Tally tally;
    const int count = (g.path == Function::cosine ? 20000 : 4000) / fraction;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t j = i < 2 * count / 5
                                    ? static_cast<std::uint64_t>(i)
                                    : words.next() % (std::uint64_t{1} << (14 + i % 38));
        mpfr_set_ui(m.get(), 2 * j + 1, MPFR_RNDN);
        mpfr_mul_2si(m.get(), m.get(), -54, MPFR_RNDN);
        mpfr_ui_sub(m.get(), 1, m.get(), MPFR_RNDN);
        g.inverse(x_exact.get(), m.get(), MPFR_RNDN);
        if (i % 2) g.opposite(x_exact.get(), pi.get(), x_exact.get(), MPFR_RNDN);  // g = −m
        mpfr_set(nearest.get(), x_exact.get(), MPFR_RNDN);
        const double x = mpfr_get_d(nearest.get(), MPFR_RNDN);
        for (const double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 8.0)})
            check(g, y, tally, 1);
    }
    expect_all_right(g, tally);
    EXPECT_GT(tally.fast_declined, g.path == Function::cosine ? tally.checked / 4 : 0);
}

// Hard to round near 0 for the sine: the doubles x nearest the solutions
// of x − sin x = (m + 1/2)·ulp(x), where sin x lies next to the midpoint
// below x − m·ulp(x); for x near 2^−26, within 2^−53 ulp of it. Every
// binade from 2^−26 to 2^−4, random m, solved by Newton's method in MPFR.
TEST(Sine, NextToMidpointsNearZero) {
    const Subject& g = sine_subject;
    Mpfr x(200), t(200), h(200), slope(200);
    Mpfr nearest(53);
    cosine_arguments::Words words(19);
    Tally tally;
    for (int e = -26; e <= -4; ++e) {
        // x³/6 over [2^e, 2^(e+1)) spans (m + 1/2) in [2^(2e+52)/6, 2^(2e+55)/6).
        const double first = std::ceil(std::ldexp(1.0, 2 * e + 52) / 6 - 0.5);
        const double last = std::floor(std::ldexp(1.0, 2 * e + 55) / 6 - 0.5);
        for (int i = 0; i < 200 / fraction; ++i) {
            const auto span = static_cast<std::uint64_t>(last - first) + 1;
            const double m = first + static_cast<double>(words.next() % span);
            mpfr_set_d(t.get(), m + 0.5, MPFR_RNDN);
            mpfr_mul_2si(t.get(), t.get(), e - 52, MPFR_RNDN);
            mpfr_mul_ui(x.get(), t.get(), 6, MPFR_RNDN);
            mpfr_cbrt(x.get(), x.get(), MPFR_RNDN);
            for (int step = 0; step < 8; ++step) {  // x ← x − (x − sin x − t)/(1 − cos x)
                mpfr_sin(h.get(), x.get(), MPFR_RNDN);
                mpfr_sub(h.get(), x.get(), h.get(), MPFR_RNDN);
                mpfr_sub(h.get(), h.get(), t.get(), MPFR_RNDN);
                mpfr_cos(slope.get(), x.get(), MPFR_RNDN);
                mpfr_ui_sub(slope.get(), 1, slope.get(), MPFR_RNDN);
                mpfr_div(h.get(), h.get(), slope.get(), MPFR_RNDN);
                mpfr_sub(x.get(), x.get(), h.get(), MPFR_RNDN);
            }
            mpfr_set(nearest.get(), x.get(), MPFR_RNDN);
            const double y = mpfr_get_d(nearest.get(), MPFR_RNDN);
            for (const double z : {y, std::nextafter(y, 0.0), std::nextafter(y, 1.0), -y})
                check(g, z, tally, 1);
        }
    }
    expect_all_right(g, tally);
    EXPECT_GT(tally.fast_declined, tally.checked / 4);
}

// The fast path below π at its limits, in every cell of its grid: the
// arguments next to each cell's edges, where |z| and with it the bound's
// terms in z² are largest, and random ones inside, for the cosine and the
// sine, each with its bound checked. Their errors come within a sixteenth
// of the bound somewhere, so that a bound too small would show.
// The fast path's error at x over its bound.
double error_over_bound(const Subject& g, double x) {
    static Mpfr exact(400), difference(400);
    const Approximation a = cosine::detail::fast(x, g.path);
    mpfr_set_d(exact.get(), x, MPFR_RNDN);
    g.exact(exact.get(), exact.get(), MPFR_RNDN);
    mpfr_sub_d(difference.get(), exact.get(), a.hi, MPFR_RNDN);
    mpfr_sub_d(difference.get(), difference.get(), a.lo, MPFR_RNDN);
    return std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN)) / a.error;
}

TEST_P(OfEach, GridCellsToTheirEdges) {
    const Subject& g = subjects[GetParam()];
    cosine_arguments::Words words(23);
    Tally tally;
    double worst = 0;  // the largest error over its bound
    const auto check_one = [&](double x) {
        check(g, x, tally, 1);
        worst = std::max(worst, error_over_bound(g, x));
    };
    for (int k = 0; k < cosine::detail::grid_cells; ++k) {
        const double a = std::ldexp(k, -7);
        const double low = a - 0x1p-8, high = a + 0x1p-8;
        for (int step = 0; step < 4 / fraction + 1; ++step) {
            const double offset = std::ldexp(static_cast<double>(step), -40);
            if (k > 0) check_one(std::nextafter(low, a) + offset);
            check_one(std::nextafter(high, a) - offset);
        }
        for (int j = 0; j < 16 / fraction; ++j) {
            const double u = static_cast<double>(words.next() >> 11) * 0x1p-53;
            const double x = k > 0 ? low + u * 0x1p-7 : u * 0x1p-8;
            check_one(x);
            check_one(-x);
        }
    }
    expect_all_right(g, tally);
    EXPECT_GT(worst, 1.0 / 16) << "the errors stay far below the bound";
    std::printf("%s: the largest error is %.3f of its bound\n", g.name, worst);
    expect_bounded_near_its_bound(g, tally);
}

// The same above π, where x = n·π/512 + z after the reduction: the doubles
// next to (n ± 1/2)·π/512, where |z| is largest, for random n at
// magnitudes from 4 to 2^1000, through each reduction.
TEST_P(OfEach, StepCellsToTheirEdges) {
    const Subject& g = subjects[GetParam()];
    cosine_arguments::Words words(29);
    Tally tally;
    double worst = 0;
    Mpfr step(1300), v(1300), nearest(53);
    mpfr_const_pi(step.get(), MPFR_RNDN);
    mpfr_div_2ui(step.get(), step.get(), 9, MPFR_RNDN);
    for (const int e : {2, 3, 6, 11, 12, 16, 21, 22, 30, 60, 200, 1000}) {
        for (int j = 0; j < 64 / fraction; ++j) {
            // n·step within [2^e, 2^(e+1)), then its edge (n + 1/2)·step less 2^−40 of a step.
            mpfr_set_ui_2exp(v.get(), words.next() >> 11, -53, MPFR_RNDN);
            mpfr_add_ui(v.get(), v.get(), 1, MPFR_RNDN);
            mpfr_mul_2si(v.get(), v.get(), e, MPFR_RNDN);
            mpfr_div(v.get(), v.get(), step.get(), MPFR_RNDN);
            mpfr_rint(v.get(), v.get(), MPFR_RNDN);
            const bool below = (j & 1) != 0;
            mpfr_add_d(v.get(), v.get(), below ? -0.5 + 0x1p-40 : 0.5 - 0x1p-40, MPFR_RNDN);
            mpfr_mul(v.get(), v.get(), step.get(), MPFR_RNDN);
            mpfr_set(nearest.get(), v.get(), MPFR_RNDN);
            const double x = mpfr_get_d(nearest.get(), MPFR_RNDN);
            for (const double y : {x, -x}) {
                check(g, y, tally, 1);
                worst = std::max(worst, error_over_bound(g, y));
            }
        }
    }
    expect_all_right(g, tally);
    EXPECT_GT(worst, 1.0 / 16) << "the errors stay far below the bound";
    std::printf("%s: the largest error is %.3f of its bound\n", g.name, worst);
    expect_bounded_near_its_bound(g, tally);
}

// The list the Windows builds print (tests/cosine/arguments.hpp), right here.
TEST_P(OfEach, ComparisonList) {
    const Subject& g = subjects[GetParam()];
    Tally tally;
    for (const double x : cosine_arguments::comparison_list()) check(g, x, tally, 16 * fraction);
    expect_all_right(g, tally);
    EXPECT_GT(tally.fast_declined, 100u);
}

}  // namespace
