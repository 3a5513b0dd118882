// Directed rounding of fixed-point text against MPFR's, which rounds from the exact value.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "show/directed.hpp"

namespace {

std::string mpfr_text(double v, int digits, show::Rounding direction) {
    mpfr_t x;
    mpfr_init2(x, 53);
    mpfr_set_d(x, v, MPFR_RNDN);  // exact
    std::vector<char> text(2000);
    mpfr_snprintf(text.data(), text.size(), direction == show::Rounding::down ? "%.*RDf" : "%.*RUf",
                  digits, x);
    mpfr_clear(x);
    return text.data();
}

std::string ours(double v, int digits, show::Rounding direction) {
    char text[show::directed_size];
    const std::size_t length = show::fixed_directed(text, v, digits, direction);
    return std::string(text, length);
}

std::vector<double> values() {
    std::vector<double> v = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.5,
                             0.1,
                             -0.1,
                             0.125,
                             9.9999999999999995,
                             0.99999999999999989,
                             -0.99999999999999989,
                             999.99999999999989,
                             1e-5,
                             -1e-5,
                             5e-6,
                             -5e-6,
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             0x1p52 + 0.5,
                             0x1p53,
                             3.14159};
    std::mt19937_64 random(20270102);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 3000; ++i) {
        // Any double: every exponent, subnormals and huge ones included.
        const std::uint64_t b = bits(random);
        double x;
        std::memcpy(&x, &b, sizeof x);
        if (std::isfinite(x)) v.push_back(x);
    }
    std::uniform_real_distribution<double> moderate(-1000, 1000);
    for (int i = 0; i < 3000; ++i) {
        const double x = moderate(random);
        v.push_back(x);
        v.push_back(x * 1e-6);
        v.push_back(std::round(x * 1e5) / 1e5);  // near a decimal of five places
        v.push_back(std::nextafter(std::round(x * 1e5) / 1e5, 0.0));
    }
    return v;
}

// Every value at every digit count, both ways, against MPFR; the first `most` differences
// reported.
void expect_mpfrs(const std::vector<double>& values, int most) {
    int failures = 0;
    for (const double v : values) {
        for (int digits = 0; digits <= 17 && failures < most; ++digits) {
            for (const auto direction : {show::Rounding::down, show::Rounding::up}) {
                const std::string expected = mpfr_text(v, digits, direction);
                const std::string got = ours(v, digits, direction);
                if (got != expected) {
                    ADD_FAILURE() << std::hexfloat << v << " at " << digits
                                  << (direction == show::Rounding::down ? " down" : " up") << ": "
                                  << got << ", MPFR " << expected;
                    ++failures;
                }
            }
        }
    }
}

TEST(FixedDirected, IsMpfrsDirectedRoundingAtEveryDigitCount) {
    expect_mpfrs(values(), 20);
}

// Families that stress each decision of the rounding: what it cuts, which way, and where the
// fast exact path hands over to the expansion.
struct Family {
    const char* name;
    std::vector<double> values;
};

double from_bits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// x and the doubles up to `steps` away on either side.
void with_neighbours(std::vector<double>& out, double x, int steps) {
    out.push_back(x);
    double below = x, above = x;
    for (int i = 0; i < steps; ++i) {
        below = std::nextafter(below, -std::numeric_limits<double>::infinity());
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
        out.push_back(below);
        out.push_back(above);
    }
}

