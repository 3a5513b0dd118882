// Fixed, deterministic lists of cosine arguments, the same on every build:
// integer arithmetic and correctly rounded double operations only.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace cosine_arguments {

// SplitMix64: a fixed sequence of 64-bit words from a seed.
class Words {
public:
    explicit Words(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

inline double from_bits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Every finite binary exponent (the subnormals as one more), in both signs,
// in turn: 2 · 2047 cells, `count` arguments spread evenly over them,
// with random significands. Starts at argument `first` of the sequence.
inline std::vector<double> spread(std::uint64_t first, std::uint64_t count, std::uint64_t seed) {
    constexpr std::uint64_t cells = 2 * 2047;
    std::vector<double> xs;
    xs.reserve(static_cast<std::size_t>(count));
    Words words(seed + first);
    for (std::uint64_t i = first; i < first + count; ++i) {
        const std::uint64_t cell = i % cells;
        const std::uint64_t sign = cell / 2047;
        const std::uint64_t biased_exponent = cell % 2047;  // 0: subnormal
        std::uint64_t significand = words.next() & ((std::uint64_t{1} << 52) - 1);
        if (biased_exponent == 0 && significand == 0) significand = 1;
        xs.push_back(from_bits(sign << 63 | biased_exponent << 52 | significand));
    }
    return xs;
}

// Doubles next to k·π/2 for k up to 2^40, near every multiple in [1, 2^40)
// at every magnitude: k·π/2 in double-double, rounded, and its neighbours.
// (The exact nearest doubles at every magnitude need more bits than this;
// the MPFR tests build those.)
inline std::vector<double> near_half_pi_multiples(int per_binade) {
    constexpr double half_pi_hi = 0x1.921fb54442d18p+0, half_pi_lo = 0x1.1a62633145c07p-54;
    std::vector<double> xs;
    Words words(2);
    for (int binade = 0; binade < 40; ++binade) {
        for (int j = 0; j < per_binade; ++j) {
            const std::uint64_t span = std::uint64_t{1} << binade;
            const double k = static_cast<double>(span + words.next() % span);
            // k·(hi + lo): k has at most 40 bits, hi at most 53, so split hi.
            const double c = 134217729.0 * half_pi_hi;
            const double h1 = c - (c - half_pi_hi), h2 = half_pi_hi - h1;
            const double p = k * half_pi_hi;
            const double e = ((k * h1 - p) + k * h2) + k * half_pi_lo;
            const double x = p + e;
            xs.push_back(x);
            xs.push_back(std::nextafter(x, 0.0));
            xs.push_back(std::nextafter(x, 1e300));
            xs.push_back(-x);
        }
    }
    return xs;
}

// Hard to round: the doubles about x = acos(1 − (2j+1)·2^−54), whose
// cosines fall within about x·ulp(x) of the midpoint between two doubles
// next to 1; for x near 2^−26.5 that is 2^−52 of an ulp. Here x ≈
// √(2δ)·(1 + δ/12) for δ = (2j+1)·2^−54, a few doubles either side.
inline std::vector<double> near_midpoints_below_one(int count) {
    std::vector<double> xs;
    Words words(3);
    for (int i = 0; i < count; ++i) {
        // j: every value up to 4096, then spread over up to 2^40.
        const std::uint64_t j = i < 4096 ? static_cast<std::uint64_t>(i)
                                         : words.next() % (std::uint64_t{1} << (12 + i % 29));
        const double delta = static_cast<double>(2 * j + 1) * 0x1p-54;
        const double x = std::sqrt(2 * delta) * (1 + delta / 12);
        double below = x, above = x;
        xs.push_back(x);
        for (int step = 0; step < 2; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1.0);
            xs.push_back(below);
            xs.push_back(above);
        }
    }
    return xs;
}

// The list the cross-build comparison prints: 120,000 spread arguments,
// 8,000 near multiples of π/2 and 25,000 near midpoints, with a few fixed
// ones (zero, the least and greatest doubles).
inline std::vector<double> comparison_list() {
    std::vector<double> xs = spread(0, 120000, 1);
    for (const double x : near_half_pi_multiples(50)) xs.push_back(x);
    for (const double x : near_midpoints_below_one(5000)) xs.push_back(x);
    for (const std::uint64_t bits :
         {std::uint64_t{0}, std::uint64_t{1} << 63, std::uint64_t{1},
          std::uint64_t{0x7fefffffffffffff}, std::uint64_t{0xffefffffffffffff},
          std::uint64_t{0x0010000000000000}})
        xs.push_back(from_bits(bits));
    return xs;
}

}  // namespace cosine_arguments
