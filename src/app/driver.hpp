// The console program's steps, each callable on its own: read the problem,
// solve it, report the outcome, hold the console.
#pragma once

#include <cstddef>
#include <cstdio>

#include "bisection.hpp"
#include "messages.hpp"

namespace app {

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

// Writes one "<program>: ..." line for a refused input; returns its status.
int report_input_error(const Input& input, std::FILE* err, const char* program = "bisection");

// The solve the program runs for a problem.
solver::Outcome solve(const Problem& problem);

// Writes the root as "%.5f\n" to `out`, or one "<program>: ..." line to `err`; returns the exit
// status.
int report(const solver::Outcome& outcome, std::FILE* out, std::FILE* err,
           const char* program = "bisection");

// Read, solve and report: the whole run but for the hold.
int run(std::FILE* in, std::FILE* out, std::FILE* err);

// Keeps a console window open until the user presses a key, only when
// standard input is a terminal (a console on Windows), so that piped or
// redirected input is never read past the seventh number. On Windows this
// is the command processor's "pause"; elsewhere the terminal is never
// changed for good.
void hold_console();

}  // namespace app
