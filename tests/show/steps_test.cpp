#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bisection.hpp"
#include "case_name.hpp"
#include "format.hpp"
#include "steps.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;

struct Problem {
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

solver::Outcome solve(const Problem& p, std::vector<solver::Pass>* passes) {
    const auto f = [&](double x) { return solver::f(p.a, p.b, p.c, p.d, x); };
    if (!passes) return solver::solve_with(f, p.lo, p.hi, p.eps);
    return solver::solve_with(f, p.lo, p.hi, p.eps,
                              [&](const solver::Pass& pass) { passes->push_back(pass); });
}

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
    for (const auto& [x, y] : {std::pair{watched.root, plain.root},
                               {watched.lo, plain.lo},
                               {watched.hi, plain.hi},
                               {watched.r_lo, plain.r_lo},
                               {watched.r_hi, plain.r_hi},
                               {watched.no_value_at, plain.no_value_at}}) {
        EXPECT_TRUE(same(x, y)) << x << " against " << y;
    }

    ASSERT_EQ(passes.size(), watched.passes);
    double lo = p.lo, hi = p.hi;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const solver::Pass& pass = passes[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(pass.number, i + 1);
        EXPECT_TRUE(same(pass.lo, lo) && same(pass.hi, hi));
        EXPECT_TRUE(same(pass.mid, solver::midpoint(lo, hi)));
        EXPECT_TRUE(same(pass.r_mid, solver::f(p.a, p.b, p.c, p.d, pass.mid)));
        EXPECT_EQ(pass.width, std::fabs(hi - lo));
        EXPECT_GT(pass.width, p.eps);
        // The next pass starts from one half of this one.
        if (i + 1 < passes.size()) {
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
    std::vector<std::string> lines;
    std::vector<solver::Pass> passes;
    solver::Outcome outcome;
    int significant;
};

Written write_table(const Problem& p) {
    Written w{};
    w.significant = show::significant_digits(p.lo, p.hi, p.eps);
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    show::StepsTable table(file, w.significant);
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

// Splits a line at runs of spaces.
std::vector<std::string> cells(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string cell; in >> cell;) out.push_back(cell);
    return out;
}

class Table : public testing::TestWithParam<StepsCase> {};

// Heading, one aligned row per pass in one number format that reads back as
// the pass's values, and the reason last.
TEST_P(Table, ShowsEveryPassInOneFormat) {
    const Problem& p = GetParam().problem;
    const Written w = write_table(p);
    ASSERT_EQ(w.lines.size(), w.passes.size() + 3);

    // One format: every number is scientific with the table's digits.
    const auto in_format = [&](const std::string& cell) {
        if (cell == "nan" || cell == "inf" || cell == "-inf") return true;
        const std::size_t sign = cell.rfind('-', 0) == 0 ? 1 : 0;
        const std::size_t e = cell.find('e');
        const auto digits = [&](std::size_t from, std::size_t to) {
            for (std::size_t k = from; k < to; ++k) {
                if (!std::isdigit(static_cast<unsigned char>(cell[k]))) return false;
            }
            return to > from;
        };
        return e != std::string::npos && e == sign + 1 + std::size_t(w.significant) &&
               digits(sign, sign + 1) && cell[sign + 1] == '.' && digits(sign + 2, e) &&
               e + 2 < cell.size() && (cell[e + 1] == '-' || cell[e + 1] == '+') &&
               cell.size() - e - 2 >= 2 && cell.size() - e - 2 <= 3 && digits(e + 2, cell.size());
    };
    const std::vector<std::string> heading = cells(w.lines[1]);
    EXPECT_EQ(heading, (std::vector<std::string>{"pass", "lo", "hi", "mid", "f(mid)", "width"}));
    for (std::size_t i = 0; i < w.passes.size(); ++i) {
        const std::string& line = w.lines[i + 2];
        SCOPED_TRACE(line);
        // Right-aligned columns: every row as long as the heading, each cell
        // ending where its heading ends.
        ASSERT_EQ(line.size(), w.lines[1].size());
        for (const std::string& title : heading) {
            const std::size_t end = w.lines[1].find(" " + title) + 1 + title.size();
            EXPECT_NE(line[end - 1], ' ');
            EXPECT_TRUE(end == line.size() || line[end] == ' ');
        }
        const std::vector<std::string> row = cells(line);
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(std::stoull(row[0]), w.passes[i].number);
        const double values[] = {w.passes[i].lo, w.passes[i].hi, w.passes[i].mid, w.passes[i].r_mid,
                                 w.passes[i].width};
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_TRUE(in_format(row[k + 1])) << row[k + 1];
            const double read = std::strtod(row[k + 1].c_str(), nullptr);
            if (std::isnan(values[k])) {
                EXPECT_TRUE(std::isnan(read));
                continue;
            }
            EXPECT_LE(std::fabs(read - values[k]),
                      std::fabs(values[k]) * std::pow(10.0, 1 - w.significant))
                << row[k + 1] << " for " << values[k];
        }
    }
    const std::string& last = w.lines.back();
    EXPECT_EQ(last.rfind("stopped: ", 0), 0u) << last;
    EXPECT_NE(last.find(GetParam().reason), std::string::npos) << last;
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, Table, testing::ValuesIn(steps_cases), CaseName());

TEST(Table, FirstLineNamesTheBracketAndTheWidth) {
    const Written w = write_table({0, 1, 0, 1, 0, 1, 1e-6});
    EXPECT_EQ(w.lines[0],
              "bisection of [0.00000000e+00, 1.00000000e+00] to a width of "
              "1.00000000e-06");
    EXPECT_EQ(w.passes.size(), 20u);
}

// Digits enough to tell the ends apart at the last width, and never more
// than a double holds.
TEST(Format, DigitsFollowTheWidth) {
    struct Case {
        double lo, hi, eps;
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
            std::string a, b;
            show::append_scientific(a, c.hi, digits);
            show::append_scientific(b, c.hi - c.eps, digits);
            EXPECT_NE(a, b);
        }
    }
}

TEST(Format, ExponentsHaveTwoDigitsAtLeast) {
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
