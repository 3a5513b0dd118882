// solve_from's answer on a bracket where f is proven monotone, from fewer evaluations: the
// passes whose choice is known in advance are taken without evaluating f.
// Pure computation: no I/O, no global state, no exceptions.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "solver/bisection.hpp"

namespace solver {

// What is proven of f on a stretch holding the bracket [lo, hi]. f̃ is the computed residual
// (`residual`), f the exact one.
struct Monotone {
    double least_slope;  // m: |f′(x)| ≥ m at every real x of the stretch
    double rounding;     // R: |f̃(x) − f(x)| ≤ R at every double x of the stretch
    // A point to evaluate first, in place of the first secant step, where it lies inside the
    // enclosure (say a Newton step from a point whose residual and slope are known). Any value
    // gives the same narrowing; a good one, fewer evaluations. NaN: none.
    double guess = NAN;
};

// The argument, with ρ the root of f and T = zero_threshold.
//
// Where r_lo and r_hi are both larger than R in magnitude and of opposite signs, f(lo) and
// f(hi) have their signs, and f, monotone and continuous, has exactly one root ρ between
// them. Let [e_lo, e_hi] hold ρ, and δ ≥ (T + R)/m. At a double x of the bracket with
// e_lo − x > δ (x left of ρ), |f(x)| = |f(x) − f(ρ)| ≥ m·(ρ − x) > m·δ ≥ T + R (the mean value
// theorem), so |f̃(x)| ≥ |f(x)| − R > T and f̃(x) has f(x)'s sign, f(lo)'s, r_lo's. Likewise to
// the right of e_hi + δ with r_hi's sign. At such a midpoint the plain narrowing's steps are
// therefore known without f̃(x): the zero test fails, and the end of the residual's sign moves
// to x (unless x rounded onto an end, where it stops with the finest bracket: f̃(x) is neither
// 0 nor NaN). The ends' residuals keep r_lo's and r_hi's signs all along (each end moves only
// to a midpoint of its sign), so their signs stand for their values in every decision.
//
// The enclosure [e_lo, e_hi] starts as [lo, hi] and shrinks with every residual v = f̃(x)
// computed: |x − ρ| ≤ |f(x)|/m ≤ (|v| + R)/m, and where |v| > R, ρ lies on the side of x that
// v's sign shows. A few secant steps inside it, before the midpoints come close to ρ, bring it
// down to about 2R/m or less; then only the midpoints within about δ of it are evaluated.
//
// Every bound is rounded outwards (one step of the format past a rounded operation, which is
// within half a step of the exact value, subnormals included; the window by a factor, see
// learn()), and a bound that overflows to infinity leaves the midpoints near it evaluated.
namespace detail {

// A double's bits and back (std::bit_cast, which Emscripten's library lacks).
inline std::uint64_t bits_of(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}
inline double from_bits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// The next double above x (below, for next_down), as C's nextup: one step of the format, which
// bounds the exact value of any operation that rounded to nearest to x. Infinities and NaN stay.
inline double next_up(double x) {
    if (!(x < INFINITY)) return x;
    if (x == 0) return 0x1p-1074;
    const auto bits = bits_of(x);
    return from_bits(x > 0 ? bits + 1 : bits - 1);
}
inline double next_down(double x) {
    return -next_up(-x);
}

// c ? a : b, by masks: where c is a coin toss, a branch costs more than both values.
inline double select(bool c, double a, double b) {
    const std::uint64_t mask = -static_cast<std::uint64_t>(c);
    return from_bits((bits_of(a) & mask) | (bits_of(b) & ~mask));
}

class Enclosure {
public:
    // False where the argument does not apply: the bracket is then narrowed plainly.
    bool start(double lo, double r_lo, double hi, double r_hi, Monotone known) {
        m_ = known.least_slope;
        rounding_ = known.rounding;
        if (!(std::isfinite(lo) && std::isfinite(hi) && lo < hi)) return false;
        if (!(std::isfinite(m_) && m_ > 0 && std::isfinite(rounding_) && rounding_ >= 0)) {
            return false;
        }
        if (!sign_change(r_lo, r_hi) || !resolved(r_lo) || !resolved(r_hi)) return false;
        lo_negative_ = r_lo < 0;
        inverse_slope_ = next_up(1 / m_);
        reach_ = next_up(next_up(zero_threshold + rounding_) * inverse_slope_);
        // ρ lies between the ends. Their windows (below) seldom narrow that: left out.
        low_ = lo;
        high_ = hi;
        moved();
        return true;
    }

