#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "show/format.hpp"
#include "show/steps.hpp"
#include "solver/bisection.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;

// The function solved is a·x² + b·x + c − cos(d·x), so {1, 0, -2, 0, ...} is x² − 2 − cos(0) = x²
// − 3. The cases fill the fields by position, so their order matters.
struct Problem {
    // lo may be the larger end, as in the case with swapped ends, and eps may be 0, which asks for
    // the finest bracket doubles allow.
    double a, b, c, d, lo, hi, eps;
};

struct StepsCase {
    const char* name;
    Problem problem;
    solver::Ending ending;
    const char* reason;  // words the last line must hold
};

// One problem for every way a solve ends.
const StepsCase steps_cases[] = {
    {"x_minus_cos", {0, 1, 0, 1, 0, 1, 1e-6}, solver::Ending::width_reached, "no more than"},
    {"x2_minus_3_ends_swapped",
     {1, 0, -2, 0, 3, 0, 1e-9},
     solver::Ending::width_reached,
     "no more than"},
    {"exact_midpoint", {0, 1, 1.5, 0, -1, 0, 1e-6}, solver::Ending::zero_residual, "fell below"},
    {"zero_at_first_end", {1, 0, 1, 0, 0, 1, 1e-6}, solver::Ending::zero_at_end, "exactly 0"},
    // Steep enough that no midpoint's residual gets below the threshold.
    {"finest_bracket",
     {1e12, 0, 1 - 3e12, 0, 0, 3, 0},
     solver::Ending::finest_bracket,
     "rounded onto"},
    {"no_value", {0, 0, 0, 1e300, 1e10, 0, 1e-6}, solver::Ending::no_value, "no value"},
    {"no_sign_change", {1, 0, 2, 0, -1, 2, 1e-6}, solver::Ending::no_sign_change, "one sign"},
    {"bracket_already_fits", {3, -7, 9, 2, 0, 1, 2}, solver::Ending::width_reached, "no more than"},
};

// A null passes takes the overload without an observer, so the two ways of solving can be
// compared. Otherwise passes are appended to the vector, which is not cleared first.
solver::Outcome solve(const Problem& p, std::vector<solver::Pass>* passes) {
    const auto f = [&](double x) { return solver::f(p.a, p.b, p.c, p.d, x); };
    if (!passes) return solver::solve_with(f, p.lo, p.hi, p.eps);
    return solver::solve_with(f, p.lo, p.hi, p.eps,
                              [&](const solver::Pass& pass) { passes->push_back(pass); });
}

// Compares the bits rather than the values: a NaN matches an identical NaN, which == would deny,
// and 0.0 differs from −0.0, which == would not notice.
bool same(double x, double y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}

class Observer : public testing::TestWithParam<StepsCase> {};

