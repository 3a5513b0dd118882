#include "show/plot.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "roots/roots.hpp"
#include "show/format.hpp"
#include "solver/bisection.hpp"

namespace show {

namespace {

enum Mark : unsigned char {
    sign_change_root = 1,
    touching_root = 2,
    undecided = 4,
    exact_zero_root = 8,
};

// Each kind of root: its bit, colour, shape and words in the legend.
struct RootStyle {
    Mark mark;
    const char* colour;
    roots::Kind kind;
    const char* words;
};
constexpr RootStyle root_styles[] = {
    {sign_change_root, colours::root_colour, roots::Kind::sign_change, "root: f changes sign"},
    {exact_zero_root, colours::exact_colour, roots::Kind::at_boundary, "root: f is exactly 0"},
    {touching_root, colours::touching_colour, roots::Kind::touching,
     "root: f touches 0 (|f| < 10\u207b\u00b9\u2070)"},
};

using colours::band_colour;
using colours::bar_colour;
using colours::undecided_colour;
using colours::zero_colour;

constexpr int columns = Layout::columns;
constexpr int rows = Layout::rows;
constexpr int frame_left = Layout::frame_left;
constexpr int frame_top = Layout::frame_top;
constexpr int frame_bottom = frame_top + rows;
constexpr int margin = Layout::margin;

// Where v lies between lo and hi, 0 to 1; halved first so that no
// difference of two finite doubles overflows.
double fraction(double v, double lo, double hi) {
    return (v / 2 - lo / 2) / (hi / 2 - lo / 2);
}

void append_int(std::string& out, long long v) {
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, end);
}

// A pixel centre: the integer n plus one half.
void append_centre(std::string& out, int n) {
    append_int(out, n);
    out += ".5";
}

// 10^k as exactly as a double holds it: exact up to 10^22, and one
// rounding (a division) for negative k down to -22.
double power_of_ten(int k) {
    double p = 1;
    for (int i = 0; i < std::abs(k); ++i) p *= 10;
    return k < 0 ? 1 / p : p;
}

// Tick values index·step with step = mantissa·10^exponent, from `first` to
// `last` index. Labels are written from the integers, never from doubles.
struct Ticks {
    std::int64_t mantissa = 0;
    int exponent = 0;
    std::int64_t first = 0, last = -1;

    [[nodiscard]] bool empty() const { return last < first; }
    [[nodiscard]] double value(std::int64_t index) const {
        const double digits = double(index * mantissa);
        return exponent < 0 ? digits / power_of_ten(-exponent) : digits * power_of_ten(exponent);
    }
};

// About `target` steps of 1, 2 or 5 times a power of ten over [lo, hi];
// `outward` takes the ticks just beyond the ends instead of just within.
// No ticks where indices would pass 10^15 (an interval far narrower than
// its distance from 0) or the step has no finite value.
Ticks nice_ticks(double lo, double hi, int target, bool outward) {
    Ticks ticks;
    const double raw = hi / target - lo / target;
    if (!(raw > 0) || !std::isfinite(raw)) return ticks;
    int k = 0;
    double p = 1;
    while (p * 10 <= raw && k < 308) {
        p *= 10;
        ++k;
    }
    while (p > raw && k > -320) {
        p /= 10;
        --k;
    }
    // p ≤ raw < 10·p, up to the rounding of p: the step is the first of
    // 1, 2, 5, 10 times 10^k that reaches raw.
    for (const std::int64_t m : {1, 2, 5, 10}) {
        ticks.mantissa = m;
        ticks.exponent = k;
        if (m == 10) {
            ticks.mantissa = 1;
            ticks.exponent = k + 1;
        }
        if (ticks.value(1) >= raw) break;
    }
    const double step = ticks.value(1);
    if (!std::isfinite(step) || !(step > 0)) return {};
    // A value beyond a tick by less than 1/200 of a step (a bound a little
    // loose) is drawn on the frame's edge row: a step is 50 rows or more, so
    // it is off by a third of a row at most, and needs no tick of its own.
    constexpr double lenience = 0.005;
    const double a = outward ? std::floor(lo / step + lenience) : std::ceil(lo / step - lenience);
    const double b = outward ? std::ceil(hi / step - lenience) : std::floor(hi / step + lenience);
    constexpr double index_limit = 1e15;
    if (!(std::fabs(a) <= index_limit && std::fabs(b) <= index_limit)) return {};
    ticks.first = std::int64_t(a);
    ticks.last = std::int64_t(b);
    return ticks;
}

void append_label(std::string& out, const Ticks& ticks, std::int64_t index) {
    append_decimal(out, index * ticks.mantissa, ticks.exponent);
}

void append_text(std::string& out, int x, int y, const char* anchor, int size,
                 const std::string& text) {
    out += "<text x=\"";
    append_int(out, x);
    out += "\" y=\"";
    append_int(out, y);
    out += "\" font-size=\"";
    append_int(out, size);
    out += "\" text-anchor=\"";
    out += anchor;
    out += "\">";
    for (const char ch : text) {
        switch (ch) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += ch;
        }
    }
    out += "</text>\n";
}

