// --steps and --plot: the passes behind each root as a table, and a picture
// of the residual over the interval, for a reader who wants to see the work.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "input/input.hpp"
#include "roots/roots.hpp"
#include "roots_app/cli.hpp"
#include "roots_app/picture_file.hpp"
#include "show/notes.hpp"
#include "show/plot.hpp"
#include "show/steps.hpp"

namespace roots_app {

// What --steps and --plot add to one run. The picture's file is opened
// first, so that a path that cannot be written is refused before any work.
// With the picture on standard output, a note says the roots are not printed.
class Showing {
public:
    // `in`: standard input, whose file or pipe the picture may not take.
    Showing(const input::Problem& problem, const Options& options, std::FILE* out, std::FILE* err,
            std::FILE* in = nullptr);
    ~Showing();
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

    // 0, or the exit status when the picture's file was refused (already
    // reported).
    [[nodiscard]] int refused() const { return refused_; }

    // False when the picture goes to standard output: then it is all there is.
    [[nodiscard]] bool prints_roots() const { return !to_stdout_; }

    // The picture being drawn, or none (no --plot): --enclose marks its intervals there.
    show::Plot* picture() { return plot_ ? &*plot_ : nullptr; }

    // --first: the solve `bisection` runs, its passes in the table and its
    // brackets in the picture. Watching a solve changes nothing of it, so
    // the outcome is input::solve's.
    solver::Outcome solve_first();

    // All roots: `printer` wrapped, so that each root's line comes after how
    // the walk reached it and its passes, and the picture gathers the roots
    // and undecided parts. Begins with a line on how the walk splits.
    roots::Sink& wrap(roots::Sink& printer);

    // Writes the picture with what the search concluded, bounding f per
    // column as the walk does (roots::enclose); false after a message on
    // `err`.
    bool finish(show::Verdict verdict = show::Verdict::none);

private:
    class Sink;

    input::Problem problem_;
    std::FILE* err_;
    std::FILE* out_;
    PictureFile file_;
    int refused_ = 0;
    bool to_stdout_ = false;
    std::optional<show::StepsTable> table_;
    std::optional<show::Plot> plot_;
    std::unique_ptr<Sink> sink_;
};

// What a walk of every root says first: the status where the picture's file was refused (already
// reported) or f is 0 for every x (told, the picture finished), else -1 after the note on d = 0
// where it applies.
int before_the_walk(const input::Problem& problem, Showing& showing, std::FILE* err);

// --first with --steps or --plot: the table, the root as `bisection` prints
// it (not when the picture takes standard output), the picture; bisection's
// exit statuses, or 3 when the picture cannot be written.
int first_shown(const input::Problem& problem, const Options& options, std::FILE* in,
                std::FILE* out, std::FILE* err);

}  // namespace roots_app
