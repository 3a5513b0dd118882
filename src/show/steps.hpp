// The passes of one solve as a table, for a reader following bisection by
// hand: a heading, one row per pass, and a line saying why the solve ended.
#pragma once

#include <cstdio>
#include <string>

#include "bisection.hpp"

namespace show {

// Writes the table as the solve runs: pass it to solver::solve_with as the
// observer, so that no row is kept. Every number is scientific, the ends and
// midpoints with the same count of significant digits, f(mid) and the width
// with three, in right-aligned columns. Every line fits in 80 columns: a row
// too long for one line puts f(mid) and the width on a second, and other
// lines are broken between words. The text is the same bytes on every build.
class StepsTable {
public:
    // `significant`: digits of every number (3 to 17), see
    // significant_digits in format.hpp.
    StepsTable(std::FILE* out, int significant);

    // The first line: the bracket the passes start from and the width they
    // stop at, then the column heading.
    void start(double lo, double hi, double eps);

    // One row: the pass number, the two ends, the midpoint, its residual and
    // the width of the ends.
    void operator()(const solver::Pass& pass);

    // The last line: why the solve ended, in words, with the numbers that
    // decided it.
    void finish(const solver::Outcome& outcome, double eps);

    // A line of its own, such as how an interval was split into brackets,
    // broken as wrapped() breaks it.
    void note(const std::string& text);

    // The number format of the table, for notes that quote numbers.
    [[nodiscard]] std::string number(double v) const;

    // False once a write has failed.
    [[nodiscard]] bool ok() const { return ok_; }

private:
    void write(const std::string& line);
    void append_cell(std::string& line, double v) const;

    std::FILE* out_;
    int significant_;
    bool ok_ = true;
};

// `text` in lines of at most 80 columns where it has spaces, each line after
// the first indented by two; never broken inside brackets "[a, b]".
std::string wrapped(const std::string& text);

// Why a solve ended, as the table's last line says it (without the
// leading "stopped: ").
std::string stop_reason(const solver::Outcome& outcome, double eps, int significant);

}  // namespace show
