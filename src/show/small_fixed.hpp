// The fast exact fixed-point writer that show::fixed (to nearest) and show::fixed_directed
// (toward −∞ or +∞) share, for the magnitudes roots have. Internal to the show library.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace show::detail {

// How the digits beyond the last one kept are cut from v's exact value.
enum class Cut : unsigned char { nearest_even, toward_zero, away_from_zero };

// 10^0 to 10^19: the powers a fixed() with 0 to 17 digits scales by, and the bounds of the
// digit counts of a 64-bit integer.
inline constexpr auto powers_of_ten = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// Whether small_fixed writes v at `digits`: 0 ≤ digits ≤ 17, |v| < 2^52 and |v|·10^digits < 2^62.
// The product is exact enough to compare: off by a rounding at most, and 2^62 leaves room for it
// and for the rounding up of the last digit.
inline bool small_enough(double v, int digits) {
    return digits >= 0 && digits <= 17 && std::fabs(v) < 0x1p52 &&
           std::fabs(v) * static_cast<double>(powers_of_ten[static_cast<std::size_t>(digits)]) <
               0x1p62;
}

// v (small_enough at `digits`) in fixed-point notation with `digits` after the point, from its
// exact value: an exact decimal as it is, any other cut as `cut` says. A '-' wherever v's sign
// bit is set, "-0.00" included. Returns the length written and ends the text with '\0'.
std::size_t small_fixed(char* out, double v, int digits, Cut cut);

}  // namespace show::detail
