// A correctly rounded cosine and sine, the same bits on every build.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace cosine {

// The double nearest cos(x), ties to even, for every finite x; NaN for NaN
// and ±infinity. Only double arithmetic without fused multiply-adds and
// integer arithmetic: the same bits wherever doubles are IEEE binary64 and
// rounded once per operation (SSE2, never the x87 unit).
double cos(double x);

// The double nearest sin(x), ties to even, for every finite x; NaN for NaN
// and ±infinity; sin(−0) = −0. The cosine's paths a quarter turn back,
// sin x = cos(x − π/2), with the same guarantees.
double sin(double x);

// sin(x) within sin_bounded_error, absolute, for every finite x; NaN for NaN and ±infinity.
// sin()'s fast path, its tables and reductions, summed in plain doubles and not rounded
// correctly: for a caller that needs the sine's size, not its last bit (the slope in
// bisection-roots' bounds), at about half the cost. The same bits on every build, as sin().
inline constexpr double sin_bounded_error = 0x1p-51;
double sin_bounded(double x);

// The two paths cos() and sin() take, open to the tests.
namespace detail {

// Which of the two a path evaluates.
enum class Function { cosine, sine };

// g(x) ≈ hi + lo with |hi + lo − g(x)| ≤ error, hi = hi + lo rounded, for g
// the cosine or the sine.
struct Approximation {
    double hi, lo, error;
};

// The fast path, for finite x: double-double from a table at multiples of
// 1/128 below π (no reduction), or after Cody–Waite reduction (|x| < 2^22)
// or Payne–Hanek reduction (beyond). Its bounds are derived in cosine.cpp.
Approximation fast(double x, Function g);

// The double nearest g(x) when every value within the bound rounds alike.
std::optional<double> rounded(const Approximation& a);

// The precise path: fixed point with `limbs` 32-bit limbs after the binary
// point (at most max_limbs). `nearest` is the double nearest the computed
// value; `decided` says whether the error bound proves it is the double
// nearest g(x). Values below 2^(53 − 32·limbs) are never decided: sin()
// answers |x| < 2^−26 itself.
struct Precise {
    double nearest;
    bool decided;
};
constexpr int max_limbs = 20;
Precise precise(double x, int limbs, Function g);

// The levels of precision tried in turn when the fast path declines.
constexpr std::array<int, 2> precise_levels{8, max_limbs};

// Tables the paths rely on, checked against MPFR by the tests.
// 2/π in 32-bit words after the binary point.
extern const std::array<std::uint32_t, 80> two_over_pi;
// π/2: its integer part, then 32-bit words after the binary point.
extern const std::array<std::uint32_t, 24> pi_over_2;
// π/2 as the Cody–Waite sum of 33-bit, 33-bit and 53-bit parts.
extern const std::array<double, 3> cody_waite_pi_over_2;
// cos(i·π/512) and sin(i·π/512), each as an unevaluated double-double.
struct SineCosine {
    double cos_hi, cos_lo, sin_hi, sin_lo;
};
extern const std::array<SineCosine, 256> sine_cosine_table;
// cos(k/128) and sin(k/128) for k = 0 … 402 (to past π), the same way.
constexpr int grid_cells = 403;
extern const std::array<SineCosine, grid_cells> grid_table;
// What the fast path takes from its tables for g(a + z) = A·cos z + B·sin z:
// A = a_hi + a_lo and B = b1 + b2, b1 of at most 26 significant bits.
struct Coefficients {
    double a_hi, a_lo, b1, b2;
};
// Below π, cell k of the grid: a = k/128, (A, B) = (cos a, −sin a) for the
// cosine and (sin a, cos a) for the sine.
Coefficients grid_coefficients(Function g, int k);
// Above, n = 0 … 511: a = (n mod 256)·π/512, (A, B) = (cos a, −sin a) for
// n < 256 and (sin a, cos a) from 256 on.
Coefficients step_coefficients(int n);

}  // namespace detail
}  // namespace cosine