// The observer sees every pass as the solve makes it, and watching changes
// nothing of the outcome.
TEST_P(Observer, SeesEveryPassAndChangesNothing) {
    const Problem& p = GetParam().problem;
    std::vector<solver::Pass> passes;
    const solver::Outcome watched = solve(p, &passes);
    const solver::Outcome plain = solve(p, nullptr);

    EXPECT_EQ(watched.ending, GetParam().ending);
    EXPECT_EQ(watched.ending, plain.ending);
    EXPECT_EQ(watched.passes, plain.passes);
    // These fields may hold NaN, so they are compared by their bits; EXPECT_EQ would fail on two
    // equal NaNs.
    for (const auto& [x, y] : {std::pair{watched.root, plain.root},
                               {watched.lo, plain.lo},
                               {watched.hi, plain.hi},
                               {watched.r_lo, plain.r_lo},
                               {watched.r_hi, plain.r_hi},
                               {watched.no_value_at, plain.no_value_at}}) {
        EXPECT_TRUE(same(x, y)) << x << " against " << y;
    }

    ASSERT_EQ(passes.size(), watched.passes);
    // Replays the solve from the ends as given. They are not sorted, so lo may stay above hi
    // throughout, and the width below needs fabs.
    double lo = p.lo, hi = p.hi;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const solver::Pass& pass = passes[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(pass.number, i + 1);
        EXPECT_TRUE(same(pass.lo, lo) && same(pass.hi, hi));
        EXPECT_TRUE(same(pass.mid, solver::midpoint(lo, hi)));
        EXPECT_TRUE(same(pass.r_mid, solver::f(p.a, p.b, p.c, p.d, pass.mid)));
        EXPECT_EQ(pass.width, std::fabs(hi - lo));
        // A pass is made only while the bracket is wider than eps. The case with the bracket [0,
        // 1] and eps 2 must therefore record no pass at all.
        EXPECT_GT(pass.width, p.eps);
        // The next pass starts from one half of this one.
        if (i + 1 < passes.size()) {
            // One end is kept bit for bit and the other becomes the midpoint. For x − cos x on [0,
            // 1], f(0.5) is about −0.38, so the pass after it has [0.5, 1].
            const solver::Pass& next = passes[i + 1];
            EXPECT_TRUE((same(next.lo, lo) && same(next.hi, pass.mid)) ||
                        (same(next.lo, pass.mid) && same(next.hi, hi)));
            lo = next.lo;
            hi = next.hi;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, Observer, testing::ValuesIn(steps_cases), CaseName());

// Writes the table of one solve to a string.
struct Written {
    // The printed text split at its newlines, which are not kept.
    std::vector<std::string> lines;
    std::vector<solver::Pass> passes;
    solver::Outcome outcome;
    // The digits given to the table for lo, hi and mid; the reading side needs the same number to
    // judge the cells.
    int significant;
};

Written write_table(const Problem& p) {
    Written w{};
    w.significant = show::significant_digits(p.lo, p.hi, p.eps);
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    show::StepsTable table(file, show::NumberFormat(p.lo, p.hi, p.eps));
    table.start(p.lo, p.hi, p.eps);
    w.outcome = solver::solve_with([&](double x) { return solver::f(p.a, p.b, p.c, p.d, x); }, p.lo,
                                   p.hi, p.eps,
                                   [&](const solver::Pass& pass) {
                                       table(pass);
                                       w.passes.push_back(pass);
                                   });
    table.finish(w.outcome, p.eps);
    EXPECT_TRUE(table.ok());
    std::rewind(file);
    std::string text;
    for (int ch; (ch = std::fgetc(file)) != EOF;) text += char(ch);
    std::fclose(file);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) w.lines.push_back(line);
    return w;
}

// The table in a string, as the page takes it: the same bytes as in a file, note and last line
// included, for every way a solve ends.
TEST(StepsTable, WritesTheSameIntoAStringAsIntoAFile) {
    for (const StepsCase& t : steps_cases) {
        const Problem& p = t.problem;
        const show::NumberFormat format(p.lo, p.hi, p.eps);
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::string text;
        show::StepsTable to_file(file, format);
        show::StepsTable to_text(text, format);
        for (show::StepsTable* table : {&to_file, &to_text}) {
            table->note("the interval [" + table->number(p.lo) + ", " + table->number(p.hi) +
                        "] is one bracket");
            table->start(p.lo, p.hi, p.eps);
            const solver::Outcome outcome =
                solver::solve_with([&](double x) { return solver::f(p.a, p.b, p.c, p.d, x); }, p.lo,
                                   p.hi, p.eps, [&](const solver::Pass& pass) { (*table)(pass); });
            table->finish(outcome, p.eps);
        }
        EXPECT_TRUE(to_file.ok() && to_text.ok()) << t.name;
        std::rewind(file);
        std::string written;
        for (int ch; (ch = std::fgetc(file)) != EOF;) written += char(ch);
        std::fclose(file);
        EXPECT_NE(text.find("stopped: "), std::string::npos) << t.name;
        EXPECT_EQ(text, written) << t.name;
    }
}

// Splits a line at runs of spaces.
std::vector<std::string> cells(const std::string& line) {
    // Extraction skips leading spaces too, so right-aligned rows give no empty cells, and a blank
    // line gives an empty vector.
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string cell; in >> cell;) out.push_back(cell);
    return out;
}

// The parameterised tests run under the suite name EveryEnding/Table, apart from the plain tests
// of suite Table further down.
class Table : public testing::TestWithParam<StepsCase> {};

