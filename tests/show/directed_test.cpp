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

TEST(FixedDirected, IsMpfrsDirectedRoundingAtEveryDigitCount) {
    int failures = 0;
    for (const double v : values()) {
        for (int digits = 0; digits <= 17 && failures < 20; ++digits) {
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

}  // namespace
