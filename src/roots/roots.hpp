// Every root of a·x² + b·x + c = cos(d·x) in an interval, with a proof that
// none is missed: the interval is walked from left to right in parts, and a
// part is left out only when a bound shows that the residual has no zero
// there. Pure computation: no I/O, no global state, no exceptions.
//
// The words for what the interval is cut into, each for one idea:
// - part: a sub-interval the walk bounds at once (bound()): proven empty, taken as monotone,
//   or split in halves.
// - leaf: a part no wider than eps, or one that cannot be split: decided without a split.
// - cluster: parts next to each other where the computed f is below 1e-10 or rounding noise,
//   with no point between where f's sign is proven: one root, where |f| is least in it.
// - piece: one of the sub-intervals a long interval is cut into (pieces()), each walked on its
//   own, on a thread of its own where there are threads; a stretch: pieces next to each other
//   of one width, as the cut makes them.
// - run: things next to each other taken as one: the pieces one thread walks in a row, or the
//   undecided intervals meeting end to end, as they are told.
#pragma once

#include <cstddef>
#include <cstdint>

#include "solver/bisection.hpp"

namespace roots {

struct Equation {
    double a, b, c, d;
};

// Bounds of the residual over [lo, hi] (lo <= hi): every value f takes there lies in [low, high],
// allowing for the rounding of computing f in doubles, cosine included. Sound, possibly loose.
//
// "Every value" means both the exact f(x) = a·x² + b·x + c − cos(d·x) at every real x of the
// part and the value solver::f computes at every double x of it. Two bounds are taken and
// intersected, each sound on its own:
//
// 1. Around the midpoint m, with r ≥ |x − m| for every x of the part (Taylor's theorem):
//      f(x) = f(m) + f′(m)·(x − m) + f″(ξ)·(x − m)²/2,
//      f′(x) = 2a·x + b + d·sin(d·x),  so |f′| ≤ |2a·x + b| + |d|,
//      f″(x) = 2a + d²·cos(d·x),       so |f″| ≤ 2|a| + d² = K.
//    Hence |f(x) − f(m)| ≤ |f′(m)|·r + K·r²/2. |f′(m)| is bounded above from the computed
//    sin(d·m) plus its error, or by |2a·m + b| + |d| where the sine cannot be trusted.
//    The computed value at any double x of the part differs from f(x) by at most
//      E = 8u·(|a|·M² + |b|·M + |c| + |d|·M + 1) + 2⁻¹⁰⁶⁰  (u = 2⁻⁵³, M = max |x|),
//    which covers: the three roundings of the polynomial and one of the subtraction
//    (at most (3u + u)·(|a|x² + |b·x| + |c| + 1) to first order), the rounding of d·x
//    (at most u·|d·x|, and cos is 1-Lipschitz), the cosine's own error (below 1 ulp of a
//    value at most 1, so 2u: glibc's cos, and the correctly rounded one of the Windows
//    builds), and underflow in each step (below 2⁻¹⁰⁷⁴ each), however large |d·x| is.
//    So every value lies within |f′(m)|·r + K·r²/2 + 2E of the computed f(m).
// 2. Interval arithmetic on the computed expression ((a·x)·x + b·x) + c − cos(d·x), with
//    cos in [−1, 1]. Rounding to nearest is monotone, so the computed value of each step
//    lies between the computed values at its inputs' bounds; each bound is then moved out
//    past its rounding, so that it holds the exact value as well. Infinite bounds stand
//    for values beyond the largest double and stay sound; this is what decides parts
//    where the terms overflow.
//
// Any sum or product in the bounds themselves is rounded outwards. A bound that comes out
// NaN is dropped (taken as the whole line): a part whose bound is not finite can never be
// proven empty by it.
struct Range {
    double low, high;
    bool contains_zero() const { return !(low > 0 || high < 0); }
};
Range enclose(const Equation& equation, double lo, double hi);

// A bound on |computed f(x) − f(x)| at x, as bound() takes it (see above): a few roundings of
// each term, the cosine's, and d·x's rounding. Where |computed f(x)|
// exceeds it, f(x) has the sign of the computed value: f's sign is resolved there.
double rounding_error(const Equation& equation, double x);

// How far from 0, in bounds on the rounding error, f may stay and still count as rounding noise.
// Above 2: a part where the computed f is within its rounding error of 0 (|f| ≤ 2R) and whose
// bound is no wider than that is quiet, so that parts small enough are quiet or proven empty.
inline constexpr double quiet_roundings = 4;

// What the walk learns about one part [lo, hi] of the interval, with the bound behind it.
struct Bound {
    Range range;  // enclose()'s first bound: every value, exact and computed
    // The exact values alone, from the same expansion with one rounding allowance instead of
    // two (f(m) is within `rounding` of r_mid), and the natural bound where that may change
    // whether it holds 0 or lies within the quiet band. This is what proves a part free of
    // roots: computed values may cross 0 where the exact ones do not.
    Range exact;
    double mid;     // the midpoint, where the residual was evaluated
    double r_mid;   // the residual computed there, exactly as solver::f does
    bool monotone;  // f′ is proven nonzero on the whole part: at most one root
    bool rising;    // and f′ > 0 there (where monotone)
    // Every d·x of the part is so large that its rounding alone may move the cosine by a
    // sizeable fraction of a period: no split of the part can tell its roots apart.
    bool beyond_resolution;
    // Rounding noise: |f| ≤ quiet_roundings·R all along (by `exact`, with R the bound on the
    // rounding error at the part's least |x|), so that the sign of the computed f says little
    // of f's and its roots cannot be told apart in doubles. Never beyond resolution.
    bool quiet;
    double rounding;  // bounds the computed residual's error anywhere in the part
    double sine;      // the computed sin(d·m) the slope took; NaN where d·m is past use
    // Where monotone, a lower bound on |f′| at every real x of the part: |f′(m)| rounded down,
    // less K·r rounded up, the difference rounded down. 0 where not monotone.
    double least_slope;
    bool empty() const { return !exact.contains_zero(); }  // f has no root in the part
};
// The expansion's bound of enclose() (which intersects it with the natural bound itself), with
// the monotonicity test of the same expansion: |f′(x)| ≥ |f′(m)| − K·r > 0 on the whole part.
// Costs one evaluation of f and one sine.
Bound bound(const Equation& equation, double lo, double hi);

// One root, as the walk reports it.
enum class Kind : unsigned char {
    sign_change,  // narrowed by solver::solve_with from a bracket with a sign change
    at_boundary,  // the computed residual is exactly 0 there (a cluster's least |f|)
    // Below 1e-10 without a sign change: a cluster's least |f|, or an end of the interval
    // where f's sign is not resolved.
    touching,
};
struct Root {
    double x;
    Kind kind;
    double residual;          // the computed residual at x (NaN for sign_change: not evaluated)
    double lo, hi;            // the bracket it was narrowed from (sign_change), else its cluster
    solver::Outcome outcome;  // the solve (sign_change only)
};

// Sign changes that follow one another, passed on together as their lines (see Sink::lines()):
// `count` roots, ascending, from x = `first` to x = `last`, their lines one after another in
// `text`, `repeats` of them the same line as the one before them in `text`.
struct Lines {
    const char* text;
    std::size_t size;
    std::uint64_t count, repeats;
    double first, last;
};

// Receives the walk's findings in ascending order of x. Every call but root() may be left
// as it is. root() returns false to stop the walk (say, when its output could not be written).
class Sink {
public:
    virtual ~Sink() = default;
    virtual void empty(double /*lo*/, double /*hi*/) {}     // proven to hold no root
    virtual void isolated(double /*lo*/, double /*hi*/) {}  // one sign change, monotone
    // Monotone, with one sign at both ends but for an exact 0 of the computed residual at one of
    // them (a root of its own): f's root may lie inside, within rounding of that end. A sink
    // that does not take these hears of them as empty().
    virtual void zero_end(double lo, double hi) { empty(lo, hi); }
    // [lo, hi] may hold roots that could not be told apart at the tolerance.
    virtual void undecided(double /*lo*/, double /*hi*/) {}
    // A root of the computed residual at x taken as the root before it (Outcome::merged).
    virtual void merged(double /*x*/) {}
    virtual bool root(const Root& root) = 0;
    // Whether it needs empty() and isolated() too. A sink that does not lets the walk run on
    // several threads: the roots and undecided intervals come in the same order all the same.
    virtual bool needs_every_part() const { return true; }
    // Whether root() reads more of a Root than x, kind and lo. A sink that does not is given
    // roots with those alone (the rest NaN, but a cluster's hi) where the walk runs on
    // threads, which then hold a quarter as much for each root found ahead of the one passed on.
    virtual bool needs_root_details() const { return true; }
    // Asked now and then (every few hundred parts): true ends the walk as root() returning
    // false does, where no root comes to be reported.
    virtual bool cancelled() const { return false; }

