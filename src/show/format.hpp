// Numbers as text, the same bytes on every build: std::to_chars is exact
// and ignores the locale, where printf's exponents differ between glibc
// and MinGW (1e-07 against 1e-007).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace show {

// v in scientific notation with `significant` digits (1 to 17), as
// "-7.3908472e-01": a sign only when negative, at least two exponent digits.
// NaN and infinities read "nan", "inf" and "-inf".
void append_scientific(std::string& out, double v, int significant);

// v in fixed-point notation with `digits` after the point (0 to 17), exactly the bytes of
// printf's "%.*f" for every finite double (both are exact: the decimal nearest v, ties to
// even), and several times faster. Returns the length written; `out` holds 400 bytes at
// least (the largest double has 309 digits before the point).
std::size_t fixed(char* out, double v, int digits);
inline constexpr std::size_t fixed_size = 400;

// The shortest text that reads back as v, written as people write numbers:
// "0.5", "1000000", "1.5·10⁻⁷" (plain digits up to 12 characters), with
// U+2212 for the minus sign.
void append_plain(std::string& out, double v);

// The shortest text that reads back as v, as C's strtod reads it: "0.5", "1e-07", "-3".
void append_shortest(std::string& out, double v);

// An integer in decimal, with U+2212 for a minus sign when `typeset`.
void append_integer(std::string& out, std::int64_t v, bool typeset = false);

// The number digits·10^exponent, written exactly: "0.25" for (25, -2),
// "−1.5·10⁻⁸" when the plain form would have more than `plain_digits`
// digits before the point or more than four zeros after it.
void append_decimal(std::string& out, std::int64_t digits, int exponent, int plain_digits = 7);

// The digits a table needs so that the ends of a bracket [lo, hi] still
// differ in print once it is as narrow as eps: two more than the decimal
// orders between the larger end and eps, from 3 to 17.
int significant_digits(double lo, double hi, double eps);

}  // namespace show