void append_rect(std::string& out, int x, int y, int width, int height, const char* fill) {
    out += "<rect x=\"";
    append_int(out, x);
    out += "\" y=\"";
    append_int(out, y);
    out += "\" width=\"";
    append_int(out, width);
    out += "\" height=\"";
    append_int(out, height);
    out += "\" fill=\"";
    out += fill;
    out += "\"/>\n";
}

// A root's mark around the centre of pixel (column, row), as a subpath from
// a point on its left, level with the centre: a ring, a square or a diamond.
void append_mark(std::string& out, roots::Kind kind, int column, int row) {
    struct Shape {
        int left;  // columns left of the centre's
        const char* path;
    };
    constexpr Shape ring{4, "a4.5 4.5 0 1 0 9 0a4.5 4.5 0 1 0-9 0"};
    constexpr Shape square{4, "v-4.5h9v9h-9z"};
    constexpr Shape diamond{5, "l5.5-5.5 5.5 5.5-5.5 5.5z"};
    const Shape& shape = kind == roots::Kind::sign_change   ? ring
                         : kind == roots::Kind::at_boundary ? square
                                                            : diamond;
    out += 'M';
    append_int(out, column - shape.left);
    out += ' ';
    append_centre(out, row);
    out += shape.path;
}

// A path of marks, drawn as outlines in `colour`.
void begin_marks(std::string& out, const char* colour) {
    out += "<path fill=\"none\" stroke=\"";
    out += colour;
    out += "\" stroke-width=\"1.5\" d=\"";
}

// f's range in pixel rows: a value maps to the row that holds it, so a
// range that holds 0 always covers the zero line's row. The values fill the
// frame but for a margin at the top and bottom.
struct Rows {
    double top_value, bottom_value;  // the top and bottom of the values, in values of f

    [[nodiscard]] int row(double v) const {
        constexpr int inner = rows - 2 * margin;
        if (!(v < top_value)) return margin;
        if (!(v > bottom_value)) return margin + inner - 1;
        const int r = int(std::floor(fraction(v, top_value, bottom_value) * inner));
        return margin + std::clamp(r, 0, inner - 1);
    }
};

// Characters of UTF-8 text, for its width on the picture.
int characters(const std::string& text) {
    int n = 0;
    for (const char ch : text) n += (static_cast<unsigned char>(ch) & 0xc0) != 0x80;
    return n;
}

// About how wide text of size 11 is drawn, in pixels.
int text_width(const std::string& text) {
    return characters(text) * 6;
}

void append_term(std::string& out, double coefficient, const char* power, bool first) {
    if (coefficient == 0) return;
    if (!first) out += coefficient < 0 ? " \u2212 " : " + ";
    const double shown = first ? coefficient : std::fabs(coefficient);
    if (*power && shown == 1) {
    } else if (*power && shown == -1) {
        out += "\u2212";
    } else {
        append_plain(out, shown);
        if (*power) out += "\u00b7";
    }
    out += power;
}

}  // namespace

namespace {

std::string left_side(const roots::Equation& e) {
    std::string out;
    append_term(out, e.a, "x\u00b2", true);
    append_term(out, e.b, "x", out.empty());
    append_term(out, e.c, "", out.empty());
    return out;
}

void append_cosine(std::string& out, const roots::Equation& e) {
    if (e.d == 0) {
        out += '1';
    } else if (e.d == 1) {
        out += "cos(x)";
    } else if (e.d == -1) {
        out += "cos(\u2212x)";
    } else {
        out += "cos(";
        append_plain(out, e.d);
        out += "\u00b7x)";
    }
}

}  // namespace