// Scientific with `digits` significant digits, or nan and the infinities.
bool in_format(const std::string& cell, int digits) {
    if (cell == "nan" || cell == "inf" || cell == "-inf") return true;
    // Searching back from position 0 can match only there, so this asks whether the cell starts
    // with a minus.
    const std::size_t sign = cell.rfind('-', 0) == 0 ? 1 : 0;
    const std::size_t e = cell.find('e');
    const auto all_digits = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            if (!std::isdigit(static_cast<unsigned char>(cell[k]))) return false;
        }
        // An empty range is refused, so a number needs at least one digit after its point.
        return to > from;
    };
    // The place of the e fixes the number of digits. For "-1.23e+05" with 3 digits, sign is 1 and
    // e must be at 1 + 1 + 3 = 5. The tests run left to right, so the position of e is known to be
    // right before cell is indexed. The exponent has a sign and two or three digits.
    return e != std::string::npos && e == sign + 1 + std::size_t(digits) &&
           all_digits(sign, sign + 1) && cell[sign + 1] == '.' && all_digits(sign + 2, e) &&
           e + 2 < cell.size() && (cell[e + 1] == '-' || cell[e + 1] == '+') &&
           cell.size() - e - 2 >= 2 && cell.size() - e - 2 <= 3 && all_digits(e + 2, cell.size());
}

// Plain decimals: an optional sign, digits, and `places` digits after a point (no point for 0).
bool in_plain_format(const std::string& cell, int places) {
    const std::size_t sign = cell.rfind('-', 0) == 0 ? 1 : 0;
    const std::size_t point = cell.find('.');
    const std::size_t whole_end = point == std::string::npos ? cell.size() : point;
    if (whole_end == sign) return false;
    for (std::size_t k = sign; k < cell.size(); ++k) {
        if (k != point && !std::isdigit(static_cast<unsigned char>(cell[k]))) return false;
    }
    return places == 0 ? point == std::string::npos
                       : cell.size() - whole_end - 1 == std::size_t(places);
}

// The places after the point of a plain cell, or −1 for a scientific one.
int places_of(const std::string& cell) {
    if (cell.find('e') != std::string::npos || cell.find_first_of("ni") != std::string::npos)
        return -1;
    const std::size_t point = cell.find('.');
    return point == std::string::npos ? 0 : int(cell.size() - point - 1);
}

