// What the program's exit statuses and refusals mean, apart from any console: the Python module
// gives the same answers in the same words.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bisection.hpp"

namespace app {

// Exit statuses of the program.
inline constexpr int exit_root = 0;          // a root was printed
inline constexpr int exit_no_root = 1;       // the interval brackets no root
inline constexpr int exit_bad_input = 2;     // a value is missing, malformed or not finite
inline constexpr int exit_write_failed = 3;  // the result line could not be written

// The status of a solve's outcome, its result line written.
inline int exit_status(const solver::Outcome& outcome) {
    return outcome.found() ? exit_root : exit_no_root;
}

// The seven values, in the order they are read, as messages name them.
inline constexpr const char* value_names[] = {
    "the coefficient a", "the coefficient b", "the coefficient c", "the coefficient d",
    "the tolerance",     "the first end",     "the second end",
};

// What follows a value's name when it is NaN, infinite or beyond the range of a double.
inline constexpr const char* not_finite_text =
    "must be a finite number (NaN, infinity and values beyond the range of a double are refused)";

// Shortest "%g" form that reads back as the same double, so a message shows
// the values the solver really used without a tail of noise digits.
struct Shortest {
    char text[32];
    explicit Shortest(double value) {
        for (int digits = 6; digits <= 17; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, value);
            if (std::isnan(value) || std::strtod(text, nullptr) == value) return;
        }
    }
};

}  // namespace app
