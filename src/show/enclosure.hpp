// How a proven interval (roots::Enclosure) is written and drawn: one way for the program, the
// page and the module.
#pragma once

#include <cstddef>

#include "roots/enclosures.hpp"
#include "show/directed.hpp"
#include "show/plot.hpp"

namespace show {

// The kind's word: "one", "maybe" or "zero".
const char* enclosed_word(roots::Enclosed kind);

// The interval's line without its line end: LO rounded down and HI rounded up at `digits`
// (fixed_directed, so the decimal interval holds the binary one), −0 as 0 as the roots print
// it, and the kind's word: "0.73908 0.73909 one". `out` holds enclosure_line_size bytes.
inline constexpr std::size_t enclosure_line_size = 2 * directed_size + 8;
std::size_t enclosure_line(char* out, const roots::Enclosure& e, int digits);

// Marks the interval on the picture: a one as a root at its midpoint, a zero as a root exactly
// 0 at its point, a maybe as an undecided interval. Returns the x that stands for it (the
// midpoint, or the zero's point).
double mark_enclosure(Plot& plot, const roots::Enclosure& e);

}  // namespace show