std::string equation_text(const roots::Equation& e) {
    std::string out = left_side(e);
    if (out.empty()) out += '0';
    out += " = ";
    append_cosine(out, e);
    return out;
}

std::string residual_text(const roots::Equation& e) {
    std::string out = left_side(e);
    out += out.empty() ? "\u2212" : " \u2212 ";
    append_cosine(out, e);
    return out;
}

Plot::Plot(roots::Equation equation, double lo, double hi, int width)
    : equation_(equation),
      lo_(std::fmin(lo, hi)),
      hi_(std::fmax(lo, hi)),
      frame_{std::max(width, Layout::narrowest) - (Layout::width - Layout::columns)},
      edges_(std::size_t(frame_.columns) + 1),
      marks_(std::size_t(frame_.columns)),
      title_lo_(lo_),
      title_hi_(hi_) {
    const int n = frame_.columns;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        double x = lo_ * (1 - t) + hi_ * t;
        // Rounding must not let an edge fall back behind the one before.
        if (i > 0) x = std::fmax(x, edges_[std::size_t(i) - 1]);
        edges_[std::size_t(i)] = x;
    }
    edges_.back() = hi_;
}

int Plot::column_of(double x) const {
    const auto after = std::upper_bound(edges_.begin(), edges_.end(), x);
    return std::clamp(int(after - edges_.begin()) - 1, 0, frame_.columns - 1);
}

bool Plot::in_view(double x) const {
    return x >= lo_ && x <= hi_;
}

void Plot::add_root(double x, roots::Kind kind) {
    ++roots_;
    if (!in_view(x)) return;
    for (const RootStyle& style : root_styles) {
        if (style.kind == kind) marks_[std::size_t(column_of(x))] |= style.mark;
    }
}

void Plot::add_undecided(double lo, double hi) {
    const double a = std::fmin(lo, hi), b = std::fmax(lo, hi);
    if (b < lo_ || a > hi_) return;
    const int first = column_of(a);
    const int last = column_of(b);
    for (int i = first; i <= last; ++i) marks_[std::size_t(i)] |= undecided;
}

void Plot::add_bracket(double lo, double hi) {
    brackets_.emplace_back(std::fmin(lo, hi), std::fmax(lo, hi));
}

void Plot::set_summary(Verdict verdict, std::uint64_t roots, double lo, double hi) {
    verdict_ = verdict;
    summary_roots_ = roots;
    has_summary_ = true;
    title_lo_ = std::fmin(lo, hi);
    title_hi_ = std::fmax(lo, hi);
}

namespace {

// What one picture is drawn from, once its columns are bounded: the sections below each write
// their part of the document to `out`.
struct Canvas {
    std::string& out;
    int width;    // of the picture
    int columns;  // of the frame
    const std::vector<roots::Range>& ranges;
    Rows map;               // values of f to rows of the frame
    int zero_row;           // the zero line's row, from the frame's top
    Ticks y_ticks;          // the values' ticks, or none
    double low, high;       // the values drawn, bottom to top
    unsigned char present;  // the bits of Mark any column has

    [[nodiscard]] int frame_right() const { return frame_left + columns; }
};

// f's bounds per column, and the values the frame shows: every bound, and 0, widened to ticks.
struct Values {
    std::vector<roots::Range> ranges;
    double low = 0, high = 0;  // 0 is always in view
    Ticks ticks;
};

Values bound_columns(const Bounds& bounds, const std::vector<double>& edges, int n) {
    Values v;
    v.ranges.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const roots::Range r = bounds(edges[std::size_t(i)], edges[std::size_t(i) + 1]);
        v.ranges[std::size_t(i)] = r;
        if (std::isfinite(r.low)) v.low = std::fmin(v.low, r.low);
        if (std::isfinite(r.high)) v.high = std::fmax(v.high, r.high);
    }
    if (v.low == v.high) {
        v.low = -1;
        v.high = 1;
    }
    v.ticks = nice_ticks(v.low, v.high, 6, true);
    if (!v.ticks.empty()) {
        v.low = v.ticks.value(v.ticks.first);
        v.high = v.ticks.value(v.ticks.last);
    }
    return v;
}