// Heading, one aligned row per pass (on one line, or two where one would
// pass 80 columns) that reads back as the pass's values, and the reason
// last; no line wider than 80 columns.
TEST_P(Table, ShowsEveryPassInOneFormat) {
    const Problem& p = GetParam().problem;
    const Written w = write_table(p);
    for (const std::string& line : w.lines) EXPECT_LE(line.size(), 80u) << line;

    std::size_t at = 0;
    while (at < w.lines.size() && cells(w.lines[at]).front() != "pass") ++at;
    ASSERT_LT(at, w.lines.size());
    // A row on two lines has its second heading line under the first.
    const bool two_lines = cells(w.lines[at]).size() == 4;
    std::vector<std::string> headings = {w.lines[at]};
    if (two_lines) headings.push_back(w.lines[at + 1]);
    std::vector<std::string> titles;
    for (const std::string& heading : headings) {
        for (const std::string& title : cells(heading)) titles.push_back(title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"pass", "lo", "hi", "mid", "f(mid)", "width"}));
    at += headings.size();

    int places = -2;  // of the ends' plain cells; −1 scientific; −2 not seen yet
    for (std::size_t i = 0; i < w.passes.size(); ++i, at += headings.size()) {
        ASSERT_LE(at + headings.size(), w.lines.size());
        std::vector<std::string> row;
        for (std::size_t k = 0; k < headings.size(); ++k) {
            const std::string& line = w.lines[at + k];
            SCOPED_TRACE(line);
            // Right-aligned columns: each cell ends where its heading ends.
            ASSERT_EQ(line.size(), headings[k].size());
            for (const std::string& title : cells(headings[k])) {
                const std::size_t end = headings[k].find(" " + title) + 1 + title.size();
                EXPECT_NE(line[end - 1], ' ');
                EXPECT_TRUE(end == line.size() || line[end] == ' ');
            }
            for (const std::string& cell : cells(line)) row.push_back(cell);
        }
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(std::stoull(row[0]), w.passes[i].number);
        const double values[] = {w.passes[i].lo, w.passes[i].hi, w.passes[i].mid, w.passes[i].r_mid,
                                 w.passes[i].width};
        for (std::size_t k = 0; k < 5; ++k) {
            const std::string& cell = row[k + 1];
            const double read = std::strtod(cell.c_str(), nullptr);
            if (std::isnan(values[k])) {
                EXPECT_TRUE(std::isnan(read));
                continue;
            }
            if (k < 3) {
                // The ends and the midpoint: one format for the whole table, plain decimals
                // with the same places in every row, or scientific with the table's digits.
                if (places < -1) places = places_of(cell);
                ASSERT_EQ(places_of(cell), places) << cell;
                if (places < 0) {
                    EXPECT_TRUE(in_format(cell, w.significant)) << cell;
                    EXPECT_LE(std::fabs(read - values[k]),
                              std::fabs(values[k]) * std::pow(10.0, 1 - w.significant))
                        << cell << " for " << values[k];
                } else {
                    EXPECT_TRUE(in_plain_format(cell, places)) << cell;
                    EXPECT_LE(std::fabs(read - values[k]), 0.51 * std::pow(10.0, -places))
                        << cell << " for " << values[k];
                }
                continue;
            }
            // f(mid) and the width: three significant digits, plain or scientific.
            if (places_of(cell) < 0) {
                EXPECT_TRUE(in_format(cell, 3)) << cell;
            } else {
                EXPECT_TRUE(in_plain_format(cell, places_of(cell))) << cell;
            }
            EXPECT_LE(std::fabs(read - values[k]), std::fabs(values[k]) * 0.01)
                << cell << " for " << values[k];
        }
    }
    ASSERT_LT(at, w.lines.size());
    std::string last = w.lines[at];
    for (std::size_t k = at + 1; k < w.lines.size(); ++k) last.append(" ").append(w.lines[k], 2);
    EXPECT_EQ(last.rfind("stopped: ", 0), 0u) << last;
    EXPECT_NE(last.find(GetParam().reason), std::string::npos) << last;
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, Table, testing::ValuesIn(steps_cases), CaseName());

// Text too long for a line is broken between words, never inside a
// bracket, and the lines after the first are indented.
TEST(Table, LongLinesAreWrappedBetweenWords) {
    // Holds a space after its comma, where a wrap at any space could split it.
    const std::string bracket = "[-1.2345678901234567e+00, 1.2345678901234567e+00]";
    const std::string text =
        "root 1: 72 parts from -1.2345678901234567e+00 to "
        "1.2345678901234567e+00 proven to hold no root, then f is exactly "
        "0 at 1.2345678901234567e+00, within " +
        bracket + ", where f reaches 0 without a sign change";
    const std::string out = show::wrapped(text);
    std::istringstream lines(out);
    std::string joined;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        if (joined.empty()) {
            joined = line;
        } else {
            // Stops here on a missing indent, because the next line drops two characters unseen.
            ASSERT_EQ(line.rfind("  ", 0), 0u) << line;
            joined.append(" ").append(line, 2);
        }
    }
    // Equality with the input shows that wrapping lost, added and reordered nothing.
    EXPECT_EQ(joined, text);
    EXPECT_NE(out.find(bracket), std::string::npos);
    EXPECT_EQ(show::wrapped("short"), "short\n");
}

TEST(Table, FirstLineNamesTheBracketAndTheWidth) {
    const Written w = write_table({0, 1, 0, 1, 0, 1, 1e-6});
    EXPECT_EQ(w.lines[0], "bisection of [0, 1] to a width of 1e-06");
    EXPECT_EQ(w.passes.size(), 20u);
    EXPECT_EQ(w.lines[2], "    1   0.00000000   1.00000000   0.50000000     -0.378       1.00");
    EXPECT_EQ(w.lines.back(), "  0.73908472");
}

