#include "roots/roots.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cosine/cosine.hpp"
#include "solver/monotone.hpp"

namespace roots {
namespace {

constexpr double u = 0x1p-53;            // unit roundoff of doubles
constexpr double underflow = 0x1p-1060;  // more than the underflow of a few steps together
constexpr double inflate = 1 + 0x1p-40;  // covers the roundings of a short sum of products
constexpr double deflate = 1 - 0x1p-40;  // likewise, downwards (a product: no division)
// Beyond this |d·x| the rounding of d·x alone may be a whole period.
constexpr double argument_limit = 0x1p50;
// Parts between two questions to the sink whether the walk is cancelled.
constexpr std::uint64_t cancel_check_parts = 256;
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

// The equation with what every bound takes of its coefficients, worked out once for a walk:
// their magnitudes, and K = 2|a| + d², which bounds |f″|.
struct Coefficients {
    explicit Coefficients(const Equation& equation)
        : e(equation),
          abs_a(std::fabs(e.a)),
          abs_b(std::fabs(e.b)),
          abs_c(std::fabs(e.c)),
          abs_d(std::fabs(e.d)),
          curvature(2 * abs_a + e.d * e.d) {}
    Equation e;
    double abs_a, abs_b, abs_c, abs_d, curvature;
};

// The size of the computed residual's terms for |x| ≤ big_x, which its rounding error scales with.
struct TermSizes {
    double polynomial, argument;
};
TermSizes term_sizes(const Coefficients& k, double big_x) {
    return {k.abs_a * big_x * big_x + k.abs_b * big_x + k.abs_c, k.abs_d * big_x};
}

// The rounding error of the computed residual anywhere |x| ≤ big_x: a few roundings of each
// term, the cosine's half ulp, and d·x's rounding moving the cosine by at most u·|d·x|.
// Nothing is added past argument_limit: however large |d·x|, its rounding moves the argument by
// at most u·|d·x| and the cosine (1-Lipschitz, reduced exactly by Payne–Hanek in glibc and in
// the project's own) by no more, which 8u·|d·x| covers. Where the argument's rounding exceeds
// the period the bound grows past 2 of itself; below that it proves what it can: 1 − cos x on
// [2⁵⁰ + 1.25, 2⁵⁰ + 1.75], where f ≥ 1.19 and R ≈ 1, is proven free of roots.
double rounding_bound(TermSizes sizes) {
    return 8 * u * (sizes.polynomial + sizes.argument + 1) + underflow;
}

// f′(m) = 2a·m + b + d·sin(d·m), computed from the sine at m.
inline double slope_at(const Equation& e, double m, double sine) {
    return 2 * e.a * m + e.b + e.d * sine;
}

// A bracket this many times wider than eps or more has passes enough ahead to pay for a second
// Newton step before its narrowing.
constexpr double second_step_pays = 1024;

// A point near the root of f between lo and hi, for a narrowing to evaluate first: Newton's step
// from m (a double of the bracket, where f̃ is r_m and the computed sine `sine`), and where
// `again`, one more from there, with cos(d·x) taken as the project's bounded sine a quarter
// turn on: no evaluation of f̃, whose every call waits for all the work before it, and near
// enough for a guess (off by about an ulp of d·x). The last step that stays strictly inside the
// bracket, or NaN where even the first does not. Only a guess: any point gives the same
// narrowing (see solver::solve_monotone_from).
double newton_guess(const Equation& e, double lo, double hi, double m, double r_m, double sine,
                    bool again) {
    const double x = m - r_m / slope_at(e, m, sine);
    if (!(x > lo && x < hi)) return NAN;
    if (!again) return x;
    const double t = e.d * x;
    const double quarter_turn = 0x1.921fb54442d18p0;  // π/2, rounded
    const double value =
        solver::polynomial(e.a, e.b, e.c, x) - cosine::sin_bounded(t + quarter_turn);
    const double next = x - value / slope_at(e, x, cosine::sin_bounded(t));
    return next > lo && next < hi ? next : x;
}

// bound(), inlined into the walk, which calls it for every part.
[[gnu::always_inline]] inline Bound bound_inline(const Coefficients& k, double lo, double hi) {
    const Equation& e = k.e;
    const double m = solver::midpoint(lo, hi);
    const double r = up(std::max(hi - m, m - lo));
    const double big_x = std::max(std::fabs(lo), std::fabs(hi));
    const double r_mid = solver::f(e.a, e.b, e.c, e.d, m);

    // Bound 1: the expansion around m (see roots.hpp).
    const double abs_a = k.abs_a, abs_b = k.abs_b, abs_d = k.abs_d;
    const TermSizes sizes = term_sizes(k, big_x);
    const double argument_size = sizes.argument;
    const bool argument_usable = argument_size < argument_limit;
    // The rounding error of the computed residual anywhere in the part.
    const double rounding = rounding_bound(sizes);

    // f′(m) = 2a·m + b + d·sin(d·m), computed, with a bound on its error: three roundings of
    // the polynomial part, two of the rest, and the final sum's, each within u·(2|a|·X + |b| +
    // |d|), X = max(|lo|, |hi|) (a bound that does not wait for the sine); the sine, the
    // project's own on every build (the same decisions everywhere), is within sin_bounded_error
    // = 2⁻⁵¹ of the sine of the computed d·m; that is within u·|d·m| ≤ u·|d|·X of d·m, and the
    // sine is 1-Lipschitz: |d|·(2⁻⁵¹ + u·|d|·X) in all.
    const double slope_polynomial = 2 * e.a * m + e.b;
    double slope_high = 0, slope_low = 0, sine = NAN;
    bool rising = slope_polynomial > 0;
    if (argument_usable) {
        sine = cosine::sin_bounded(e.d * m);
        const double slope = slope_at(e, m, sine);
        rising = slope > 0;
        const double slope_error = 5 * u * (2 * abs_a * big_x + abs_b + abs_d) +
                                   abs_d * (cosine::sin_bounded_error + u * argument_size) +
                                   underflow;
        slope_high = (std::fabs(slope) + slope_error) * inflate;
        slope_low = (std::fabs(slope) - slope_error) * deflate - underflow;
    } else {
        const double slope_error = 4 * u * (2 * abs_a * big_x + abs_b) + underflow;
        slope_high = (std::fabs(slope_polynomial) + slope_error + abs_d) * inflate;
        slope_low = (std::fabs(slope_polynomial) - slope_error - abs_d) * deflate - underflow;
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
    const double least_slope = monotone ? (slope_low - curvature_r) * deflate - underflow : 0;

    // The exact values alone: f(m) lies within rounding of r_mid, and f(x) within change of
    // f(m). Half the rounding allowance of `range`, which must also hold computed values.
    const double exact_width = (change + rounding) * inflate + slack;
    Range exact{-INFINITY, INFINITY};
    if (std::isfinite(exact_width) && std::isfinite(r_mid)) {
        exact = {down(r_mid - exact_width), up(r_mid + exact_width)};
    }
    const double small_x = lo <= 0 && hi >= 0 ? 0 : std::min(std::fabs(lo), std::fabs(hi));
    const bool beyond_resolution = abs_d * small_x >= argument_limit;
    // Quiet by the rounding error where it is least, at the smallest |x|: a huge part's bound on
    // the rounding, taken at its largest |x|, says nothing of the noise near 0. That level is
    // at most quiet_roundings·rounding (the bound grows with |x|, rounded monotonically too),
    // which settles both its uses below on most parts, far from quiet: the least level is
    // computed only where it does not.
    const double quiet_cap = quiet_roundings * rounding;
    double least_level = NAN;
    const auto quiet_level = [&] {
        if (std::isnan(least_level)) {
            least_level = quiet_roundings * rounding_bound(term_sizes(k, small_x));
        }
        return least_level;
    };

    // The natural bound (it holds exact values too) decides what the expansion leaves open. It
    // holds p̃(m) ± 1, p̃ the computed polynomial (m is a double of the part): where that reaches
    // past ±quiet_level, it holds 0 and the whole quiet band, so that intersecting `exact` with
    // it would change neither decision below, and it is not computed. `range` is left as the
    // expansion gives it: enclose() intersects it with the natural bound itself.
    if (exact.contains_zero()) {
        const double p_m = solver::polynomial(e.a, e.b, e.c, m);
        const auto holds_band = [&](double level) {
            return up(p_m - 1) < -level && down(p_m + 1) > level;
        };
        if (!holds_band(quiet_cap) && !holds_band(quiet_level())) {
            const Interval natural = natural_range(e, lo, hi);
            exact = {std::max(exact.low, natural.lo), std::min(exact.high, natural.hi)};
        }
    }
    const auto within = [&](double level) { return exact.low >= -level && exact.high <= level; };
    const bool quiet = !beyond_resolution && within(quiet_cap) && within(quiet_level());
    return {range, exact,    m,    r_mid,      monotone, rising, beyond_resolution,
            quiet, rounding, sine, least_slope};
}

}  // namespace

Bound bound(const Equation& e, double lo, double hi) {
    return bound_inline(Coefficients(e), lo, hi);
}

double rounding_error(const Equation& equation, double x) {
    return rounding_bound(term_sizes(Coefficients(equation), std::fabs(x)));
}

Range enclose(const Equation& equation, double lo, double hi) {
    const Bound b = bound(equation, lo, hi);
    if (!b.range.contains_zero()) return b.range;
    // Not decided by the cheap test: intersect with the natural bound as well.
    const Interval natural = natural_range(equation, lo, hi);
    return {std::max(b.range.low, natural.lo), std::min(b.range.high, natural.hi)};
}

namespace {

// A model of f about the midpoint m of a part the walk has bounded, from which it picks the width
// of the next part. It is f itself, f(x) = p(x) − cos(d·x), with cos(d·m) ≈ p(m) − f̃(m) and the
// sine the slope took: cos(d·x) = cos(d·m)·cos θ − sin(d·m)·sin θ, θ = d·(x − m), and likewise
// sin(d·x), with cos θ and sin θ from Taylor series good to 3·10⁻⁴ for |θ| ≤ 2; further away,
// only |cos| ≤ 1 is used. Nothing it says is proven: it only guesses what bound() will decide,
// and bound() decides every part whatever its width.
class Model {
public:
    // b must have a sine (Bound::sine not NaN).
    Model(const Coefficients& k, const Bound& b)
        : k_(k),
          e_(k.e),
          m_(b.mid),
          cos_dm_(solver::polynomial(k.e.a, k.e.b, k.e.c, b.mid) - b.r_mid),
          sin_dm_(b.sine),
          curvature_(k.curvature),
          rounding_(b.rounding) {}