void begin_document(std::string& out, int width, int height) {
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    append_int(out, width);
    out += "\" height=\"";
    append_int(out, height);
    out += "\" viewBox=\"0 0 ";
    append_int(out, width);
    out += ' ';
    append_int(out, height);
    out += "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n";
    append_rect(out, 0, 0, width, height, "#ffffff");
}

// A line of text centred on the picture; a line of long numbers is set smaller rather than run
// off it, but never below `least`.
void append_centred(std::string& out, int width, int y, int size, const std::string& text,
                    int least) {
    const int room = width - 20;
    const int wide = characters(text) * size * 3 / 5;  // about 0.6 em a character
    append_text(out, width / 2, y, "middle",
                wide > room ? std::max(least, size * room / wide) : size, text);
}

std::string interval_text(double lo, double hi) {
    std::string interval = "[";
    append_plain(interval, lo);
    interval += ", ";
    append_plain(interval, hi);
    interval += "]";
    return interval;
}

// What the search concluded, in words; empty for one solve.
std::string verdict_text(Verdict verdict, std::uint64_t roots, const std::string& interval) {
    std::string text;
    switch (verdict) {
        case Verdict::none:
            break;
        case Verdict::complete:
            append_int(text, static_cast<long long>(roots));
            text += roots == 1 ? " root" : " roots";
            text += ", none missed";
            break;
        case Verdict::no_root:
            text = "no root in " + interval;
            break;
        case Verdict::incomplete:
            if (roots == 0) {
                text = "no root";
            } else {
                append_int(text, static_cast<long long>(roots));
                text += roots == 1 ? " root" : " roots";
            }
            text += " marked; the list may be incomplete";
            break;
        case Verdict::everywhere:
            text = "every x in " + interval + " is a root";
            break;
        case Verdict::enclosed:
            text = "every root marked, or in a shaded interval";
            break;
    }
    return text;
}

// Legend: a swatch and a few words per kind of thing drawn, on as many rows as it takes.
void append_legend(std::string& out, int width, unsigned char present, bool has_bars) {
    int slot = frame_left;
    int legend_row = 66;
    const auto next_entry = [&](const std::string& words) {
        const int entry = 16 + text_width(words) + 20;
        if (slot > frame_left && slot + entry > width - 8) {
            slot = frame_left;
            legend_row += 18;
        }
        append_text(out, slot + 16, legend_row + 10, "start", 11, words);
        const int at = slot;
        slot += entry;
        return at;
    };
    const int band_at = next_entry("f(x): every value it takes in each pixel column");
    append_rect(out, band_at, legend_row + 4, 12, 6, band_colour);
    for (const RootStyle& style : root_styles) {
        if (!(present & style.mark)) continue;
        const int at = next_entry(style.words);
        begin_marks(out, style.colour);
        append_mark(out, style.kind, at + 5, legend_row + 6);
        out += "\"/>\n";
    }
    if (present & undecided) {
        const int at = next_entry("undecided: may hold roots");
        append_rect(out, at, legend_row + 2, 12, 10, undecided_colour);
    }
    if (has_bars) {
        const int at = next_entry("brackets of the passes (below)");
        append_rect(out, at, legend_row + 5, 12, Layout::bar_height, bar_colour);
    }
}

// Inside the frame, clipped to it: the undecided columns shaded, and the zero line.
void append_shading(const Canvas& c, const std::vector<unsigned char>& marks) {
    std::string& out = c.out;
    out += "<clipPath id=\"frame\">";
    append_rect(out, frame_left, frame_top, c.columns, rows, "#000000");
    out += "</clipPath>\n<g clip-path=\"url(#frame)\" shape-rendering=\"crispEdges\">\n";
    for (int i = 0; i < c.columns;) {
        if (!(marks[std::size_t(i)] & undecided)) {
            ++i;
            continue;
        }
        int j = i;
        while (j < c.columns && (marks[std::size_t(j)] & undecided)) ++j;
        append_rect(out, frame_left + i, frame_top, j - i, rows, undecided_colour);
        i = j;
    }
    append_rect(out, frame_left, frame_top + c.zero_row, c.columns, 1, zero_colour);
}

