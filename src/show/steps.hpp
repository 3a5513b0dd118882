// The passes of one solve as a table, for a reader following bisection by
// hand: a heading, one row per pass, and a line saying why the solve ended.
#pragma once

#include <cstdio>
#include <string>

#include "show/format.hpp"
#include "solver/bisection.hpp"

namespace show {

// Writes the table as the solve runs: pass it to solver::solve_with as the
// observer, so that no row is kept. The ends and midpoints are written as
// NumberFormat writes them for the interval (plain decimals where those tell
// the ends apart, every row with the same places), f(mid) and the width with
// three significant digits (short_number), in right-aligned columns. Every
// line fits in 80 columns: a row too long for one line puts f(mid) and the
// width on a second, and other lines are broken between words. The text is
// the same bytes on every build.
class StepsTable {
public:
    // `format`: how the ends and midpoints of every solve this table shows are written; for the
    // brackets within [lo, hi] at a tolerance eps, NumberFormat(lo, hi, eps). Writes to `out`,
    // or appends to `text`, which must outlive the table.
    StepsTable(std::FILE* out, NumberFormat format);
    StepsTable(std::string& text, NumberFormat format);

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

    std::FILE* out_ = nullptr;
    std::string* text_ = nullptr;
    NumberFormat format_;
    bool ok_ = true;
};

// `text` in lines of at most 80 columns where it has spaces, each line after
// the first indented by two; never broken inside brackets "[a, b]".
std::string wrapped(const std::string& text);

// Why a solve ended, as the table's last line says it (without the
// leading "stopped: ").
std::string stop_reason(const solver::Outcome& outcome, double eps, const NumberFormat& format);

}  // namespace show