// The cells of a table are plain decimals where those still tell the ends apart, each with the
// places the tolerance needs, and scientific for magnitudes far from 1 and for values the places
// would show with fewer than three digits.
TEST(Format, NumbersArePlainWhereThatShowsTheirDigits) {
    const struct {
        double lo, hi, eps, v;
        const char *cell, *text;
    } cases[] = {
        {0, 1, 1e-6, 0.625, "0.62500000", "0.625"},
        {0, 1, 1e-6, 0.7390847206115723, "0.73908472", "0.73908472"},
        {0, 1, 1e-6, 0, "0.00000000", "0"},
        {0, 1, 1e-6, -0.0, "0.00000000", "0"},
        {0, 1, 1e-6, 1.015625, "1.01562500", "1.015625"},
        {-4, 5, 1e-9, -1.046875, "-1.04687500000", "-1.046875"},
        {-1000, 1, 1e-6, -999.5, "-999.50000000", "-999.5"},
        {0, 1, 10, 0.5, "0.50", "0.5"},
        {0, 100, 0.5, 99.96875, "99.97", "99.97"},
        // A residual or a threshold: in the column's places, and scientific in a sentence.
        {0, 1, 1e-6, 1e-10, "0.00000000", "1e-10"},
        {0, 1, 1e-6, 1.2345e-6, "0.00000123", "1.2345e-06"},
        {0, 1, 1e-6, 2e7, "2.00000000e+07", "2e+07"},
        // Far from 1: scientific.
        {0, 2e9, 1e-6, 1e9, "1.0000000000000000e+09", "1e+09"},
        {1e-7, 2e-7, 1e-15, 1.5e-7, "1.5000000000e-07", "1.5e-07"},
        {0, 1, 0, 0.5, "0.5000000000000000", "0.5"},
        {1e300, 1e301, 1e290, 5e300, "5.000000000000e+300", "5e+300"},
    };
    for (const auto& c : cases) {
        const show::NumberFormat format(c.lo, c.hi, c.eps);
        SCOPED_TRACE(testing::Message() << "[" << c.lo << ", " << c.hi << "] at " << c.eps);
        EXPECT_EQ(format.cell(c.v), c.cell) << c.v;
        EXPECT_EQ(format.text(c.v), c.text) << c.v;
        if (c.v >= c.lo && c.v <= c.hi) {
            EXPECT_LE(format.cell(c.v).size(), format.width());
        }
    }
}

// Whatever the format, the two ends of a bracket as narrow as the tolerance differ in print,
// and every cell fits the column.
TEST(Format, CellsTellTheEndsApart) {
    std::mt19937_64 random(20270102);
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::ldexp(1.0, std::uniform_int_distribution<int>(-30, 40)(random));
        const double lo = std::uniform_real_distribution<double>(-scale, scale)(random);
        const double hi = lo + std::uniform_real_distribution<double>(0, scale)(random);
        const double eps =
            (hi - lo) * std::ldexp(1.0, -std::uniform_int_distribution<int>(1, 45)(random));
        if (!(eps > 0) || hi - eps <= lo) continue;
        const show::NumberFormat format(lo, hi, eps);
        const double near_hi = hi - eps;
        const std::string a = format.cell(hi), b = format.cell(near_hi);
        if (show::significant_digits(lo, hi, eps) < 17) {
            EXPECT_NE(a, b) << "[" << lo << ", " << hi << "] at " << eps;
        }
        for (const double v : {lo, hi, near_hi, solver::midpoint(lo, hi)}) {
            EXPECT_LE(format.cell(v).size(), format.width())
                << v << " in [" << lo << ", " << hi << "]";
            // A sentence's number is as near v as the cell's, or nearer.
            const double said = std::strtod(format.text(v).c_str(), nullptr);
            const double cell = std::strtod(format.cell(v).c_str(), nullptr);
            EXPECT_LE(std::fabs(said - v), std::fabs(cell - v))
                << format.text(v) << " for " << format.cell(v);
        }
    }
}