// f: per column a band from the row of its highest value to the row of its lowest, one pixel at
// least; columns without bounds stay empty.
void append_band(const Canvas& c) {
    std::string& out = c.out;
    out += "<path fill=\"";
    out += band_colour;
    out += "\" d=\"";
    const auto drawable = [&](int i) {
        const roots::Range& r = c.ranges[std::size_t(i)];
        return r.low <= r.high;  // false for NaN
    };
    for (int i = 0; i < c.columns;) {
        if (!drawable(i)) {
            ++i;
            continue;
        }
        int j = i;
        while (j < c.columns && drawable(j)) ++j;
        // Top edge left to right, bottom edge back, one step per column.
        out += 'M';
        append_int(out, frame_left + i);
        out += ' ';
        append_int(out, frame_top + c.map.row(c.ranges[std::size_t(i)].high));
        for (int k = i; k < j; ++k) {
            if (k > i) {
                out += 'V';
                append_int(out, frame_top + c.map.row(c.ranges[std::size_t(k)].high));
            }
            out += 'H';
            append_int(out, frame_left + k + 1);
        }
        for (int k = j - 1; k >= i; --k) {
            out += 'V';
            append_int(out, frame_top + c.map.row(c.ranges[std::size_t(k)].low) + 1);
            out += 'H';
            append_int(out, frame_left + k);
        }
        out += 'Z';
        i = j;
    }
    out += "\"/>\n</g>\n";
}

// The roots' marks on the zero line, a path per kind, clipped to the frame.
void append_root_marks(const Canvas& c, const std::vector<unsigned char>& marks) {
    std::string& out = c.out;
    out += "<g clip-path=\"url(#frame)\">\n";
    for (const RootStyle& style : root_styles) {
        if (!(c.present & style.mark)) continue;
        begin_marks(out, style.colour);
        for (int i = 0; i < c.columns; ++i) {
            if (!(marks[std::size_t(i)] & style.mark)) continue;
            append_mark(out, style.kind, frame_left + i, frame_top + c.zero_row);
        }
        out += "\"/>\n";
    }
    out += "</g>\n";
}

// A frame just outside `columns` columns and `height` rows from (frame_left, top).
void append_frame(std::string& out, int top, int columns_wide, int height) {
    out += "<rect x=\"";
    append_centre(out, frame_left - 1);
    out += "\" y=\"";
    append_centre(out, top - 1);
    out += "\" width=\"";
    append_int(out, columns_wide + 1);
    out += "\" height=\"";
    append_int(out, height + 1);
    out += "\" fill=\"none\" stroke=\"#000000\"/>\n";
}

// Ticks and numbers of x below the frame.
void append_x_axis(const Canvas& c, double lo, double hi) {
    std::string& out = c.out;
    const Ticks x_ticks = nice_ticks(lo, hi, std::max(2, c.columns * 8 / columns), false);
    // Far from 0 for its width, every label would repeat the same long number: the first label
    // is written whole, the others as "+" their distance from it.
    const bool far_out =
        !x_ticks.empty() &&
        std::max(std::abs(x_ticks.first), std::abs(x_ticks.last)) * x_ticks.mantissa >= 1'000'000;
    std::int64_t whole = -1;     // the tick labelled whole, once there is one
    int label_right = -c.width;  // where the last x label ends
    for (std::int64_t t = x_ticks.first; t <= x_ticks.last; ++t) {
        const double f = fraction(x_ticks.value(t), lo, hi);
        const int x = frame_left + std::clamp(int(std::floor(f * c.columns)), 0, c.columns - 1);
        append_rect(out, x, frame_bottom + 1, 1, 5, "#000000");
        std::string label;
        if (far_out && whole >= x_ticks.first) {
            label += '+';
            append_decimal(label, (t - whole) * x_ticks.mantissa, x_ticks.exponent);
        } else if (far_out) {
            append_decimal(label, t * x_ticks.mantissa, x_ticks.exponent, 17);
        } else {
            append_label(label, x_ticks, t);
        }
        // A long label at either end is kept inside the picture, and one that would run into
        // the label before it is left out (about 7 pixels a character).
        const int label_width = characters(label) * 7;
        int left = x - label_width / 2;
        const char* anchor = "middle";
        if (x + label_width / 2 > c.width - 2) {
            anchor = "end";
            left = x - label_width;
        } else if (left < 2) {
            anchor = "start";
            left = x;
        }
        if (left < label_right + 8) continue;
        label_right = left + label_width;
        if (whole < x_ticks.first) whole = t;
        append_text(out, x, frame_bottom + 19, anchor, 11, label);
    }
    if (x_ticks.empty()) {
        std::string label;
        append_plain(label, lo);
        append_text(out, frame_left, frame_bottom + 19, "start", 11, label);
        label.clear();
        append_plain(label, hi);
        append_text(out, c.frame_right(), frame_bottom + 19, "end", 11, label);
    }
    append_text(out, c.frame_right(), frame_bottom + 34, "end", 11, "x");
}

