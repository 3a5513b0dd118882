// Within the library: a sink that hears of every part (the proven intervals) made to run on the
// walk's threads. Each worker settles the pieces it walks on its own, as far as the sink's text
// (whole lines) and the state it leaves for the next piece; the calling thread passes that text
// on in order where the pieces before leave nothing for it to take up, and else walks the piece
// again as one thread would. The answer is the same for every number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "roots/enclosures.hpp"
#include "roots/roots.hpp"

namespace roots::detail {

// Where a worker's settler writes its lines: into room() (EnclosureSink::longest_line bytes),
// then done() with the line's length.
class TextOut {
public:
    virtual char* room() = 0;
    virtual void done(std::size_t size) = 0;
    // The piece's first enclosure is a point at its start (before any line): it may join the
    // one the pieces before hold back.
    virtual void starts_with_point() = 0;

protected:
    ~TextOut() = default;
};

// What the settling of one piece leaves for the next: the enclosure it holds back (the next
// piece's first may join it), and how far the piece is covered.
struct PieceEnd {
    bool clean;  // nothing else waits for the next piece (no monotone part without its root)
    bool holds;
    Enclosure held;
    double covered, passed_hi;
};

// A worker's side: hears of every part of the pieces it walks, one piece after another.
class PieceSettler : public Sink {
public:
    // Piece [lo, hi] begins; its lines go to `out`.
    virtual void begin(double lo, double hi, TextOut& out) = 0;
    // The piece's walk is over.
    virtual PieceEnd end() = 0;
};

// The caller's side: the sink of the whole walk (every part, in order, as from one thread),
// which can also take a piece settled on a worker in place of its parts.
class Settling : public Sink {
public:
    // Made on the calling thread before the workers start; may throw std::bad_alloc.
    virtual std::unique_ptr<PieceSettler> settler() const = 0;
    // Whether a piece starting at `lo`, settled on its own, says what this sink would of it:
    // nothing heard of so far waits for what comes after lo.
    virtual bool starts_clean(double lo) const = 0;
    // A settled piece comes: what is held back before it goes out before its first line.
    virtual void open_piece() = 0;
    // Whether a point at lo, the piece's first enclosure, would join what is held back.
    virtual bool may_join(double lo) const = 0;
    // Its lines, `lines` of them, as they come; false where they could not be written.
    virtual bool text(const char* text, std::size_t size, std::uint64_t lines) = 0;
    // Its end: this sink now stands where the piece's settling left it.
    virtual void close_piece(const PieceEnd& end) = 0;
    // The piece comes again as its parts after all (the calling thread walks it): what of it
    // went out already is not written again.
    virtual void walked_again() = 0;
};

// find_roots for such a sink, on limits.jobs threads where the interval is walked in pieces.
Outcome find_settled(const Equation& equation, double lo, double hi, double eps,
                     const Limits& limits, Settling& sink);

}  // namespace roots::detail
