// Every root of a·x² + b·x + c = cos(d·x) in an interval, each in an interval of proven kind:
// exactly one simple root, or maybe roots, or an exact zero; f proven nonzero everywhere else.
// Pure computation: no I/O, no global state, no exceptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "roots/roots.hpp"

namespace roots {

// f is the exact residual of the seven doubles as given, f̃ the computed one, R(x) =
// rounding_error(x) the bound on |f̃(x) − f(x)|. f's sign at x is proven where |f̃(x)| > R(x).
enum class Enclosed : unsigned char {
    // f has exactly one root in [lo, hi], a simple one: f is strictly monotone on [lo, hi] (the
    // walk's bound proves f′ ≠ 0 there) and f(lo), f(hi) have opposite signs, proven.
    one,
    // [lo, hi] may hold roots: touching roots, roots that rounding cannot tell apart, noise,
    // parts the walk could not decide. Nothing is claimed about how many.
    maybe,
    // lo = hi and f(lo) = 0 exactly: f(0) = c − cos 0 = c − 1, so x = 0 with c = 1. (At any
    // other double x with d·x ≠ 0, cos(d·x) is transcendental, Lindemann's theorem, and f(x) ≠ 0.)
    zero,
};

struct Enclosure {
    double lo, hi;
    Enclosed kind;
    // One: bisection stopped before the width reached eps and before its ends were adjacent,
    // for f's sign was not proven at the double next to either end inside the interval.
    bool unresolved = false;
};

// Receives the enclosures in ascending order, disjoint but for a shared end (where f's sign is
// proven, so no root), each once. false stops the walk (say, output that could not be written).
class EnclosureSink {
public:
    virtual ~EnclosureSink() = default;
    virtual bool take(const Enclosure& e) = 0;
    // Asked now and then: true ends the walk, as take() returning false does.
    virtual bool cancelled() const { return false; }

    // A sink whose enclosures are lines of text may let the walk's threads make them (with
    // Limits::jobs above 1): each thread writes the lines of the enclosures it settles with
    // line(), and those that follow one another come to lines() together, in place of take()
    // for each. The rest come to take() as ever.
    virtual bool takes_lines() const { return false; }
    static constexpr std::size_t longest_line = 4096;
    // Where takes_lines(): writes the bytes that stand for `e` (a printer's: its line, ending
    // in its only '\n') to `out`, which has room for longest_line bytes; returns how many.
    // Called on several threads at once: it reads `e` and what does not change in the walk.
    virtual std::size_t line(const Enclosure& /*e*/, char* /*out*/) const { return 0; }
    // Where takes_lines(): `count` enclosures, as take() would take each, as what line() made
    // of them, one after another. Returns false to stop the walk, as take() does.
    virtual bool lines(const char* /*text*/, std::size_t /*size*/, std::uint64_t /*count*/) {
        return true;
    }
};

// Walks [lo, hi] as find_roots does and reports every root of f in an enclosure: on one thread
// (every part is needed) but where the sink takes lines (see EnclosureSink::takes_lines), with
// the same enclosures and outcome for every number of threads while the sink takes them all
// (once take() or lines() returns false, how many went out and the counts depend on them).
// A `one` is narrowed by bisection on proven signs (a point counts only where |f̃| > R there)
// until it is no wider than eps, or its ends are adjacent doubles, or no point between an end
// and the doubles already found unresolved has its sign proven (`unresolved`): then the
// doubles next to its ends inside have |f̃| ≤ R.
//
// Where the outcome is complete, every root of f in [lo, hi] lies in an enclosure, and f ≠ 0 at
// every other point of [lo, hi]. Where the walk stopped early (capped), the rest of the interval
// from where it stopped is one `maybe` at the end, so that the statement holds all the same.
//
// Why it holds (the walk tells its sink of every part in order; see Sink):
// - A part the sink hears of as empty() was proven free of roots of f: by the bound on f's exact
//   values, or monotone with both ends' signs proven and equal. The one with an exact 0 of f̃ at
//   an end comes as zero_end() instead, and is settled here as any monotone part.
// - A part heard of as isolated() is monotone (f′ ≠ 0 on it, by the bound): it holds at most one
//   root, and exactly one between two of its points with opposite proven signs. The narrowed
//   root's bracket is taken where its ends' signs are proven, else the part's ends; where none
//   is proven, the part is `maybe`. What of the part lies outside the `one` holds no root.
// - Everything else the walk covers (clusters, undecided intervals, roots of other kinds with
//   their bracket or cluster), and every stretch the walk told nothing of, is `maybe`;
//   adjacent and overlapping maybes are joined.
Outcome enclose_roots(const Equation& equation, double lo, double hi, double eps,
                      const Limits& limits, EnclosureSink& sink);

// The same, gathered (tests, the module).
struct Enclosures {
    std::vector<Enclosure> intervals;
    Outcome outcome;
};
Enclosures enclose_roots(const Equation& equation, double lo, double hi, double eps,
                         const Limits& limits);

// The walk's outcome as the list of enclosures tells it: undecided parts and merged roots are in
// the list, as maybes, so it holds every root unless the walk stopped early (capped, or the
// sink stopped it); `roots` counts the intervals then (0: f has no root in the interval).
inline Outcome as_told(Outcome walk, std::uint64_t intervals) {
    walk.undecided = 0;
    walk.merged = 0;
    if (!walk.capped) walk.roots = intervals;
    return walk;
}

// f(x) = 0 proven exactly at the double x (see Enclosed::zero).
inline bool proven_zero(const Equation& e, double x) {
    return x == 0 && e.c == 1;
}

}  // namespace roots
