// bisection-roots --enclose: every root of the exact equation in an interval of proven kind.
#pragma once

#include <cstdio>

#include "input/input.hpp"
#include "roots_app/cli.hpp"

namespace roots_app {

// One line an interval, ascending: "LO HI one", "LO HI maybe" or "X X zero" (see
// roots::enclose_roots), LO rounded down and HI up at the digits, so that the decimal interval
// holds the binary one. With --steps, a line before each `one` that could not be narrowed to
// EPS says why. With --plot, the picture marks them: a maybe shaded as the walk's undecided
// parts are, a one as a root where its middle is, a zero as an exact zero. Returns the exit
// status. Reads `in` never: the picture's file may not be standard input's.
int all_enclosures(const input::Problem& problem, const Options& options, std::FILE* in,
                   std::FILE* out, std::FILE* err);

}  // namespace roots_app
