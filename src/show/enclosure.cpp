/*
 * Turns a proven interval into a line of text with its ends rounded outward, or into a mark on the
 * plot, each chosen by the interval's kind.
 */
#include "show/enclosure.hpp"

#include <cstring>

#include "solver/bisection.hpp"

namespace show {

const char* enclosed_word(roots::Enclosed kind) {
    switch (kind) {
        case roots::Enclosed::one:
            return "one";
        case roots::Enclosed::zero:
            return "zero";
        case roots::Enclosed::maybe:
            break;
    }
    return "maybe";
}

std::size_t enclosure_line(char* out, const roots::Enclosure& e, int digits) {
    // −0 compares equal to 0, so this drops the sign that fixed_directed would otherwise print.
    const double lo = e.lo == 0 ? 0.0 : e.lo, hi = e.hi == 0 ? 0.0 : e.hi;
    std::size_t length = fixed_directed(out, lo, digits, Rounding::down);
    out[length++] = ' ';
    length += fixed_directed(out + length, hi, digits, Rounding::up);
    out[length++] = ' ';
    const char* word = enclosed_word(e.kind);
    const std::size_t word_length = std::strlen(word);
    // Copies no terminating null: only the returned length tells the caller where the line ends.
    std::memcpy(out + length, word, word_length);
    return length + word_length;
}

double mark_enclosure(Plot& plot, const roots::Enclosure& e) {
    switch (e.kind) {
        case roots::Enclosed::one:
            plot.add_root(solver::midpoint(e.lo, e.hi), roots::Kind::sign_change);
            break;
        case roots::Enclosed::zero:
            plot.add_root(e.lo, roots::Kind::at_boundary);
            // Returns the very x just marked; one and maybe go on to the midpoint below.
            return e.lo;
        case roots::Enclosed::maybe:
            plot.add_undecided(e.lo, e.hi);
            break;
    }
    return solver::midpoint(e.lo, e.hi);
}

}  // namespace show
