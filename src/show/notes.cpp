#include "notes.hpp"

#include <cstdio>
#include <cstring>

namespace show {
namespace {

std::string printed(const char* format, auto... values) {
    char text[400];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

int exit_status(const roots::Outcome& found) {
    if (!found.complete()) return exit_incomplete;
    return found.roots == 0 ? exit_no_root : exit_complete;
}

std::optional<Interval> UndecidedRuns::add(double lo, double hi) {
    if (open_ && lo == open_->hi) {
        open_->hi = hi;
        return std::nullopt;
    }
    const std::optional<Interval> ended = open_;
    open_ = Interval{lo, hi};
    return ended;
}

std::optional<Interval> UndecidedRuns::close() {
    const std::optional<Interval> ended = open_;
    open_.reset();
    return ended;
}

std::string undecided_text(const Interval& run) {
    return printed("[%.17g, %.17g] may hold roots that could not be told apart", run.lo, run.hi);
}

const char* AlikeLines::line(double x) {
    std::snprintf(current_, sizeof current_, "%.*f", digits_, x);
    if (printed_ && std::strcmp(current_, previous_) == 0) ++alike_;
    std::memcpy(previous_, current_, sizeof current_);
    printed_ = true;
    return current_;
}

std::vector<std::string> closing_notes(const roots::Outcome& found, const roots::Limits& limits,
                                       const AlikeLines& lines) {
    std::vector<std::string> notes;
    if (lines.alike() > 0) {
        notes.push_back(printed("note: %llu roots print alike with the one before at %d digits",
                                static_cast<unsigned long long>(lines.alike()), lines.digits()));
    }
    if (found.merged > 0) {
        notes.push_back(
            printed("note: %llu more zeros or sign changes of the computed residual, with no "
                    "point between where its sign is proven, were taken as the root before them",
                    static_cast<unsigned long long>(found.merged)));
    }
    if (found.work_capped) {
        notes.push_back(
            printed("stopped at the work limit, %llu parts that decided nothing "
                    "(rounding noise or parts too fine to tell roots apart); from x = "
                    "%.17g on, not searched",
                    static_cast<unsigned long long>(limits.max_undecided_parts), found.stopped_at));
    } else if (found.capped) {
        notes.push_back(printed("stopped after %llu roots; from x = %.17g on, not searched",
                                static_cast<unsigned long long>(found.roots), found.stopped_at));
    }
    if (exit_status(found) == exit_no_root) {
        notes.push_back("no root: the residual is proven nonzero on the whole interval");
    }
    return notes;
}

}  // namespace show
