// The picture as a real renderer draws it: rsvg-convert makes a PNG, and
// the checks read its pixels, never the SVG's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "exact_ranges.hpp"
#include "render.hpp"
#include "show/plot.hpp"
#include "solver/bisection.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;
using namespace picture;

struct RootsCase {
    const char* name;
    roots::Equation equation;
    double lo, hi;
    std::function<roots::Range(double, double)> range;
    std::vector<double> roots;  // with a sign change
    std::vector<double> touching;
    std::vector<double> exact = {};  // where f is exactly 0
};

// Roots where they are known in closed form, or as the solver finds them
// from brackets that hold one each.
double solved(double a, double b, double c, double d, double lo, double hi) {
    return solver::solve(a, b, c, d, lo, hi, 1e-12).root;
}

std::vector<double> cos3_roots() {
    std::vector<double> roots;
    for (int n = 0; (n + 0.5) * std::numbers::pi / 3 <= 10; ++n) {
        roots.push_back((n + 0.5) * std::numbers::pi / 3);
    }
    return roots;
}

const RootsCase roots_cases[] = {
    {"x2_equals_cos",
     {1, 0, 0, 1},
     -2,
     2,
     exact::x2_minus_cos,
     {solved(1, 0, 0, 1, -2, 0), solved(1, 0, 0, 1, 0, 2)},
     {}},
    {"cos_3x_is_0",
     {0, 0, 0, 3},
     0,
     10,
     [](double lo, double hi) { return exact::c_minus_cos(0, 3, lo, hi); },
     cos3_roots(),
     {}},
    // 1 − cos x touches 0 at 0 and 2π without changing sign.
    {"one_minus_cos_touches",
     {0, 0, 1, 1},
     -1,
     7,
     [](double lo, double hi) { return exact::c_minus_cos(1, 1, lo, hi); },
     {},
     {0, 2 * std::numbers::pi}},
    // Roots on both ends, marks half outside: cut off at the frame.
    {"x2_minus_1_roots_at_the_ends",
     {1, 0, 0, 0},
     -1,
     1,
     [](double lo, double hi) {
         const double far = std::fmax(lo * lo, hi * hi);
         const double near = lo <= 0 && hi >= 0 ? 0 : std::fmin(lo * lo, hi * hi);
         return exact::widened(near - 1, far - 1);
     },
     {-1, 1},
     {}},
    // x² touching 0 at the left end, at the bottom of the frame.
    {"x2_touching_in_the_corner",
     {1, 0, 1, 0},
     0,
     1,
     [](double lo, double hi) {
         return roots::Range{lo * lo, hi * hi};
     },
     {},
     {0}},
    // x² is exactly 0 at 0, on the zero line at the bottom of the frame.
    {"x2_exactly_0_on_the_bottom_edge",
     {1, 0, 1, 0},
     -1,
     1,
     [](double lo, double hi) {
         const double far = std::fmax(lo * lo, hi * hi);
         return roots::Range{lo <= 0 && hi >= 0 ? 0 : std::fmin(lo * lo, hi * hi), far};
     },
     {},
     {},
     {0}},
};

class Roots : public testing::TestWithParam<RootsCase> {};

// Each mark sits on the zero line in a column where the curve meets it,
// one mark per root, and the marks stay inside the frame.
TEST_P(Roots, MarksSitWhereTheCurveCrossesZero) {
    const RootsCase& t = GetParam();
    show::Plot plot(t.equation, t.lo, t.hi);
    for (const double x : t.roots) plot.add_root(x, roots::Kind::sign_change);
    for (const double x : t.touching) plot.add_root(x, roots::Kind::touching);
    for (const double x : t.exact) plot.add_root(x, roots::Kind::at_boundary);
    const Image image = render(plot.svg(t.range), t.name);
    ASSERT_GT(image.width, 0) << "rsvg-convert gave no picture";

    const int zero = zero_row(image);
    ASSERT_GE(zero, Layout::frame_top);
    for (const auto& [kind, count] :
         {std::pair{&is_root, t.roots.size()}, std::pair{&is_touching, t.touching.size()},
          std::pair{&is_exact, t.exact.size()}}) {
        const auto found = marks(image, kind);
        EXPECT_EQ(found.size(), count);
        if (count > 0) {
            EXPECT_EQ(marks_cut_short(image, kind), 0) << "a mark cut by the frame";
        }
        for (const auto& [x, y] : found) {
            const int column = int(std::floor(x));
            SCOPED_TRACE("mark at " + std::to_string(x) + ", " + std::to_string(y));
            EXPECT_LE(std::fabs(y - (zero + 0.5)), 1.0) << "not on the zero line";
            EXPECT_TRUE(in_frame(column, zero));
            EXPECT_TRUE(is_band(image.at(column, zero))) << "the curve misses the zero line";
        }
    }
    expect_nothing_outside_the_frame(image);
}

INSTANTIATE_TEST_SUITE_P(Cases, Roots, testing::ValuesIn(roots_cases), CaseName());