    // How likely bound() is to decide [c − ρ, c + ρ]: 2 where one of its tests passes with room
    // to spare (by 2 times), 1 where it passes, 0 where none does or the model cannot tell. The
    // tests: |f′(c)| > K·ρ, where the part is monotone; |f(c)| − 2R > |f′(c)|·ρ + K·ρ²/2, where
    // the expansion proves it empty; and |p(c)| − 1 − 2R > |p′(c)|·ρ + |a|·ρ², where the natural
    // bound does (K = 2|a| + d², R the rounding bound).
    int likely(double c, double rho) const {
        const double p = solver::polynomial(e_.a, e_.b, e_.c, c), slope_p = 2 * e_.a * c + e_.b;
        // Where the polynomial or its slope overflows, the tests below compare infinities: an
        // infinite slope would pass for monotone at every width that keeps K·ρ finite, and the
        // walk never grow its parts past that (bound() proves them empty at any width there).
        if (!std::isfinite(p) || !std::isfinite(slope_p)) return 0;
        const double theta = e_.d * (c - m_);
        double value = std::fabs(p) - 1, slope_high = std::fabs(slope_p) + k_.abs_d,
               slope_low = std::fabs(slope_p) - k_.abs_d;
        if (std::fabs(theta) <= 2) {
            const double t2 = theta * theta;
            const double cos_t = 1 - t2 * (1.0 / 2 - t2 * (1.0 / 24 - t2 * (1.0 / 720)));
            const double sin_t =
                theta * (1 - t2 * (1.0 / 6 - t2 * (1.0 / 120 - t2 * (1.0 / 5040))));
            value = std::fabs(p - (cos_dm_ * cos_t - sin_dm_ * sin_t));
            slope_high = slope_low =
                std::fabs(slope_p + e_.d * (sin_dm_ * cos_t + cos_dm_ * sin_t));
        }
        const double allowance = 2 * rounding_;
        // Each test as have > need; then have > 2·need is room to spare.
        const double have[] = {slope_low, value - allowance, std::fabs(p) - 1 - allowance};
        const double need[] = {curvature_ * rho, (slope_high + curvature_ * rho / 2) * rho,
                               (std::fabs(slope_p) + k_.abs_a * rho) * rho};
        int level = 0;
        for (int i = 0; i < 3; ++i) {
            if (have[i] > 2 * need[i]) return 2;
            if (have[i] > need[i]) level = 1;
        }
        return level;
    }

private:
    const Coefficients& k_;
    const Equation& e_;
    double m_, cos_dm_, sin_dm_, curvature_, rounding_;
};

// A point of the walk, with the residual computed there, or none yet (`known` false): no name
// holds one point's residual for another's.
struct Sample {
    double x;
    double r = NAN;
    bool known = false;
};

// The walk, from left to right in parts, and what it must remember: where f's sign has been
// resolved, the last root reported, and the cluster of parts that it could not decide one by
// one.
//
// Words used below. f̃(x) is the computed residual, f(x) the exact one, and R(x) the bound on
// |f̃(x) − f(x)| (rounding_bound at |x|). The sign of f at x is resolved when |f̃(x)| > R(x):
// f(x) then has the sign of f̃(x). A part is noise when its bound is at resolution and does not
// prove it empty: |f| ≤ 8·R all along it (see Bound), so that no split can tell its roots apart.
//
// What the walk keeps, and what the program promises with it: every root of f in [lo, hi]
// lies within eps of a root reported, or in an interval reported as undecided, or is joined to
// a root reported by a stretch where f's sign is not resolved (rounding noise).
class Walk {
public:
    Walk(const Equation& e, double lo, double hi, double eps, const Limits& limits, Sink& sink)
        : e_(e),
          k_(e),
          lo_(lo),
          hi_(hi),
          eps_(eps),
          limits_(limits),
          sink_(sink),
          tell_parts_(sink.needs_every_part()),
          batching_(!tell_parts_) {}

