#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "exact_ranges.hpp"
#include "show/plot.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;

struct TitleCase {
    const char* name;
    roots::Equation equation;
    const char* text;
    const char* residual;  // f, as the line under the title has it
};

class Title : public testing::TestWithParam<TitleCase> {};

TEST_P(Title, WritesTheEquationAsPeopleDo) {
    EXPECT_EQ(show::equation_text(GetParam().equation), GetParam().text);
    EXPECT_EQ(show::residual_text(GetParam().equation), GetParam().residual);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Title,
    testing::Values(
        TitleCase{"x2_equals_cos", {1, 0, 0, 1}, "x\u00b2 = cos(x)", "x\u00b2 \u2212 cos(x)"},
        // cos(0·x) is 1: this is x² − 3 = 0, typed as c = −2.
        TitleCase{
            "no_cosine_is_one", {1, 0, -2, 0}, "x\u00b2 \u2212 2 = 1", "x\u00b2 \u2212 2 \u2212 1"},
        TitleCase{"fractions_and_factors",
                  {0, 0.1, 0, 3},
                  "0.1\u00b7x = cos(3\u00b7x)",
                  "0.1\u00b7x \u2212 cos(3\u00b7x)"},
        TitleCase{"all_negative",
                  {-1, -1, -1, -2},
                  "\u2212x\u00b2 \u2212 x \u2212 1 = cos(\u22122\u00b7x)",
                  "\u2212x\u00b2 \u2212 x \u2212 1 \u2212 cos(\u22122\u00b7x)"},
        TitleCase{"minus_one_times_x",
                  {0, -1, 0.5, -1},
                  "\u2212x + 0.5 = cos(\u2212x)",
                  "\u2212x + 0.5 \u2212 cos(\u2212x)"},
        TitleCase{"nothing_on_the_left",
                  {0, 0, 0, 1000},
                  "0 = cos(1000\u00b7x)",
                  "\u2212cos(1000\u00b7x)"},
        TitleCase{"tiny_and_huge",
                  {1e-300, 2.5e20, 0, 1},
                  "1\u00b710\u207b\u00b3\u2070\u2070\u00b7x\u00b2 + 2.5\u00b710\u00b2\u2070\u00b7x "
                  "= cos(x)",
                  "1\u00b710\u207b\u00b3\u2070\u2070\u00b7x\u00b2 + 2.5\u00b710\u00b2\u2070\u00b7x "
                  "\u2212 cos(x)"}),
    CaseName());

