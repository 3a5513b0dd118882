#include "solver/bisection.hpp"

#include <cmath>

namespace solver {

namespace detail {

Outcome stalled(double lo, double hi, double r_lo, double r_hi, double mid, double r_mid,
                std::uint64_t passes) {
    const auto ending = [&](Ending why, double root, double no_value_at = NAN) {
        return Outcome{root, passes, why, lo, hi, r_lo, r_hi, no_value_at};
    };
    // Only a given end can hold an exact zero: an end that moved took a
    // midpoint's residual, which the zero test had let through.
    if (r_lo == 0) return ending(Ending::zero_at_end, lo);
    if (r_hi == 0) return ending(Ending::zero_at_end, hi);

    if (std::isnan(r_lo)) return ending(Ending::no_value, NAN, lo);
    if (std::isnan(r_hi)) return ending(Ending::no_value, NAN, hi);
    if (std::isnan(r_mid)) return ending(Ending::no_value, NAN, mid);

    // Adjacent ends: the bracket is as narrow as doubles allow.
    if (mid == lo || mid == hi) return ending(Ending::finest_bracket, midpoint(lo, hi));

    return ending(Ending::no_sign_change, NAN);
}

}  // namespace detail

Outcome solve(double a, double b, double c, double d, double lo, double hi, double eps) {
    return solve_watched(a, b, c, d, lo, hi, eps, NoObserver{});
}

double bisect(double a, double b, double c, double d, double lo, double hi, double eps) {
    return solve(a, b, c, d, lo, hi, eps).root;
}

}  // namespace solver
