// Ranges of a few residuals over an interval, worked out by hand from their
// shape, as the picture tests' stand-in for an enclosure. Each is the exact
// range widened by far less than a pixel.
#pragma once

#include <cmath>
#include <numbers>

#include "show/plot.hpp"

namespace exact {

constexpr double slack = 1e-12;

inline roots::Range widened(double low, double high) {
    return {low - slack, high + slack};
}

// x² − cos x: even, and rising with |x| (its slope 2x + sin x has the
// sign of x), so the extremes lie at 0 and at the end farther from it.
inline roots::Range x2_minus_cos(double lo, double hi) {
    const auto g = [](double x) { return x * x - std::cos(x); };
    const double near = lo <= 0 && hi >= 0 ? 0 : std::fmin(std::fabs(lo), std::fabs(hi));
    const double far = std::fmax(std::fabs(lo), std::fabs(hi));
    return widened(g(near), g(far));
}

// c − cos(k·x), k > 0: −1 or 1 where k·x passes a multiple of π, otherwise
// the values at the ends.
inline roots::Range c_minus_cos(double c, double k, double lo, double hi) {
    const double u = k * lo, v = k * hi;
    const double two_pi = 2 * std::numbers::pi;
    const bool has_peak = std::ceil(u / two_pi) <= std::floor(v / two_pi);
    const bool has_trough =
        std::ceil((u - std::numbers::pi) / two_pi) <= std::floor((v - std::numbers::pi) / two_pi);
    const double at_lo = c - std::cos(u), at_hi = c - std::cos(v);
    return widened(has_peak ? c - 1 : std::fmin(at_lo, at_hi),
                   has_trough ? c + 1 : std::fmax(at_lo, at_hi));
}

}  // namespace exact
