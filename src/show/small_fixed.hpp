// The fast exact fixed-point writer that show::fixed (to nearest) and show::fixed_directed
// (toward −∞ or +∞) share, for the magnitudes roots have. Internal to the show library.
#pragma once

#include <cstddef>

namespace show::detail {

// How the digits beyond the last one kept are cut from v's exact value.
enum class Cut : unsigned char { nearest_even, toward_zero, away_from_zero };

// Whether small_fixed writes v at `digits`: 0 ≤ digits ≤ 17, |v| < 2^52 and |v|·10^digits < 2^62.
bool small_enough(double v, int digits);

// v (small_enough at `digits`) in fixed-point notation with `digits` after the point, from its
// exact value: an exact decimal as it is, any other cut as `cut` says. A '-' wherever v's sign
// bit is set, "-0.00" included. Returns the length written and ends the text with '\0'.
std::size_t small_fixed(char* out, double v, int digits, Cut cut);

}  // namespace show::detail