// cos(1000·x) turns about two times in each column: every column is one
// unbroken band over the whole range, −1 to 1, not a line through samples.
TEST(Render, FastCosineIsAFilledBand) {
    show::Plot plot({0, 0, 0, 1000}, 0, 10);
    const Image image =
        render(plot.svg([](double lo, double hi) { return exact::c_minus_cos(0, 1000, lo, hi); }),
               "fast_cosine");
    ASSERT_GT(image.width, 0);
    std::vector<std::pair<int, int>> runs;  // first and last band row of each column
    for (int x = Layout::frame_left; x < frame_right; ++x) {
        int top = -1, bottom = -1, count = 0;
        for (int y = Layout::frame_top; y < frame_bottom; ++y) {
            if (!is_band(image.at(x, y))) continue;
            if (top < 0) top = y;
            bottom = y;
            ++count;
        }
        EXPECT_EQ(count, bottom - top + 1) << "a gap in column " << x;
        runs.emplace_back(top, bottom);
    }
    // Each column reaches both extremes of the whole picture.
    const int top = std::min_element(runs.begin(), runs.end())->first;
    int bottom = 0;
    for (const auto& run : runs) bottom = std::max(bottom, run.second);
    EXPECT_GE(bottom - top, Layout::rows / 2);
    int short_of_it = 0;
    for (const auto& run : runs) short_of_it += run.first != top || run.second != bottom;
    EXPECT_EQ(short_of_it, 0) << "columns that miss −1 or 1";
    expect_nothing_outside_the_frame(image);
}

// A dip far narrower than a column shows in its column at its full depth.
TEST(Render, SpikeNarrowerThanAColumnShows) {
    constexpr double at = 1.2345, half_width = 1e-7, depth = 3;
    const auto range = [&](double lo, double hi) {
        roots::Range r = exact::x2_minus_cos(lo, hi);
        if (lo <= at + half_width && hi >= at - half_width) r.low -= depth;
        return r;
    };
    show::Plot plot({1, 0, 0, 1}, -2, 2);
    const int column = Layout::frame_left + plot.column_of(at);
    const Image image = render(plot.svg(range), "spike");
    ASSERT_GT(image.width, 0);
    const auto lowest = [&](int x) {
        int bottom = -1;
        for (int y = Layout::frame_top; y < frame_bottom; ++y) {
            if (is_band(image.at(x, y))) bottom = y;
        }
        return bottom;
    };
    // x² − cos x is about 1.2 there; the dip reaches below the zero line.
    const int zero = zero_row(image);
    EXPECT_GT(lowest(column), zero);
    EXPECT_LT(lowest(column - 2), zero);
    EXPECT_LT(lowest(column + 2), zero);
}

// With the brackets of one solve: one bar per pass, each inside the one
// before, the first over the whole interval; and shaded undecided parts.
TEST(Render, BracketsNestAndUndecidedPartsAreShaded) {
    show::Plot plot({0, 1, 0, 1}, 0, 1);
    const solver::Outcome outcome =
        solver::solve_with([](double x) { return solver::f(0, 1, 0, 1, x); }, 0, 1, 1e-6,
                           [&](const solver::Pass& pass) { plot.add_bracket(pass.lo, pass.hi); });
    plot.add_root(outcome.root, roots::Kind::sign_change);
    plot.add_undecided(0.25, 0.3);
    const auto range = [](double lo, double hi) {  // x − cos x rises
        return exact::widened(lo - std::cos(lo), hi - std::cos(hi));
    };
    const Image image = render(plot.svg(range), "brackets");
    ASSERT_GT(image.width, 0);

    std::vector<std::pair<int, int>> bars;  // first and last column of each bar row
    for (int y = frame_bottom; y < image.height; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width; ++x) {
            if (!is_bar(image.at(x, y))) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first >= 0) bars.emplace_back(first, last);
    }
    // Bars are several rows tall: one entry per distinct run of rows.
    bars.erase(std::unique(bars.begin(), bars.end()), bars.end());
    ASSERT_GE(bars.size(), 10u);
    EXPECT_EQ(bars.front(), std::pair(Layout::frame_left, frame_right - 1));
    for (std::size_t i = 1; i < bars.size(); ++i) {
        EXPECT_GE(bars[i].first, bars[i - 1].first);
        EXPECT_LE(bars[i].second, bars[i - 1].second);
    }
    // The shaded columns: 0.25 to 0.3 of the frame's width, full height.
    const int shaded_column = Layout::frame_left + Layout::columns * 11 / 40;
    int shaded = 0;
    for (int y = Layout::frame_top; y < frame_bottom; ++y) {
        const Rgb p = image.at(shaded_column, y);
        shaded += is_undecided(p) || is_band(p) || is_zero(p);
    }
    EXPECT_EQ(shaded, Layout::rows);
    expect_nothing_outside_the_frame(image);
}

// Coefficients and ends of seventeen digits: the title and the lines under
// it are set smaller rather than run off the picture's edges.
TEST(Render, LongNumbersInTheTitleStayInside) {
    constexpr double long_number = -1.2345678901234567e-300;
    show::Plot plot({long_number, long_number, long_number, long_number}, -1.2345678901234567,
                    1.2345678901234567);
    plot.set_verdict(show::Verdict::no_root);
    const Image image = render(plot.svg([](double, double) {
        return roots::Range{-1, -1};
    }),
                               "long_numbers");
    ASSERT_GT(image.width, 0);
    int ink_at_the_edges = 0;
    for (int y = 0; y < show::legend_bottom; ++y) {
        for (const int x : {0, 1, 2, image.width - 3, image.width - 2, image.width - 1}) {
            const Rgb p = image.at(x, y);
            ink_at_the_edges += p.r + p.g + p.b < 600;
        }
    }
    EXPECT_EQ(ink_at_the_edges, 0);
}

}  // namespace