    // A sink whose roots are lines of text may let the threads make them: each thread writes
    // the lines of the sign changes it finds with line(), and those that follow one another
    // come to lines() together, in place of root() for each, where the walk runs on threads
    // (see needs_every_part()). The rest come to root() as ever: the first root of each
    // piece, a cluster's, one right after an undecided interval.
    virtual bool takes_lines() const { return false; }
    // Where takes_lines(): writes the line of a sign change at x (text ending in its only
    // '\n') to `out`, which has room for longest_line bytes; returns its length. Called on
    // several threads at once: it reads x and what does not change during the walk.
    static constexpr std::size_t longest_line = 512;
    virtual std::size_t line(double /*x*/, char* /*out*/) const { return 0; }
    // Where takes_lines(): the sign changes `lines` as root() would take each of them, with
    // x alone. Nothing else is told between the root before and them but merged() (never an
    // undecided interval), so every undecided interval told lies below lines.first. Returns
    // false to stop the walk, as root() does.
    virtual bool lines(const Lines& /*lines*/) { return true; }
};

struct Outcome {
    std::uint64_t roots = 0;  // roots reported
    // Sign changes taken as the root before them: no point between proves f's sign.
    std::uint64_t merged = 0;
    std::uint64_t undecided = 0;    // intervals reported as undecided
    bool capped = false;            // stopped with more to come (the root cap, or the work cap)
    bool work_capped = false;       // and it was the work cap, Limits::max_undecided_parts
    double stopped_at = 0;          // where the walk stopped when capped
    bool sink_stopped = false;      // root() returned false
    std::uint64_t evaluations = 0;  // evaluations of f, all of them
    std::uint64_t parts = 0;        // parts bounded
    std::uint64_t work = 0;         // work counted toward Limits::max_undecided_parts