// A residual or a width: three significant digits, plain where that is short.
TEST(Format, ShortNumbersHaveThreeDigits) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{-0.378, "-0.378"},       {0.0183, "0.0183"},     {1, "1.00"},
                 {0.5, "0.500"},           {0.0625, "0.0625"},     {0.00781, "0.00781"},
                 {9.77e-4, "9.77e-04"},    {99.96, "100"},         {12345, "12300"},
                 {99999, "1.00e+05"},      {1e5, "1.00e+05"},      {0, "0.00"},
                 {-0.0, "0.00"},           {NAN, "nan"},           {-INFINITY, "-inf"},
                 {0.00099949, "9.99e-04"}, {0.0009996, "1.00e-03"}};
    for (const auto& c : cases) EXPECT_EQ(show::short_number(c.v), c.text) << c.v;
}

// Digits enough to tell the ends apart at the last width, and never more
// than a double holds.
TEST(Format, DigitsFollowTheWidth) {
    struct Case {
        double lo, hi, eps;
        // Bounds on the number of digits, both included. The cases put the floor at 3, for a width
        // beyond the whole bracket or a bracket at 0, and the ceiling at 17, for a width of 0 or
        // one too fine for doubles.
        int least, most;
    } const cases[] = {
        {0, 1, 1e-6, 8, 9},
        {-1000, 1, 1e-6, 11, 12},
        {0, 1, 0, 17, 17},
        {0, 1, 1e-300, 17, 17},
        {0, 1, 10, 3, 3},
        {0, 0, 1e-6, 3, 3},
        {1e300, 1e301, 1e290, 13, 14},
    };
    for (const Case& c : cases) {
        const int digits = show::significant_digits(c.lo, c.hi, c.eps);
        EXPECT_GE(digits, c.least) << c.lo << " " << c.hi << " " << c.eps;
        EXPECT_LE(digits, c.most) << c.lo << " " << c.hi << " " << c.eps;
        // The ends of a bracket eps wide differ in print at these digits.
        if (c.eps > 0 && c.eps < c.hi - c.lo && digits < 17) {
            // For [0, 1] and 1e-6 this prints 1 and 0.999999. Three digits would write both as
            // 1.00e+00; eight keep them apart.
            std::string a, b;
            show::append_scientific(a, c.hi, digits);
            show::append_scientific(b, c.hi - c.eps, digits);
            EXPECT_NE(a, b);
        }
    }
}

TEST(Format, ExponentsHaveTwoDigitsAtLeast) {
    // The sign of a NaN is dropped while that of an infinity stays. 4.9e-324 reads as the smallest
    // double, whose own digits begin 4.94.
    const struct {
        double v;
        int digits;
        const char* text;
    } cases[] = {{1e-7, 3, "1.00e-07"}, {-2.5e300, 2, "-2.5e+300"}, {0.0, 3, "0.00e+00"},
                 {-NAN, 3, "nan"},      {4.9e-324, 3, "4.94e-324"}, {1.0 / 3, 4, "3.333e-01"},
                 {NAN, 3, "nan"},       {-INFINITY, 3, "-inf"}};
    for (const auto& c : cases) {
        std::string text;
        show::append_scientific(text, c.v, c.digits);
        EXPECT_EQ(text, c.text);
    }
}

TEST(Format, DecimalsAreWrittenFromTheirDigits) {
    // The value is digits·10^exponent. Trailing zeros go, so 1500 and −3 give 1.5. Small values
    // stay plain at 0.00005 but turn to a power of ten at 2·10⁻⁶, and the minus is U+2212, not a
    // hyphen.
    const struct {
        std::int64_t digits;
        int exponent;
        const char* text;
    } cases[] = {{0, -3, "0"},
                 {25, -2, "0.25"},
                 {-15, -1, "\u22121.5"},
                 {3, 2, "300"},
                 {1500, -3, "1.5"},
                 {5, -5, "0.00005"},
                 {2, -6, "2\u00b710\u207b\u2076"},
                 {12, 7, "1.2\u00b710\u2078"},
                 {1, 300, "1\u00b710\u00b3\u2070\u2070"}};
    for (const auto& c : cases) {
        std::string text;
        show::append_decimal(text, c.digits, c.exponent);
        EXPECT_EQ(text, c.text) << c.digits << "e" << c.exponent;
    }
}

}  // namespace

