// Problems generated from a seed over families that stress each decision of the walk, for the
// tests that hold it against Arb.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "draws.hpp"
#include "roots/roots.hpp"

namespace generated {

// One generated problem, with the family it comes from.
struct Problem {
    const char* family;
    roots::Equation e;
    double eps, lo, hi;     // the ends as given, in either order
    double tangency = NAN;  // where f′ = 0 and f is about 0, by construction
};

// Families that stress each decision of the walk: roots at and within rounding of an end, from
// either side; exact zeros at an end or inside; touching roots of 1 − cos(k·x) at coarse
// tolerances, and hundreds of them at tolerances from 1e-12 to 0.1 of the period, where a
// cluster may end at its least |f̃| just before the exact zero; tangencies at any point, f
// touching 0 or missing it or crossing it twice by as little as rounding; close pairs, down to
// the depth of rounding; double and fourth-order roots; huge d; far offsets; and tolerances 0,
// negative, tiny and wider than the interval.
class Generator : draws::Draws {
public:
    explicit Generator(std::uint64_t seed) : Draws(seed) {}

    Problem next() {
        Problem p = draw();
        if (std::isnan(p.eps)) p.eps = tolerance(p);
        if (coin()) std::swap(p.lo, p.hi);
        return p;
    }

private:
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
        switch (whole(0, 11)) {
            case 0: {  // a simple root exactly at an end, or a few doubles inside or outside it
                const double r = uniform(-3, 3);
                const double c = c_for_root(a, b, d, r);
                double end = r;
                for (int k = whole(-3, 3); k != 0; k += k > 0 ? -1 : 1) {
                    end = std::nextafter(end, k > 0 ? INFINITY : -INFINITY);
                }
                const double other = end + (coin() ? 1 : -1) * log_uniform(1e-6, 5);
                return {"root_at_an_end", {a, b, c, d}, NAN, end, other};
            }
            case 1: {  // b = 0, c = 1: f(0) = 0 exactly, touching or crossing
                const double lo = -log_uniform(1e-9, 4), hi = log_uniform(1e-9, 4);
                return {
                    "exact_zero", {uniform(-1, 1), 0, 1, d}, NAN, coin() ? lo : 0, coin() ? hi : 0};
            }
            case 2: {  // touching roots of 1 − cos(k·x), often at coarse tolerances
                const double k = log_uniform(0.2, 50);
                return {"touching", {0, 0, 1, k}, NAN, uniform(-10, 0) / k, uniform(1, 40) / k};
            }
            case 3: {  // (x − r)² = δ: a close pair, down to rounding depth
                const double r = uniform(-5, 5), delta = log_uniform(1e-34, 1e-2);
                const double c = r * r - delta + 1;
                return {
                    "close_pair", {1, -2 * r, c, 0}, NAN, r - uniform(0.1, 3), r + uniform(0.1, 3)};
            }
            case 4: {  // a double root, computed with cancellation
                const double r = uniform(-20, 20);
                return {"double_root",
                        {1, -2 * r, r * r + 1, 0},
                        NAN,
                        r - uniform(0.1, 3),
                        r + uniform(0.1, 3)};
            }
            case 5: {  // a fourth-order root of −x²/2 + 1 − cos x at 0, tilted a little
                return {"fourth_order",
                        {-0.5, coin() ? 0 : log_uniform(1e-16, 1e-8) * (coin() ? 1 : -1), 1, 1},
                        NAN,
                        -uniform(0.01, 1),
                        uniform(0.01, 1)};
            }
            case 6: {  // huge d on a short interval
                const double big_d = log_uniform(1e3, 1e8);
                const double lo = uniform(-1, 1);
                return {
                    "huge_d", {a, b, uniform(-1, 1), big_d}, NAN, lo, lo + uniform(1, 20) / big_d};
            }
            case 7: {  // a root far from 0
                const double r = log_uniform(1e3, 1e12) * (coin() ? 1 : -1);
                const double slope = log_uniform(1e-3, 1e3);
                const double c = 1 - slope * r;  // slope·(x − r) = 0, computed with cancellation
                const double width = std::fabs(r) * log_uniform(1e-15, 1e-6);
                return {"far_root",
                        {0, slope, c, 0},
                        NAN,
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
                        NAN,
                        end,
                        end + (coin() ? 1 : -1) * uniform(0.1, 5)};
            }
            case 9: {  // many touching roots of ±1 − cos(k·x), eps a fraction of the period
                const double k = log_uniform(1, 1e5), period = 2 * M_PI / k;
                const double lo = period * uniform(-2, 2);
                return {"touching_many",
                        {0, 0, coin() ? 1.0 : -1.0, k},
                        period * log_uniform(1e-12, 0.1),
                        lo,
                        lo + period * uniform(2, 300)};
            }
            case 10: {  // a tangency at t, no multiple of π: f(t) = δ, f′(t) = 0, δ to rounding
                const double big_d = log_uniform(0.5, 300), t = uniform(-3, 3);
                const double tilt = uniform(-2, 2) * big_d * big_d;
                const double b_t = -2 * tilt * t - big_d * std::sin(big_d * t);
                const double depth = coin() ? 0 : (coin() ? 1 : -1) * log_uniform(1e-17, 1e-9);
                const double c = std::cos(big_d * t) - (tilt * t * t + b_t * t) + depth;
                const double span = uniform(0.5, 20) / big_d;
                return {"tangency",
                        {tilt, b_t, c, big_d},
                        coin() ? NAN : span * log_uniform(1e-4, 0.3),
                        t - span * uniform(0, 1),
                        t + span * uniform(0, 1),
                        t};
            }
            default: {  // anything of moderate size
                return {
                    "random", {a, b, uniform(-2, 2), d * 3}, NAN, uniform(-10, 0), uniform(0, 10)};
            }
        }
    }
};

}  // namespace generated
