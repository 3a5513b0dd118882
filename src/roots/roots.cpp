#include "roots.hpp"

#include <algorithm>
#include <cmath>

namespace roots {
namespace {

constexpr double u = 0x1p-53;            // unit roundoff of doubles
constexpr double underflow = 0x1p-1060;  // more than the underflow of a few steps together
constexpr double inflate = 1 + 0x1p-40;  // covers the roundings of a short sum of products
// Beyond this |d·x| the rounding of d·x alone may be a whole period.
constexpr double argument_limit = 0x1p50;

// The next value outwards past a computed one, so that it also bounds the exact value it
// was rounded from (within half an ulp). Infinities stay: they stand for "beyond".
double up(double x) {
    if (std::isinf(x)) return x;
    return x + (std::fabs(x) * 0x1p-52 + 0x1p-1074);
}
double down(double x) {
    return -up(-x);
}

struct Interval {
    double lo, hi;
};

// The product of two intervals, rounded outwards; NaN where 0 meets an infinity.
Interval times(Interval p, Interval q) {
    const double c1 = p.lo * q.lo, c2 = p.lo * q.hi, c3 = p.hi * q.lo, c4 = p.hi * q.hi;
    return {down(std::min(std::min(c1, c2), std::min(c3, c4))),
            up(std::max(std::max(c1, c2), std::max(c3, c4)))};
}
bool has_nan(Interval i) {
    return std::isnan(i.lo) || std::isnan(i.hi);
}

// Bound 2: interval arithmetic on the computed expression (see roots.hpp).
Interval natural_range(const Equation& e, double lo, double hi) {
    const Interval x{lo, hi};
    const Interval ax = times({e.a, e.a}, x);
    const Interval axx = times(ax, x);
    const Interval bx = times({e.b, e.b}, x);
    const Interval poly{down(down(axx.lo + bx.lo) + e.c), up(up(axx.hi + bx.hi) + e.c)};
    const Interval range{down(poly.lo - 1), up(poly.hi + 1)};
    if (has_nan(ax) || has_nan(axx) || has_nan(bx) || has_nan(range)) {
        return {-INFINITY, INFINITY};
    }
    return range;
}

}  // namespace

Bound bound(const Equation& e, double lo, double hi) {
    const double m = solver::midpoint(lo, hi);
    const double r = up(std::max(hi - m, m - lo));
    const double big_x = std::max(std::fabs(lo), std::fabs(hi));
    const double r_mid = solver::f(e.a, e.b, e.c, e.d, m);

    // Bound 1: the expansion around m (see roots.hpp).
    const double abs_a = std::fabs(e.a), abs_b = std::fabs(e.b), abs_d = std::fabs(e.d);
    const double polynomial_size = abs_a * big_x * big_x + abs_b * big_x + std::fabs(e.c);
    const double argument_size = abs_d * big_x;
    const bool argument_usable = argument_size < argument_limit;
    // The rounding error of the computed residual anywhere in the part.
    double rounding = 8 * u * (polynomial_size + argument_size + 1) + underflow;
    if (!argument_usable) rounding += 2;

    // f′(m) = 2a·m + b + d·sin(d·m), computed, with a bound on its error: three roundings of
    // the polynomial part and two of the rest, the rounding of d·m and the sine's error
    // (2u absolute; x87's fsin, whose reduction is good to about 2⁻⁶⁶·|d·m|, is within u·|d·m|).
    const double slope_polynomial = 2 * e.a * m + e.b;
    double slope_high = 0, slope_low = 0;
    if (argument_usable) {
        const double slope = slope_polynomial + e.d * std::sin(e.d * m);
        const double slope_error = 4 * u * (2 * abs_a * big_x + abs_b + abs_d) +
                                   abs_d * (2 * u + u * argument_size) + u * std::fabs(slope) +
                                   underflow;
        slope_high = (std::fabs(slope) + slope_error) * inflate;
        slope_low = (std::fabs(slope) - slope_error) / inflate - underflow;
    } else {
        const double slope_error = 4 * u * (2 * abs_a * big_x + abs_b) + underflow;
        slope_high = (std::fabs(slope_polynomial) + slope_error + abs_d) * inflate;
        slope_low = (std::fabs(slope_polynomial) - slope_error - abs_d) / inflate - underflow;
    }
    // K·r²/2 = |a|·r² + (|d|·r)²/2 and K·r, in an order in which no factor underflows on its
    // own: d² alone is 0 for |d| < 1e-162, while d·r need not be small. A product that does
    // underflow is off by at most 2⁻¹⁰⁷⁵, and by that times r after one more product with r.
    const double d_r = abs_d * r;
    const double change = slope_high * r + (abs_a * r * r + d_r * d_r / 2);
    const double slack = underflow * (1 + r);
    const double width = (change + 2 * rounding) * inflate + slack;
    const double curvature_r = (2 * abs_a * r + abs_d * d_r) * inflate + slack;

    Range range{-INFINITY, INFINITY};
    if (std::isfinite(width) && std::isfinite(r_mid)) {
        range = {down(r_mid - width), up(r_mid + width)};
    }
    const bool monotone = std::isfinite(width) && slope_low > curvature_r;

    if (!(range.low > 0 || range.high < 0)) {
        const Interval natural = natural_range(e, lo, hi);
        range = {std::max(range.low, natural.lo), std::min(range.high, natural.hi)};
    }
    return {range, m, r_mid, monotone};
}

Range enclose(const Equation& equation, double lo, double hi) {
    const Bound b = bound(equation, lo, hi);
    if (b.empty()) return b.range;
    // Not decided by the cheap test: intersect with the natural bound as well.
    const Interval natural = natural_range(equation, lo, hi);
    return {std::max(b.range.low, natural.lo), std::min(b.range.high, natural.hi)};
}

namespace {

// The walk's state: where it stands, the block of undecided parts it is in, and a root
// found at a boundary that waits to learn whether it belongs to such a block.
class Walk {
public:
    Walk(const Equation& e, double eps, const Limits& limits, Sink& sink)
        : e_(e), eps_(eps), limits_(limits), sink_(sink) {}

