// Independent answers for testing and benchmarking the root finder: Arb's rigorous root
// isolation and MPFR's exact residual. Linux only; a test and benchmark dependency.
#pragma once

#include <vector>

#include "roots/roots.hpp"

namespace oracle {

// A block of Arb's isolation: outside all blocks there is provably no root.
struct Block {
    double lo, hi;  // rounded outwards from Arb's exact ends
    bool simple;    // exactly one simple root inside
    double root;    // that root, refined and rounded (simple blocks only)
    double slope;   // |f′| at that root (simple blocks only)
};

struct Isolation {
    std::vector<Block> blocks;
    // Simple roots just outside [lo, hi], in the margins Arb isolates past its ends.
    std::vector<Block> beside;
    long evaluations;  // calls of the residual that Arb made
};

// arb_calc_isolate_roots on [lo, hi] (lo < hi), at `bits` of working precision.
Isolation isolate(const roots::Equation& equation, double lo, double hi, long max_evaluations,
                  long bits = 128);
// The same, past each end by the margin given for it (isolate() takes (hi − lo) / 1000 at each:
// Arb cannot settle a block whose end is a root). A margin of 0 where f is plainly nonzero at
// the end keeps Arb out of what lies beyond, say a tangency it cannot settle.
Isolation isolate(const roots::Equation& equation, double lo, double hi, double lo_margin,
                  double hi_margin, long max_evaluations, long bits = 128);

// Arb's isolation of [lo, hi] with each block of exactly one root refined by bisection until it
// is no wider than `width` (arb_calc_refine_root_bisect), as an interval root finder gives proven
// intervals: the blocks, unrefined where not simple. For timing against --enclose.
std::vector<Block> isolate_to_width(const roots::Equation& equation, double lo, double hi,
                                    double width, long max_evaluations, long bits = 128);

// -1, 0 or 1 as the exact residual a·x² + b·x + c − cos(d·x) at the double x compares with
// the double y (MPFR, with enough bits that the comparison is exact but for a tie with cos).
int compare_residual(const roots::Equation& equation, double x, double y);

// The exact residual at x, rounded to a double.
double residual(const roots::Equation& equation, double x);

}  // namespace oracle