// Ticks and numbers of f left of the frame.
void append_y_axis(const Canvas& c) {
    std::string& out = c.out;
    for (std::int64_t t = c.y_ticks.first; t <= c.y_ticks.last; ++t) {
        const int y = frame_top + c.map.row(c.y_ticks.value(t));
        append_rect(out, frame_left - 6, y, 5, 1, "#000000");
        std::string label;
        append_label(label, c.y_ticks, t);
        append_text(out, frame_left - 9, y + 4, "end", 11, label);
    }
    if (c.y_ticks.empty()) {
        std::string label;
        append_plain(label, c.high);
        append_text(out, frame_left - 9, frame_top + 8, "end", 11, label);
        label.clear();
        append_plain(label, c.low);
        append_text(out, frame_left - 9, frame_bottom, "end", 11, label);
    }
    append_text(out, frame_left - 9, frame_top - 8, "end", 11, "f(x)");
}

// The panel of the brackets of one solve: its top, height and bars drawn.
struct Panel {
    int top, height, bars;
};

Panel bracket_panel(std::size_t brackets) {
    const int bars = std::min(int(brackets), Layout::bar_rows);
    return {frame_bottom + 60, bars * (Layout::bar_height + 1) + 1, bars};
}

// The brackets of one solve, one bar each, in their own frame below the picture's.
void append_brackets(const Canvas& c, const std::vector<std::pair<double, double>>& brackets,
                     double lo, double hi) {
    std::string& out = c.out;
    const Panel panel = bracket_panel(brackets.size());
    for (int k = 0; k < panel.bars; ++k) {
        const auto [a, b] = brackets[std::size_t(k)];
        const int left =
            std::clamp(int(std::floor(fraction(a, lo, hi) * c.columns)), 0, c.columns - 1);
        const int right =
            std::clamp(int(std::ceil(fraction(b, lo, hi) * c.columns)), left + 1, c.columns);
        append_rect(out, frame_left + left, panel.top + 1 + k * (Layout::bar_height + 1),
                    right - left, Layout::bar_height, bar_colour);
    }
    append_frame(out, panel.top, c.columns, panel.height);
    append_text(out, frame_left, panel.top - 8, "start", 11,
                c.columns < columns ? "the passes of bisection: the bracket each halves"
                                    : "the passes of bisection, one bar each from the top: the "
                                      "bracket it halves");
    // The first pass and the last are named; where the last's line would run into the first's
    // (five passes or fewer), one label names them both.
    constexpr int line_height = 13;
    if (panel.height < 10 + line_height) {
        std::string both = "pass 1";
        if (brackets.size() > 1) {
            both = "passes 1\u2013";
            append_int(both, static_cast<long long>(brackets.size()));
        }
        append_text(out, frame_left - 9, panel.top + 10, "end", 11, both);
        return;
    }
    append_text(out, frame_left - 9, panel.top + 10, "end", 11, "pass 1");
    // Every tenth pass numbered, so that a pass of the table can be found; none too close to
    // the last line's number.
    for (int k = 10; k <= panel.bars; k += 10) {
        const int y = panel.top + 1 + (k - 1) * (Layout::bar_height + 1) + 1;
        if (y + 14 > panel.top + panel.height) break;
        append_rect(out, frame_left - 6, y, 5, 1, "#000000");
        std::string number;
        append_int(number, k);
        append_text(out, frame_left - 9, y + 4, "end", 11, number);
    }
    std::string note = "pass ";
    append_int(note, panel.bars);
    if (int(brackets.size()) > panel.bars) {
        note += " of ";
        append_int(note, static_cast<long long>(brackets.size()));
    }
    append_text(out, frame_left - 9, panel.top + panel.height, "end", 11, note);
}

