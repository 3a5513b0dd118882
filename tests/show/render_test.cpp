// The picture as a real renderer draws it: rsvg-convert makes a PNG, and
// the checks read its pixels, never the SVG's text.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "bisection.hpp"
#include "case_name.hpp"
#include "exact_ranges.hpp"
#include "plot.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;
using show::Layout;

struct Rgb {
    int r, g, b;
};

Rgb parse(const char* hex) {
    const unsigned long v = std::strtoul(hex + 1, nullptr, 16);
    return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
}

bool near(Rgb p, const char* hex, int tolerance) {
    const Rgb c = parse(hex);
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
           std::abs(p.b - c.b) <= tolerance;
}

// Kinds of pixel, by colour. Band, shading and bars are drawn with crisp
// edges, so their pixels keep their colour; the marks are smoothed, so any
// pixel clearly of their hue counts.
bool is_band(Rgb p) {
    return near(p, show::colours::band_colour, 6);
}
bool is_zero(Rgb p) {
    return near(p, show::colours::zero_colour, 6);
}
bool is_undecided(Rgb p) {
    return near(p, show::colours::undecided_colour, 6);
}
bool is_bar(Rgb p) {
    return near(p, show::colours::bar_colour, 6);
}
bool is_root(Rgb p) {
    return p.r >= 150 && p.g <= 130 && p.b <= 130 && p.r - p.b >= 80;
}
bool is_touching(Rgb p) {
    return p.g >= 110 && p.r <= 110 && p.b <= 110 && p.g - p.r >= 60;
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    [[nodiscard]] Rgb at(int x, int y) const {
        const std::size_t i = 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Image render(const std::string& svg, const std::string& name) {
    const std::string base = testing::TempDir() + "show_render_" + name;
    std::FILE* file = std::fopen((base + ".svg").c_str(), "wb");
    if (!file) return {};
    std::fwrite(svg.data(), 1, svg.size(), file);
    std::fclose(file);
    const std::string command =
        std::string(RSVG_CONVERT) + " -o '" + base + ".png' '" + base + ".svg'";
    if (std::system(command.c_str()) != 0) return {};

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    Image image;
    if (!png_image_begin_read_from_file(&png, (base + ".png").c_str())) return {};
    png.format = PNG_FORMAT_RGB;
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) return {};
    image.width = int(png.width);
    image.height = int(png.height);
    return image;
}

constexpr int frame_right = Layout::frame_left + Layout::columns;
constexpr int frame_bottom = Layout::frame_top + Layout::rows;

bool in_frame(int x, int y) {
    return x >= Layout::frame_left && x < frame_right && y >= Layout::frame_top && y < frame_bottom;
}

// The row of the zero line: the frame's row with most of its colour.
int zero_row(const Image& image) {
    int best = -1, most = 0;
    for (int y = Layout::frame_top; y < frame_bottom; ++y) {
        int count = 0;
        for (int x = Layout::frame_left; x < frame_right; ++x) count += is_zero(image.at(x, y));
        if (count > most) {
            most = count;
            best = y;
        }
    }
    return best;
}

// A connected blot of one kind of pixel: its bounding box, ends included.
struct Blot {
    int left, right, top, bottom;
};

std::vector<Blot> blots(const Image& image, bool (*kind)(Rgb), int from_row, int to_row) {
    const auto index = [&](int x, int y) {
        return std::size_t(y) * std::size_t(image.width) + std::size_t(x);
    };
    std::vector<char> seen(std::size_t(image.width) * std::size_t(image.height));
    std::vector<Blot> found;
    for (int x0 = 0; x0 < image.width; ++x0) {
        for (int y0 = from_row; y0 < to_row; ++y0) {
            if (seen[index(x0, y0)] || !kind(image.at(x0, y0))) continue;
            Blot blot{x0, x0, y0, y0};
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            seen[index(x0, y0)] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                blot = {std::min(blot.left, x), std::max(blot.right, x), std::min(blot.top, y),
                        std::max(blot.bottom, y)};
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dy = -1; dy <= 1; ++dy) {
                        const int u = x + dx, v = y + dy;
                        if (u < 0 || v < from_row || u >= image.width || v >= to_row) continue;
                        if (seen[index(u, v)] || !kind(image.at(u, v))) continue;
                        seen[index(u, v)] = 1;
                        stack.emplace_back(u, v);
                    }
                }
            }
            found.push_back(blot);
        }
    }
    return found;
}

// Centres of the marks of one kind in the frame. A mark cut off by the
// frame is measured from its side that is whole, with the size of the
// same mark in the legend.
std::vector<std::pair<double, double>> marks(const Image& image, bool (*kind)(Rgb)) {
    const std::vector<Blot> legend = blots(image, kind, 0, show::legend_bottom);
    if (legend.size() != 1) return {};
    const double size = legend[0].right - legend[0].left + 1;
    std::vector<std::pair<double, double>> centres;
    for (const Blot& b : blots(image, kind, show::legend_bottom, image.height)) {
        const double x = b.left == Layout::frame_left ? b.right + 1 - size / 2
                         : b.right == frame_right - 1 ? b.left + size / 2
                                                      : (b.left + b.right + 1) / 2.0;
        const double y = b.top == Layout::frame_top     ? b.bottom + 1 - size / 2
                         : b.bottom == frame_bottom - 1 ? b.top + size / 2
                                                        : (b.top + b.bottom + 1) / 2.0;
        centres.emplace_back(x, y);
    }
    return centres;
}

// Nothing of the drawing outside the frame, below the legend: no band,
// shading or mark, and bars only inside their own panel.
void expect_nothing_outside_the_frame(const Image& image) {
    const int panel_top = frame_bottom + 30;
    int strays = 0;
    for (int y = show::legend_bottom; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (in_frame(x, y)) continue;
            const Rgb p = image.at(x, y);
            const bool bar_here = y >= panel_top && x >= Layout::frame_left && x < frame_right;
            if (is_band(p) || is_undecided(p) || is_root(p) || is_touching(p) ||
                (is_bar(p) && !bar_here)) {
                if (++strays <= 5) ADD_FAILURE() << "drawn outside the frame at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(strays, 0);
}

struct RootsCase {
    const char* name;
    show::Equation equation;
    double lo, hi;
    std::function<show::Range(double, double)> range;
    std::vector<double> roots;  // with a sign change
    std::vector<double> touching;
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
         return show::Range{lo * lo, hi * hi};
     },
     {},
     {0}},
};

class Roots : public testing::TestWithParam<RootsCase> {};

// Each mark sits on the zero line in a column where the curve meets it,
// one mark per root, and the marks stay inside the frame.
TEST_P(Roots, MarksSitWhereTheCurveCrossesZero) {
    const RootsCase& t = GetParam();
    show::Plot plot(t.equation, t.lo, t.hi);
    for (const double x : t.roots) plot.add_root(x, false);
    for (const double x : t.touching) plot.add_root(x, true);
    const Image image = render(plot.svg(t.range), t.name);
    ASSERT_GT(image.width, 0) << "rsvg-convert gave no picture";

    const int zero = zero_row(image);
    ASSERT_GE(zero, Layout::frame_top);
    for (const auto& [kind, count] :
         {std::pair{&is_root, t.roots.size()}, std::pair{&is_touching, t.touching.size()}}) {
        const auto found = marks(image, kind);
        EXPECT_EQ(found.size(), count);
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
        show::Range r = exact::x2_minus_cos(lo, hi);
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
    plot.add_root(outcome.root, false);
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

}  // namespace
