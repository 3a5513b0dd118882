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

// How a table writes the numbers of a column that lie within [lo, hi] and must still differ in
// print once a bracket is as narrow as eps: plain decimals, every one with the same places after
// the point, wherever those show the significant_digits(lo, hi, eps) that tell the ends apart;
// scientific with those significant digits where plain ones would be too many (magnitudes of 10⁷
// and above, below 10⁻⁴, or more than 17 places). In a sentence, where no column shows the
// places, a value they would show with fewer than three significant digits (a residual, a
// threshold) is scientific too.
class NumberFormat {
public:
    NumberFormat(double lo, double hi, double eps);

    // v as a cell: "0.73908472", "-1.50000000", "7.39084721e-01"; a value within [lo, hi] takes
    // the format of the ends.
    [[nodiscard]] std::string cell(double v) const;
    // v in a sentence: as a cell without the zeros that end its fraction ("0.5", "1", "2e+09",
    // "1e-10"), or the shortest text that reads back as v where that is no longer ("1e-07").
    [[nodiscard]] std::string text(double v) const;
    // The widest cell a value within [lo, hi] takes, its sign included.
    [[nodiscard]] std::size_t width() const;

private:
    [[nodiscard]] bool plain(double v) const;
    int significant_;
    int decimals_;  // places after the point of a plain cell; −1: every cell scientific
    int whole_;     // digits before the point of the largest plain cell
};

// A residual or a width with three significant digits: plain from 0.001 to below 100,000
// ("-0.378", "0.0183", "1.00"), scientific beyond ("-1.35e-04"); at most 9 characters.
std::string short_number(double v);

}  // namespace show
