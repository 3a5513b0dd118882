// Numbers rounded in a chosen direction, so that a printed interval holds the binary one.
#pragma once

#include <cstddef>

namespace show {

enum class Rounding : unsigned char { down, up };

// v in fixed-point notation with `digits` after the point (0 to 17), rounded toward −∞ (down)
// or +∞ (up) from v's exact decimal expansion: the largest decimal of that form at most v, or
// the least at least v. Exact values print as show::fixed prints them; a value rounded to zero
// keeps the sign printf would give it ("-0.00" is up from −0.001). Returns the length written;
// `out` holds directed_size bytes at least (the exact expansion of a double has at most 1074
// digits after the point and 309 before).
inline constexpr std::size_t directed_size = 1500;
std::size_t fixed_directed(char* out, double v, int digits, Rounding direction);

}  // namespace show