// The sign of f at a line of a pass, as text beside the line: where its box lies, and its row.
struct SignLabel {
    int at;     // the line's pixel column, frame_left + column
    bool left;  // the text ends left of the line, else starts right of it
    int row = 0;
    std::string text;

    static constexpr int gap = 4;  // pixels between a line and its text
    // A conservative width for bold text of 12 pixels: 9 a character.
    [[nodiscard]] int width() const { return characters(text) * 9; }
    [[nodiscard]] int from() const { return left ? at - gap - width() : at + gap + 1; }
    [[nodiscard]] int to() const { return left ? at - gap : at + gap + 1 + width(); }
};

// Places each label on the side it prefers, or the other, or past every line of the pass,
// whichever first keeps it inside the frame and off every line; then on the first row (of
// three) where it meets no label placed before it.
void place_signs(std::vector<SignLabel>& labels, int columns_wide) {
    std::vector<int> lines;
    for (const SignLabel& l : labels) lines.push_back(l.at);
    const int first_line = *std::min_element(lines.begin(), lines.end());
    const int last_line = *std::max_element(lines.begin(), lines.end());
    const auto fits = [&](const SignLabel& l) {
        if (l.from() < frame_left || l.to() > frame_left + columns_wide) return false;
        for (const int line : lines) {
            if (line + 1 >= l.from() && line <= l.to()) return false;
        }
        return true;
    };
    for (SignLabel& l : labels) {
        if (fits(l)) continue;
        l.left = !l.left;
        if (fits(l)) continue;
        const int own = l.at;
        l.at = first_line;
        l.left = true;
        if (fits(l)) continue;
        l.at = last_line;
        l.left = false;
        if (!fits(l)) {
            l.at = own;  // a frame too narrow for any: beside its own line
            l.left = own + SignLabel::gap + l.width() > frame_left + columns_wide;
        }
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (bool taken = true; taken && labels[i].row < 2;) {
            taken = false;
            for (std::size_t j = 0; j < i; ++j) {
                taken = taken ||
                        (labels[j].row == labels[i].row && labels[j].from() <= labels[i].to() + 4 &&
                         labels[i].from() <= labels[j].to() + 4);
            }
            if (taken) ++labels[i].row;
        }
    }
}

void append_sign(std::string& out, const SignLabel& l) {
    out += "<text x=\"";
    append_int(out, l.left ? l.at - SignLabel::gap : l.at + SignLabel::gap + 1);
    out += "\" y=\"";
    append_int(out, frame_top + 16 + 18 * l.row);
    out += "\" font-size=\"12\" font-weight=\"bold\" fill=\"";
    out += bar_colour;
    out += "\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\" text-anchor=\"";
    out += l.left ? "end" : "start";
    out += "\">";
    out += l.text;
    out += "</text>\n";
}

std::string sign_words(const char* name, char sign) {
    std::string text = name;
    text += ' ';
    text += sign == '-' ? "\u2212" : sign == '+' ? "+" : "0";
    return text;
}

void append_vertical(std::string& out, int column, const char* dash) {
    out += "<path stroke=\"";
    out += bar_colour;
    out += "\" stroke-width=\"1.5\"";
    out += dash;
    out += " d=\"M";
    append_centre(out, frame_left + column);
    out += ' ';
    append_int(out, frame_top);
    out += 'v';
    append_int(out, rows);
    out += "\"/>\n";
}

}  // namespace

char sign_of(double r) {
    return r > 0 ? '+' : r < 0 ? '-' : '0';
}