    [[gnu::noinline]] Outcome run();

private:
    // The part in hand: its ends, its midpoint (where bound() evaluated f̃), and its bound.
    struct Part {
        Sample lo, hi, mid;
        const Bound& b;
        bool splittable;  // its midpoint lies strictly between its ends
        bool leaf;        // no wider than eps, or not splittable: it is not split for its own sake
    };
    // What the walk does after a verdict on the part in hand: go on to the next part, split
    // this one and try its left half, or stop (at a limit, or where the sink said so).
    enum class Next { advance, split, stop };

    // One verdict of the bound each, in the order run() asks for them. Those most parts get are
    // inlined into run(), the rare ones kept out of it, and run() out of detail::walk(), so that
    // the model of next_width() stays inlined there as well (else 4-8% slower on cos(d·x)).
    [[gnu::noinline]] Next rounding_noise(Part& p, bool joins_noise);
    [[gnu::always_inline]] Next proven_empty(Part& p);
    [[gnu::noinline]] Next beyond_resolution(Part& p);
    [[gnu::always_inline]] Next at_most_one_root_or_leaf(Part& p);
    [[gnu::always_inline]] Next sign_change(Part& p, const Sample& lo, const Sample& hi);
    [[gnu::always_inline]] Next monotone_without_sign_change(Part& p, const Sample& lo,
                                                             const Sample& hi);
    [[gnu::noinline]] Next turn(Part& p, const Sample& t);
    [[gnu::noinline]] Next zero_rule(Part& p);
    [[gnu::noinline]] Next touching_split(Part& p);
    [[gnu::always_inline]] bool proven_beyond_root(const Part& p) const;

    void evaluate(Sample& s) {
        if (!s.known) {
            s.r = residual(s.x);
            s.known = true;
        }
    }
    bool resolved(const Sample& s) const { return resolved(s.x, s.r); }
    // An end where f's sign is not resolved and f̃ is below 1e-10: f̃'s sign there says
    // nothing, and f's root may lie at that end, in the noise beyond it, as well as inside.
    bool noise_end(const Sample& s) const {
        return s.r != 0 && !resolved(s) && solver::near_zero(s.r);
    }
    [[gnu::always_inline]] solver::Outcome narrow(const Sample& lo, const Sample& hi,
                                                  const Sample& known = Sample{NAN},
                                                  bool keep_points = true,
                                                  solver::Monotone monotone = {0, 0}) {
        return narrow(lo.x, lo.r, hi.x, hi.r, known.x, known.r, keep_points, monotone);
    }
    // A root narrowed from the cluster's first sign change, where there is one.
    void take_crossing(const solver::Outcome& o) {
        if (o.found()) {
            cluster_.crossing = o.root;
            cluster_.crossing_outcome = o;
        }
    }
    void consider_part(const Part& p) { consider_part(p.lo.x, p.lo.r, p.b, p.hi.x, p.hi.r); }
    double probe(const Part& p) { return probe(p.lo.x, p.hi.x, p.b, p.lo.r, p.hi.r); }
    double residual(double x) {
        ++out_.evaluations;
        const double r = solver::f(e_.a, e_.b, e_.c, e_.d, x);
        note(x, r);
        return r;
    }

    bool resolved(double x, double r) const {
        const double size = std::fabs(r);
        // The part's bound on the rounding holds at each of its points, and decides most at once.
        if (size > part_rounding_ && x >= part_lo_ && x <= part_hi_) return true;
        return size > rounding_bound(term_sizes(k_, std::fabs(x)));
    }

    // Keeps the points of the part in hand where f's sign is resolved: such a point between
    // two roots of f̃ shows that they are two roots of f.
    void note(double x, double r) {
        if (resolved(x, r)) note_signed(x);
    }
    // Keeps a point where f's sign is resolved, evaluated or proven.
    void note_signed(double x) {
        signed_points_.push_back(x);
        highest_signed_point_ = std::max(highest_signed_point_, x);
    }
    // Once the walk is past them, only the highest of those points is kept; but those from the
    // start of an open cluster on stay in hand, for its root comes from behind the walk and may
    // lie below them (a point above it is not between it and the root before). Memory stays
    // bounded: each part of a cluster counts toward the work limit.
    void pass(double x1) {
        if (signed_points_.empty()) return;
        const double keep_from = cluster_.open ? std::min(x1, cluster_.lo) : x1;
        const bool all =
            cluster_.open ? highest_signed_point_ < keep_from : highest_signed_point_ <= x1;
        if (all) {  // the usual case
            highest_passed_signed_ = std::max(highest_passed_signed_, highest_signed_point_);
            signed_points_.clear();
            settled_ = 0;
            highest_signed_point_ = -INFINITY;
            return;
        }
        // While a cluster stays open, keep_from stays its start: the points kept at the last
        // pass are kept again, and only those noted since need a look. Without this, a cluster
        // of many parts made each pass cost as many steps as the points in hand.
        if (!cluster_.open || keep_from != kept_from_) settled_ = 0;
        const auto beyond = std::partition(
            signed_points_.begin() + static_cast<std::ptrdiff_t>(settled_), signed_points_.end(),
            [&](double p) { return p > x1 || (cluster_.open && p >= keep_from); });
        for (auto p = beyond; p != signed_points_.end(); ++p) {
            highest_passed_signed_ = std::max(highest_passed_signed_, *p);
        }
        signed_points_.erase(beyond, signed_points_.end());
        settled_ = signed_points_.size();
        kept_from_ = keep_from;
    }

