// Root finding for a·x² + b·x + c = cos(d·x) by bisection.
// Pure computation: no I/O, no global state, no exceptions.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#ifdef BISECTION_CORRECTLY_ROUNDED_COSINE
#include "cosine/cosine.hpp"
#endif

namespace solver {

// The cosine f uses: cosine::cos, correctly rounded, where the build selects
// it (BISECTION_COSINE; the Windows builds), else the C library's std::cos.
inline double cosine_of(double t) {
#ifdef BISECTION_CORRECTLY_ROUNDED_COSINE
    return cosine::cos(t);
#else
    return std::cos(t);
#endif
}

// The polynomial side of f, a·x·x + b·x + c, rounded exactly as f rounds it.
inline double polynomial(double a, double b, double c, double x) {
    return a * x * x + b * x + c;
}

// Residual a·x·x + b·x + c − cos(d·x) at x, evaluated in exactly that order
// in plain double arithmetic, so every build gives the same bits. Inline, for the
// walk calls it millions of times: contraction is off wherever this header is used
// (the solver's targets pass that on), so it rounds the same everywhere.
inline double f(double a, double b, double c, double d, double x) {
    return polynomial(a, b, c, x) - cosine_of(d * x);
}

// A midpoint residual smaller than this in magnitude counts as a root.
inline constexpr double zero_threshold = 1e-10;

// Upper bound on the passes of one solve, from the format of doubles. The
// width of two finite ends is below 2^1025, and two distinct doubles are at
// least 2^-1074 apart, so 1025 + 1074 halvings bring any bracket down to
// adjacent doubles, where the midpoint lands on an end and the solve stops.
// A rounded midpoint can leave up to half a unit in the last place more
// than half the width; 53 more passes (one per bit of the significand)
// cover those roundings. The worst seen, from the whole range of doubles
// down to the smallest subnormal, is 2100.
inline constexpr std::uint64_t max_passes = 1025 + 1074 + 53;

enum class Ending : unsigned char {
    width_reached,   // success: |hi − lo| ≤ eps; root is the centre of the ends
    zero_residual,   // success: a midpoint's |residual| < zero_threshold
    zero_at_end,     // success: a pass moved nothing and an end's residual is 0
    finest_bracket,  // success: the midpoint rounded onto an end
    no_value,        // failure: the residual is NaN at `no_value_at`
    no_sign_change,  // failure: the residuals at the ends have one sign
};

struct Outcome {
    double root;           // NaN when the solve failed
    std::uint64_t passes;  // midpoints evaluated
    Ending ending;
    double lo, hi;       // the ends when the solve stopped
    double r_lo, r_hi;   // their residuals
    double no_value_at;  // where the residual is NaN (Ending::no_value)

    [[nodiscard]] bool found() const {
        return ending != Ending::no_value && ending != Ending::no_sign_change;
    }
};

// The centre of two ends, (lo + hi) / 2. Two ends near the largest double
// would overflow the sum, so those are halved before they are added.
inline double midpoint(double lo, double hi) {
    const double sum = lo + hi;
    if (std::isinf(sum) && std::isfinite(lo) && std::isfinite(hi)) {
        return lo / 2 + hi / 2;
    }
    return sum / 2;
}

// True when both residuals are nonzero and of opposite sign. Judged by the
// signs, not the product, which could underflow to 0. NaN has no sign.
inline bool sign_change(double r1, double r2) {
    return (r1 < 0 && r2 > 0) || (r1 > 0 && r2 < 0);
}

inline bool near_zero(double r) {
    return std::fabs(r) < zero_threshold;
}

inline bool wider_than(double lo, double hi, double eps) {
    return std::fabs(hi - lo) > eps;
}

namespace detail {
// Decides how a solve ends after a pass that moved neither end.
Outcome stalled(double lo, double hi, double r_lo, double r_hi, double mid, double r_mid,
                std::uint64_t passes);
}  // namespace detail

// One pass of a solve, as an observer of solve_with sees it: the ends it
// started from (in the order the solve holds them), the midpoint it tried
// and the residual there. The width is |hi − lo|, the bracket's before the
// pass halved it.
struct Pass {
    std::uint64_t number;  // 1 for the first pass
    double lo, hi;
    double mid, r_mid;
    double width;
};

// The observer solve_with uses when none is given: it does nothing, and an
// optimizing build leaves no trace of it in the loop.
struct NoObserver {
    void operator()(const Pass&) const noexcept {}
};

// Bisects `residual` from the ends lo and hi (in either order), whose
// residuals r_lo and r_hi are known already, until the bracket is no wider
// than eps or a midpoint's residual is near zero. Costs exactly one call of
// `residual` per pass. A pass that cannot move an end ends the solve (see
// Ending), so every call returns, after at most max_passes passes for
// finite ends. `residual` must be a pure function of x, and r_lo, r_hi what
// it gives at lo and hi. `observe` is called once per pass, after its
// residual and before the ends move; it sees copies and cannot change the
// solve.
template <class Residual, class Observer = NoObserver>
Outcome solve_from(Residual&& residual, double lo, double r_lo, double hi, double r_hi, double eps,
                   Observer&& observe = {}) {
    std::uint64_t passes = 0;
    while (wider_than(lo, hi, eps)) {
        const double mid = midpoint(lo, hi);
        const double r_mid = residual(mid);
        ++passes;
        observe(Pass{passes, lo, hi, mid, r_mid, std::fabs(hi - lo)});
        if (near_zero(r_mid)) {
            return {mid, passes, Ending::zero_residual, lo, hi, r_lo, r_hi, NAN};
        }
        const bool onto_end = mid == lo || mid == hi;
        if (!onto_end && sign_change(r_lo, r_mid)) {
            hi = mid;
            r_hi = r_mid;
        } else if (!onto_end && sign_change(r_hi, r_mid)) {
            lo = mid;
            r_lo = r_mid;
        } else {
            return detail::stalled(lo, hi, r_lo, r_hi, mid, r_mid, passes);
        }
    }
    return {midpoint(lo, hi), passes, Ending::width_reached, lo, hi, r_lo, r_hi, NAN};
}

// The same solve from the ends alone. Costs exactly 2 + passes calls of
// `residual`: both ends first, then one per pass.
template <class Residual, class Observer = NoObserver>
Outcome solve_with(Residual&& residual, double lo, double hi, double eps, Observer&& observe = {}) {
    const double r_lo = residual(lo);
    const double r_hi = residual(hi);
    return solve_from(residual, lo, r_lo, hi, r_hi, eps, std::forward<Observer>(observe));
}

// Solves a·x² + b·x + c = cos(d·x) between lo and hi to a width of eps.
Outcome solve(double a, double b, double c, double d, double lo, double hi, double eps);

// The same solve, with `observe` called once per pass as solve_with calls it.
template <class Observer>
Outcome solve_watched(double a, double b, double c, double d, double lo, double hi, double eps,
                      Observer&& observe) {
    return solve_with([=](double x) { return f(a, b, c, d, x); }, lo, hi, eps,
                      std::forward<Observer>(observe));
}

// The root that solve() finds, or NaN where it finds none. With the loop
// ending on width or zero test this is exactly the classic bisection result.
double bisect(double a, double b, double c, double d, double lo, double hi, double eps);

}  // namespace solver
