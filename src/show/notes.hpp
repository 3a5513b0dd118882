// What bisection-roots says beside its roots, as text without the program's name, so that the
// Python module tells the same: the undecided intervals, the notes after the roots, the exit
// status of a walk and how the picture marks its roots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "roots/roots.hpp"
#include "show/format.hpp"
#include "show/plot.hpp"

namespace show {

// Exit statuses of bisection-roots.
inline constexpr int exit_complete = 0;      // the list is complete
inline constexpr int exit_no_root = 1;       // proven: no root in the interval
inline constexpr int exit_usage = 2;         // bad input or usage
inline constexpr int exit_write_failed = 3;  // the output could not be written
inline constexpr int exit_incomplete = 4;    // a part could not be decided, or the cap was reached
inline constexpr int exit_everywhere = 5;    // f is 0 for every x: no list can hold the roots

int exit_status(const roots::Outcome& found);

// What the picture says the walk concluded.
Verdict verdict(const roots::Outcome& found);

// The kind of root one solve found, for the picture's mark: exactly 0 at an end, else a sign
// change.
roots::Kind root_kind(const solver::Outcome& outcome);

// "1 root", "2 roots": n and the word that goes with it.
std::string counted(std::uint64_t n, const char* one, const char* many);

// Where f is identically 0 (roots::identically_zero): "every x in [lo, hi] is a root: ...".
std::string everywhere_text(double lo, double hi);

// Where d = 0, cos(d·x) is 1: "note: with d = 0, cos(d*x) is 1 for every x: the equation solved
// is x^2 - 4*x + 3 = 1", for a user who meant the right side to be 0.
std::string constant_cosine_text(double a, double b, double c);

struct Interval {
    double lo, hi;
};

// Undecided intervals as they are told: a run of them meeting end to end is one. Each run is
// returned as soon as it can grow no more, so that it is told before the roots above it.
class UndecidedRuns {
public:
    // Takes the walk's next undecided interval; returns the run it ends, if any.
    std::optional<Interval> add(double lo, double hi);
    // Takes the walk's next root; returns the run below it, which it ends: the walk goes up,
    // so every part after the root starts above it. A root at the run's upper end leaves the
    // run open, as the part after it may go on from there.
    std::optional<Interval> root(double x);
    // The run still open, at the end of the walk.
    std::optional<Interval> close();

private:
    std::optional<Interval> open_;
};

// "[lo, hi] may hold roots that could not be told apart", with 17 significant digits.
std::string undecided_text(const Interval& run);

// Counts the roots whose line reads as the line of the root before.
class AlikeLines {
public:
    explicit AlikeLines(int digits) : digits_(digits) {}
    // The root's line, "%.*f" and '\n' (show::fixed, the same bytes, faster); −0 prints as 0,
    // as bisection prints it. Valid until the call after next: two buffers in turn, so that
    // the one before stays for the comparison.
    std::string_view line(double x);
    // The same line written to `out` (fixed_size + 1 bytes), for lines made elsewhere; returns
    // its length. Touches nothing of the count: it may be called on any thread.
    std::size_t write(double x, char* out) const;
    // Lines made by write() and passed on together, in order, as line() would take each:
    // `repeats` of them read as the line before them in `text`, which the first is compared
    // with here.
    void passed(const char* text, std::size_t size, std::uint64_t repeats);
    [[nodiscard]] std::uint64_t alike() const { return alike_; }
    [[nodiscard]] int digits() const { return digits_; }

private:
    int digits_;
    char texts_[2][fixed_size + 1] = {};  // "%.17f" of the largest double, and '\n'
    int current_ = 0;
    std::size_t previous_length_ = 0;
    bool printed_ = false;
    std::uint64_t alike_ = 0;
};

// The lines after the roots, in order: roots printed alike, sign changes merged, why the walk
// stopped short, and that there is no root.
std::vector<std::string> closing_notes(const roots::Outcome& found, const roots::Limits& limits,
                                       const AlikeLines& lines);

}  // namespace show