    // The noise rule. A root of f̃ with no point between it and the root before where f's sign
    // is resolved is that root: about a double root such as (x − 1.7)², computed with
    // cancellation, f̃ is 0 or changes sign again and again over ~1e-7, and f cannot be told
    // from 0 there. A point passed after the last root lies below any root still to come: those
    // from the start of an open cluster on, whose root comes from behind the walk, are still in
    // hand (see pass()).
    bool same_as_last_root(double x) const {
        if (out_.roots == 0 || highest_passed_signed_ > last_root_) return false;
        return std::none_of(signed_points_.begin(), signed_points_.end(),
                            [&](double p) { return p > last_root_ && p < x; });
    }

    // Reports a root unless the cap is reached; that root is then the sign of more to come.
    // `part`: it was found on a part where f is monotone, which the sink hears of first (the
    // root's bracket may be half of it).
    void emit(const Root& root, const Interval* part = nullptr) {
        // The same point twice (a narrowed root that fell on a boundary a cluster then takes
        // up) is one root.
        if (out_.roots > 0 && !(root.x > last_root_)) return;
        if (same_as_last_root(root.x)) {
            ++out_.merged;
            if (!hand_on()) return;
            sink_.merged(root.x);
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
        if (part && tell_parts_) sink_.isolated(part->lo, part->hi);
        if (batching_) {
            // The outcome the walk ends with where the sink refuses this root.
            Held& held = held_[held_count_++];
            held.root = root;
            held.outcome = out_;
            held.outcome.sink_stopped = true;
            if (held_count_ == held_.size()) hand_on();
            return;
        }
        if (refused_) return;  // the sink refused a root held before: it hears no more
        if (!sink_.root(root)) {
            out_.sink_stopped = true;
            stop_ = true;
        }
    }

    // Where the sink hears of roots alone (not of every part), they go to it a batch at a time:
    // a call of the sink's among the walk's steps costs the processor more than a run of them
    // apart (about 5% on cos(d·x) at 1e-6). The sink hears the same calls in the same order, for
    // the roots held are handed on before any other call (hand_on()), and the walk's outcome is
    // the same: where the sink refuses a root, that root's outcome is the walk's, as if it had
    // stopped there, and the sink hears nothing more. That holds as the walk changes its
    // outcome after no root the sink refuses, but for the two roots reported as the work limit
    // ends it (in add_to_cluster() and split_finer()), which go to the sink at once.
    // Hands the roots held on to the sink; false where it refused one, now or before.
    bool hand_on() {
        for (std::size_t i = 0; i < held_count_ && !refused_; ++i) {
            if (!sink_.root(held_[i].root)) {
                refused_ = true;
                refused_outcome_ = held_[i].outcome;
                stop_ = true;
            }
        }
        held_count_ = 0;
        return !refused_;
    }
    // From here to the end of the walk, each root goes to the sink as it is found.
    void hand_on_from_now() {
        hand_on();
        batching_ = false;
    }
    Outcome finish() {
        hand_on();
        return refused_ ? refused_outcome_ : out_;
    }

    void report_undecided(double lo, double hi) {
        ++out_.undecided;
        if (!hand_on()) return;
        sink_.undecided(lo, hi);
    }

    // Parts that decide nothing (cluster parts, parts beyond resolution, splits finer than
    // eps) and roots taken as the one before them count toward Limits::max_undecided_parts,
    // so that the walk ends on every input, even where f̃ is 0 or noise on a wide stretch.
    bool at_work_cap() { return ++out_.work >= limits_.max_undecided_parts; }
    void stop_at_work_cap(double at) {
        out_.capped = true;
        out_.work_capped = true;
        out_.stopped_at = at;
        stop_ = true;
    }

    // Narrows a root between two ends whose residuals are known, evaluating only inside; the
    // residual at `mid` is known too where it is given (the part's midpoint, which bound()
    // evaluated, is the first the solver tries). `keep_points` false keeps none of the points
    // inside for the noise rule: right where both ends have their sign resolved, lie past the
    // last root and are kept (by note()), for each end then tells that root from the one
    // narrowed between them, and that one from any root beyond hi, as well as a point inside
    // could. Inlined: where eps is about the roots' spacing, most roots are narrowed in no pass
    // at all, and the call cost more than the narrowing. Where `monotone` gives the part's least
    // slope (above 0), the narrowing evaluates only the midpoints near the root and gives the
    // plain narrowing's answer bit for bit (solver::solve_monotone_from); the noise rule's path
    // stays plain, as it keeps every point evaluated.
    [[gnu::always_inline]] solver::Outcome narrow(double lo, double r_lo, double hi, double r_hi,
                                                  double mid = NAN, double r_mid = NAN,
                                                  bool keep_points = true,
                                                  solver::Monotone monotone = {0, 0}) {
        if (keep_points) {
            return solver::solve_from([&](double t) { return t == mid ? r_mid : residual(t); }, lo,
                                      r_lo, hi, r_hi, eps_);
        }
        // The loop most roots are narrowed in: the coefficients in registers, and the count of
        // evaluations kept apart from the walk's.
        const Equation e = e_;
        std::uint64_t evaluations = 0;
        const auto f = [&evaluations, e, mid, r_mid](double t) {
            if (t == mid) return r_mid;
            ++evaluations;
            return solver::f(e.a, e.b, e.c, e.d, t);
        };
        const solver::Outcome o =
            monotone.least_slope > 0
                ? solver::solve_monotone_from(f, lo, r_lo, hi, r_hi, eps_, monotone)
                : solver::solve_from(f, lo, r_lo, hi, r_hi, eps_);
        out_.evaluations += evaluations;
        return o;
    }

    // The width of the part after [x, x1] (x1 = x + width), which bound b decided. A part too wide
    // is split and tried again, which costs a bound and a branch the processor cannot foresee; one
    // too narrow costs one part more. So the walk tries the widest part the model expects bound()
    // to decide: first as wide as the part before [x, x1] (where f oscillates, parts about a root
    // and about a turn alternate, each about as wide as the one two before), then half as wide
    // again while the model sees room to spare, or narrower, down to half of [x, x1], until the
    // model expects it decided. Where the model cannot tell, or expects nothing down to that
    // half to be decided, the part is a quarter wider than [x, x1], as where no model is.
    double next_width(const Bound& b, double x1, double width) {
        const double before = width_before_;
        width_before_ = width;
        const double grown = 1.25 * width;
        // No model where f̃(m) is not finite (it has no cosine to go by), nor where a few times
        // the width overflows: the next part then reaches past the largest double anyway (to
        // hi), and no factor below could shrink an infinite width.
        if (std::isnan(b.sine) || !std::isfinite(b.r_mid) || !std::isfinite(4 * width)) {
            return grown;
        }
        const Model model(k_, b);
        const auto likely = [&](double w) { return model.likely(x1 + w / 2, w / 2); };
        double w = std::isnan(before) ? grown : std::min(std::max(before, width / 2), 4 * width);
        int level = likely(w);
        if (level > 0) {
            // Wider while there is room to spare: where the polynomial rules, parts may grow fast.
            for (int step = 0; step < 3 && level == 2; ++step) {
                level = likely(1.5 * w);
                if (level == 0) break;
                w *= 1.5;
            }
            return w;
        }
        // Ten steps reach width / 2 from 4 · width; the count also ends it where 0.8 · w rounds
        // back to w (a width of a subnormal unit or two).
        for (int step = 0; step < 10 && w > width / 2; ++step) {
            w = std::max(0.8 * w, width / 2);
            if (likely(w) > 0) return w;
        }
        return grown;
    }

    // A split finer than the walk would make for its own sake counts as work that decides
    // nothing; false, the walk ended at x, where the work limit is reached.
    bool split_finer(double x) {
        if (!at_work_cap()) return true;
        hand_on_from_now();
        settle();
        stop_at_work_cap(x);
        return false;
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
    // The least |f̃| it saw is kept for the cluster the leaf may go to.
    double probe(double lo, double hi, const Bound& b, double r_lo, double r_hi) {
        probed_x_ = NAN;
        probed_r_ = INFINITY;
        const bool positive = b.r_mid > 0;
        if (!(positive ? (r_lo > 0 && r_hi > 0) : (r_lo < 0 && r_hi < 0 && b.r_mid < 0))) {
            return NAN;
        }
        double p[3] = {lo, b.mid, hi}, r[3] = {r_lo, b.r_mid, r_hi};
        for (int step = 0; step < probe_steps; ++step) {
            const double v = vertex(p, r);
            if (std::isnan(v)) return NAN;
            const double r_v = residual(v);
            if (solver::sign_change(r_v, r[1])) {
                probe_r_ = r_v;
                return v;
            }
            if (std::fabs(r_v) < std::fabs(probed_r_)) {
                probed_x_ = v;
                probed_r_ = r_v;
            }
            take(p, r, v, r_v);
        }
        return NAN;
    }

    // The vertex of the parabola through three points (p[0] < p[1] < p[2]), or NaN when it falls
    // outside them or on the middle one.
    static double vertex(const double p[3], const double r[3]) {
        const double left = p[1] - p[0], right = p[1] - p[2];
        const double toward_left = left * (r[1] - r[2]), toward_right = right * (r[1] - r[0]);
        const double v =
            p[1] - (left * toward_left - right * toward_right) / (2 * (toward_left - toward_right));
        return v > p[0] && v < p[2] && v != p[1] ? v : NAN;
    }
    // Takes a new point into the three, keeping the least |f| in the middle.
    static void take(double p[3], double r[3], double v, double r_v) {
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

    // A cluster: parts next to each other that were not decided one by one, each noise or a
    // leaf where f̃ comes below 1e-10 (or one that cannot be split), with the exact zeros at
    // their ends. It ends in one root, at its least |f̃| when that is below 1e-10, or else in
    // one interval that may hold roots.
    // Invariant: the cluster is no wider than eps (every root in it lies within eps of the
    // one reported), or every part of it is noise, where f's roots cannot be told apart. A
    // part that would break this starts a cluster of its own.
    void add_to_cluster(double lo, double hi, bool noise) {
        const bool joins =
            cluster_.open && cluster_.hi == lo &&
            ((cluster_.noise && noise) || !solver::wider_than(cluster_.lo, hi, eps_));
        if (cluster_.open && !joins) close_cluster();
        if (stop_) return;
        if (!cluster_.open) {
            open_cluster(lo, hi, noise);
        }
        cluster_.hi = hi;
        cluster_.noise = cluster_.noise && noise;
        if (at_work_cap()) {
            hand_on_from_now();
            close_cluster();
            stop_at_work_cap(hi);
        }
    }

    // A point where f̃ is within its rounding error of 0 (an exact zero, or an end of a monotone
    // part where a root may hide): a cluster of its own, unless the one that ends there takes
    // it. It is noise: |f| ≤ 2R there.
    void noise_point(double x, double r) {
        if (!(cluster_.open && cluster_.hi == x)) {
            close_cluster();
            if (stop_) return;
            open_cluster(x, x, true);
        }
        consider(x, r);
    }

    // Keeps the first and the last point of least |f̃| in the cluster: where f̃ is flat at its
    // least (1 − cos x is computed as 0 for all |x| < 1e-8), the root is their middle.
    // Samples come in ascending order of x.
    void consider(double x, double r) {
        Cluster& c = cluster_;
        if (std::fabs(r) < std::fabs(c.best_r)) {
            c.best_x = x;
            c.last_best_x = x;
            c.best_r = r;
            c.before_best = c.previous;
            c.r_before = c.r_previous;
            c.after_best = NAN;
        } else if (std::fabs(r) == std::fabs(c.best_r)) {
            c.last_best_x = x;
            c.after_best = NAN;
        } else if (std::isnan(c.after_best) && x > c.last_best_x) {
            c.after_best = x;
            c.r_after = r;
        }
        c.previous = x;
        c.r_previous = r;
    }

    // Where f̃ turns 0 between a point where it is not and one where it is, to the last bit.
    double zero_edge(double nonzero, double zero) {
        for (;;) {
            const double m = solver::midpoint(nonzero, zero);
            if (m == nonzero || m == zero) return zero;
            (residual(m) == 0 ? zero : nonzero) = m;
        }
    }
    // The samples of a part in the cluster, in ascending order.
    void consider_part(double x, double r_x, const Bound& b, double x1, double r_x1) {
        consider(x, r_x);
        if (probed_x_ < b.mid) consider(probed_x_, probed_r_);
        consider(b.mid, b.r_mid);
        if (probed_x_ > b.mid) consider(probed_x_, probed_r_);
        consider(x1, r_x1);
        probed_x_ = NAN;
        probed_r_ = INFINITY;
    }

    void close_cluster() {
        if (!cluster_.open) return;
        cluster_.open = false;
        if (!solver::near_zero(cluster_.best_r)) {
            if (std::isnan(cluster_.crossing)) {
                report_undecided(cluster_.lo, cluster_.hi);
            } else {
                emit({cluster_.crossing, Kind::sign_change, NAN, cluster_.lo, cluster_.hi,
                      cluster_.crossing_outcome});
            }
            return;
        }
        Cluster& c = cluster_;
        if (c.best_r != 0 && c.last_best_x == c.best_x && !std::isnan(c.before_best) &&
            !std::isnan(c.after_best)) {
            // Where the least |f̃| lies between the points tried, successive parabolas find it
            // in a few steps (a touching root is the turn of a nearly quadratic f), so that the
            // root does not depend on where the parts happened to fall.
            double p[3] = {c.before_best, c.best_x, c.after_best};
            double q[3] = {c.r_before, c.best_r, c.r_after};
            for (int step = 0; step < probe_steps && q[1] != 0; ++step) {
                const double v = vertex(p, q);
                if (std::isnan(v)) break;
                take(p, q, v, residual(v));
            }
            c.before_best = p[0];
            c.best_x = c.last_best_x = p[1];
            c.best_r = q[1];
            c.after_best = p[2];
        }
        double x = c.best_x, r = c.best_r;
        if (c.last_best_x != x || r == 0) {
            // A run of points at the least |f̃|: the root is its middle. A run of zeros, or a
            // zero alone, is found to its ends first, so that the middle does not depend on where
            // the parts happened to fall (1 − cos x is 0 in doubles on [−t, t], about its root
            // 0, which then prints as 0).
            double first = x, last = c.last_best_x;
            if (r == 0 && !std::isnan(c.before_best)) first = zero_edge(c.before_best, first);
            if (r == 0 && !std::isnan(c.after_best)) last = zero_edge(c.after_best, last);
            const double middle = solver::midpoint(first, last);
            const double r_middle = residual(middle);
            if (std::fabs(r_middle) <= std::fabs(r)) {
                x = middle;
                r = r_middle;
            }
        }
        emit({x, r == 0 ? Kind::at_boundary : Kind::touching, r, c.lo, c.hi, {}});
    }

    // What comes before a decided part is settled: the cluster before it.
    void settle() { close_cluster(); }

    const Equation e_;
    const Coefficients k_;  // e_ with what its bounds take of it
    const double lo_, hi_, eps_;
    const Limits& limits_;
    Sink& sink_;
    const bool tell_parts_;  // the sink hears of parts empty and isolated, not only of roots
    // Roots found and not handed on yet, each with the outcome the walk ends with where the
    // sink refuses it (see hand_on()).
    struct Held {
        Root root;
        Outcome outcome;
    };
    std::array<Held, 32> held_;
    std::size_t held_count_ = 0;
    bool batching_;
    bool refused_ = false;  // the sink refused a root handed on
    Outcome refused_outcome_;
    Outcome out_;
    bool stop_ = false;

    double last_root_ = -INFINITY;
    // Where f's sign is resolved: the highest such point behind the walk, and each one in the
    // part in hand and beyond it (the mids of the parts it was split from).
    double highest_passed_signed_ = -INFINITY;
    std::vector<double> signed_points_;
    // The first settled_ of signed_points_ are at or above kept_from_, where pass() last kept
    // the points of an open cluster.
    std::size_t settled_ = 0;
    double kept_from_ = NAN;
    double highest_signed_point_ = -INFINITY;
    double part_rounding_ = INFINITY;   // Bound::rounding of the part in hand
    double part_lo_ = 0, part_hi_ = 0;  // and its ends
    double probed_x_ = NAN, probed_r_ = INFINITY, probe_r_ = NAN;
    // A point where f̃'s sign is proven without evaluating it: the right end of the last part
    // whose bound of computed values (Bound::range) lies on one side of 0, and that bound's
    // end nearest 0, which f̃ there has the sign of and exceeds in magnitude.
    double proven_end_x_ = NAN, proven_end_r_ = NAN;
    double width_before_ = NAN;  // the width of the part before the last one decided

    struct Cluster {
        bool open = false;
        bool noise = true;  // every part of it is noise
        double lo = 0, hi = 0;
        double best_x = 0, last_best_x = 0, best_r = INFINITY;  // the least |f̃|, first and last
        // The samples next to those, outside them (NaN: none): where a run of zeros ends.
        double before_best = NAN, after_best = NAN;
        double r_before = NAN, r_after = NAN;     // and f̃ there
        double previous = NAN, r_previous = NAN;  // the last sample considered
        // A root narrowed from the first sign change of f̃ in the cluster: where |f̃| stays above
        // 1e-10 (its rounding error may be larger), the cluster is still a root.
        double crossing = NAN;
        solver::Outcome crossing_outcome{};
    } cluster_;

    void open_cluster(double lo, double hi, bool noise) {
        cluster_ = Cluster{};
        cluster_.open = true;
        cluster_.noise = noise;
        cluster_.lo = lo;
        cluster_.hi = hi;
        cluster_.best_x = cluster_.last_best_x = lo;
    }
};

Outcome Walk::run() {
    Sample at{lo_};
    evaluate(at);
    if (at.r == 0) noise_point(at.x, 0);
    double next = hi_;  // right end of the next part to try
    while (at.x < hi_ && !stop_) {
        double x1 = std::min(next, hi_);
        if (!(x1 > at.x)) x1 = std::nextafter(at.x, hi_);
        const double mid = solver::midpoint(at.x, x1);
        const bool splittable = mid != at.x && mid != x1;
        const bool leaf = !solver::wider_than(at.x, x1, eps_) || !splittable;

        if (out_.parts % cancel_check_parts == 0 && (!hand_on() || sink_.cancelled())) {
            out_.sink_stopped = true;
            break;
        }
        const Bound b = bound_inline(k_, at.x, x1);
        ++out_.parts;
        ++out_.evaluations;
        part_rounding_ = b.rounding;
        part_lo_ = at.x;
        part_hi_ = x1;
        note(b.mid, b.r_mid);

        Part part{at, Sample{x1}, Sample{b.mid, b.r_mid, true}, b, splittable, leaf};
        const bool joins_noise = b.quiet && cluster_.open && cluster_.noise && cluster_.hi == at.x;
        const bool noise = joins_noise || (b.quiet && !b.empty());
        // Proven empty, or monotone: the model of f about this part is worth asking for the next.
        const bool decided = !noise && (b.empty() || b.monotone);
        Next verdict = Next::split;
        if (noise) {
            verdict = rounding_noise(part, joins_noise);
        } else if (b.empty()) {
            verdict = proven_empty(part);
        } else if (b.beyond_resolution && !b.monotone) {
            verdict = beyond_resolution(part);
        } else if (b.monotone || leaf) {
            verdict = at_most_one_root_or_leaf(part);
        }
        if (verdict == Next::stop) break;
        if (verdict == Next::split) {
            at = part.lo;
            next = mid;  // try the left half
            continue;
        }
        if (part.hi.known && part.hi.r == 0 && !stop_) noise_point(x1, 0);
        pass(x1);
        // After a part proven empty or monotone, the next is as wide as the model suggests (see
        // next_width); after any other, a quarter wider (measured on cos(d·x): fewer parts tried
        // in vain than with doubling). Where a wider part is lost to rounding, it is twice as
        // wide (parts a few doubles wide would never grow). The sum may overflow to infinity,
        // which means hi.
        const double width = x1 - at.x;
        const double step = decided ? next_width(b, x1, width) : 1.25 * width;
        if (!decided) width_before_ = width;
        next = x1 + step;
        if (step > width && !(next - x1 > width)) next = x1 + 2 * width;
        at = part.hi;
    }
    if (!stop_ && !out_.sink_stopped) settle();
    return finish();
}

// Rounding noise: |f| ≤ 4R all along, whatever f̃ does here. Its roots are one with those of
// the noise next to it, proven free of roots or not; a part proven free of roots only extends
// noise, never starts it.
Walk::Next Walk::rounding_noise(Part& p, bool joins_noise) {
    evaluate(p.hi);
    evaluate(p.lo);
    if (!joins_noise && p.splittable && resolved(p.lo) && resolved(p.mid) && resolved(p.hi)) {
        // Quiet, but f's sign is resolved at every point tried: a root here is no more likely
        // than anywhere near, and smaller parts about those points are proven free of roots.
        return split_finer(p.lo.x) ? Next::split : Next::stop;
    }
    add_to_cluster(p.lo.x, p.hi.x, true);
    consider_part(p);
    if (cluster_.open && std::isnan(cluster_.crossing) && !solver::near_zero(cluster_.best_r) &&
        solver::sign_change(p.lo.r, p.hi.r)) {
        take_crossing(narrow(p.lo, p.hi, p.mid));
    }
    return Next::advance;
}

// The bound holds f's every exact value on the part, and not 0: no root there.
inline Walk::Next Walk::proven_empty(Part& p) {
    settle();
    if (stop_) return Next::stop;
    highest_passed_signed_ = std::max(highest_passed_signed_, p.mid.x);  // f ≠ 0 all along
    if (!p.b.range.contains_zero()) {
        proven_end_x_ = p.hi.x;
        proven_end_r_ = p.b.range.low > 0 ? p.b.range.low : p.b.range.high;
    }
    if (tell_parts_) sink_.empty(p.lo.x, p.hi.x);
    return Next::advance;
}

// No split can tell roots apart where rounding d·x moves the cosine this much: the part may
// hold roots, and counts as work that decides nothing.
Walk::Next Walk::beyond_resolution(Part& p) {
    settle();
    if (stop_) return Next::stop;
    report_undecided(p.lo.x, p.hi.x);
    if (at_work_cap()) stop_at_work_cap(p.hi.x);
    return Next::advance;
}

// A part where f is monotone (at most one root), or a leaf (no wider than eps, or not to be
// split). Where f is monotone and the midpoint's sign is resolved anywhere in the part, f has
// that sign, and a larger size, all the way from the midpoint to one end: any root lies on the
// other side, between the midpoint and the other end. The far end's residual is not needed, and
// the midpoint stands for it in what follows; a root is narrowed from the half that holds it,
// with the same passes as from the whole (whose first midpoint is this one: hence a part wider
// than eps, and a midpoint not below 1e-10, where the first pass would end the narrowing).
inline Walk::Next Walk::at_most_one_root_or_leaf(Part& p) {
    const Bound& b = p.b;
    const bool mid_decides =
        b.monotone && !p.leaf && std::fabs(p.mid.r) > b.rounding && !solver::near_zero(p.mid.r);
    const bool root_left_of_mid = mid_decides && (p.mid.r > 0) == b.rising;
    const bool root_right_of_mid = mid_decides && !root_left_of_mid;
    // The left end's residual is not evaluated where the part before's bound proves its sign
    // and a size above both the rounding bound of this part and 1e-10: it stands as ±∞ of that
    // sign. Every decision below then goes as with f̃ there (each reads only its sign, and
    // whether it is resolved, 0 or below 1e-10), and so does the narrowing (see
    // solver::solve_monotone_from, whose first step is then Newton's from the midpoint, and
    // solver::solve_from, which reads the ends' signs alone). Left out, that evaluation would
    // only have noted a point where f's sign is resolved below this part's midpoint, which
    // mid_decides shows is one as well, and which the part before proved f ≠ 0 next to. The
    // narrowing's outcome then says the residual there was not evaluated (NaN).
    Sample proven_lo{p.lo.x};
    const bool lo_proven = root_left_of_mid && !p.lo.known && p.lo.x == proven_end_x_ &&
                           std::fabs(proven_end_r_) > b.rounding &&
                           !solver::near_zero(proven_end_r_);
    if (lo_proven) {
        proven_lo = Sample{p.lo.x, std::copysign(INFINITY, proven_end_r_), true};
    } else if (!root_right_of_mid) {
        evaluate(p.lo);
    }
    // Likewise the right end's, where the part's own bound proves its sign (see
    // proven_beyond_root()). Left out, that evaluation would have noted a point where f's sign
    // is resolved above the root, which the noise rule needs to tell that root from the next:
    // it is noted all the same. The part after then evaluates that end where it needs it.
    Sample proven_hi{p.hi.x};
    const bool hi_proven = root_right_of_mid && !p.hi.known && proven_beyond_root(p);
    if (hi_proven) {
        proven_hi = Sample{p.hi.x, std::copysign(INFINITY, -p.mid.r), true};
        note_signed(proven_hi.x);
    } else if (!root_left_of_mid) {
        evaluate(p.hi);
    }
    // Where f̃'s sign is taken on each side: an end, or the midpoint standing for it.
    const Sample& lo_sign = lo_proven ? proven_lo : p.lo.known ? p.lo : p.mid;
    const Sample& hi_sign = hi_proven ? proven_hi : p.hi.known ? p.hi : p.mid;
    if (solver::sign_change(lo_sign.r, hi_sign.r) &&
        !(b.monotone && (noise_end(lo_sign) || noise_end(hi_sign)))) {
        return sign_change(p, root_right_of_mid ? p.mid : lo_sign,
                           root_left_of_mid ? p.mid : hi_sign);
    }
    if (b.monotone) return monotone_without_sign_change(p, lo_sign, hi_sign);
    // A leaf, not monotone, with no sign change at its ends (both ends are evaluated).
    if (two_sign_changes(p.lo.r, p.mid.r, p.hi.r)) return turn(p, p.mid);
    if (const double v = probe(p); !std::isnan(v)) return turn(p, Sample{v, probe_r_, true});
    if (!p.splittable || solver::near_zero(p.lo.r) || solver::near_zero(p.mid.r) ||
        solver::near_zero(p.hi.r) || solver::near_zero(probed_r_)) {
        return zero_rule(p);
    }
    return touching_split(p);
}

// Whether f̃ at the part's right end is proven to have the sign opposite to the midpoint's, above
// both the part's rounding bound R and 1e-10 in size, where f is monotone and moves from the
// midpoint's sign towards the other as x grows. With m the least slope, f moves by at least
// m·(hi − mid) from f(mid), which lies within R of f̃(mid): −s·f(hi) ≥ m·(hi − mid) − |f̃(mid)| − R
// (s the midpoint's sign), and f̃(hi) is within R of f(hi). Each rounded step is taken one step
// further down (down()), so that the margin bounds the exact one from below.
inline bool Walk::proven_beyond_root(const Part& p) const {
    const double reach = down(p.b.least_slope * down(p.hi.x - p.mid.x));
    const double margin = down(down(reach - std::fabs(p.mid.r)) - 2 * p.b.rounding);
    return std::isfinite(margin) && margin > p.b.rounding && !solver::near_zero(margin);
}

// f̃ changes sign between `lo` and `hi` (the part's ends, or its midpoint for one of them), so f
// has a root in the part or within rounding of one of its ends; exactly one where f is monotone.
// The solver narrows it. (Where f is monotone and an end is noise, the part is taken as
// monotone without a sign change instead: narrowed, the root might stop at 1e-10 far from that
// end, and the noise then give a second.)
inline Walk::Next Walk::sign_change(Part& p, const Sample& lo, const Sample& hi) {
    const bool signed_ends = lo.x > last_root_ && resolved(lo) && resolved(hi);
    // Its least slope where the bound proves f monotone: the narrowing then skips the midpoints
    // whose side is known (solver::solve_monotone_from says why that gives the same root).
    // Where an end was not evaluated, the narrowing starts with Newton's step from the midpoint,
    // from the slope the bound computed there, and one more where many passes lie ahead: a
    // guess, which changes no pass.
    const bool lo_standing = lo.x == p.lo.x && !p.lo.known;
    const bool hi_standing = hi.x == p.hi.x && !p.hi.known;
    const double guess = (lo_standing || hi_standing) && solver::wider_than(lo.x, hi.x, eps_)
                             ? newton_guess(e_, lo.x, hi.x, p.mid.x, p.mid.r, p.b.sine,
                                            solver::wider_than(lo.x, hi.x, second_step_pays * eps_))
                             : NAN;
    solver::Outcome o = narrow(lo, hi, p.mid, !signed_ends,
                               {p.b.monotone ? p.b.least_slope : 0, p.b.rounding, guess});
    // An end whose sign a bound proved was not evaluated: its residual is unknown.
    if (lo_standing && o.lo == lo.x) o.r_lo = NAN;
    if (hi_standing && o.hi == hi.x) o.r_hi = NAN;
    if (o.found()) {
        settle();
        if (stop_) return Next::stop;
        const Interval part{p.lo.x, p.hi.x};
        emit({o.root, Kind::sign_change, NAN, lo.x, hi.x, o}, p.b.monotone ? &part : nullptr);
        return Next::advance;
    }
    // No value somewhere inside: a cluster's part, with both ends' residuals.
    evaluate(p.lo);
    evaluate(p.hi);
    add_to_cluster(p.lo.x, p.hi.x, false);
    consider_part(p);
    return Next::advance;
}

// f is strictly monotone here and f̃ has one sign at both ends (or a zero at an end, a cluster
// of its own, or an end that is noise). Where both ends' signs are resolved, f has no root in
// the part. Where one end's is not, f's root may lie just inside, next to that end, where
// |f| ≤ 2R; no other part need show it (the one beyond that end may be proven free of roots, f
// having the other sign there). That end is then noise of its own, a root when |f̃| < 1e-10
// there; else the part may hold one.
inline Walk::Next Walk::monotone_without_sign_change(Part& p, const Sample& lo, const Sample& hi) {
    const bool lost_lo = lo.r != 0 && !resolved(lo);
    const bool lost_hi = hi.r != 0 && !resolved(hi);
    if (lost_lo && solver::near_zero(lo.r)) noise_point(lo.x, lo.r);
    settle();
    if (stop_) return Next::stop;
    if ((lost_lo && !solver::near_zero(lo.r)) || (lost_hi && !solver::near_zero(hi.r))) {
        report_undecided(p.lo.x, p.hi.x);
        if (at_work_cap()) stop_at_work_cap(p.hi.x);
    } else if (!lost_lo && !lost_hi && tell_parts_) {
        if (lo.r == 0 || hi.r == 0) {
            sink_.zero_end(p.lo.x, p.hi.x);
        } else {
            sink_.empty(p.lo.x, p.hi.x);
        }
    }
    if (lost_hi && solver::near_zero(hi.r)) noise_point(hi.x, hi.r);
    return Next::advance;
}

// A leaf with two sign changes, about its midpoint or about a point the probe found: a root on
// each side, where f's sign at that turn is resolved. Where it is not, f may stay on one side
// there (a near touch within rounding of 0), and the two sign changes of f̃ are no two roots of
// f: the leaf, no wider than eps, goes to a cluster with the turn for its least |f̃|; its first
// sign change is the root where |f̃| stays above 1e-10 (as for noise).
Walk::Next Walk::turn(Part& p, const Sample& t) {
    if (!resolved(t)) {
        if (t.x != p.mid.x && std::fabs(t.r) < std::fabs(probed_r_)) {
            probed_x_ = t.x;
            probed_r_ = t.r;
        }
        add_to_cluster(p.lo.x, p.hi.x, false);
        if (stop_) return Next::stop;
        consider_part(p);
        if (std::isnan(cluster_.crossing) && !solver::near_zero(cluster_.best_r)) {
            take_crossing(narrow(p.lo, t));
        }
        return Next::advance;
    }
    settle();
    if (stop_) return Next::stop;
    const solver::Outcome left = narrow(p.lo, t);
    const solver::Outcome right = narrow(t, p.hi);
    emit({left.root, Kind::sign_change, NAN, p.lo.x, t.x, left});
    if (!stop_) emit({right.root, Kind::sign_change, NAN, t.x, p.hi.x, right});
    return Next::advance;
}

// A leaf where f̃ comes below 1e-10 (or one that cannot be split): a root by the zero rule,
// within eps of anything else the leaf may hold.
Walk::Next Walk::zero_rule(Part& p) {
    add_to_cluster(p.lo.x, p.hi.x, false);
    consider_part(p);
    return Next::advance;
}

// A leaf where f̃ stays away from 0 at every point tried, with no sign change, yet not proven
// empty: a touching root may lie between those points, further from all of them than eps.
// Split on, finer than eps, as work that decides nothing.
Walk::Next Walk::touching_split(Part& p) {
    probed_x_ = NAN;
    probed_r_ = INFINITY;
    return split_finer(p.lo.x) ? Next::split : Next::stop;
}

}  // namespace

namespace detail {
Outcome walk(const Equation& equation, double lo, double hi, double eps, const Limits& limits,
             Sink& sink) {
    return Walk(equation, lo, hi, eps, limits, sink).run();
}
}  // namespace detail

}  // namespace roots