// Ticks of an interval far narrower than its distance from 0: one label
// holds the long number, the others the steps from it.
TEST(Svg, TicksFarOutAreStepsFromTheFirst) {
    const show::Plot plot({0, 1, -123456789.4, 0}, 123456789.399, 123456789.4012);
    const std::string svg = plot.svg([](double lo, double hi) {
        return roots::Range{lo - 123456789.4, hi - 123456789.4};
    });
    EXPECT_NE(svg.find(">123456789.399</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">+0.0005</text>"), std::string::npos);
    EXPECT_EQ(svg.find("\u00b710\u2078"), std::string::npos) << "·10⁸ on the ticks";
}

// The panel of passes numbers every tenth, so that a pass of --steps can be
// found on it, and says what a bar is.
TEST(Svg, PassesAreNumbered) {
    show::Plot plot({0, 1, 0, 1}, 0, 1);
    double lo = 0, hi = 1;
    for (int pass = 0; pass < 25; ++pass) {
        plot.add_bracket(lo, hi);
        hi = (lo + hi) / 2;
    }
    const std::string svg = plot.svg([](double lo_, double hi_) {
        return roots::Range{lo_ - 1, hi_};
    });
    for (const char* label :
         {">pass 1<", ">10<", ">20<", ">pass 25<", ">the passes of bisection"}) {
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
}

// A text element of an SVG: where it is anchored, how, and what it says.
struct Text {
    int x, y;
    std::string anchor, words;
};

std::vector<Text> texts_of(const std::string& svg) {
    std::vector<Text> found;
    const auto attribute = [](const std::string& element, const std::string& name) {
        const std::size_t at = element.find(" " + name + "=\"");
        if (at == std::string::npos) return std::string();
        const std::size_t from = at + name.size() + 3;
        return element.substr(from, element.find('"', from) - from);
    };
    for (std::size_t at = svg.find("<text "); at != std::string::npos;
         at = svg.find("<text ", at + 1)) {
        const std::size_t open_end = svg.find('>', at);
        const std::string element = svg.substr(at, open_end - at);
        const std::size_t close = svg.find("</text>", open_end);
        found.push_back({std::stoi(attribute(element, "x")), std::stoi(attribute(element, "y")),
                         attribute(element, "text-anchor"),
                         svg.substr(open_end + 1, close - open_end - 1)});
    }
    return found;
}

int characters(const std::string& text) {
    int n = 0;
    for (const char ch : text) n += (static_cast<unsigned char>(ch) & 0xc0) != 0x80;
    return n;
}

// The signs of f at a pass's ends and midpoint lie beside the pass's lines, never across one
// (where "−" reads as "+"), inside the frame and clear of one another, for brackets wide and
// narrow, at either edge of the frame, in either order, and on a narrow picture.
TEST(Svg, SignsOfAPassStandClearOfItsLines) {
    const struct {
        show::PassMarks pass;
        int columns;
    } cases[] = {
        {{0, 699, 349, '-', '+', '-'}, 700},   {{0, 699, 349, '+', '-', '+'}, 700},
        {{300, 400, 350, '-', '+', '+'}, 700}, {{10, 14, 12, '-', '+', '-'}, 700},
        {{0, 3, 1, '+', '-', '0'}, 700},       {{690, 699, 694, '-', '+', '+'}, 700},
        {{699, 0, 349, '+', '-', '-'}, 700},   {{500, 300, 400, '-', '+', '-'}, 700},
        {{350, 351, 350, '-', '+', '+'}, 700}, {{0, 279, 139, '-', '+', '-'}, 280},
        {{270, 279, 275, '+', '-', '-'}, 280},
    };
    for (const auto& c : cases) {
        const show::PassMarks& p = c.pass;
        SCOPED_TRACE(testing::Message() << p.lo << " " << p.hi << " " << p.mid);
        const std::vector<Text> texts = texts_of(show::pass_marks(p, c.columns));
        ASSERT_EQ(texts.size(), 3u);
        struct Box {
            int from, to, y;
        };
        std::vector<Box> boxes;
        const char signs[] = {p.sign_lo, p.sign_hi, p.sign_mid};
        const char* names[] = {"f(lo) ", "f(hi) ", "f(mid) "};
        for (std::size_t k = 0; k < 3; ++k) {
            const Text& t = texts[k];
            const std::string sign = signs[k] == '-' ? "\u2212" : std::string(1, signs[k]);
            EXPECT_EQ(t.words, names[k] + sign);
            // Bold text of 12 pixels is under 9 pixels a character in DejaVu Sans.
            const int wide = characters(t.words) * 9;
            ASSERT_TRUE(t.anchor == "start" || t.anchor == "end") << t.anchor;
            const Box b =
                t.anchor == "start" ? Box{t.x, t.x + wide, t.y} : Box{t.x - wide, t.x, t.y};
            EXPECT_GE(b.from, show::Layout::frame_left) << t.words;
            EXPECT_LE(b.to, show::Layout::frame_left + c.columns) << t.words;
            // Each line covers [x, x + 1] of its column x, and a little either side.
            for (const int column : {p.lo, p.hi, p.mid}) {
                const int line = show::Layout::frame_left + column;
                EXPECT_TRUE(line + 2 <= b.from || line - 1 >= b.to)
                    << t.words << " at " << b.from << " to " << b.to << " crosses " << line;
            }
            for (const Box& other : boxes) {
                EXPECT_TRUE(other.y != b.y || other.to <= b.from || b.to <= other.from)
                    << t.words << " runs into another sign";
            }
            boxes.push_back(b);
        }
    }
}

// The first pass and the last are named beside the panel of passes; where there are too few
// for two lines, one label names both, never one over the other.
TEST(Svg, FewPassesHaveLabelsThatDoNotOverlap) {
    for (int passes = 1; passes <= 12; ++passes) {
        SCOPED_TRACE(passes);
        show::Plot plot({0, 1, 0, 1}, 0, 1);
        double lo = 0, hi = 1;
        for (int pass = 0; pass < passes; ++pass) {
            plot.add_bracket(lo, hi);
            hi = (lo + hi) / 2;
        }
        const std::string svg = plot.svg([](double a, double b) { return roots::Range{a - 1, b}; });
        std::vector<Text> labels;
        for (const Text& t : texts_of(svg)) {
            if (t.x == show::Layout::frame_left - 9 && t.words.find("pass") != std::string::npos)
                labels.push_back(t);
        }
        ASSERT_FALSE(labels.empty());
        // Lines of 11 pixels, 12 apart at least.
        for (std::size_t i = 1; i < labels.size(); ++i) {
            EXPECT_GE(labels[i].y - labels[i - 1].y, 12)
                << labels[i - 1].words << " and " << labels[i].words;
        }
        const std::string last = passes == 1 ? "pass 1" : "pass " + std::to_string(passes);
        const std::string both = "passes 1\u2013" + std::to_string(passes);
        EXPECT_TRUE(labels.back().words == last || labels.back().words == both)
            << labels.back().words;
    }
}

// The columns tile [lo, hi] in order, and each root lands in the column
// that holds it.
TEST(Columns, TileTheIntervalAndHoldTheirRoots) {
    for (const auto& [lo, hi] : {std::pair{-2.0, 2.0},
                                 {10.0, 0.0},
                                 {-1e308, 1e308},
                                 {1.0, std::nextafter(1.0, 2.0)},
                                 {0.0, 5e-324}}) {
        const show::Plot plot({0, 0, 0, 1}, lo, hi);
        EXPECT_EQ(plot.edge(0), std::fmin(lo, hi));
        EXPECT_EQ(plot.edge(show::Layout::columns), std::fmax(lo, hi));
        for (int i = 0; i < show::Layout::columns; ++i) {
            ASSERT_LE(plot.edge(i), plot.edge(i + 1));
            const double inside = plot.edge(i) / 2 + plot.edge(i + 1) / 2;
            const int column = plot.column_of(inside);
            EXPECT_LE(plot.edge(column), inside);
            EXPECT_GE(plot.edge(column + 1), inside);
        }
    }
}

// Each column is asked about once, left to right, over exactly its own
// stretch; the text is the same every time and does not grow with roots.
TEST(Svg, AsksEachColumnOnceAndStaysSmall) {
    const double lo = 0, hi = 10, k = 100000 * std::numbers::pi;  // a million roots
    show::Plot plot({0, 0, 0, k}, lo, hi);
    for (int n = 0; n < 1000000; ++n)
        plot.add_root((n + 0.5) * std::numbers::pi / k, roots::Kind::sign_change);
    plot.add_undecided(3, 3.1);
    std::vector<std::pair<double, double>> asked;
    const auto bounds = [&](double a, double b) {
        asked.emplace_back(a, b);
        return exact::c_minus_cos(0, k, a, b);
    };
    const std::string first = plot.svg(bounds);
    ASSERT_EQ(asked.size(), std::size_t(show::Layout::columns));
    EXPECT_EQ(asked.front().first, lo);
    EXPECT_EQ(asked.back().second, hi);
    for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_EQ(asked[i].first, asked[i - 1].second);
    EXPECT_EQ(plot.svg(bounds), first);
    EXPECT_LT(first.size(), 64u * 1024) << "an envelope, not a segment per root";
}

}  // namespace
