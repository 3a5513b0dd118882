// cosine::cos against MPFR, whose mpfr_cos at 53 bits is correctly rounded
// to nearest: over every binary exponent, next to multiples of π/2, and on
// arguments whose cosines lie next to midpoints between doubles. The fast
// path's bound and the precise path are checked on their own as well.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "arguments.hpp"
#include "cosine.hpp"

namespace {

using cosine::detail::Approximation;

// Under the sanitizers the tests take an eighth of their arguments.
#ifndef COSINE_TEST_FRACTION
#define COSINE_TEST_FRACTION 1
#endif
constexpr int fraction = COSINE_TEST_FRACTION;

// Arguments over every binary exponent, in shards that run apart.
constexpr std::uint64_t spread_count = 10000000 / fraction;
constexpr int shards = 8;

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

// The double nearest cos(x).
double reference(double x) {
    static Mpfr y(53);
    mpfr_set_d(y.get(), x, MPFR_RNDN);
    mpfr_cos(y.get(), y.get(), MPFR_RNDN);
    return mpfr_get_d(y.get(), MPFR_RNDN);
}

// Whether |hi + lo − cos(x)| ≤ error, with cos(x) to 400 bits (far below
// any bound the fast path gives).
bool within_bound(double x, const Approximation& a) {
    static Mpfr exact(400), difference(400);
    mpfr_set_d(exact.get(), x, MPFR_RNDN);
    mpfr_cos(exact.get(), exact.get(), MPFR_RNDN);
    mpfr_sub_d(difference.get(), exact.get(), a.hi, MPFR_RNDN);
    mpfr_sub_d(difference.get(), difference.get(), a.lo, MPFR_RNDN);
    mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
    return mpfr_cmp_d(difference.get(), a.error) <= 0;
}

struct Tally {
    std::uint64_t checked = 0, misrounded = 0, fast_declined = 0;
    std::uint64_t precise_checked = 0, precise_wrong = 0, bound_broken = 0;
};

// Checks cos(x); every `deep`-th argument (0: none) also checks the fast
// path's bound and each precise level on its own.
void check(double x, Tally& tally, std::uint64_t deep) {
    const double expected = reference(x);
    const double got = cosine::cos(x);
    ++tally.checked;
    if (std::memcmp(&got, &expected, sizeof got) != 0) {
        if (tally.misrounded++ < 10)
            ADD_FAILURE() << std::hexfloat << "cos(" << x << ") = " << got << ", not " << expected;
    }
    const Approximation a = cosine::detail::fast(x);
    const bool declined = !cosine::detail::rounded(a).has_value();
    tally.fast_declined += declined;
    if (declined || (deep != 0 && tally.checked % deep == 0)) {
        if (!within_bound(x, a) && tally.bound_broken++ < 10)
            ADD_FAILURE() << std::hexfloat << "fast path beyond its bound at " << x;
        for (const int limbs : cosine::detail::precise_levels) {
            const cosine::detail::Precise p = cosine::detail::precise(x, limbs);
            ++tally.precise_checked;
            if ((!p.decided || p.nearest != expected) && tally.precise_wrong++ < 10)
                ADD_FAILURE() << std::hexfloat << "precise path with " << limbs << " limbs at " << x
                              << ": " << p.nearest << (p.decided ? "" : " (undecided)") << ", not "
                              << expected;
        }
    }
}

void expect_all_right(const Tally& t) {
    EXPECT_EQ(t.misrounded, 0u) << "of " << t.checked;
    EXPECT_EQ(t.bound_broken, 0u);
    EXPECT_EQ(t.precise_wrong, 0u) << "of " << t.precise_checked;
    std::printf("%llu arguments, %llu declined by the fast path, %llu precise evaluations\n",
                static_cast<unsigned long long>(t.checked),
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
}

// ----------------------------------------------------------- arguments

TEST(Cosine, NotANumberWithoutAFiniteArgument) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double x : {inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(std::isnan(cosine::cos(x))) << x;
}

class CosineSpread : public testing::TestWithParam<int> {};

// Every binary exponent, both signs, evenly; one shard of the whole.
TEST_P(CosineSpread, EveryResultCorrectlyRounded) {
    const std::uint64_t per_shard = spread_count / shards;
    Tally tally;
    for (const double x :
         cosine_arguments::spread(static_cast<std::uint64_t>(GetParam()) * per_shard, per_shard, 7))
        check(x, tally, 64);
    expect_all_right(tally);
}
INSTANTIATE_TEST_SUITE_P(Shards, CosineSpread, testing::Range(0, shards));

// The doubles nearest k·π/2, where the reduced argument is smallest: for
// every binary exponent from −1 to 1023, random k with k·π/2 in that binade,
// each nearest double and its neighbours, in both signs.
TEST(Cosine, NearestDoublesToMultiplesOfHalfPi) {
    Mpfr half_pi(1300), k(1300), v(1300);
    Mpfr nearest(53);
    mpfr_const_pi(half_pi.get(), MPFR_RNDN);
    mpfr_div_2ui(half_pi.get(), half_pi.get(), 1, MPFR_RNDN);
    cosine_arguments::Words words(11);
    Tally tally;
    for (long e = -1; e <= 1023; ++e) {
        for (int j = 0; j < 8 / fraction; ++j) {
            // k = round(u·2^e / (π/2)), u in [1, 2).
            mpfr_set_ui_2exp(v.get(), words.next() >> 11, -53, MPFR_RNDN);
            mpfr_add_ui(v.get(), v.get(), 1, MPFR_RNDN);
            mpfr_mul_2si(v.get(), v.get(), e, MPFR_RNDN);
            mpfr_div(k.get(), v.get(), half_pi.get(), MPFR_RNDN);
            mpfr_rint(k.get(), k.get(), MPFR_RNDN);
            if (mpfr_zero_p(k.get())) continue;
            mpfr_mul(v.get(), k.get(), half_pi.get(), MPFR_RNDN);
            mpfr_set(nearest.get(), v.get(), MPFR_RNDN);
            const double x = mpfr_get_d(nearest.get(), MPFR_RNDN);
            if (!std::isfinite(x)) continue;
            double below = x, above = x;
            check(x, tally, 1);
            check(-x, tally, 1);
            for (int step = 0; step < 2; ++step) {
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, 2 * x);
                check(below, tally, 1);
                check(above, tally, 1);
            }
        }
    }
    expect_all_right(tally);
}

// 6381956970095103·2^797 lies closer to a multiple of π/2 than any other
// double (Muller, "Elementary Functions"): under 2^−60 from it.
TEST(Cosine, DoubleNearestAMultipleOfHalfPi) {
    const double x = std::ldexp(6381956970095103.0, 797);
    Mpfr v(1200), half_pi(1200);
    mpfr_const_pi(half_pi.get(), MPFR_RNDN);
    mpfr_div_2ui(half_pi.get(), half_pi.get(), 1, MPFR_RNDN);
    mpfr_set_d(v.get(), x, MPFR_RNDN);
    mpfr_remainder(v.get(), v.get(), half_pi.get(), MPFR_RNDN);
    EXPECT_LT(mpfr_get_exp(v.get()), -60 + 1);
    Tally tally;
    check(x, tally, 1);
    check(-x, tally, 1);
    expect_all_right(tally);
}

// Hard to round: the doubles nearest acos(m) for m the midpoints between
// the doubles next to ±1, m = ±(1 − (2j+1)·2^−54); near x = 2^−26.5 their
// cosines lie within 2^−52 ulp of m. Each is checked with its neighbours,
// with the fast path's bound and both precise levels; most are left to the
// precise path.
TEST(Cosine, NextToMidpointsNextToOne) {
    Mpfr m(200), x_exact(200), pi(200);
    Mpfr nearest(53);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    cosine_arguments::Words words(13);
    Tally tally;
    for (int i = 0; i < 20000 / fraction; ++i) {
        const std::uint64_t j = i < 8000 / fraction
                                    ? static_cast<std::uint64_t>(i)
                                    : words.next() % (std::uint64_t{1} << (14 + i % 38));
        mpfr_set_ui(m.get(), 2 * j + 1, MPFR_RNDN);
        mpfr_mul_2si(m.get(), m.get(), -54, MPFR_RNDN);
        mpfr_ui_sub(m.get(), 1, m.get(), MPFR_RNDN);
        mpfr_acos(x_exact.get(), m.get(), MPFR_RNDN);
        if (i % 2) mpfr_sub(x_exact.get(), pi.get(), x_exact.get(), MPFR_RNDN);  // cos = −m
        mpfr_set(nearest.get(), x_exact.get(), MPFR_RNDN);
        const double x = mpfr_get_d(nearest.get(), MPFR_RNDN);
        for (const double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 4.0)})
            check(y, tally, 1);
    }
    expect_all_right(tally);
    EXPECT_GT(tally.fast_declined, tally.checked / 4);
}

// The list the Windows builds print (tests/cosine/arguments.hpp), right here.
TEST(Cosine, ComparisonList) {
    Tally tally;
    for (const double x : cosine_arguments::comparison_list()) check(x, tally, 16 * fraction);
    expect_all_right(tally);
    EXPECT_GT(tally.fast_declined, 100u);
}

}  // namespace