    // Tightens the enclosure by f̃(x) = v, x a double of the bracket. Without branches on
    // which side of ρ x lies, which no processor can foresee.
    void learn(double x, double v) {
        if (!std::isfinite(v)) return;
        // Where f's sign at x is v's (|v| > R), x lies on the side of ρ of the end of that sign.
        const bool resolved = std::fabs(v) > rounding_;
        const bool below_root = (v < 0) == lo_negative_;
        // (|v| + R)/m, rounded up (1/m is): each of the four operations below is within 2⁻⁵³ of
        // its exact value, relatively, or by 2⁻¹⁰⁷⁵ where it underflows, which the factor
        // 1 + 2⁻⁵⁰ and the term 2⁻¹⁰⁷⁰ more than make up for: (1 − 2⁻⁵³)⁴·(1 + 2⁻⁵⁰) > 1.
        const double window =
            (std::fabs(v) + rounding_) * inverse_slope_ * (1 + 0x1p-50) + 0x1p-1070;
        const double below = next_down(x - window), above = next_up(x + window);
        low_ = std::max(std::max(low_, below), select(resolved && below_root, x, -INFINITY));
        high_ = std::min(std::min(high_, above), select(resolved && !below_root, x, INFINITY));
        moved();
    }

    // Points left of this have f̃ of r_lo's sign and |f̃| > T, proven; right of right_of()
    // likewise with r_hi's sign. Between them, nothing is known.
    double left_of() const { return left_of_; }
    double right_of() const { return right_of_; }
    // Outside [left_of, right_of], by one comparison (one branch, which a processor foresees
    // where two would not): a difference of doubles rounds to 0 only where they are equal, so
    // its sign is exact, and infinite bounds give +∞.
    bool outside(double x) const { return std::min(x - left_of_, right_of_ - x) < 0; }

    double width() const { return high_ - low_; }
    double low() const { return low_; }
    double high() const { return high_; }
    double reach() const { return reach_; }

private:
    bool resolved(double v) const { return std::fabs(v) > rounding_; }
    void moved() {
        // An enclosure that came out empty means the bounds given were wrong: evaluate all.
        const bool sound = low_ <= high_;
        left_of_ = sound ? next_down(low_ - reach_) : -INFINITY;
        right_of_ = sound ? next_up(high_ + reach_) : INFINITY;
    }

