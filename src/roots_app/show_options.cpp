#include "roots_app/show_options.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "show/format.hpp"
#include "show/problem.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace roots_app {

namespace {

// The solve of `p`, its passes written to `table` and drawn as brackets on
// `plot`, each where given.
solver::Outcome watched_solve(const input::Problem& p, show::StepsTable* table, show::Plot* plot) {
    // The table is started before the first pass and finished after the last. Either pointer may
    // be null, which leaves out that view and nothing else.
    if (table) table->start(p.lo, p.hi, p.eps);
    const solver::Outcome outcome =
        solver::solve_watched(p.a, p.b, p.c, p.d, p.lo, p.hi, p.eps, [&](const solver::Pass& pass) {
            if (table) (*table)(pass);
            if (plot) plot->add_bracket(pass.lo, pass.hi);
        });
    if (table) table->finish(outcome, p.eps);
    return outcome;
}

}  // namespace

// Passes the walk's findings on to the printer; before each root, writes
// how the walk reached it and its passes, and marks the picture.
class Showing::Sink : public roots::Sink {
public:
    Sink(Showing& showing, roots::Sink& inner) : s_(showing), inner_(inner) {}

    // Empty parts merge into one run: the first gives the left end and each later one moves the
    // right end, so [0, 1] then [1, 2.25] is kept as 2 parts from 0 to 2.25.
    void empty(double lo, double hi) override {
        ++empty_since_;
        if (empty_since_ == 1) empty_from_ = lo;
        empty_to_ = hi;
        isolated_ = false;
        inner_.empty(lo, hi);
    }

    // Monotone and one-signed but for an exact 0 of f at an end: f's own root may lie inside,
    // within rounding of that end, so the part is not told as free of roots.
    void zero_end(double lo, double hi) override {
        ++empty_since_;
        ++zero_ends_;
        if (empty_since_ == 1) empty_from_ = lo;
        empty_to_ = hi;
        isolated_ = false;
        inner_.zero_end(lo, hi);
    }

    // The flag holds only until the next finding, so only a root reported right after this part is
    // described as the one root of a monotone part.
    void isolated(double lo, double hi) override {
        isolated_ = true;
        inner_.isolated(lo, hi);
    }

    void undecided(double lo, double hi) override {
        if (s_.plot_) s_.plot_->add_undecided(lo, hi);
        isolated_ = false;
        inner_.undecided(lo, hi);
    }

    bool root(const roots::Root& root) override {
        ++roots_;
        if (s_.plot_) s_.plot_->add_root(root.x, root.kind);
        if (s_.table_) write_steps(root);
        empty_since_ = 0;
        zero_ends_ = 0;
        isolated_ = false;
        if (!s_.prints_roots()) return true;
        return inner_.root(root) && (!s_.table_ || s_.table_->ok());
    }

private:
    void write_steps(const roots::Root& root) {
        show::StepsTable& t = *s_.table_;
        std::string line = "root " + std::to_string(roots_) + ": ";
        if (empty_since_ > 0) {
            line += counted(empty_since_, "part", "parts") + " from " + t.number(empty_from_) +
                    " to " + t.number(empty_to_) + " proven to hold no root" +
                    (zero_ends_ > 0 ? " but next to an end where f is exactly 0" : "") + ", then ";
        }
        switch (root.kind) {
            case roots::Kind::sign_change:
                line += "f changes sign on the part [" + t.number(root.lo) + ", " +
                        t.number(root.hi) + "]" +
                        (isolated_ ? ", where it is monotone: one root" : "");
                break;
            case roots::Kind::at_boundary:
                line += "f is exactly 0 at " + t.number(root.x);
                if (root.lo == root.hi) {
                    line += ", an end of a part";
                } else {
                    line += ", within [" + t.number(root.lo) + ", " + t.number(root.hi) +
                            "], where f reaches 0 without a sign change";
                }
                break;
            case roots::Kind::touching:
                line += "no sign change on [" + t.number(root.lo) + ", " + t.number(root.hi) +
                        "], but |f| = " + t.number(std::fabs(root.residual)) + " at " +
                        t.number(root.x) + " is below " + t.number(solver::zero_threshold) +
                        ": a touching root";
                break;
        }
        t.note(line);
        if (root.kind != roots::Kind::sign_change) return;
        // The passes again, from the bracket the walk isolated: a solve is a
        // pure function of its ends, so these are the passes behind the root.
        input::Problem bracket = s_.problem_;
        bracket.lo = root.lo;
        bracket.hi = root.hi;
        watched_solve(bracket, &t, nullptr);
    }