    Outcome run(double lo, double hi);

private:
    double residual(double x) {
        ++out_.evaluations;
        return solver::f(e_.a, e_.b, e_.c, e_.d, x);
    }

    // Reports a root unless the cap is reached; that root is then the sign of more to come.
    void emit(const Root& root) {
        if (out_.roots == limits_.max_roots) {
            out_.capped = true;
            out_.stopped_at = root.lo;
            stop_ = true;
            return;
        }
        ++out_.roots;
        if (!sink_.root(root)) {
            out_.sink_stopped = true;
            stop_ = true;
        }
    }

    // An exact zero at a boundary: one root, unless a block of undecided parts takes it.
    void boundary_zero(double x) {
        if (block_open_) {
            consider(x, 0);
        } else {
            pending_zero_ = true;
            pending_x_ = x;
        }
    }

    void consider(double x, double r) {
        if (std::fabs(r) < std::fabs(best_r_)) {
            best_x_ = x;
            best_r_ = r;
        }
    }

    void add_undecided(double lo, double hi, const Bound& b, double r_lo, double r_hi) {
        if (!block_open_) {
            block_open_ = true;
            block_lo_ = lo;
            block_parts_ = 0;
            best_x_ = b.mid;
            best_r_ = INFINITY;
            if (pending_zero_) {
                pending_zero_ = false;
                consider(pending_x_, 0);
            }
        }
        block_hi_ = hi;
        ++block_parts_;
        consider(lo, r_lo);
        consider(b.mid, b.r_mid);
        consider(hi, r_hi);
        if (++undecided_parts_ >= limits_.max_undecided_parts) {
            close_block();
            out_.capped = true;
            out_.stopped_at = hi;
            stop_ = true;
        }
    }

