// The console program's steps, each callable on its own: read the problem,
// solve it, report the outcome, hold the console.
#pragma once

#include <cstdio>

#include "bisection.hpp"

namespace app {

// Exit statuses of the program.
inline constexpr int exit_root = 0;          // a root was printed
inline constexpr int exit_no_root = 1;       // the interval brackets no root
inline constexpr int exit_bad_input = 2;     // a value is missing, malformed or not finite
inline constexpr int exit_write_failed = 3;  // the result line could not be written

// The seven numbers of one run, in the order they are read.
struct Problem {
    double a, b, c, d;  // coefficients of a·x² + b·x + c = cos(d·x)
    double eps;         // tolerance on the width of the bracket
    double lo, hi;      // first and second end of the interval
};

enum class InputError : unsigned char { none, missing, malformed, not_finite, unreadable };

struct Input {
    Problem problem;
    InputError error;
    int bad_value;   // index of the offending value, 0 (a) to 6 (second end)
    int read_errno;  // why reading failed (InputError::unreadable)
};

// Reads a, b, c, d, then the tolerance, then the two ends, as "%lf"
// numbers. Stops at the first value that is missing, malformed, NaN,
// infinite or cannot be read; reads nothing after the seventh number.
Input read_problem(std::FILE* in);

// Writes one `bisection: ...` line for a refused input; returns its status.
int report_input_error(const Input& input, std::FILE* err);

// The solve the program runs for a problem.
solver::Outcome solve(const Problem& problem);

// Writes the root as "%.5f\n" to `out`, or one `bisection: ...` line to
// `err` when there is none; returns the exit status.
int report(const solver::Outcome& outcome, std::FILE* out, std::FILE* err);

// Read, solve and report: the whole run but for the hold.
int run(std::FILE* in, std::FILE* out, std::FILE* err);

// Keeps a console window open until the user presses a key. On Windows
// this is the command processor's "pause"; elsewhere it waits only when
// standard input is a terminal, and never changes the terminal for good.
void hold_console();

}  // namespace app
