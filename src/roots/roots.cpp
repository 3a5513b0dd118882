#include "roots.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cosine.hpp"

namespace roots {
namespace {

constexpr double u = 0x1p-53;            // unit roundoff of doubles
constexpr double underflow = 0x1p-1060;  // more than the underflow of a few steps together
constexpr double inflate = 1 + 0x1p-40;  // covers the roundings of a short sum of products
// Beyond this |d·x| the rounding of d·x alone may be a whole period.
constexpr double argument_limit = 0x1p50;
// Evaluations a leaf may spend looking for a sign change inside it.
constexpr int probe_steps = 12;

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

// The product of two ends. An infinite end stands for a finite value beyond the largest
// double, so 0 times it is 0, never NaN: a NaN here would be dropped unseen by std::min and
// std::max below, and could leave out the very corner where the product is largest.
double end_product(double p, double q) {
    return p == 0 || q == 0 ? 0 : p * q;
}

// The product of two intervals, rounded outwards.
Interval times(Interval p, Interval q) {
    const double c1 = end_product(p.lo, q.lo), c2 = end_product(p.lo, q.hi),
                 c3 = end_product(p.hi, q.lo), c4 = end_product(p.hi, q.hi);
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

// The size of the computed residual's terms for |x| ≤ big_x, which its rounding error scales with.
struct TermSizes {
    double polynomial, argument;
};
TermSizes term_sizes(const Equation& e, double big_x) {
    return {std::fabs(e.a) * big_x * big_x + std::fabs(e.b) * big_x + std::fabs(e.c),
            std::fabs(e.d) * big_x};
}

// The rounding error of the computed residual anywhere |x| ≤ big_x: a few roundings of each
// term, the cosine's half ulp, and d·x's rounding moving the cosine by at most u·|d·x|. Beyond
// argument_limit the cosine may be anything in [-1, 1].
double rounding_bound(TermSizes sizes) {
    double rounding = 8 * u * (sizes.polynomial + sizes.argument + 1) + underflow;
    if (!(sizes.argument < argument_limit)) rounding += 2;
    return rounding;
}

}  // namespace

Bound bound(const Equation& e, double lo, double hi) {
    const double m = solver::midpoint(lo, hi);
    const double r = up(std::max(hi - m, m - lo));
    const double big_x = std::max(std::fabs(lo), std::fabs(hi));
    const double r_mid = solver::f(e.a, e.b, e.c, e.d, m);

    // Bound 1: the expansion around m (see roots.hpp).
    const double abs_a = std::fabs(e.a), abs_b = std::fabs(e.b), abs_d = std::fabs(e.d);
    const TermSizes sizes = term_sizes(e, big_x);
    const double argument_size = sizes.argument;
    const bool argument_usable = argument_size < argument_limit;
    // The rounding error of the computed residual anywhere in the part.
    const double rounding = rounding_bound(sizes);

    // f′(m) = 2a·m + b + d·sin(d·m), computed, with a bound on its error: three roundings of
    // the polynomial part and two of the rest; the sine, the project's correctly rounded one
    // on every build (the same decisions everywhere), is within half an ulp of a value ≤ 1,
    // u absolute, of the sine of the computed d·m; that is within u·|d·m| ≤ u·|d|·X of d·m,
    // and the sine is 1-Lipschitz: |d|·(u + u·|d|·X) in all, X = max(|lo|, |hi|).
    const double slope_polynomial = 2 * e.a * m + e.b;
    double slope_high = 0, slope_low = 0;
    if (argument_usable) {
        const double slope = slope_polynomial + e.d * cosine::sin(e.d * m);
        const double slope_error = 4 * u * (2 * abs_a * big_x + abs_b + abs_d) +
                                   abs_d * (u + u * argument_size) + u * std::fabs(slope) +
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
    const double small_x = lo <= 0 && hi >= 0 ? 0 : std::min(std::fabs(lo), std::fabs(hi));
    const bool beyond_resolution = abs_d * small_x >= argument_limit;
    return {range, m, r_mid, monotone, beyond_resolution, rounding};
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
        const double r = solver::f(e_.a, e_.b, e_.c, e_.d, x);
        note(x, r);
        return r;
    }

    // Keeps the points of the part in hand where the computed residual is further from 0 than
    // its rounding error: the exact f has that sign there, so such a point between two sign
    // changes shows that they are two roots.
    // The part's bound on the rounding decides most points at once; it holds the bound at each
    // point of the part, which decides the rest.
    void note(double x, double r) {
        const double size = std::fabs(r);
        if (size > part_rounding_ || size > rounding_bound(term_sizes(e_, std::fabs(x)))) {
            signed_points_.push_back(x);
            highest_signed_point_ = std::max(highest_signed_point_, x);
        }
    }
    // Once the walk is past them, only the highest of those points is kept.
    void pass(double x1) {
        if (signed_points_.empty()) return;
        if (highest_signed_point_ <= x1) {  // the usual case: all of them
            highest_passed_signed_ = std::max(highest_passed_signed_, highest_signed_point_);
            signed_points_.clear();
            highest_signed_point_ = -INFINITY;
            return;
        }
        const auto beyond = std::partition(signed_points_.begin(), signed_points_.end(),
                                           [&](double p) { return p > x1; });
        for (auto p = beyond; p != signed_points_.end(); ++p) {
            highest_passed_signed_ = std::max(highest_passed_signed_, *p);
        }
        signed_points_.erase(beyond, signed_points_.end());
    }

    // A root that follows the one before it with no point between where f's sign is proven:
    // about a double root such as (x − 1.7)², computed with cancellation, the residual is 0 or
    // changes sign again and again over ~1e-7, and each would otherwise print a root. The
    // exact f cannot be told from 0 there, so they are one root. A point the walk has passed
    // after the last root counts as between even when the root comes from behind the walk (a
    // block's), where it may not be: that only keeps two roots apart.
    bool same_as_last_root(double x) const {
        if (out_.roots == 0 || highest_passed_signed_ > last_root_) return false;
        return std::none_of(signed_points_.begin(), signed_points_.end(),
                            [&](double p) { return p > last_root_ && p < x; });
    }

    // Reports a root unless the cap is reached; that root is then the sign of more to come.
    // `isolated`: it was narrowed on a part where f is monotone, which the sink hears first.
    void emit(const Root& root, bool isolated = false) {
        // The same point twice (a narrowed root that fell on a boundary a block then takes
        // up) is one root.
        if (out_.roots > 0 && !(root.x > last_root_)) return;
        if (same_as_last_root(root.x)) {
            ++out_.merged;
            last_root_ = root.x;
            if (at_work_cap()) stop_at_work_cap(root.x);
            return;
        }
        if (out_.roots == limits_.max_roots) {
            out_.capped = true;
            out_.stopped_at = root.lo;
            stop_ = true;
            return;
        }
        ++out_.roots;
        last_root_ = root.x;
        if (isolated) sink_.isolated(root.lo, root.hi);
        if (!sink_.root(root)) {
            out_.sink_stopped = true;
            stop_ = true;
        }
    }

    // An exact zero at a boundary: one root, unless a block of undecided parts takes it. A zero
    // that follows a pending one across a flat part (see run()) extends its run.
    void boundary_zero(double x) {
        if (block_open_) {
            consider(x, 0);
        } else if (pending_zero_) {
            pending_hi_ = x;
        } else {
            pending_zero_ = true;
            pending_lo_ = x;
            pending_hi_ = x;
        }
    }

    // A part where f is proven monotone and computed exactly 0 at both ends, next to a pending
    // zero or a block: the exact f is within rounding of 0 all along it and has at most one root
    // there, so it belongs to the same root as its neighbours (1 − cos x is computed as 0 for
    // all |x| < 1e-8; each part there would otherwise print a root of its own).
    bool joins_flat_run(const Bound& b, double r_lo, double r_hi) const {
        return b.monotone && r_lo == 0 && r_hi == 0 && (block_open_ || pending_zero_);
    }

    // A sign change on each side of the midpoint. Without one at the ends, the midpoint's
    // sign against the first end alone says nothing of the second half: its end may have no
    // value (NaN) or be exactly 0.
    static bool two_sign_changes(double r_lo, double r_mid, double r_hi) {
        return solver::sign_change(r_lo, r_mid) && solver::sign_change(r_mid, r_hi);
    }

    // Looks inside a leaf whose residual has one sign at both ends and at the midpoint for a
    // point of the other sign: successive parabolas through three points, each through the
    // least |f| so far, find the turn of a residual that is nearly quadratic there (two roots
    // closer together than eps, or a touching root) in a few steps. Returns that point, or NaN.
    // The points it tries are candidates of the block the leaf goes to.
    double probe(double lo, double hi, const Bound& b, double r_lo, double r_hi) {
        const bool positive = b.r_mid > 0;
        if (!(positive ? (r_lo > 0 && r_hi > 0) : (r_lo < 0 && r_hi < 0 && b.r_mid < 0))) {
            return NAN;
        }
        probed_x_ = NAN;
        probed_r_ = INFINITY;
        double p[3] = {lo, b.mid, hi}, r[3] = {r_lo, b.r_mid, r_hi};
        for (int step = 0; step < probe_steps; ++step) {
            const double left = p[1] - p[0], right = p[1] - p[2];
            const double toward_left = left * (r[1] - r[2]), toward_right = right * (r[1] - r[0]);
            const double v = p[1] - (left * toward_left - right * toward_right) /
                                        (2 * (toward_left - toward_right));
            if (!(v > p[0] && v < p[2]) || v == p[1]) return NAN;
            const double r_v = residual(v);
            if (solver::sign_change(r_v, r[1])) {
                probe_r_ = r_v;
                return v;
            }
            consider_later(v, r_v);
            if (std::fabs(r_v) < std::fabs(r[1])) {
                const int keep = v < p[1] ? 0 : 2;  // the side of v that stays
                p[2 - keep] = p[1];
                r[2 - keep] = r[1];
                p[1] = v;
                r[1] = r_v;
            } else if (v < p[1]) {
                p[0] = v;
                r[0] = r_v;
            } else {
                p[2] = v;
                r[2] = r_v;
            }
        }
        return NAN;
    }

    // Probed points wait until the leaf joins a block.
    void consider_later(double x, double r) {
        if (std::fabs(r) < std::fabs(probed_r_)) {
            probed_x_ = x;
            probed_r_ = r;
        }
    }

    // Keeps the first and the last point of least |f| in the block: where the computed residual
    // is flat at its least (1 − cos x is 0 for all |x| < 1e-8), the root is their middle.
    void consider(double x, double r) {
        if (std::fabs(r) < std::fabs(best_r_)) {
            best_x_ = x;
            last_best_x_ = x;
            best_r_ = r;
        } else if (std::fabs(r) == std::fabs(best_r_)) {
            last_best_x_ = x;
        }
    }

    void add_undecided(double lo, double hi, const Bound& b, double r_lo, double r_hi) {
        if (!block_open_) {
            block_open_ = true;
            block_lo_ = lo;
            block_parts_ = 0;
            block_next_to_root_ = lo == after_root_leaf_;
            best_x_ = b.mid;
            last_best_x_ = b.mid;
            best_r_ = INFINITY;
            if (pending_zero_) {  // the block starts at the run of zeros before it
                pending_zero_ = false;
                block_lo_ = pending_lo_;
                consider(pending_lo_, 0);
                consider(pending_hi_, 0);
            }
        }
        block_hi_ = hi;
        ++block_parts_;
        consider(lo, r_lo);
        if (probed_x_ < b.mid) consider(probed_x_, probed_r_);
        consider(b.mid, b.r_mid);
        if (probed_x_ > b.mid) consider(probed_x_, probed_r_);
        consider(hi, r_hi);
        probed_x_ = NAN;
        probed_r_ = INFINITY;
        if (at_work_cap()) {
            close_block();
            stop_at_work_cap(hi);
        }
    }

    // Parts that decide nothing, and roots taken as the one before them, count toward
    // Limits::max_undecided_parts, so that the walk ends even where they go on and on (a
    // residual computed as 0 for x up to 1e284, or cos(d·x) with d·x rounded by a radian).
    bool at_work_cap() { return ++undecided_parts_ >= limits_.max_undecided_parts; }
    void stop_at_work_cap(double hi) {
        out_.capped = true;
        out_.stopped_at = hi;
        stop_ = true;
    }

    // Ends a block of undecided parts: a touching root when it is short and reaches below
    // the zero threshold, else an interval that may hold roots. A short block below the zero
    // threshold next to a part no wider than eps where a root was narrowed is where the
    // residual hovers about that root's zero: it is that root.
    void close_block() {
        if (!block_open_) return;
        block_open_ = false;
        const bool short_block = block_parts_ <= touching_block_parts && !block_beyond_resolution_;
        block_beyond_resolution_ = false;
        if (short_block && block_next_to_root_ && solver::near_zero(best_r_)) return;
        if (short_block && solver::near_zero(best_r_) && last_best_x_ != best_x_) {
            const double middle = solver::midpoint(best_x_, last_best_x_);
            const double r_middle = residual(middle);
            if (std::fabs(r_middle) <= std::fabs(best_r_)) {
                best_x_ = middle;
                best_r_ = r_middle;
            }
        }
        if (short_block && solver::near_zero(best_r_)) {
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
            double x = pending_lo_;
            if (pending_hi_ != pending_lo_) {
                const double middle = solver::midpoint(pending_lo_, pending_hi_);
                if (residual(middle) == 0) x = middle;
            }
            emit({x, Kind::at_boundary, 0, pending_lo_, pending_hi_, {}});
        }
    }

    const Equation& e_;
    double eps_;
    const Limits& limits_;
    Sink& sink_;
    Outcome out_;
    bool stop_ = false;

    bool block_open_ = false;
    bool block_next_to_root_ = false;
    bool block_beyond_resolution_ = false;
    double after_root_leaf_ = NAN;  // right end of the last leaf where a root was narrowed
    double last_root_ = -INFINITY;
    // Where f's sign is proven: the highest such point behind the walk, and each one in the
    // part in hand and beyond it (the mids of the parts it was split from).
    double highest_passed_signed_ = -INFINITY;
    std::vector<double> signed_points_;
    double highest_signed_point_ = -INFINITY;
    double part_rounding_ = INFINITY;  // Bound::rounding of the part in hand
    double last_best_x_ = 0;
    double probed_x_ = NAN, probed_r_ = INFINITY, probe_r_ = NAN;
    double block_lo_ = 0, block_hi_ = 0, best_x_ = 0, best_r_ = INFINITY;
    std::uint64_t block_parts_ = 0, undecided_parts_ = 0;

    bool pending_zero_ = false;
    double pending_lo_ = 0, pending_hi_ = 0;  // the first and the last zero of its run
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
        part_rounding_ = b.rounding;
        note(b.mid, b.r_mid);

        bool r_x1_known = false;
        double r_x1 = NAN;
        if (b.empty()) {
            settle();
            if (stop_) break;
            highest_passed_signed_ = std::max(highest_passed_signed_, b.mid);  // f ≠ 0 all along
            sink_.empty(x, x1);
        } else if (b.beyond_resolution && !b.monotone) {
            add_undecided(x, x1, b, NAN, NAN);
            block_beyond_resolution_ = true;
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
                    if (leaf && block_open_ && block_hi_ == x) block_next_to_root_ = true;
                    settle();
                    if (stop_) break;
                    emit({o.root, Kind::sign_change, NAN, x, x1, o}, b.monotone);
                    if (leaf) after_root_leaf_ = x1;
                } else {
                    add_undecided(x, x1, b, r_x, r_x1);
                }
            } else if (joins_flat_run(b, r_x, r_x1)) {
                if (block_open_) block_hi_ = x1;  // and x1's zero below joins the block or run
                if (at_work_cap()) {
                    settle();  // the run so far is one root
                    stop_at_work_cap(x1);
                }
            } else if (b.monotone) {
                // Monotone with one sign at both ends (or a zero at an end): nothing inside.
                // The exact f is strictly monotone here. Where an end's computed value is within
                // rounding of 0 the exact root may lie just past that end, inside this part;
                // the part on the other side of that end then holds the computed sign change
                // (its bound holds the end's exact and computed values, so it is not empty),
                // and the root is narrowed there, within rounding of the same point.
                settle();
                if (stop_) break;
                sink_.empty(x, x1);
            } else if (const double turn = two_sign_changes(r_x, b.r_mid, r_x1)
                                               ? b.mid
                                               : probe(x, x1, b, r_x, r_x1);
                       !std::isnan(turn)) {
                // A leaf with two sign changes, about its midpoint or about a point the probe
                // found: a root on each side.
                const double r_turn = turn == b.mid ? b.r_mid : probe_r_;
                const auto known = [&](double t) {
                    if (t == x) return r_x;
                    if (t == turn) return r_turn;
                    if (t == x1) return r_x1;
                    return residual(t);
                };
                if (block_open_ && block_hi_ == x) block_next_to_root_ = true;
                settle();
                if (stop_) break;
                const solver::Outcome left = solver::solve_with(known, x, turn, eps_);
                const solver::Outcome right = solver::solve_with(known, turn, x1, eps_);
                emit({left.root, Kind::sign_change, NAN, x, turn, left});
                if (!stop_) emit({right.root, Kind::sign_change, NAN, turn, x1, right});
                after_root_leaf_ = x1;
            } else {
                add_undecided(x, x1, b, r_x, r_x1);
            }
        } else {
            next = mid;  // split, and try the left half
            continue;
        }
        if (r_x1_known && r_x1 == 0 && !stop_) boundary_zero(x1);
        pass(x1);
        // The next part may be a quarter wider (measured on cos(d·x): fewer parts tried in vain
        // than with doubling), or twice as wide where a quarter is lost to rounding (parts a few
        // doubles wide would never grow). The sum may overflow to infinity, which means hi.
        next = x1 + 1.25 * (x1 - x);
        if (!(next - x1 > x1 - x)) next = x1 + 2 * (x1 - x);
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
