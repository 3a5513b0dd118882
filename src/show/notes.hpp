// What bisection-roots says beside its roots, as text without the program's name, so that the
// Python module tells the same: the undecided intervals, the notes after the roots, and the
// exit status of a walk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "roots.hpp"

namespace show {

// Exit statuses of bisection-roots after a walk.
inline constexpr int exit_complete = 0;    // the list is complete
inline constexpr int exit_no_root = 1;     // proven: no root in the interval
inline constexpr int exit_incomplete = 4;  // a part could not be decided, or the cap was reached

int exit_status(const roots::Outcome& found);

struct Interval {
    double lo, hi;
};

// Undecided intervals as they are told: a run of them meeting end to end is one.
class UndecidedRuns {
public:
    // Takes the walk's next undecided interval; returns the run it ends, if any.
    std::optional<Interval> add(double lo, double hi);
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
    // The root's line, "%.*f"; valid until the next call.
    const char* line(double x);
    [[nodiscard]] std::uint64_t alike() const { return alike_; }
    [[nodiscard]] int digits() const { return digits_; }

private:
    int digits_;
    char previous_[400] = {};  // "%.17f" of the largest double fits
    char current_[400] = {};
    bool printed_ = false;
    std::uint64_t alike_ = 0;
};

// The lines after the roots, in order: roots printed alike, sign changes merged, why the walk
// stopped short, and that there is no root.
std::vector<std::string> closing_notes(const roots::Outcome& found, const roots::Limits& limits,
                                       const AlikeLines& lines);

}  // namespace show
