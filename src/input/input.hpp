// A problem's seven numbers as the programs read them, and the words they answer with: the
// refusals of bad input, the exit statuses, and the line or message of a solve's outcome. No
// console of its own: bisection, bisection-roots, the explorer page and the Python module give the
// same answers in the same words.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "solver/bisection.hpp"

namespace input {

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

// The seven numbers of one run, in the order they are read.
struct Problem {
    double a, b, c, d;  // coefficients of a·x² + b·x + c = cos(d·x)
    double eps;         // tolerance on the width of the bracket
    double lo, hi;      // first and second end of the interval
};

// Room for the quote of a malformed value: its first bytes, each escaped at
// worst to four characters, and a "..." when cut short.
inline constexpr std::size_t found_word_limit = 32;
inline constexpr std::size_t found_text_size = found_word_limit * 4 + 4;

enum class InputError : unsigned char { none, missing, malformed, not_finite, unreadable };

// The text typed for a value that is not a number, escaped so that it is
// safe to show on a terminal, in double quotes' inner form. Long words are
// cut short and end in "...".
struct Found {
    char text[found_text_size];
};

struct Input {
    Problem problem;
    InputError error;
    int bad_value;       // index of the offending value, 0 (a) to 6 (second end)
    int read_errno;      // why reading failed (InputError::unreadable)
    Found found;         // what was typed for the value, whole (InputError::malformed)
    bool decimal_comma;  // the value ran on into a comma, as in "0,5" (InputError::malformed)
};

// Reads a, b, c, d, then the tolerance, then the two ends, as "%lf"
// numbers: each takes the characters that glibc's scanf("%lf") takes and
// has the same value. Stops at the first value that is missing, malformed,
// NaN, infinite or cannot be read. A malformed value quotes what was typed
// for it, whole, up to white space: "infinit", "--5", "0x". Text that runs
// on from a number with no white space between ("1x", "0,5") belongs to that
// number, which is the value at fault. Reads `in` unbuffered, or a regular
// file in blocks and then sets its offset back, so it must be the first to
// read it: nothing after the character that ends the seventh number is
// consumed, and another program can read on from there. A number of any
// length takes the same memory.
Input read_problem(std::FILE* in);

// Reads the seven numbers from seven separate words (command-line arguments), with the same rules
// and refusals as read_problem(FILE*): each word must be exactly one number, whole; anything else
// in a word makes that value malformed, quoted whole.
Input read_problem(const char* const words[7]);

// Whether the reader takes the start of `word` as a number, NaN and infinity
// included ("-inf", "-nan", "-1x"), whatever follows it.
bool starts_with_number(const char* word);

// Writes `bytes` into `out` as printable text: quotes and backslashes become
// \" and \\, and control characters (C0, DEL, C1), bytes that are not UTF-8,
// the format characters (Unicode's category Cf: the bidirectional controls,
// the zero-width characters, the soft hyphen, the byte order mark and the
// like) and the line and paragraph separators U+2028, U+2029, which could
// hide, reorder or break the text on screen, become \x escapes, one per byte
// (\x1b, \xe2\x80\xae).
// Stops before the text would overflow `out`; returns false if it did.
bool escape_text(const char* bytes, std::size_t size, char* out, std::size_t out_size);

// One line of what the programs write, without its '\n': room for the longest message, and for
// "%.5f" of the largest double.
struct Line {
    char text[512];
};

// The "<program>: ..." message for a refused input; empty where the input was taken.
Line input_error_text(const Input& input, const char* program = "bisection");

// Writes input_error_text() and '\n' to `err` where the input was refused; returns its status.
int report_input_error(const Input& input, std::FILE* err, const char* program = "bisection");

// The solve the program runs for a problem.
solver::Outcome solve(const Problem& problem);

// What a solve's outcome says: the root as "%.5f", or the "<program>: ..." message why there is
// none (exit_status() tells which).
Line outcome_text(const solver::Outcome& outcome, const char* program = "bisection");

// Writes outcome_text() and '\n', the root to `out` or the message to `err`; returns the exit
// status (exit_write_failed, with a message, where the root could not be written).
int report(const solver::Outcome& outcome, std::FILE* out, std::FILE* err,
           const char* program = "bisection");

}  // namespace input