    double m_ = 0, rounding_ = 0, reach_ = INFINITY;
    double inverse_slope_ = INFINITY;  // at least 1/m
    double low_ = 0, high_ = 0;
    double left_of_ = -INFINITY, right_of_ = INFINITY;
    bool lo_negative_ = false;  // f < 0 at lo
};

// Secant steps, each from the two residuals nearest 0 seen so far, kept inside the enclosure.
class Secant {
public:
    // |v0| ≥ |v1|.
    void start(double x0, double v0, double x1, double v1) {
        x0_ = x0, v0_ = v0, x1_ = x1, v1_ = v1;
    }
    // Keeps (x, v) in place of the pair's larger residual, where v is smaller.
    void see(double x, double v) {
        if (!(std::fabs(v) < std::fabs(v0_))) return;
        x0_ = x, v0_ = v;
        if (std::fabs(v0_) < std::fabs(v1_)) std::swap(x0_, x1_), std::swap(v0_, v1_);
    }
    // The next point to evaluate: the secant's, or the centre of the enclosure [lo, hi] where
    // that falls outside it (or has no value).
    double next(double lo, double hi) const {
        const double s = x1_ - v1_ * ((x1_ - x0_) / (v1_ - v0_));
        if (s > lo && s < hi) return s;
        return midpoint(lo, hi);
    }

private:
    double x0_ = 0, v0_ = 0, x1_ = 0, v1_ = 0;  // |v0| ≥ |v1|
};

// Secant steps one narrowing may take in all.
inline constexpr int max_secant_steps = 5;

// The widths, in units of the last place of a binade with exponent field `exponent`, that are
// wider than eps: a width of n units is wider exactly where n > the result. That unit is
// 2^(exponent − 1075), or 2⁻¹⁰⁷⁴ for subnormals (field 0): a power of two, so eps / unit rounds
// only where it underflows (below 1, where every n ≥ 1 is wider and no n of 0 is) or overflows
// (to ∞, wider than any width of one binade). Truncated, it is the largest n no wider than eps.
// No eps gives no width wider (NaN, as wider_than() says); a negative eps, every one (−1 would
// do; 0 stands for it, for a width of 0 units has a midpoint on its ends and ends a pass anyway).
inline std::uint64_t units_within(double eps, std::uint64_t exponent) {
    const double unit = exponent == 0 ? 0x1p-1074 : from_bits(exponent << 52) * 0x1p-52;
    const double units = eps / unit;
    if (std::isnan(units)) return UINT64_MAX;
    if (!(units >= 0)) return 0;
    if (units >= 0x1p63) return UINT64_MAX;
    return static_cast<std::uint64_t>(units);
}

// Takes foreseen passes from [lo, hi] (lo < hi) as the loop of solve_monotone_from does, while
// both ends have one sign and one exponent, in the ends' bits: most of a narrowing's passes, at a
// third of the cost in doubles. It stops before a pass it cannot take so (a midpoint in
// [left_of, right_of], or on an end, or a bracket no wider than eps), which the loop then takes.
//
// Why the bits give the same midpoint: positive ends of one exponent are a = (2⁵² + p)·2^(e−52)
// and b = (2⁵² + q)·2^(e−52), whose bits are E + p and E + q (E the exponent field). Their sum
// (2⁵³ + p + q)·2^(e−52) lies in the next binade, where the unit is 2^(e−51): rounded to nearest
// even it is (2⁵² + k')·2^(e−51), k' = (p + q)/2 rounded half to even, and halved (exactly) it
// is the midpoint (2⁵² + k')·2^(e−52), whose bits are E + k'. Where the sum overflows, the
// halves' sum is the same number. Subnormal ends (E = 0, no 2⁵²) add exactly and give the same
// k'. A width of one exponent is exact (Sterbenz): q − p units of 2^(e−52), which
// units_within() compares with eps in whole units. Bits order positive doubles as their values.
// Negative ends are the mirror image: midpoint(lo, hi) = −midpoint(−hi, −lo).
//
// The midpoint of ends q − p ≥ 2 units apart lies strictly between them (k' is within half a
// unit of (p + q)/2, itself a unit or more from each); of ends one unit apart or none, on an
// end. So the loop goes on while the ends are more than max(units within eps, 1) apart, and
// every midpoint it takes lies off the ends.
inline void take_passes_in_bits(double& lo, double& hi, double eps, double left_of, double right_of,
                                std::uint64_t& passes) {
    const bool negative = std::signbit(hi);
    if (negative != std::signbit(lo) || std::isnan(left_of) || std::isnan(right_of)) return;
    // Positive ends a < b, and the window, mirrored where the ends are negative.
    const double a = negative ? -hi : lo, b = negative ? -lo : hi;
    const double low = negative ? -right_of : left_of, high = negative ? -left_of : right_of;
    std::uint64_t bits_a = bits_of(a), bits_b = bits_of(b);
    const std::uint64_t exponent = bits_a >> 52;
    if (exponent != (bits_b >> 52) || !(low > 0) || !(high >= low)) return;
    // mid < low and mid > high, as bits: both bounds are positive (or +∞, above every end).
    const std::uint64_t bits_low = bits_of(low);
    const std::uint64_t span = bits_of(high) - bits_low;
    const std::uint64_t apart = std::max<std::uint64_t>(units_within(eps, exponent), 1);
    std::uint64_t taken = 0;
    while (bits_b - bits_a > apart) {
        const std::uint64_t sum = bits_a + bits_b, half = sum >> 1;
        const std::uint64_t mid = half + (sum & half & 1);
        // Inside [low, high] by one unsigned comparison.
        if (mid - bits_low <= span) break;
        const bool left = mid < bits_low;
        bits_a = left ? mid : bits_a;
        bits_b = left ? bits_b : mid;
        ++taken;
    }
    passes += taken;
    const double new_a = from_bits(bits_a), new_b = from_bits(bits_b);
    lo = negative ? -new_b : new_a;
    hi = negative ? -new_a : new_b;
}

// Whether a secant step is worth a pass: two passes or more to come after this one, and an
// enclosure that a step can still shrink (down to about 2R/m, no less) and wide enough that
// midpoints would come within reach of it again.
inline bool secant_pays(double lo, double hi, double eps, const Enclosure& e) {
    return wider_than(lo, hi, 4 * eps) && e.width() > 4 * e.reach() && e.width() > eps / 4;
}

}  // namespace detail

// The narrowing solve_from(residual, lo, r_lo, hi, r_hi, eps) gives, bit for bit (root, ending,
// passes, lo, hi), where f is monotone between lo and hi as `known` says, and the same calls
// where the argument above does not apply (ends in descending order, an end's sign not
// resolved, no slope). Costs a few secant steps and the passes whose midpoint lies near the
// root; the other passes evaluate nothing. Outcome::passes counts the midpoints taken, as
// solve_from's does; the evaluations are `residual`'s calls.
//
// Outcome::r_lo and r_hi are the residuals at lo and hi where they were evaluated, and NaN at an
// end whose evaluation was left out (with_end_residuals() computes them). No narrowing of the
// walk reads them; stalled() decided by their signs, which are r_lo's and r_hi's.
//
// An end's residual may be given as ±∞ where only its sign is known, proven resolved (f̃ there
// has that sign and exceeds R in magnitude): every decision above reads no more of it, as
// solve_from's do not, and a secant step never starts from it (the secant's next point from
// an infinite residual is the end itself, never inside, and the first residual computed takes
// its place). The outcome then holds ±∞ for that end where it did not move.
template <class Residual>
Outcome solve_monotone_from(Residual&& residual, double lo, double r_lo, double hi, double r_hi,
                            double eps, Monotone known) {
    detail::Enclosure enclosure;
    if (!wider_than(lo, hi, eps) || !enclosure.start(lo, r_lo, hi, r_hi, known)) {
        return solve_from(residual, lo, r_lo, hi, r_hi, eps);
    }
    detail::Secant secant;
    if (std::fabs(r_lo) > std::fabs(r_hi)) {
        secant.start(lo, r_lo, hi, r_hi);
    } else {
        secant.start(hi, r_hi, lo, r_lo);
    }
    int secant_steps = 0;
    // The ends' signs, standing for their residuals in every decision (see above).
    const double sign_lo = r_lo < 0 ? -1 : 1, sign_hi = -sign_lo;
    std::uint64_t passes = 0;
    bool pending = false;  // a secant step's residual not learned yet
    double pending_x = 0, pending_r = 0;
    const auto step = [&] {
        const double low = enclosure.low(), high = enclosure.high();
        const bool guessed = secant_steps == 0 && known.guess > low && known.guess < high;
        pending_x = guessed ? known.guess : secant.next(low, high);
        pending_r = residual(pending_x);
        ++secant_steps;
        pending = true;
    };
    const auto stop = [&](Outcome o) {
        o.r_lo = r_lo;
        o.r_hi = r_hi;
        return o;
    };
    while (wider_than(lo, hi, eps)) {
        // Foreseen passes: the end of the midpoint's sign moves to it, unless it rounded onto an
        // end, where the narrowing stops with the finest bracket. Most passes are these, and
        // which end moves is a coin toss: the ends are chosen by masks, not branches.
        const double left_of = enclosure.left_of(), right_of = enclosure.right_of();
        const double lo_before = lo, hi_before = hi;
        detail::take_passes_in_bits(lo, hi, eps, left_of, right_of, passes);
        if (lo != lo_before) r_lo = NAN;
        if (hi != hi_before) r_hi = NAN;
        if (!wider_than(lo, hi, eps)) break;
        const double mid = midpoint(lo, hi);
        ++passes;
        if (enclosure.outside(mid)) {
            if ((mid == lo) | (mid == hi)) {
                return stop(detail::stalled(lo, hi, sign_lo, sign_hi, mid, sign_lo, passes));
            }
            const bool left = mid < left_of;
            lo = detail::select(left, mid, lo);
            r_lo = detail::select(left, NAN, r_lo);
            hi = detail::select(left, hi, mid);
            r_hi = detail::select(left, r_hi, NAN);
            continue;
        }
        // Near the root, a secant step may foresee this pass and the ones after it. Each step's
        // residual is learned only where a midpoint needs it: the passes the enclosure already
        // foresees are taken while the processor still computes it.
        if (!pending && secant_steps < detail::max_secant_steps &&
            detail::secant_pays(lo, hi, eps, enclosure)) {
            step();
        }
        if (pending) {
            pending = false;
            enclosure.learn(pending_x, pending_r);
            secant.see(pending_x, pending_r);
            if (secant_steps < detail::max_secant_steps &&
                detail::secant_pays(lo, hi, eps, enclosure)) {
                step();
            }
            --passes;  // taken again, above
            continue;
        }
        // As solve_from's pass, with the ends' signs for their residuals.
        const double r_mid = residual(mid);
        if (near_zero(r_mid)) return stop({mid, passes, Ending::zero_residual, lo, hi, 0, 0, NAN});
        enclosure.learn(mid, r_mid);
        secant.see(mid, r_mid);
        const bool onto_end = mid == lo || mid == hi;
        if (!onto_end && sign_change(sign_lo, r_mid)) {
            hi = mid;
            r_hi = r_mid;
        } else if (!onto_end && sign_change(sign_hi, r_mid)) {
            lo = mid;
            r_lo = r_mid;
        } else {
            return stop(detail::stalled(lo, hi, sign_lo, sign_hi, mid, r_mid, passes));
        }
    }
    return stop({midpoint(lo, hi), passes, Ending::width_reached, lo, hi, 0, 0, NAN});
}

// `o` with the residuals at its ends that a narrowing left out computed: at most two calls.
template <class Residual>
Outcome with_end_residuals(Residual&& residual, Outcome o) {
    if (std::isnan(o.r_lo)) o.r_lo = residual(o.lo);
    if (std::isnan(o.r_hi)) o.r_hi = residual(o.hi);
    return o;
}

}  // namespace solver
