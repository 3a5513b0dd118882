// The residual f(x) = a·x² + b·x + c − cos(d·x) over an interval as an SVG
// picture: for each pixel column the whole range f takes across it, so that
// nothing between samples is lost (a spike narrower than a column still
// shows, a fast cosine shows as a filled band), with the zero line, axes,
// the roots, the parts left undecided and, for one solve, its brackets.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "roots/roots.hpp"

namespace show {

// A callable giving sound bounds of f over [lo, hi] (low ≤ f(x) ≤ high for every x in it), called
// once per pixel column, left to right. Holds a reference: the callable must outlive it (a
// temporary lives through the call it is passed to).
class Bounds {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Bounds>)
        Bounds(F&& bound)  // converts any callable, as std::function_ref would
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(bound)))),
          call_([](void* object, double lo, double hi) -> roots::Range {
              return (*static_cast<std::remove_reference_t<F>*>(object))(lo, hi);
          }) {}

    roots::Range operator()(double lo, double hi) const { return call_(object_, lo, hi); }

private:
    void* object_;
    roots::Range (*call_)(void*, double, double);
};

// What each thing is drawn in, as "#rrggbb".
namespace colours {
inline constexpr const char* band_colour = "#1f5fbf";       // the range of f per column
inline constexpr const char* zero_colour = "#909090";       // the zero line
inline constexpr const char* undecided_colour = "#ffd080";  // parts that may hold roots
inline constexpr const char* root_colour = "#d62020";       // ring: root with a sign change
inline constexpr const char* exact_colour = "#0090b0";      // square: f is exactly 0 there
inline constexpr const char* touching_colour = "#10a010";   // diamond: touching root
inline constexpr const char* bar_colour = "#8040c0";        // brackets of the passes
}  // namespace colours

// Everything above the frame (title, what is drawn, the verdict and the
// legend) lies above this row.
inline constexpr int legend_bottom = 100;

// The size of the picture and of its plotting frame, in pixels. Each column
// of the frame is one pixel wide.
struct Layout {
    static constexpr int width = 800;
    static constexpr int narrowest = 300;  // the least width a picture is drawn at
    static constexpr int frame_left = 80;
    static constexpr int frame_top = 110;
    static constexpr int columns = 700;
    static constexpr int rows = 400;
    static constexpr int bar_height = 3;  // one row of the bracket panel
    static constexpr int bar_rows = 48;   // brackets drawn at most; later ones are below a pixel
    // Rows kept free above and below the values, so that a mark on a zero
    // line at the frame's edge shows whole.
    static constexpr int margin = 7;
};

// What the search concluded, said on the picture under its title.
enum class Verdict : unsigned char {
    none,        // nothing to say (one solve)
    complete,    // every root is marked
    no_root,     // proven: no root in the interval
    incomplete,  // a part was left undecided, or the search stopped early
    everywhere,  // f is 0 for every x
    enclosed,    // every root is marked, or lies in a shaded interval (proven intervals)
};

// The picture of one equation over [lo, hi], gathered as a finder reports
// and then written once. Roots and parts are kept per column, so memory
// stays the same however many roots are added.
class Plot {
public:
    // x from lo to hi (in either order, finite) across the frame; `width`: of the whole picture
    // (Layout::narrowest at least), the frame as many columns narrower than Layout's as the
    // picture is. Every text keeps its size: a narrow picture is for a narrow screen.
    Plot(roots::Equation equation, double lo, double hi, int width = Layout::width);

    // A root counts in the verdict wherever it lies; it is marked only if within [lo, hi]: a ring
    // where f changes sign, a square where the computed f is exactly 0, a diamond where it
    // touches 0.
    void add_root(double x, roots::Kind kind);
    void add_undecided(double lo, double hi);  // may hold roots; the part within [lo, hi] shaded
    void add_bracket(double lo, double hi);    // the next pass's bracket of one solve
    void set_verdict(Verdict verdict) { verdict_ = verdict; }
    // For a picture of part of a search's interval: what the whole search concluded, its roots
    // and its interval, which the title and the verdict then say.
    void set_summary(Verdict verdict, std::uint64_t roots, double lo, double hi);

    // The whole SVG document. Calls `bounds` once per column.
    [[nodiscard]] std::string svg(Bounds bounds) const;

    // The picture with each column bounded as the root finder bounds a part (roots::enclose),
    // as bisection-roots draws it; where f is identically 0, as exactly 0.
    [[nodiscard]] std::string svg() const;
    // Writes svg() to `out`; false when the write fails.
    bool write(std::FILE* out) const;

    // The column [edge(i), edge(i + 1)] that holds x, 0 to columns − 1.
    [[nodiscard]] int column_of(double x) const;
    [[nodiscard]] double edge(int i) const { return edges_[std::size_t(i)]; }
    [[nodiscard]] int columns() const { return frame_.columns; }

private:
    struct Frame {
        int columns;
    };
    [[nodiscard]] bool in_view(double x) const;

    roots::Equation equation_;
    double lo_, hi_;
    Frame frame_;
    std::vector<double> edges_;         // columns + 1 ends, lo_ to hi_
    std::vector<unsigned char> marks_;  // per column: bits of Mark
    std::vector<std::pair<double, double>> brackets_;
    std::uint64_t roots_ = 0;
    Verdict verdict_ = Verdict::none;
    double title_lo_, title_hi_;  // the interval the title names
    std::uint64_t summary_roots_ = 0;
    bool has_summary_ = false;
};

// One pass of a solve on the picture: the columns of its ends and midpoint, and the signs of f
// there ('+', '-' or '0').
struct PassMarks {
    int lo, hi, mid;
    char sign_lo, sign_hi, sign_mid;
    bool shaded = true;  // the bracket tinted (not where it is the whole frame)
};

// The sign of a residual as PassMarks holds it.
char sign_of(double r);

// The marks of one pass, an SVG group for a picture whose frame is `columns` wide: the bracket
// shaded, its ends and midpoint as lines across the frame, and "f(lo) −", "f(hi) +", "f(mid) −"
// as text beside their lines, each on the side with room, never across a line (where "−" would
// read as "+"). Plot::svg draws the first pass so with --first; the page, the pass shown.
std::string pass_marks(const PassMarks& pass, int columns);

// The equation in ordinary notation, as the picture's title has it:
// "x² = cos(x)", "x² − 2 = 1" (cos(0·x) is 1), "0.1·x = cos(3·x)".
std::string equation_text(const roots::Equation& e);

// The residual the picture draws, as its second line has it:
// "x² − cos(x)", "x² − 2 − 1", "−cos(1000·x)".
std::string residual_text(const roots::Equation& e);

}  // namespace show
