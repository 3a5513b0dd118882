// The page's calls into the libraries, as plain C functions for JavaScript: every number and
// every picture the page shows is made here. Text results stay valid until the next call.
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "input/input.hpp"
#include "roots/enclosures.hpp"
#include "roots/roots.hpp"
#include "show/enclosure.hpp"
#include "show/format.hpp"
#include "show/notes.hpp"
#include "show/plot.hpp"
#include "show/problem.hpp"
#include "show/steps.hpp"
#include "solver/bisection.hpp"

namespace {

constexpr const char* program = "bisection-roots";

// The worker hears of the walk's progress, as the column of the picture it has reached.
EM_JS(void, tell_progress, (int column), {
    if (Module["onProgress"]) Module["onProgress"](column);
});

std::string result;                       // the text the last call returns
input::Problem problem;                   // the problem read last
int picture_width = show::Layout::width;  // of the pictures drawn, as ex_width() sets it

// The picture of x from lo to hi (the problem's interval, or the part of x shown).
show::Plot view(double lo, double hi) {
    return show::Plot(show::equation_of(problem), lo, hi, picture_width);
}
show::Plot view() {
    return view(problem.lo, problem.hi);
}

// Per column of the picture, what the walk proved there: 'e' empty, 'i' one root (monotone, with
// a sign change or an exact 0 of f at an end), 'u' undecided, '.' nothing yet. A column keeps the
// least certain finding.
class Strip {
public:
    explicit Strip(const show::Plot& plot)
        : plot_(plot), proof_(std::size_t(plot.columns()), '.') {}

    const show::Plot& plot_;
    std::string proof_;

protected:
    void mark(double lo, double hi, char finding) {
        // A part beyond the x shown is in no column.
        if (hi < plot_.edge(0) || lo > plot_.edge(plot_.columns())) return;
        const int first = plot_.column_of(lo), last = plot_.column_of(hi);
        for (int i = first; i <= last; ++i) {
            char& at = proof_[std::size_t(i)];
            if (at == '.' || finding == 'u' || (finding == 'i' && at == 'e')) at = finding;
        }
        progress(last);
    }
    void progress(int column) {
        if (column == reported_) return;
        reported_ = column;
        tell_progress(column);
    }

private:
    int reported_ = -1;
};

// What the walk found: the roots for the list, the picture's marks and the strip.
class Findings : public roots::Sink, public Strip {
public:
    explicit Findings(const show::Plot& plot) : Strip(plot) {}

    void empty(double lo, double hi) override { mark(lo, hi, 'e'); }
    // Monotone, with f exactly 0 at an end: its root, within rounding of that end, not empty.
    void zero_end(double lo, double hi) override { mark(lo, hi, 'i'); }
    void isolated(double lo, double hi) override { mark(lo, hi, 'i'); }
    void undecided(double lo, double hi) override {
        mark(lo, hi, 'u');
        picture_.add_undecided(lo, hi);
        keep_run(runs_.add(lo, hi));
    }
    bool root(const roots::Root& root) override {
        ++count_;
        keep_run(runs_.root(root.x));
        picture_.add_root(root.x, root.kind);
        progress(plot_.column_of(root.x));
        if (!keep_) return true;
        xs_.push_back(root.x);
        kinds_.push_back(static_cast<unsigned char>(root.kind));
        brackets_.push_back(root.kind == roots::Kind::sign_change ? root.lo : root.x);
        brackets_.push_back(root.kind == roots::Kind::sign_change ? root.hi : root.x);
        return true;
    }

    std::vector<double> xs_, brackets_;
    std::vector<unsigned char> kinds_;
    std::vector<show::Interval> undecided_;  // as bisection-roots tells them: runs joined
    show::Plot picture_ = plot_;
    std::uint64_t count_ = 0;
    bool keep_ = true;  // whether the roots are kept for the list (not for a picture alone)

