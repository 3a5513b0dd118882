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
#include "roots/roots.hpp"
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

// Per column of the picture, what the walk proved there: 'e' empty, 'i' one root (monotone with
// a sign change), 'u' undecided, '.' nothing yet. A column keeps the least certain finding.
class Findings : public roots::Sink {
public:
    explicit Findings(const show::Plot& plot)
        : plot_(plot), proof_(std::size_t(plot.columns()), '.') {}

    void empty(double lo, double hi) override { mark(lo, hi, 'e'); }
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
    const show::Plot& plot_;
    show::Plot picture_ = plot_;
    std::uint64_t count_ = 0;
    bool keep_ = true;  // whether the roots are kept for the list (not for a picture alone)
    std::string proof_;

    // The run of undecided intervals still open, once the walk is over.
    void close_runs() { keep_run(runs_.close()); }

private:
    void keep_run(const std::optional<show::Interval>& run) {
        if (run) undecided_.push_back(*run);
    }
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
    int reported_ = -1;
    show::UndecidedRuns runs_;
};

std::vector<double> found_roots, found_brackets;
std::vector<unsigned char> found_kinds;
bool capped = false;  // whether the last walk stopped at one of its limits
// What the last walk of the whole interval concluded, for pictures of part of it.
show::Verdict found_verdict = show::Verdict::none;
std::uint64_t found_count = 0;

// Whether the list is complete, then what bisection-roots says beside its list, in its words:
// the undecided intervals (the first three) and its closing notes (show::closing_notes), but
// for roots that print alike at the digits, which the page may change without a walk.
std::string status_of(const roots::Outcome& found, const roots::Limits& limits,
                      const Findings& findings) {
    std::string text;
    switch (show::verdict(found)) {
        case show::Verdict::complete:
            text = "complete: " + show::counted(found.roots, "root", "roots") +
                   ", and every part of the interval left out is proven free of roots";
            break;
        case show::Verdict::no_root:
            text = "complete";
            break;
        default:
            text = "may be incomplete: " + show::counted(found.roots, "root", "roots") + " found";
            break;
    }
    // The first sentence after a bare verdict follows a colon, the others a semicolon.
    const char* joint = text == "complete" ? ": " : "; ";
    const auto add = [&](const std::string& sentence) {
        text += joint + sentence;
        joint = "; ";
    };
    std::size_t shown = 0;
    for (const show::Interval& run : findings.undecided_) {
        if (++shown > 3) {
            add("and " + std::to_string(findings.undecided_.size() - 3) + " more such");
            break;
        }
        add(show::undecided_text(run));
    }
    for (const std::string& note : show::closing_notes(found, limits, show::AlikeLines(0))) {
        add(note);
    }
    if (problem.d == 0) add(show::constant_cosine_text(problem.a, problem.b, problem.c));
    return text;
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
// the title and the verdict those of the whole walk, whose exit status and root count are
// given. The text is the proof by column, then the SVG; ex_capped() says whether the walk of the
// part reached the limits (the picture then has the marks it found).
EMSCRIPTEN_KEEPALIVE void ex_picture(double view_lo, double view_hi, double max_roots,
                                     double max_work, int status, double roots) {
    const double lo = std::fmin(view_lo, view_hi), hi = std::fmax(view_lo, view_hi);
    const show::Plot plot = view(lo, hi);
    Findings findings(plot);
    findings.keep_ = false;
    const show::Verdict verdict = status == show::exit_everywhere ? show::Verdict::everywhere
                                  : status == show::exit_no_root  ? show::Verdict::no_root
                                  : status == show::exit_complete ? show::Verdict::complete
                                                                  : show::Verdict::incomplete;
    findings.picture_.set_summary(verdict, static_cast<std::uint64_t>(roots), problem.lo,
                                  problem.hi);
    const double from = std::fmax(lo, std::fmin(problem.lo, problem.hi));
    const double to = std::fmin(hi, std::fmax(problem.lo, problem.hi));
    bool cut = false;
    const roots::Equation equation = show::equation_of(problem);
    if (from < to && status != show::exit_everywhere) {
        roots::Limits limits;
        limits.max_roots = static_cast<std::uint64_t>(max_roots);
        if (max_work > 0) limits.max_undecided_parts = static_cast<std::uint64_t>(max_work);
        const roots::Outcome found =
            roots::find_roots(equation, from, to, problem.eps, limits, findings);
        cut = found.capped || found.work_capped;
    }
    capped = cut;
    result = findings.proof_ + "\n" + picture(findings.picture_);
}

// Every root of the problem read last, at most `max_roots`, with at most `max_work` parts that
// decide nothing (roots::Limits; the library's own limit when 0). The text is the status line,
// then the picture's proof by column, then the SVG; the roots are at ex_roots(). A walk not cut
// short by either limit (ex_capped() false) is the walk with any greater limits: the page walks
// small problems at once on its own thread, and in the worker only those that reach them. The
// picture shows x from view_lo to view_hi (NaN: the interval), see ex_picture.
EMSCRIPTEN_KEEPALIVE int ex_walk(double max_roots, double max_work, double view_lo,
                                 double view_hi) {
    const show::Plot plot = view();
    Findings findings(plot);
    const roots::Equation equation = show::equation_of(problem);
    found_roots.clear();
    found_kinds.clear();
    found_brackets.clear();
    capped = false;
    if (roots::identically_zero(equation)) {
        findings.picture_.set_verdict(show::Verdict::everywhere);
        result = show::everywhere_text(problem.lo, problem.hi) + "\n" +
                 std::string(std::size_t(plot.columns()), '.') + "\n" + picture(findings.picture_);
        found_verdict = show::Verdict::everywhere;
        found_count = 0;
        return show::exit_everywhere;
    }
    roots::Limits limits;
    limits.max_roots = static_cast<std::uint64_t>(max_roots);
    if (max_work > 0) limits.max_undecided_parts = static_cast<std::uint64_t>(max_work);
    const roots::Outcome found =
        roots::find_roots(equation, problem.lo, problem.hi, problem.eps, limits, findings);
    findings.close_runs();
    found_roots = std::move(findings.xs_);
    found_kinds = std::move(findings.kinds_);
    found_brackets = std::move(findings.brackets_);
    found_verdict = show::verdict(found);
    found_count = found.roots;
    findings.picture_.set_verdict(found_verdict);
    capped = found.capped;
    const int status = show::exit_status(found);
    std::string line = status_of(found, limits, findings);
    if (!std::isnan(view_lo) && !std::isnan(view_hi) &&
        (std::fmin(view_lo, view_hi) != plot.edge(0) ||
         std::fmax(view_lo, view_hi) != plot.edge(plot.columns()))) {
        ex_picture(view_lo, view_hi, max_roots, max_work, status, double(found.roots));
        result = line + "\n" + result;
        return status;
    }
    result = line + "\n" + findings.proof_ + "\n" + picture(findings.picture_);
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