    Showing& s_;
    roots::Sink& inner_;
    std::uint64_t roots_ = 0;
    std::uint64_t empty_since_ = 0;  // parts proven empty since the last root
    std::uint64_t zero_ends_ = 0;    // of those, parts with f exactly 0 at an end
    double empty_from_ = 0, empty_to_ = 0;
    bool isolated_ = false;  // the last part was proven monotone with a sign change
};

Showing::Showing(const input::Problem& problem, const Options& options, std::FILE* out,
                 std::FILE* err, std::FILE* in)
    : problem_(problem), err_(err), out_(out) {
    if (options.steps) {
        table_.emplace(out, show::NumberFormat(problem.lo, problem.hi, problem.eps));
    }
    if (!options.plot) return;
    plot_.emplace(show::equation_of(problem), problem.lo, problem.hi);
    if (std::strcmp(options.plot, "-") == 0) {
        to_stdout_ = true;
        std::fprintf(err,
                     "%s: note: the roots are not printed: the picture takes standard output\n",
                     program);
#ifdef _WIN32
        // The picture is the same bytes everywhere: no CR before each LF.
        std::fflush(out);
        _setmode(_fileno(out), _O_BINARY);
#endif
        return;
    }
    refused_ = file_.open(options.plot, in, out, err);
}

// Defined here, where Sink is a complete type, as the unique_ptr needs to delete it.
Showing::~Showing() = default;

solver::Outcome Showing::solve_first() {
    const solver::Outcome outcome =
        watched_solve(problem_, table_ ? &*table_ : nullptr, plot_ ? &*plot_ : nullptr);
    if (plot_ && outcome.found()) {
        plot_->add_root(outcome.root, show::root_kind(outcome));
    }
    return outcome;
}

// The sink keeps references to this object and to the printer, so both must outlive its use; a
// second call destroys the sink that the first returned.
roots::Sink& Showing::wrap(roots::Sink& printer) {
    if (table_) {
        const input::Problem& p = problem_;
        // A sentence a line, each within 80 columns at any digits.
        table_->note("the walk: from " + table_->number(std::fmin(p.lo, p.hi)) + " to " +
                     table_->number(std::fmax(p.lo, p.hi)));
        table_->note("Parts go left to right; each next is a quarter wider than the one before.");
        table_->note("A part is halved until a bound proves it free of roots or f monotone on it.");
    }
    sink_ = std::make_unique<Sink>(*this, printer);
    return *sink_;
}

// Without a picture there is nothing to fail. commit() reports its own errors; a failed write to
// standard output is reported here.
bool Showing::finish(show::Verdict verdict) {
    if (!plot_) return true;
    plot_->set_verdict(verdict);
    if (!to_stdout_) return file_.commit(plot_->svg(), err_);
    if (plot_->write(out_)) return true;
    std::fprintf(err_, "%s: cannot write the picture to standard output: %s\n", program,
                 std::strerror(errno));
    return false;
}

int before_the_walk(const input::Problem& p, Showing& showing, std::FILE* err) {
    if (showing.refused()) return showing.refused();
    if (roots::identically_zero(show::equation_of(p))) {
        if (!showing.finish(show::Verdict::everywhere)) return show::exit_write_failed;
        std::fprintf(err, "%s: %s\n", program, show::everywhere_text(p.lo, p.hi).c_str());
        return show::exit_everywhere;
    }
    if (p.d == 0) {
        std::fprintf(err, "%s: %s\n", program, show::constant_cosine_text(p.a, p.b, p.c).c_str());
    }
    return -1;
}

int first_shown(const input::Problem& problem, const Options& options, std::FILE* in,
                std::FILE* out, std::FILE* err) {
    Showing showing(problem, options, out, err, in);
    if (showing.refused()) return showing.refused();
    const solver::Outcome outcome = showing.solve_first();
    if (options.steps && std::fflush(out) != 0) {
        std::fprintf(err, "%s: cannot write the result: %s\n", program, std::strerror(errno));
        return show::exit_write_failed;
    }
    const int status = showing.prints_roots() || !outcome.found()
                           ? input::report(outcome, out, err, program)
                           : input::exit_root;
    if (status == show::exit_write_failed) return status;
    return showing.finish() ? status : show::exit_write_failed;
}

}  // namespace roots_app