    // The run of undecided intervals still open, once the walk is over.
    void close_runs() { keep_run(runs_.close()); }

private:
    void keep_run(const std::optional<show::Interval>& run) {
        if (run) undecided_.push_back(*run);
    }
    show::UndecidedRuns runs_;
};

// The proven intervals (roots::enclose_roots) for the list, marked on the picture as
// bisection-roots --plot --enclose marks them: a one as a root at its midpoint, a zero as a
// root exactly 0 at its point, a maybe as an undecided interval. The strip: every column of
// [lo, hi] between the intervals proven empty (so every root of f lies in one), each one and
// zero as one root, each maybe as undecided.
class Intervals : public roots::EnclosureSink, public Strip {
public:
    Intervals(const show::Plot& plot, double lo) : Strip(plot), from_(lo) {}

    bool take(const roots::Enclosure& e) override {
        ++count_;
        ++kinds_seen_[static_cast<int>(e.kind)];
        mark(from_, e.lo, 'e');
        from_ = e.hi;
        const double at = show::mark_enclosure(picture_, e);
        mark(e.lo, e.hi, e.kind == roots::Enclosed::maybe ? 'u' : 'i');
        if (!keep_) return true;
        xs_.push_back(at);
        brackets_.push_back(e.lo);
        brackets_.push_back(e.hi);
        kinds_.push_back(static_cast<unsigned char>(e.kind));
        return true;
    }
    // The columns after the last interval, to hi, once the walk is over.
    void finish(double hi) { mark(from_, hi, 'e'); }
    // "one: 2, maybe: 1": how many of each kind, in the list's words; the kind alone for one.
    std::string kinds_text() const {
        std::string text;
        for (const auto kind :
             {roots::Enclosed::one, roots::Enclosed::maybe, roots::Enclosed::zero}) {
            const std::uint64_t seen = kinds_seen_[static_cast<int>(kind)];
            if (seen == 0) continue;
            if (!text.empty()) text += ", ";
            text += show::enclosed_word(kind);
            if (count_ > 1) text += ": " + std::to_string(seen);
        }
        return text;
    }

    std::vector<double> xs_, brackets_;  // the point each is marked at; its ends
    std::vector<unsigned char> kinds_;   // roots::Enclosed
    show::Plot picture_ = plot_;
    std::uint64_t count_ = 0;
    bool keep_ = true;  // whether the intervals are kept for the list (not for a picture alone)

private:
    double from_;  // where the part after the last interval starts
    std::uint64_t kinds_seen_[3] = {};
};

std::vector<double> found_roots, found_brackets;
std::vector<unsigned char> found_kinds;
bool capped = false;  // whether the last walk stopped at one of its limits

// A status line: the verdict, then what bisection-roots says beside its list, in its words
// (show::closing_notes of `told`, then the note for d = 0), after `sentences` of the page's.
// The notes leave out roots that print alike at the digits, which the page changes without a
// walk. A bare "complete" is followed by a colon, every other sentence by a semicolon.
std::string told_line(std::string verdict, std::vector<std::string> sentences,
                      const roots::Outcome& told, const roots::Limits& limits) {
    for (std::string& note : show::closing_notes(told, limits, show::AlikeLines(0))) {
        sentences.push_back(std::move(note));
    }
    if (problem.d == 0) {
        sentences.push_back(show::constant_cosine_text(problem.a, problem.b, problem.c));
    }
    const char* joint = verdict == "complete" ? ": " : "; ";
    for (const std::string& sentence : sentences) {
        verdict += joint + sentence;
        joint = "; ";
    }
    return verdict;
}

// Whether the list of roots is complete, and what the program says beside it: the undecided
// intervals (the first three), then its notes.
std::string roots_status(const roots::Outcome& found, const roots::Limits& limits,
                         const Findings& findings) {
    const std::string count = show::counted(found.roots, "root", "roots");
    std::string verdict;
    switch (show::verdict(found)) {
        case show::Verdict::complete:
            verdict = "complete: " + count +
                      ", and every part of the interval left out is proven free of roots";
            break;
        case show::Verdict::no_root:
            verdict = "complete";
            break;
        default:
            verdict = "may be incomplete: " + count + " found";
            break;
    }
    std::vector<std::string> sentences;
    for (const show::Interval& run : findings.undecided_) {
        if (sentences.size() == 3) {
            sentences.push_back("and " + std::to_string(findings.undecided_.size() - 3) +
                                " more such");
            break;
        }
        sentences.push_back(show::undecided_text(run));
    }
    return told_line(verdict, sentences, found, limits);
}

// Whether the proven intervals hold every root, and what bisection-roots --enclose says beside
// them: the notes of the walk as the list tells it (roots::as_told).
std::string intervals_status(const roots::Outcome& told, const roots::Limits& limits,
                             const Intervals& intervals) {
    const std::string listed =
        (intervals.count_ == 1
             ? std::string("the interval listed")
             : "one of the " + std::to_string(intervals.count_) + " intervals listed") +
        " (" + intervals.kinds_text() + ")";
    std::string verdict;
    switch (show::verdict(told)) {
        case show::Verdict::complete:
            verdict = "complete: every root is in " + listed +
                      ", and the residual is proven nonzero outside " +
                      (intervals.count_ == 1 ? "it" : "them");
            break;
        case show::Verdict::no_root:
            verdict = "complete";
            break;
        default:
            // The walk stopped early: the rest of the interval is the last maybe.
            verdict = "stopped early: every root is in " + listed +
                      ", the last of them the part not searched";
            break;
    }
    return told_line(verdict, {}, told, limits);
}

// The limits of a walk: at most `max_roots` roots, and `max_work` parts that decide nothing
// (the library's own limit when 0).
roots::Limits limits_of(double max_roots, double max_work) {
    roots::Limits limits;
    limits.max_roots = static_cast<std::uint64_t>(max_roots);
    if (max_work > 0) limits.max_undecided_parts = static_cast<std::uint64_t>(max_work);
    return limits;
}

std::string picture(const show::Plot& plot) {
    return plot.svg();
}

// The text the page reads from memory it wrote: a call's argument through the heap, never the
// stack, whatever its length.
std::string text_at(const char* p) {
    return p ? std::string(p) : std::string();
}

// The passes a solve from [lo, hi] takes at most to reach a width of eps: ⌈log₂(|hi − lo| / eps)⌉,
// counted by halving the width as the passes do (exact in binary); −1 where it never does.
int predicted_passes(double lo, double hi, double eps) {
    double width = std::fabs(hi - lo);
    int passes = 0;
    for (; width > eps; width /= 2) {
        if (++passes > int(solver::max_passes)) return -1;
    }
    return passes;
}

std::string shortest(double v) {
    std::string text;
    show::append_shortest(text, v);
    return text;
}

}  // namespace

