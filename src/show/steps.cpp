#include "steps.hpp"

#include <cmath>
#include <cstddef>

#include "format.hpp"

namespace show {

namespace {

constexpr std::size_t pass_column = 6;  // "  pass" holds max_passes (2152)

// Room for a number: sign, digit, point, the other digits and "e-308".
std::size_t number_column(int significant) {
    return std::size_t(significant) + 9;
}

void pad_left(std::string& line, std::size_t width, const std::string& cell) {
    if (cell.size() < width) line.append(width - cell.size(), ' ');
    line += cell;
}

}  // namespace

StepsTable::StepsTable(std::FILE* out, int significant) : out_(out), significant_(significant) {}

std::string StepsTable::number(double v) const {
    std::string text;
    append_scientific(text, v, significant_);
    return text;
}

void StepsTable::append_cell(std::string& line, double v) const {
    pad_left(line, number_column(significant_), number(v));
}

void StepsTable::write(const std::string& line) {
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) ok_ = false;
}

void StepsTable::start(double lo, double hi, double eps) {
    std::string line =
        "bisection of [" + number(lo) + ", " + number(hi) + "] to a width of " + number(eps) + "\n";
    pad_left(line, pass_column, "pass");
    const std::size_t column = number_column(significant_);
    for (const char* heading : {"lo", "hi", "mid", "f(mid)", "width"}) {
        pad_left(line, column, heading);
    }
    line += '\n';
    write(line);
}

void StepsTable::operator()(const solver::Pass& pass) {
    std::string line;
    std::string count;
    append_integer(count, std::int64_t(pass.number));
    pad_left(line, pass_column, count);
    append_cell(line, pass.lo);
    append_cell(line, pass.hi);
    append_cell(line, pass.mid);
    append_cell(line, pass.r_mid);
    append_cell(line, pass.width);
    line += '\n';
    write(line);
}

void StepsTable::finish(const solver::Outcome& outcome, double eps) {
    write("stopped: " + stop_reason(outcome, eps, significant_) + "\n");
}

void StepsTable::note(const std::string& text) {
    write(text + "\n");
}

std::string stop_reason(const solver::Outcome& outcome, double eps, int significant) {
    const auto number = [&](double v) {
        std::string text;
        append_scientific(text, v, significant);
        return text;
    };
    switch (outcome.ending) {
        case solver::Ending::width_reached:
            return "the width " + number(std::fabs(outcome.hi - outcome.lo)) + " is no more than " +
                   number(eps) + "; the root is the centre " + number(outcome.root);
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
