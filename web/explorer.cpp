// The page's calls into the libraries, as plain C functions for JavaScript: every number and
// every picture the page shows is made here. Text results stay valid until the next call.
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bisection.hpp"
#include "format.hpp"
#include "input.hpp"
#include "notes.hpp"
#include "plot.hpp"
#include "roots.hpp"
#include "steps.hpp"

namespace {

constexpr const char* program = "bisection-roots";

// The worker hears of the walk's progress, as the column of the picture it has reached.
EM_JS(void, tell_progress, (int column), {
    if (Module["onProgress"]) Module["onProgress"](column);
});

// Writes through a C stream into a string, so that the programs' own messages are reused.
class Capture {
public:
    Capture() : stream_(open_memstream(&data_, &size_)) {}
    ~Capture() { std::free(data_); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::FILE* stream() const { return stream_; }
    std::string text() {
        std::fclose(stream_);
        stream_ = nullptr;
        std::string text(data_, size_);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

std::string result;      // the text the last call returns
input::Problem problem;  // the problem read last

show::Plot view() {
    return show::Plot({problem.a, problem.b, problem.c, problem.d}, problem.lo, problem.hi);
}

// Per column of the picture, what the walk proved there: 'e' empty, 'i' one root (monotone with
// a sign change), 'u' undecided, '.' nothing yet. A column keeps the least certain finding.
class Findings : public roots::Sink {
public:
    explicit Findings(const show::Plot& plot)
        : plot_(plot), proof_(std::size_t(show::Layout::columns), '.') {}

    void empty(double lo, double hi) override { mark(lo, hi, 'e'); }
    void isolated(double lo, double hi) override { mark(lo, hi, 'i'); }
    void undecided(double lo, double hi) override {
        mark(lo, hi, 'u');
        picture_.add_undecided(lo, hi);
        if (!undecided_.empty() && undecided_.back().second == lo) {
            undecided_.back().second = hi;
        } else {
            undecided_.emplace_back(lo, hi);
        }
    }
    bool root(const roots::Root& root) override {
        xs_.push_back(root.x);
        kinds_.push_back(static_cast<unsigned char>(root.kind));
        brackets_.push_back(root.kind == roots::Kind::sign_change ? root.lo : root.x);
        brackets_.push_back(root.kind == roots::Kind::sign_change ? root.hi : root.x);
        picture_.add_root(root.x, show::root_kind(root.kind));
        progress(plot_.column_of(root.x));
        return true;
    }

    std::vector<double> xs_, brackets_;
    std::vector<unsigned char> kinds_;
    std::vector<std::pair<double, double>> undecided_;
    show::Plot picture_ = view();
    const show::Plot& plot_;
    std::string proof_;

private:
    void mark(double lo, double hi, char finding) {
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
};

std::vector<double> found_roots, found_brackets;
std::vector<unsigned char> found_kinds;
bool capped = false;  // whether the last walk stopped at one of its limits

std::string range_text(double lo, double hi) {
    std::string text = "[";
    show::append_shortest(text, lo);
    text += ", ";
    show::append_shortest(text, hi);
    return text + "]";
}

// Whether the list is complete, and why not when it is not, in the words of the exit status.
std::string status_of(const roots::Outcome& found, const roots::Limits& limits,
                      const Findings& findings) {
    std::string text;
    const std::string count = std::to_string(found.roots) + (found.roots == 1 ? " root" : " roots");
    if (found.complete()) {
        if (found.roots == 0)
            return "complete: no root, the residual is proven nonzero on the whole interval";
        text = "complete: " + count +
               ", and every part of the interval left out is proven free of roots";
    } else {
        text = "may be incomplete: " + count + " found";
        if (found.work_capped) {
            text += "; stopped at the work limit, " + std::to_string(limits.max_undecided_parts) +
                    " parts that decided nothing; from x = ";
            show::append_shortest(text, found.stopped_at);
            text += " on, not searched";
        } else if (found.capped) {
            text += "; stopped after " + std::to_string(found.roots) + " roots; from x = ";
            show::append_shortest(text, found.stopped_at);
            text += " on, not searched";
        }
        std::size_t shown = 0;
        for (const auto& [lo, hi] : findings.undecided_) {
            if (++shown > 3) {
                text += "; and " + std::to_string(findings.undecided_.size() - 3) + " more such";
                break;
            }
            text += "; " + range_text(lo, hi) + " may hold roots that could not be told apart";
        }
    }
    if (found.merged > 0) {
        text += " (" + std::to_string(found.merged) +
                " more zeros or sign changes of the computed residual, with no point between "
                "where its sign is proven, were taken as the root before them)";
    }
    return text;
}

std::string picture(const show::Plot& plot) {
    const roots::Equation equation{problem.a, problem.b, problem.c, problem.d};
    return plot.svg([&](double lo, double hi) {
        const roots::Range r = roots::enclose(equation, lo, hi);
        return show::Range{r.low, r.high};
    });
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
        std::string text = show::equation_text({problem.a, problem.b, problem.c, problem.d});
        result = text;
        return 0;
    }
    Capture message;
    input::report_input_error(input, message.stream(), program);
    result = message.text();
    return 1 + input.bad_value;
}

EMSCRIPTEN_KEEPALIVE const char* ex_text() {
    return result.c_str();
}

// Every root of the problem read last, at most `max_roots`, with at most `max_work` parts that
// decide nothing (roots::Limits; the library's own limit when 0). The text is the status line,
// then the picture's proof by column, then the SVG; the roots are at ex_roots(). A walk not cut
// short by either limit (ex_capped() false) is the walk with any greater limits: the page walks
// small problems at once on its own thread, and in the worker only those that reach them.
EMSCRIPTEN_KEEPALIVE int ex_walk(double max_roots, double max_work) {
    const show::Plot plot = view();
    Findings findings(plot);
    const roots::Equation equation{problem.a, problem.b, problem.c, problem.d};
    found_roots.clear();
    found_kinds.clear();
    found_brackets.clear();
    capped = false;
    if (roots::identically_zero(equation)) {
        findings.picture_.set_verdict(show::Verdict::everywhere);
        std::string text = "every x in ";
        text += range_text(std::fmin(problem.lo, problem.hi), std::fmax(problem.lo, problem.hi));
        result = text + " is a root: with a = b = d = 0 and c = 1 the equation holds for all x\n" +
                 std::string(std::size_t(show::Layout::columns), '.') + "\n" +
                 picture(findings.picture_);
        return 5;
    }
    roots::Limits limits;
    limits.max_roots = static_cast<std::uint64_t>(max_roots);
    if (max_work > 0) limits.max_undecided_parts = static_cast<std::uint64_t>(max_work);
    const roots::Outcome found =
        roots::find_roots(equation, problem.lo, problem.hi, problem.eps, limits, findings);
    found_roots = std::move(findings.xs_);
    found_kinds = std::move(findings.kinds_);
    found_brackets = std::move(findings.brackets_);
    findings.picture_.set_verdict(show::verdict(found));
    capped = found.capped;
    result = status_of(found, limits, findings) + "\n" + findings.proof_ + "\n" +
             picture(findings.picture_);
    return found.complete() ? (found.roots == 0 ? 1 : 0) : 4;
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
    Capture out, err;
    const int status =
        input::report(input::solve(problem), out.stream(), err.stream(), "bisection");
    const std::string printed = out.text();
    const std::string message = err.text();
    result = printed.empty() ? message : printed;
    return status;
}

// The passes of a solve from [lo, hi] (`whole`: the problem's own ends, bisection's solve): the
// steps table, a blank line, then one line per pass with the columns of its ends and midpoint
// in the picture and the signs of f at the ends and the midpoint.
EMSCRIPTEN_KEEPALIVE const char* ex_passes(double lo, double hi, int whole) {
    if (whole != 0) {
        lo = problem.lo;
        hi = problem.hi;
    }
    const show::Plot plot = view();
    Capture table;
    show::StepsTable steps(table.stream(), show::NumberFormat(lo, hi, problem.eps));
    std::string marks;
    const auto f = [&](double x) {
        return solver::f(problem.a, problem.b, problem.c, problem.d, x);
    };
    const auto sign = [](double r) { return r > 0 ? '+' : r < 0 ? '-' : '0'; };
    steps.start(lo, hi, problem.eps);
    const solver::Outcome outcome =
        solver::solve_with(f, lo, hi, problem.eps, [&](const solver::Pass& pass) {
            steps(pass);
            marks += std::to_string(plot.column_of(pass.lo)) + ' ' +
                     std::to_string(plot.column_of(pass.hi)) + ' ' +
                     std::to_string(plot.column_of(pass.mid)) + ' ' + sign(f(pass.lo)) +
                     sign(f(pass.hi)) + sign(pass.r_mid) + '\n';
        });
    steps.finish(outcome, problem.eps);
    result = table.text() + "\n\n" + marks;
    return result.c_str();
}

// The frame of the picture, in its pixels: left, top, columns, rows, width.
EMSCRIPTEN_KEEPALIVE const char* ex_layout() {
    using show::Layout;
    result = std::to_string(Layout::frame_left) + ' ' + std::to_string(Layout::frame_top) + ' ' +
             std::to_string(Layout::columns) + ' ' + std::to_string(Layout::rows) + ' ' +
             std::to_string(Layout::width);
    return result.c_str();
}

// A new interval for the view, as two words: from column `first` to column `last` (a dragged
// box), or scaled by `scale` about column `first` (the wheel; last < 0), or moved by `first`
// columns (panning; scale 0 and last < 0). Empty when the new ends would not be finite.
EMSCRIPTEN_KEEPALIVE const char* ex_view(int first, int last, double scale) {
    const show::Plot plot = view();
    const int columns = show::Layout::columns;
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