extern "C" {

// Reads the seven values, one word a line, as bisection-roots reads its arguments. Returns 0 and
// keeps the problem when they make one; else 1 + the index of the value at fault, and the text
// is the line bisection-roots writes for it.
EMSCRIPTEN_KEEPALIVE int ex_read(const char* lines) {
    std::string words[7];
    int at = 0;
    for (const char* p = lines; *p != '\0' && at < 7; ++p) {
        if (*p == '\n') {
            ++at;
        } else {
            words[at] += *p;
        }
    }
    const char* pointers[7];
    for (int i = 0; i < 7; ++i) pointers[i] = words[i].c_str();
    const input::Input input = input::read_problem(pointers);
    if (input.error == input::InputError::none) {
        problem = input.problem;
        std::string text = show::equation_text(show::equation_of(problem));
        result = text;
        return 0;
    }
    result = input::input_error_text(input, program).text;
    return 1 + input.bad_value;
}

// The ends of the problem read last, first and second, as C reads them back, a line each.
EMSCRIPTEN_KEEPALIVE const char* ex_ends() {
    result = shortest(problem.lo) + '\n' + shortest(problem.hi);
    return result.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ex_text() {
    return result.c_str();
}

// The picture of the problem read last over x from view_lo to view_hi, a part of its interval or
// more: the part of the interval in view walked again for the marks and the proof (the list is
// the whole walk's, and a walk of part of an interval proves the same of each part it decides),
// the title and the verdict those of the whole walk, whose exit status and count of roots (or
// of intervals) are given; `enclose` not 0: marked with the proven intervals of that part. The
// text is the proof by column, then the SVG; ex_capped() says whether the walk of the part
// reached the limits (the picture then has the marks it found).
EMSCRIPTEN_KEEPALIVE void ex_picture(double view_lo, double view_hi, double max_roots,
                                     double max_work, int status, double roots, int enclose) {
    const double lo = std::fmin(view_lo, view_hi), hi = std::fmax(view_lo, view_hi);
    const show::Plot plot = view(lo, hi);
    const show::Verdict verdict = status == show::exit_everywhere ? show::Verdict::everywhere
                                  : status == show::exit_no_root  ? show::Verdict::no_root
                                  : status != show::exit_complete ? show::Verdict::incomplete
                                  : enclose != 0                  ? show::Verdict::enclosed
                                                                  : show::Verdict::complete;
    const double from = std::fmax(lo, std::fmin(problem.lo, problem.hi));
    const double to = std::fmin(hi, std::fmax(problem.lo, problem.hi));
    const bool walked = from < to && status != show::exit_everywhere;
    const roots::Equation equation = show::equation_of(problem);
    const roots::Limits limits = limits_of(max_roots, max_work);
    const auto draw = [&](auto& found, auto walk) {
        found.keep_ = false;
        found.picture_.set_summary(verdict, static_cast<std::uint64_t>(roots), problem.lo,
                                   problem.hi);
        capped = walked && walk(found).capped;
        result = found.proof_ + "\n" + picture(found.picture_);
    };
    if (enclose != 0) {
        Intervals intervals(plot, from);
        draw(intervals, [&](Intervals& sink) {
            const roots::Outcome walk =
                roots::enclose_roots(equation, from, to, problem.eps, limits, sink);
            sink.finish(to);
            return walk;
        });
    } else {
        Findings findings(plot);
        draw(findings, [&](Findings& sink) {
            return roots::find_roots(equation, from, to, problem.eps, limits, sink);
        });
    }
}

// Every root of the problem read last, at most `max_roots`, with at most `max_work` parts that
// decide nothing (roots::Limits; the library's own limit when 0); `enclose` not 0: each in a
// proven interval (roots::enclose_roots), as bisection-roots --enclose gives them. The text is
// the status line, then the picture's proof by column, then the SVG; the roots are at
// ex_roots() (for intervals, the point each is marked at; their ends at ex_brackets(), their
// roots::Enclosed at ex_kinds()). A walk not cut short by either limit (ex_capped() false) is
// the walk with any greater limits: the page walks small problems at once on its own thread,
// and in the worker only those that reach them. The picture shows x from view_lo to view_hi
// (NaN: the interval), see ex_picture.
EMSCRIPTEN_KEEPALIVE int ex_walk(double max_roots, double max_work, double view_lo, double view_hi,
                                 int enclose) {
    const show::Plot plot = view();
    const roots::Equation equation = show::equation_of(problem);
    found_roots.clear();
    found_kinds.clear();
    found_brackets.clear();
    capped = false;
    if (roots::identically_zero(equation)) {
        show::Plot picture_of = plot;
        picture_of.set_verdict(show::Verdict::everywhere);
        result = show::everywhere_text(problem.lo, problem.hi) + "\n" +
                 std::string(std::size_t(plot.columns()), '.') + "\n" + picture(picture_of);
        return show::exit_everywhere;
    }
    const roots::Limits limits = limits_of(max_roots, max_work);
    int status = 0;
    std::uint64_t count = 0;
    std::string line, proof, svg;
    // The list, the status line and the picture of a walk, as `told` concludes.
    const auto keep = [&](auto& found, const roots::Outcome& told, show::Verdict verdict) {
        found_roots = std::move(found.xs_);
        found_kinds = std::move(found.kinds_);
        found_brackets = std::move(found.brackets_);
        found.picture_.set_verdict(verdict);
        status = show::exit_status(told);
        proof = std::move(found.proof_);
        svg = picture(found.picture_);
    };
    if (enclose != 0) {
        Intervals intervals(plot, std::fmin(problem.lo, problem.hi));
        const roots::Outcome walk =
            roots::enclose_roots(equation, problem.lo, problem.hi, problem.eps, limits, intervals);
        intervals.finish(std::fmax(problem.lo, problem.hi));
        const roots::Outcome told = roots::as_told(walk, intervals.count_);
        const show::Verdict verdict = show::verdict(told);
        line = intervals_status(told, limits, intervals);
        count = intervals.count_;
        capped = walk.capped;
        keep(intervals, told,
             verdict == show::Verdict::complete ? show::Verdict::enclosed : verdict);
    } else {
        Findings findings(plot);
        const roots::Outcome found =
            roots::find_roots(equation, problem.lo, problem.hi, problem.eps, limits, findings);
        findings.close_runs();
        line = roots_status(found, limits, findings);
        count = found.roots;
        capped = found.capped;
        keep(findings, found, show::verdict(found));
    }
    if (!std::isnan(view_lo) && !std::isnan(view_hi) &&
        (std::fmin(view_lo, view_hi) != plot.edge(0) ||
         std::fmax(view_lo, view_hi) != plot.edge(plot.columns()))) {
        ex_picture(view_lo, view_hi, max_roots, max_work, status, double(count), enclose);
        result = line + "\n" + result;
        return status;
    }
    result = line + "\n" + proof + "\n" + svg;
    return status;
}

EMSCRIPTEN_KEEPALIVE int ex_capped() {
    return capped ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const double* ex_roots() {
    return found_roots.data();
}
EMSCRIPTEN_KEEPALIVE const unsigned char* ex_kinds() {
    return found_kinds.data();
}
EMSCRIPTEN_KEEPALIVE const double* ex_brackets() {
    return found_brackets.data();
}
EMSCRIPTEN_KEEPALIVE int ex_count() {
    return static_cast<int>(found_roots.size());
}

// The line bisection-roots prints for a root: "%.*f", and −0 without its sign.
EMSCRIPTEN_KEEPALIVE const char* ex_line(double x, int digits) {
    char text[show::fixed_size];
    result.assign(text, show::fixed(text, x == 0 ? 0.0 : x, digits));
    return result.c_str();
}

// The line bisection-roots --enclose prints for an interval (show::enclosure_line), `kind` a
// roots::Enclosed.
EMSCRIPTEN_KEEPALIVE const char* ex_interval(double lo, double hi, int kind, int digits) {
    char text[show::enclosure_line_size];
    const roots::Enclosure e{lo, hi, static_cast<roots::Enclosed>(kind)};
    result.assign(text, show::enclosure_line(text, e, digits));
    return result.c_str();
}

// What `bisection` prints for the problem read last, its line or its message; returns its exit
// status.
EMSCRIPTEN_KEEPALIVE int ex_first() {
    const solver::Outcome outcome = input::solve(problem);
    result = input::outcome_text(outcome, "bisection").text;
    return input::exit_status(outcome);
}

// The passes of a solve from [lo, hi] (`whole`: the problem's own ends, bisection's solve): the
// steps table as --steps writes it, a blank line, then one line per pass of tab-separated
// words: its ends and midpoint as C reads them back, the signs of f at lo, mid and hi, then
// the row's cells (pass, lo, hi, mid, f(mid), width, and the bound on the error, half the
// width); a blank line, and the predicted number of passes (−1: none reaches the width).
EMSCRIPTEN_KEEPALIVE const char* ex_passes(double lo, double hi, int whole) {
    if (whole != 0) {
        lo = problem.lo;
        hi = problem.hi;
    }
    const show::NumberFormat format(lo, hi, problem.eps);
    std::string table;
    show::StepsTable steps(table, format);
    std::string rows;
    const auto f = [&](double x) {
        return solver::f(problem.a, problem.b, problem.c, problem.d, x);
    };
    steps.start(lo, hi, problem.eps);
    const solver::Outcome outcome =
        solver::solve_with(f, lo, hi, problem.eps, [&](const solver::Pass& pass) {
            steps(pass);
            rows += shortest(pass.lo) + '\t' + shortest(pass.hi) + '\t' + shortest(pass.mid) +
                    '\t' + show::sign_of(f(pass.lo)) + show::sign_of(pass.r_mid) +
                    show::sign_of(f(pass.hi)) + '\t' + std::to_string(pass.number) + '\t' +
                    format.cell(pass.lo) + '\t' + format.cell(pass.hi) + '\t' +
                    format.cell(pass.mid) + '\t' + show::short_number(pass.r_mid) + '\t' +
                    show::short_number(pass.width) + '\t' + show::short_number(pass.width / 2) +
                    '\n';
        });
    steps.finish(outcome, problem.eps);
    while (!table.empty() && table.back() == '\n') table.pop_back();
    result = table + "\n\n" + rows + "\n" + std::to_string(predicted_passes(lo, hi, problem.eps));
    return result.c_str();
}

// The marks of one pass (show::pass_marks) on the picture of x from view_lo to view_hi: `signs`
// those of f at lo, mid and hi.
EMSCRIPTEN_KEEPALIVE const char* ex_pass_marks(double lo, double hi, double mid, const char* signs,
                                               double view_lo, double view_hi) {
    const show::Plot plot = view(view_lo, view_hi);
    const std::string s = text_at(signs) + "000";
    result = show::pass_marks(
        {plot.column_of(lo), plot.column_of(hi), plot.column_of(mid), s[0], s[2], s[1]},
        plot.columns());
    return result.c_str();
}

// The column of x on the picture of x from view_lo to view_hi: −1 left of it, the number of
// columns right of it.
EMSCRIPTEN_KEEPALIVE int ex_column(double x, double view_lo, double view_hi) {
    const show::Plot plot = view(view_lo, view_hi);
    if (x < plot.edge(0)) return -1;
    if (x > plot.edge(plot.columns())) return plot.columns();
    return plot.column_of(x);
}

// Where a handle dragged to `column` of that picture puts its end (the column's left edge, as
// C reads it back); or, `by` not 0, the end x moved by `by` columns' worth of x.
EMSCRIPTEN_KEEPALIVE const char* ex_end_at(int column, double x, double by, double view_lo,
                                           double view_hi) {
    const show::Plot plot = view(view_lo, view_hi);
    const int columns = plot.columns();
    double at = 0;
    if (by != 0) {
        at = x + (plot.edge(columns) - plot.edge(0)) / columns * by;
    } else {
        at = plot.edge(column < 0 ? 0 : column > columns ? columns : column);
    }
    result = std::isfinite(at) ? shortest(at) : std::string();
    return result.c_str();
}

// Sets the width the pictures are drawn at (show::Plot's), and returns the frame of such a
// picture, in its pixels: left, top, columns, rows, width.
EMSCRIPTEN_KEEPALIVE const char* ex_layout(int width) {
    using show::Layout;
    picture_width = width;
    const show::Plot plot = view(0, 1);
    const int columns = plot.columns();
    result = std::to_string(Layout::frame_left) + ' ' + std::to_string(Layout::frame_top) + ' ' +
             std::to_string(columns) + ' ' + std::to_string(Layout::rows) + ' ' +
             std::to_string(columns + Layout::width - Layout::columns);
    return result.c_str();
}

// A new view of x, from the picture of x from view_lo to view_hi, as two words: from column
// `first` to column `last` (a dragged
// box), or scaled by `scale` about column `first` (the wheel; last < 0), or moved by `first`
// columns (panning; scale 0 and last < 0). Empty when the new ends would not be finite.
EMSCRIPTEN_KEEPALIVE const char* ex_view(int first, int last, double scale, double view_lo,
                                         double view_hi) {
    const show::Plot plot = view(view_lo, view_hi);
    const int columns = plot.columns();
    const auto clamp = [&](int i) { return i < 0 ? 0 : i > columns ? columns : i; };
    const double lo = plot.edge(0), hi = plot.edge(columns);
    double new_lo = lo, new_hi = hi;
    if (last >= 0) {
        new_lo = plot.edge(clamp(first < last ? first : last));
        new_hi = plot.edge(clamp((first < last ? last : first) + 1));
    } else if (scale > 0) {
        const double at = plot.edge(clamp(first));
        new_lo = at - (at - lo) * scale;
        new_hi = at + (hi - at) * scale;
    } else {
        const double step = (hi - lo) / columns * first;
        new_lo = lo + step;
        new_hi = hi + step;
    }
    result.clear();
    // A view past the largest double is no view: the page keeps the one it has.
    if (!std::isfinite(new_lo) || !std::isfinite(new_hi)) return result.c_str();
    show::append_shortest(result, new_lo);
    result += '\n';
    show::append_shortest(result, new_hi);
    return result.c_str();
}

}  // extern "C"