std::vector<Family> families() {
    std::mt19937_64 random(20270102);
    std::uniform_int_distribution<std::uint64_t> bits;
    auto whole = [&](std::uint64_t lo, std::uint64_t hi) {
        return std::uniform_int_distribution<std::uint64_t>(lo, hi)(random);
    };
    std::vector<Family> f;

    // The doubles nearest a decimal k·10^−p and their neighbours: the dropped digits are all 9s
    // or all 0s then, one unit in the last place from a cut that lands on the decimal itself.
    Family near{"next to a decimal", {}};
    for (int p = 0; p <= 17; ++p) {
        for (int i = 0; i < 60; ++i) {
            // k of 1 to 17 digits, so that magnitudes from 10^−17 to 10^17 come up.
            const std::uint64_t k = whole(1, std::uint64_t{1} << whole(1, 56));
            with_neighbours(near.values, static_cast<double>(k) / std::pow(10.0, p), 2);
        }
    }
    f.push_back(near);

    // Just below a power of ten: every kept digit a 9, so that rounding away carries through
    // them all and adds a digit in front.
    Family nines{"just below a power of ten", {}};
    for (int e = -18; e <= 22; ++e) with_neighbours(nines.values, std::pow(10.0, e), 3);
    f.push_back(nines);

    // Exact decimals: k·2^−j has exactly j digits after the point, so at j digits or more it
    // prints as it is, and at fewer its last digit is 5 (a half, neither side nearer).
    Family exact{"exact decimals", {}};
    for (int j = 0; j <= 20; ++j) {
        for (int i = 0; i < 40; ++i) {
            const std::uint64_t k = whole(1, std::uint64_t{1} << whole(1, 53)) | 1;
            exact.values.push_back(std::ldexp(static_cast<double>(k), -j));
        }
    }
    f.push_back(exact);

    // Integers and halves near 2^52 and 2^53, where the fast path ends (|v| < 2^52) and the
    // doubles' spacing passes one half, then one.
    Family integers{"integers near 2^53", {}};
    for (const double at : {0x1p51, 0x1p52, 0x1p53, 0x1p54})
        with_neighbours(integers.values, at, 6);
    for (int i = 0; i < 100; ++i) {
        integers.values.push_back(static_cast<double>(whole(0, std::uint64_t{1} << 54)));
    }
    f.push_back(integers);

    // Where |v|·10^digits passes 2^62, the other end of the fast path, at every digit count.
    Family scaled{"|v|·10^digits near 2^62", {}};
    for (int p = 0; p <= 17; ++p) {
        const double edge = 0x1p62 / std::pow(10.0, p);
        with_neighbours(scaled.values, edge, 3);
        for (int i = 0; i < 20; ++i) {
            scaled.values.push_back(
                edge * (1 + std::ldexp(static_cast<double>(whole(0, 1000)) - 500, -40)));
        }
    }
    f.push_back(scaled);

    // Huge and tiny: every binary exponent, a random significand; the tiny ones round to 0 or
    // to the first unit, the ones below 2^−76 with the product shifted out entirely.
    Family magnitudes{"every exponent", {}};
    for (int e = -1074; e <= 1023; ++e) {
        const double significand = 1 + std::ldexp(static_cast<double>(bits(random) >> 12), -52);
        magnitudes.values.push_back(std::ldexp(significand, e));
    }
    for (int e = -140; e <= -60; ++e) magnitudes.values.push_back(std::ldexp(1.0, e));
    f.push_back(magnitudes);

    // Subnormals: no hidden bit.
    Family subnormal{"subnormals", {}};
    for (int i = 0; i < 200; ++i)
        subnormal.values.push_back(from_bits(whole(1, (std::uint64_t{1} << 52) - 1)));
    with_neighbours(subnormal.values, std::numeric_limits<double>::min(), 3);
    f.push_back(subnormal);

    // The roots a walk prints: within a few units of 1 to 10^6, ends of brackets 10^−12 wide.
    Family roots{"roots", {}};
    for (int i = 0; i < 2000; ++i) {
        const double scale = std::ldexp(1.0, static_cast<int>(whole(0, 60)) - 40);
        roots.values.push_back(scale *
                               (1 + std::ldexp(static_cast<double>(bits(random) >> 11), -53)));
    }
    f.push_back(roots);

    // Zeros and every value negated: the sign turns down into away from zero.
    for (Family& family : f) {
        const std::size_t n = family.values.size();
        for (std::size_t i = 0; i < n; ++i) family.values.push_back(-family.values[i]);
    }
    f.push_back({"zeros", {0.0, -0.0}});
    return f;
}

TEST(FixedDirected, IsMpfrsInEveryFamily) {
    for (const Family& family : families()) {
        SCOPED_TRACE(family.name);
        expect_mpfrs(family.values, 10);
    }
}

}  // namespace