    // Ends a block of undecided parts: a touching root when it is short and reaches below
    // the zero threshold, else an interval that may hold roots.
    void close_block() {
        if (!block_open_) return;
        block_open_ = false;
        if (block_parts_ <= touching_block_parts && solver::near_zero(best_r_)) {
            emit({best_x_,
                  best_r_ == 0 ? Kind::at_boundary : Kind::touching,
                  best_r_,
                  block_lo_,
                  block_hi_,
                  {}});
        } else {
            ++out_.undecided;
            sink_.undecided(block_lo_, block_hi_);
        }
    }

    // What comes before a decided part is settled: the block before it, or a boundary zero.
    void settle() {
        close_block();
        if (pending_zero_ && !stop_) {
            pending_zero_ = false;
            emit({pending_x_, Kind::at_boundary, 0, pending_x_, pending_x_, {}});
        }
    }

    const Equation& e_;
    double eps_;
    const Limits& limits_;
    Sink& sink_;
    Outcome out_;
    bool stop_ = false;

    bool block_open_ = false;
    double block_lo_ = 0, block_hi_ = 0, best_x_ = 0, best_r_ = INFINITY;
    std::uint64_t block_parts_ = 0, undecided_parts_ = 0;

    bool pending_zero_ = false;
    double pending_x_ = 0;
};

Outcome Walk::run(double lo, double hi) {
    double x = lo;
    double r_x = residual(x);
    bool r_x_known = true;
    if (r_x == 0) boundary_zero(x);
    double next = hi;  // right end of the next part to try
    while (x < hi && !stop_) {
        double x1 = std::min(next, hi);
        if (!(x1 > x)) x1 = std::nextafter(x, hi);
        const double mid = solver::midpoint(x, x1);
        const bool leaf = !solver::wider_than(x, x1, eps_) || mid == x || mid == x1;

        const Bound b = bound(e_, x, x1);
        ++out_.parts;
        ++out_.evaluations;

        bool r_x1_known = false;
        double r_x1 = NAN;
        if (b.empty()) {
            settle();
            if (stop_) break;
            sink_.empty(x, x1);
        } else if (b.monotone || leaf) {
            if (!r_x_known) r_x = residual(x);
            r_x1 = residual(x1);
            r_x1_known = true;
            if (solver::sign_change(r_x, r_x1)) {
                // One root at least; exactly one where f is monotone.
                const auto known = [&](double t) {
                    if (t == x) return r_x;
                    if (t == x1) return r_x1;
                    return residual(t);
                };
                const solver::Outcome o = solver::solve_with(known, x, x1, eps_);
                if (o.found()) {
                    settle();
                    if (stop_) break;
                    if (b.monotone) sink_.isolated(x, x1);
                    emit({o.root, Kind::sign_change, NAN, x, x1, o});
                } else {
                    add_undecided(x, x1, b, r_x, r_x1);
                }
            } else if (b.monotone) {
                // Monotone with one sign at both ends (or a zero at an end): nothing inside.
                settle();
                if (stop_) break;
                sink_.empty(x, x1);
            } else {
                add_undecided(x, x1, b, r_x, r_x1);
            }
        } else {
            next = mid;  // split, and try the left half
            continue;
        }
        if (r_x1_known && r_x1 == 0 && !stop_) boundary_zero(x1);
        // The next part may be twice as wide; the sum may overflow to infinity, which means hi.
        next = x1 + 2 * (x1 - x);
        x = x1;
        r_x = r_x1;
        r_x_known = r_x1_known;
    }
    if (!stop_) settle();
    return out_;
}

}  // namespace

Outcome find_roots(const Equation& equation, double lo, double hi, double eps, const Limits& limits,
                   Sink& sink) {
    if (hi < lo) std::swap(lo, hi);
    return Walk(equation, eps, limits, sink).run(lo, hi);
}

}  // namespace roots
