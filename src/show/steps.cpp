#include "show/steps.hpp"

#include <cmath>
#include <cstddef>
#include <vector>

#include "show/format.hpp"

namespace show {

namespace {

constexpr std::size_t line_limit = 80;  // columns of a terminal
constexpr std::size_t pass_column = 5;  // " pass" holds max_passes (2152)
// f(mid) and the width need their sign and size, not the digits that tell
// the ends apart: short_number's nine characters at most, and two spaces.
constexpr std::size_t short_column = 11;

// Room for an end or a midpoint, a space before it.
std::size_t number_column(const NumberFormat& format) {
    return format.width() + 1;
}

// Pads the cell, not the line, so it also works after a line break inside `line`. A cell wider
// than its column is kept whole and pushes the rest of the row right. Widths count bytes, which
// equal columns for ASCII only.
void pad_left(std::string& line, std::size_t width, const std::string& cell) {
    if (cell.size() < width) line.append(width - cell.size(), ' ');
    line += cell;
}

// A row of pass, lo, hi and mid, then f(mid) and width, fits in a terminal's
// line; else f(mid) and width go on a line of their own under hi and mid.
bool fits_one_line(const NumberFormat& format) {
    return pass_column + 3 * number_column(format) + 2 * short_column <= line_limit;
}

// The tolerance as C reads it back, with no digit more: "1e-06", "0.001".
std::string tolerance(double eps) {
    std::string text;
    append_shortest(text, eps);
    return text;
}

}  // namespace

std::string wrapped(const std::string& text) {
    // Words end at spaces outside brackets, so that "[a, b]" stays whole.
    std::vector<std::string> words(1);
    int depth = 0;
    for (const char ch : text) {
        depth += ch == '[' ? 1 : ch == ']' ? -1 : 0;
        if (ch == ' ' && depth <= 0) {
            words.emplace_back();
        } else {
            words.back() += ch;
        }
    }
    std::string out, line;
    for (const std::string& word : words) {
        // The 1 is the joining space: after 70 columns a word of 9 still fits, one of 10 starts a
        // new line. A single word longer than the limit is left whole and overruns it.
        if (!line.empty() && line.size() + 1 + word.size() > line_limit) {
            out += line + "\n";
            line = "  ";
        } else if (!line.empty() && line != "  ") {
            line += ' ';
        }
        line += word;
    }
    return out + line + "\n";
}

StepsTable::StepsTable(std::FILE* out, NumberFormat format) : out_(out), format_(format) {}
StepsTable::StepsTable(std::string& text, NumberFormat format) : text_(&text), format_(format) {}

std::string StepsTable::number(double v) const {
    return format_.text(v);
}

void StepsTable::append_cell(std::string& line, double v) const {
    pad_left(line, number_column(format_), format_.cell(v));
}

void StepsTable::write(const std::string& line) {
    if (text_) {
        *text_ += line;
        return;
    }
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) ok_ = false;
}

void StepsTable::start(double lo, double hi, double eps) {
    std::string text = wrapped("bisection of [" + number(lo) + ", " + number(hi) +
                               "] to a width of " + tolerance(eps));
    const std::size_t wide = number_column(format_);
    const std::size_t narrow = short_column;
    std::string line;
    pad_left(line, pass_column, "pass");
    for (const char* heading : {"lo", "hi", "mid"}) pad_left(line, wide, heading);
    if (!fits_one_line(format_)) {
        text += line + "\n";
        line.assign(pass_column + wide, ' ');
        pad_left(line, wide, "f(mid)");
        pad_left(line, wide, "width");
    } else {
        pad_left(line, narrow, "f(mid)");
        pad_left(line, narrow, "width");
    }
    write(text + line + "\n");
}

void StepsTable::operator()(const solver::Pass& pass) {
    const std::size_t wide = number_column(format_);
    std::string line;
    std::string count;
    append_integer(count, std::int64_t(pass.number));
    pad_left(line, pass_column, count);
    append_cell(line, pass.lo);
    append_cell(line, pass.hi);
    append_cell(line, pass.mid);
    const std::size_t narrow = fits_one_line(format_) ? short_column : wide;
    if (!fits_one_line(format_)) {
        line += '\n';
        line.append(pass_column + wide, ' ');
    }
    pad_left(line, narrow, short_number(pass.r_mid));
    pad_left(line, narrow, short_number(pass.width));
    line += '\n';
    write(line);
}

void StepsTable::finish(const solver::Outcome& outcome, double eps) {
    write(wrapped("stopped: " + stop_reason(outcome, eps, format_)));
}

void StepsTable::note(const std::string& text) {
    write(wrapped(text));
}

std::string stop_reason(const solver::Outcome& outcome, double eps, const NumberFormat& format) {
    const auto number = [&](double v) { return format.text(v); };
    switch (outcome.ending) {
        case solver::Ending::width_reached:
            return "the width " + number(std::fabs(outcome.hi - outcome.lo)) + " is no more than " +
                   tolerance(eps) + "; the root is the centre " + number(outcome.root);
        case solver::Ending::zero_residual:
            return "|f(mid)| fell below " + number(solver::zero_threshold) + " at " +
                   number(outcome.root);
        case solver::Ending::zero_at_end:
            return "f is exactly 0 at the end " + number(outcome.root);
        case solver::Ending::finest_bracket:
            return "the midpoint rounded onto an end: no double lies between " +
                   number(outcome.lo) + " and " + number(outcome.hi);
        case solver::Ending::no_value:
            return "f has no value at " + number(outcome.no_value_at);
        case solver::Ending::no_sign_change:
            return "f has one sign at both ends and at the midpoint: no half holds a "
                   "sign change";
    }
    return "";
}

}  // namespace show