    // Every root of the interval was reported.
    [[nodiscard]] bool complete() const { return !capped && undecided == 0 && !sink_stopped; }
};

struct Limits {
    std::uint64_t max_roots = 1'000'000;  // report at most this many roots
    // Work that decides nothing, which the walk may do in all before it stops: parts that go
    // to a cluster or are beyond resolution, splits finer than eps, and roots taken as the one
    // before them. It ends on every input, even where the residual is 0 or noise on a wide
    // stretch.
    std::uint64_t max_undecided_parts = 100'000;
    // Threads that walk pieces of a long interval at once (see pieces()), at most as many as
    // the cores (cores()). The roots, the intervals and the outcome are the same for every
    // number of threads.
    unsigned jobs = 1;
};

// The most threads a caller may ask for: each costs a stack, and past the cores none is faster.
inline constexpr unsigned most_jobs = 256;

// Roots per piece, about, that the walk aims at where it takes a long interval in pieces.
inline constexpr double roots_per_piece = 16384;
// The number of pieces the walk takes [lo, hi] in: 1 but where cos(d·x) has many half periods
// where roots can be (|a·x² + b·x + c| ≤ 1), about one piece per roots_per_piece of them there
// (or of tolerances eps, where those are fewer), and a piece for each side beyond. It depends on
// the problem alone, never on the threads, so that the walk's answer does not either.
std::uint64_t pieces(const Equation& equation, double lo, double hi, double eps);

// The cores this process may run on, for Limits::jobs: 1 where the build has no threads.
unsigned cores();

// Walks [lo, hi] (ends in either order, finite) from left to right and reports to `sink`
// every root of f, in ascending order, each once. A long interval is walked in pieces (see
// pieces()), each on its own, on `limits.jobs` threads where the sink allows; a root that two
// pieces report at their common end is reported once, a cluster that reaches it from both sides
// is walked as one, and the work limit is the whole walk's. A root where f changes sign is
// narrowed by solver::solve_with with its stopping rules (width ≤ eps, or |f(mid)| < 1e-10). A
// part is left out only when bound() proves it empty. Memory does not depend on the number of
// roots, nor on the threads. Throws std::bad_alloc only where the walk's own memory (a few
// kilobytes) cannot be had: threads, and the memory they share, are taken where they can be.
//
// Each root reported is a point where the computed f changes sign across a bracket no wider
// than eps (or than two adjacent doubles), or where |computed f| < 1e-10. When the outcome is
// complete, every root of the exact f in [lo, hi] lies within eps of a root reported, or is
// joined to one by its cluster, where f cannot be told from 0 in doubles: no point of it where
// |computed f| exceeds the bound on its rounding error, or |f| within a few times that bound
// all along (rounding noise, where the roots of f are one). With no root reported, f has
// none in [lo, hi].
Outcome find_roots(const Equation& equation, double lo, double hi, double eps, const Limits& limits,
                   Sink& sink);

namespace detail {
// One walk of [lo, hi] (lo <= hi), as find_roots does it on each piece.
Outcome walk(const Equation& equation, double lo, double hi, double eps, const Limits& limits,
             Sink& sink);
// Tests only: from now on, the walk's threads past the first n fail to start, as where the
// system refuses them (a process limit, no memory for a stack).
void fail_threads_after(unsigned n);
}  // namespace detail

// f is 0 for every x: a·x² + b·x + c = cos(d·x) holds everywhere only as 0 + 0 + 1 = cos(0),
// since any other d makes the cosine vary and any other a, b or c the left side differ from 1.
// Every x of the interval is a root, which no list can hold. ±0 compare equal to 0.
inline bool identically_zero(const Equation& e) {
    return e.a == 0 && e.b == 0 && e.d == 0 && e.c == 1;
}

}  // namespace roots