// Fixed-point text is exactly printf's "%.*f", for doubles of every magnitude, with ties
// and the values that round to zero, at every number of digits.
TEST(Format, FixedIsPrintfsFixed) {
    // The constant seed gives the same values on each run with the same library, so a failure can
    // be repeated.
    std::mt19937_64 random(20261215);
    std::vector<double> values{
        0.0,  -0.0,  0.5,      1.5,        2.5,  -0.5, 0.125,    1e-5,
        5e-6, -5e-6, 0.000005, 123456.789, 1e22, 1e23, 4.9e-324, 1.7976931348623157e308};
    for (int i = 0; i < 20000; ++i) {
        // From the smallest subnormal, 2^−1074, to the top binade; a mantissa below 2 keeps the
        // result finite.
        const int exponent = std::uniform_int_distribution<int>(-1074, 1023)(random);
        const double mantissa = std::uniform_real_distribution<double>(1, 2)(random);
        const double v = std::ldexp(mantissa, exponent) * (i % 2 ? -1 : 1);
        values.push_back(v);
        // For the largest v the product overflows, so infinities get into the list as well and
        // must print as printf has them. Tiny v become 0 or −0.
        values.push_back(std::nearbyint(v * 1e5) / 1e5);  // many ties at 5 digits
    }
    // Where roots usually lie, and exact ties at every number of digits: j/2^t with j odd ends
    // in a 5 at its t-th decimal, a tie at t − 1 digits.
    for (int i = 0; i < 20000; ++i) {
        const int exponent = std::uniform_int_distribution<int>(-60, 62)(random);
        const double mantissa = std::uniform_real_distribution<double>(1, 2)(random);
        values.push_back(std::ldexp(mantissa, exponent) * (i % 2 ? -1 : 1));
        // t runs from 1 to 18, so the ties fall at 0 to 17 digits, just the range tried below.
        // With j = 5 and t = 3 the value is 0.625, halfway between 0.62 and 0.63 at two digits.
        const int t = 1 + i % 18;
        // Odd, so that j/2^t does not reduce to fewer decimals, and small enough for a double to
        // hold it exactly.
        const auto j = 2 * std::uniform_int_distribution<std::int64_t>(0, 1LL << 36)(random) + 1;
        values.push_back(std::ldexp(static_cast<double>(j), -t) * (i % 3 ? 1 : -1));
    }
    // The corpus: every value typed there, and the root bisection finds for it.
    std::ifstream corpus(CORPUS);
    ASSERT_TRUE(corpus) << CORPUS;
    std::size_t corpus_values = 0;
    for (std::string line; std::getline(corpus, line);) {
        std::istringstream words(line);
        double p[7];
        // Lines that do not begin with seven numbers are passed over.
        if (!(words >> p[0] >> p[1] >> p[2] >> p[3] >> p[4] >> p[5] >> p[6])) continue;
        values.insert(values.end(), p, p + 7);
        // The fifth number of a line is the last argument, after the sixth and seventh: the corpus
        // has another order than the call.
        const double root = solver::bisect(p[0], p[1], p[2], p[3], p[5], p[6], p[4]);
        if (!std::isnan(root)) values.push_back(root);
        corpus_values += 7;
    }
    // Without this, a corpus in which no line could be read would pass unnoticed. Roots are not
    // counted, so it asks for at least 700 readable lines.
    EXPECT_GE(corpus_values, 7 * 700u);
    // The longest text has a sign, 309 digits, a point, 17 decimals and the terminator, 329
    // characters in all.
    char expected[400], text[show::fixed_size];
    for (const double v : values) {
        for (int digits = 0; digits <= 17; ++digits) {
            std::snprintf(expected, sizeof expected, "%.*f", digits, v);
            const std::size_t length = show::fixed(text, v, digits);
            // The text is taken by the returned length, so the test does not rely on a terminator.
            ASSERT_EQ(std::string(text, length), expected) << v << " at " << digits;
        }
    }
}