std::string pass_marks(const PassMarks& pass, int columns_wide) {
    std::string out = "<g class=\"pass\">\n";
    const int left = std::min(pass.lo, pass.hi), right = std::max(pass.lo, pass.hi);
    if (pass.shaded) {
        out += "<rect x=\"";
        append_int(out, frame_left + left);
        out += "\" y=\"";
        append_int(out, frame_top);
        out += "\" width=\"";
        append_int(out, right - left + 1);
        out += "\" height=\"";
        append_int(out, rows);
        out += "\" fill=\"";
        out += bar_colour;
        out += "\" fill-opacity=\"0.07\"/>\n";
    }
    append_vertical(out, pass.lo, "");
    append_vertical(out, pass.hi, "");
    append_vertical(out, pass.mid, " stroke-dasharray=\"4 3\"");
    // The ends' signs outside the bracket; the midpoint's in the half bisection keeps, where
    // the sign changes.
    const bool lo_left = pass.lo <= pass.hi;
    const bool mid_left = pass.sign_mid == pass.sign_hi ? lo_left : !lo_left;
    std::vector<SignLabel> labels = {
        {frame_left + pass.lo, lo_left, 0, sign_words("f(lo)", pass.sign_lo)},
        {frame_left + pass.hi, !lo_left, 0, sign_words("f(hi)", pass.sign_hi)},
        {frame_left + pass.mid, mid_left, 0, sign_words("f(mid)", pass.sign_mid)},
    };
    place_signs(labels, columns_wide);
    for (const SignLabel& l : labels) append_sign(out, l);
    out += "</g>\n";
    return out;
}

std::string Plot::svg(Bounds bounds) const {
    const int n = frame_.columns;
    const int width = n + (Layout::width - Layout::columns);
    const Values values = bound_columns(bounds, edges_, n);
    const Rows map{values.high, values.low};
    const bool has_bars = !brackets_.empty();
    const Panel panel = bracket_panel(brackets_.size());
    const int height = has_bars ? panel.top + panel.height + 24 : frame_bottom + 44;
    // A narrow picture is shown near its own size: its text is never set smaller.
    const int least = width < Layout::width ? 11 : 0;

    std::string out;
    out.reserve(64 * 1024);
    begin_document(out, width, height);
    // Title: the equation as typed, and the interval; then what is drawn, for a reader without
    // the manual, and what the search concluded.
    const std::string interval = interval_text(title_lo_, title_hi_);
    append_centred(out, width, 20, 15, equation_text(equation_) + " on " + interval, least);
    append_centred(out, width, 40, 12,
                   "drawn: f(x) = " + residual_text(equation_) + "; the roots are where f(x) = 0",
                   least);
    const std::string verdict =
        verdict_text(verdict_, has_summary_ ? summary_roots_ : roots_, interval);
    if (!verdict.empty()) append_centred(out, width, 58, 12, verdict, least);

    unsigned char present = 0;
    for (const unsigned char m : marks_) present |= m;
    append_legend(out, width, present, has_bars);
    const Canvas canvas{out,        width,        n,          values.ranges, map,
                        map.row(0), values.ticks, values.low, values.high,   present};
    append_shading(canvas, marks_);
    append_band(canvas);
    append_root_marks(canvas, marks_);
    append_frame(out, frame_top, n, rows);
    append_x_axis(canvas, lo_, hi_);
    append_y_axis(canvas);
    if (has_bars) {
        append_brackets(canvas, brackets_, lo_, hi_);
        // The first pass on the frame: the signs of f at the interval's ends and midpoint.
        const auto [a, b] = brackets_.front();
        const double mid = solver::midpoint(a, b);
        const auto f = [&](double x) {
            return solver::f(equation_.a, equation_.b, equation_.c, equation_.d, x);
        };
        // The bracket is the whole frame: untinted.
        out += pass_marks({column_of(a), column_of(b), column_of(mid), sign_of(f(a)), sign_of(f(b)),
                           sign_of(f(mid)), false},
                          n);
    }
    out += "</svg>\n";
    return out;
}

std::string Plot::svg() const {
    return svg([&](double lo, double hi) {
        // 1 − cos(0·x) is computed as exactly 0: no rounding to allow for.
        if (roots::identically_zero(equation_)) return roots::Range{0, 0};
        return roots::enclose(equation_, lo, hi);
    });
}

bool Plot::write(std::FILE* out) const {
    const std::string text = svg();
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
}

}  // namespace show
