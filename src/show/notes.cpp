/*
 * Turns the outcome of a root search into the words and codes a user sees. The functions are
 * stateless, while two small classes carry state from one call to the next: one holds back the
 * undecided run that may still grow, the other keeps the last printed line to compare with the
 * next. Both must be fed in the order of the walk. The closing notes read the count of alike
 * lines, so they come after the last root is printed.
 */
#include "show/notes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "input/input.hpp"

namespace show {
namespace {

// The text is cut at 399 characters, as snprintf never writes past the buffer. The values go
// through C varargs, so a std::string must be passed as c_str().
std::string printed(const char* format, auto... values) {
    char text[400];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

int exit_status(const roots::Outcome& found) {
    // Tested before the count: a walk cut short with no root found gives 4, not 1, since nothing
    // is proven.
    if (!found.complete()) return exit_incomplete;
    return found.roots == 0 ? exit_no_root : exit_complete;
}

Verdict verdict(const roots::Outcome& found) {
    // The same order of tests as in exit_status, so picture and status agree.
    if (!found.complete()) return Verdict::incomplete;
    return found.roots == 0 ? Verdict::no_root : Verdict::complete;
}

roots::Kind root_kind(const solver::Outcome& outcome) {
    return outcome.ending == solver::Ending::zero_at_end ? roots::Kind::at_boundary
                                                         : roots::Kind::sign_change;
}

std::string counted(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string everywhere_text(double lo, double hi) {
    return printed(
        "every x in [%s, %s] is a root: with a = b = d = 0 and c = 1 the equation holds for "
        "all x",
        input::Shortest(std::fmin(lo, hi)).text, input::Shortest(std::fmax(lo, hi)).text);
}

namespace {
// " + 4*x", "-x^2": a term of a·x² + b·x + c, with its sign; `first` writes a minus alone.
std::string term(double coefficient, const char* power, bool first) {
    const double size = std::fabs(coefficient);
    const char* sign = coefficient < 0 ? (first ? "-" : " - ") : (first ? "" : " + ");
    // A factor of 1 is dropped only before a power; a constant 1 has an empty `power` and must
    // still be written, as " + 1".
    if (size == 1 && *power != '\0') return printed("%s%s", sign, power);
    return printed("%s%s%s%s", sign, input::Shortest(size).text, *power != '\0' ? "*" : "", power);
}
}  // namespace

// A term is first when all before it came out empty: (0, -4, 3) gives "-4*x + 3".
std::string constant_cosine_text(double a, double b, double c) {
    const std::string x2 = a != 0 ? term(a, "x^2", true) : "";
    const std::string x = b != 0 ? term(b, "x", x2.empty()) : "";
    const std::string one = c != 0 ? term(c, "", x2.empty() && x.empty()) : "";
    const std::string left = x2.empty() && x.empty() && one.empty() ? "0" : x2 + x + one;
    return printed("note: with d = 0, cos(d*x) is 1 for every x: the equation solved is %s = 1",
                   left.c_str());
}

std::optional<Interval> UndecidedRuns::add(double lo, double hi) {
    // Exact equality is meant: [1, 2] then [2, 3] grow into [1, 3], and a following [5, 6] returns
    // [1, 3] and stays open itself.
    if (open_ && lo == open_->hi) {
        open_->hi = hi;
        return std::nullopt;
    }
    const std::optional<Interval> ended = open_;
    open_ = Interval{lo, hi};
    return ended;
}

std::optional<Interval> UndecidedRuns::root(double x) {
    if (!open_ || !(x > open_->hi)) return std::nullopt;
    return close();
}

std::optional<Interval> UndecidedRuns::close() {
    // Copied before the reset, so a second call returns nothing.
    const std::optional<Interval> ended = open_;
    open_.reset();
    return ended;
}

std::string undecided_text(const Interval& run) {
    return printed("[%.17g, %.17g] may hold roots that could not be told apart", run.lo, run.hi);
}

namespace {
// memcmp(a, b, n) == 0 for the few bytes of a line, a word at a time: as a call it costs more
// than the comparison.
bool same_bytes(const char* a, const char* b, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        // Copied into integers because the text need not be aligned for 8-byte reads. A line of 20
        // bytes takes two words here and four single bytes below.
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    for (; i < n; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}
}  // namespace

std::size_t AlikeLines::write(double x, char* out) const {
    // −0 equals 0, so it too is replaced by 0.0 and loses its sign.
    const std::size_t length = fixed(out, x == 0 ? 0.0 : x, digits_);
    out[length] = '\n';
    return length + 1;
}

std::string_view AlikeLines::line(double x) {
    // `current_` names the buffer to fill next; the other holds the line before, until the swap
    // below.
    char* text = texts_[current_];
    const std::size_t length = write(x, text) - 1;
    const char* previous = texts_[1 - current_];
    // Lengths come first, so that bytes left over from an older, longer line are not compared.
    if (printed_ && length == previous_length_ && same_bytes(text, previous, length)) {
        ++alike_;
    }
    printed_ = true;
    previous_length_ = length;
    current_ = 1 - current_;
    return {text, length + 1};
}

void AlikeLines::passed(const char* text, std::size_t size, std::uint64_t repeats) {
    // An empty block leaves the state alone; below, size - 1 would wrap around.
    if (size == 0) return;
    const auto* first_end = static_cast<const char*>(std::memchr(text, '\n', size));
    const std::size_t first =
        first_end != nullptr ? static_cast<std::size_t>(first_end - text) : size;
    // Only the first line is compared here; matches further inside the block arrive counted in
    // `repeats`.
    if (printed_ && first == previous_length_ && same_bytes(text, texts_[1 - current_], first)) {
        ++alike_;
    }
    alike_ += repeats;
    // The last line is the one the next is compared with.
    std::size_t start = size - 1;
    while (start > 0 && text[start - 1] != '\n') --start;
    // The length without its newline: for "1.0\n2.0\n", size 8, `start` stops at 4 and this gives
    // 3. The cap keeps the copy inside the buffer.
    const std::size_t last = std::min(size - 1 - start, fixed_size);
    std::memcpy(texts_[current_], text + start, last);
    printed_ = true;
    previous_length_ = last;
    current_ = 1 - current_;
}

std::vector<std::string> closing_notes(const roots::Outcome& found, const roots::Limits& limits,
                                       const AlikeLines& lines) {
    std::vector<std::string> notes;
    // Three equal lines in a row count as 2, the first having no match before it.
    if (lines.alike() > 0) {
        notes.push_back("note: " + counted(lines.alike(), "root prints", "roots print") +
                        " alike with the one before at " +
                        counted(std::uint64_t(lines.digits()), "digit", "digits"));
    }
    if (found.merged > 0) {
        notes.push_back(
            "note: " +
            counted(found.merged, "more zero or sign change", "more zeros or sign changes") +
            " of the computed residual, with no point between where its sign is "
            "proven, " +
            (found.merged == 1 ? "was" : "were") + " taken as the root before them");
    }
    // Tested before `capped`, so at most one reason for stopping is told.
    if (found.work_capped) {
        notes.push_back(
            printed("stopped at the work limit, %llu parts that decided nothing "
                    "(rounding noise or parts too fine to tell roots apart); from x = "
                    "%.17g on, not searched",
                    static_cast<unsigned long long>(limits.max_undecided_parts), found.stopped_at));
    } else if (found.capped) {
        notes.push_back("stopped after " + counted(found.roots, "root", "roots") +
                        printed("; from x = %.17g on, not searched", found.stopped_at));
    }
    // Holds only for a complete walk without roots, so an unfinished one never claims this proof.
    if (exit_status(found) == exit_no_root) {
        notes.push_back("no root: the residual is proven nonzero on the whole interval");
    }
    return notes;
}

}  // namespace show
