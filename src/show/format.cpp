#include "show/format.hpp"

#include "show/small_fixed.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <version>

#include <cstdio>
#include <cstdlib>

namespace show {

namespace {

#ifdef __cpp_lib_to_chars
std::to_chars_result scientific_chars(char* first, char* last, double v, int precision) {
    return std::to_chars(first, last, v, std::chars_format::scientific, precision);
}
// The shortest digits that read back as v; `fixed`: never with an exponent.
std::to_chars_result shortest_chars(char* first, char* last, double v, bool fixed) {
    return fixed ? std::to_chars(first, last, v, std::chars_format::fixed)
                 : std::to_chars(first, last, v);
}
#else
// Emscripten's libc++ has no std::to_chars for doubles: the same text from printf.
std::to_chars_result copy_chars(char* first, char* last, const std::string& text) {
    if (text.size() > std::size_t(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}
std::to_chars_result scientific_chars(char* first, char* last, double v, int precision) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*e", precision, v);
    return copy_chars(first, last, text);
}
// The digits of the shortest "%.*e" that reads back as v, fixed or with an exponent, whichever
// is shorter (fixed on a tie), as to_chars writes them.
std::to_chars_result shortest_chars(char* first, char* last, double v, bool fixed) {
    char e[40];
    if (!std::isfinite(v)) {
        std::snprintf(e, sizeof e, "%g", v);
        return copy_chars(first, last, e);
    }
    for (int precision = 0; precision <= 16; ++precision) {
        std::snprintf(e, sizeof e, "%.*e", precision, v);
        if (std::strtod(e, nullptr) == v) break;
    }
    const char* at = e;
    const std::string sign = *at == '-' ? "-" : "";
    std::string digits;
    for (at += sign.size(); *at != 'e'; ++at) {
        if (*at != '.') digits += *at;
    }
    const int exponent = std::atoi(at + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string scientific = sign + digits[0];
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char tail[8];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += tail;
    const int point = exponent + 1;  // digits before the decimal point
    std::string plain = sign;
    if (digits == "0") {
        plain += "0";
    } else if (point <= 0) {
        plain += "0." + std::string(std::size_t(-point), '0') + digits;
    } else if (std::size_t(point) >= digits.size()) {
        plain += digits + std::string(std::size_t(point) - digits.size(), '0');
    } else {
        plain += digits.substr(0, std::size_t(point)) + "." + digits.substr(std::size_t(point));
    }
    return copy_chars(first, last, fixed || plain.size() <= scientific.size() ? plain : scientific);
}
#endif

constexpr const char* minus_sign = "\u2212";

void append_superscript(std::string& out, int exponent) {
    static const char* const digits[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                         "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    if (exponent < 0) out += "\u207b";
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::abs(exponent));
    for (const char* p = buffer; p != end; ++p) out += digits[*p - '0'];
}

// Rewrites to_chars' "1.5e-07" as "1.5·10⁻⁷" and its '-' as U+2212.
void append_typeset(std::string& out, const char* begin, const char* end) {
    const char* e = static_cast<const char*>(std::memchr(begin, 'e', std::size_t(end - begin)));
    const char* mantissa_end = e ? e : end;
    for (const char* p = begin; p != mantissa_end; ++p) {
        if (*p == '-') {
            out += minus_sign;
        } else {
            out += *p;
        }
    }
    if (!e) return;
    int exponent = 0;
    const char* digits = e + 1;
    if (*digits == '+') ++digits;
    std::from_chars(digits, end, exponent);
    out += "\u00b710";
    append_superscript(out, exponent);
}

// An unsigned 128-bit integer, in two words: what a significand times a power of ten needs.
struct Wide {
    std::uint64_t hi, lo;
};
Wide multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t low_mask = 0xffffffff;
    const std::uint64_t a0 = a & low_mask, a1 = a >> 32, b0 = b & low_mask, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & low_mask) + (p10 & low_mask);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & low_mask)};
}
// Bits [s, s + 64) of x, 0 < s < 128.
std::uint64_t bits_from(Wide x, int s) {
    return s >= 64 ? x.hi >> (s - 64) : (x.hi << (64 - s)) | (x.lo >> s);
}
bool bit(Wide x, int k) {
    return ((k >= 64 ? x.hi >> (k - 64) : x.lo >> k) & 1) != 0;
}
// Whether any of the bits [0, k) is set, 0 < k < 128.
bool any_below(Wide x, int k) {
    if (k <= 64) return k == 64 ? x.lo != 0 : (x.lo & ((std::uint64_t{1} << k) - 1)) != 0;
    return x.lo != 0 || (x.hi & ((std::uint64_t{1} << (k - 64)) - 1)) != 0;
}

// The `count` last decimal digits of n, leading zeros included, written backwards to end
// (two at a time, from a table); returns where they begin, and leaves in n the digits before.
char* write_digits(char* end, std::uint64_t& n, int count) {
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, pairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (count == 1) {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return end;
}

}  // namespace

namespace detail {

// |v| = m·2^−s with m an integer below 2^53 and s ≥ 1 (|v| < 2^52), so |v|·10^digits =
// m·10^digits / 2^s exactly, an integer below 2^110 shifted right: the bits shifted out say
// whether the decimal is exact and on which side of the half it lies. The Format test holds
// the nearest to printf's bytes, the Directed test the others to MPFR's.
std::size_t small_fixed(char* out, double v, int digits, Cut cut) {
    const std::uint64_t power = powers_of_ten[static_cast<std::size_t>(digits)];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t stored = bits & ((std::uint64_t{1} << 52) - 1);
    // v = m·2^−s; subnormals (biased 0) have no hidden bit.
    const std::uint64_t m = biased == 0 ? stored : stored | (std::uint64_t{1} << 52);
    const int s = biased == 0 ? 1074 : 1075 - biased;
    std::uint64_t n = 0;  // |v|·10^digits, cut
    if (s < 128) {
        const Wide product = multiply(m, power);
        n = bits_from(product, s);
        switch (cut) {
            case Cut::nearest_even:
                if (bit(product, s - 1) && (any_below(product, s - 1) || (n & 1) != 0)) ++n;
                break;
            case Cut::toward_zero:
                break;
            case Cut::away_from_zero:
                if (any_below(product, s)) ++n;
                break;
        }
    } else if (cut == Cut::away_from_zero && m != 0) {
        n = 1;  // 0 < |v|·10^digits < 2^110 / 2^128: the first unit up
    }
    // The digits from the last one back, two at a time: the fraction, `digits` of them with
    // their leading zeros, after the integer part, one digit at least.
    int whole_digits = 1;
    for (auto next = static_cast<std::size_t>(digits) + 1; next < powers_of_ten.size(); ++next) {
        if (n < powers_of_ten[next]) break;
        ++whole_digits;
    }
    std::size_t length = 0;
    if (std::signbit(v)) out[length++] = '-';
    length += static_cast<std::size_t>(whole_digits) + (digits > 0 ? 1 + std::size_t(digits) : 0);
    char* at = out + length;
    if (digits > 0) {
        at = write_digits(at, n, digits);
        *--at = '.';
    }
    write_digits(at, n, whole_digits);
    out[length] = '\0';
    return length;
}

}  // namespace detail

void append_scientific(std::string& out, double v, int significant) {
    // A NaN's sign bit means nothing and differs between C libraries.
    if (std::isnan(v)) {
        out += "nan";
        return;
    }
    char buffer[64];
    const auto [end, ec] = scientific_chars(buffer, buffer + sizeof buffer, v, significant - 1);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

std::size_t fixed(char* out, double v, int digits) {
    if (detail::small_enough(v, digits)) {
        return detail::small_fixed(out, v, digits, detail::Cut::nearest_even);
    }
#ifdef __cpp_lib_to_chars
    const auto [end, ec] =
        std::to_chars(out, out + fixed_size - 1, v, std::chars_format::fixed, digits);
    const std::size_t length = ec == std::errc() ? static_cast<std::size_t>(end - out) : 0;
    out[length] = '\0';
    return length;
#else
    const int length = std::snprintf(out, fixed_size, "%.*f", digits, v);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
#endif
}

void append_plain(std::string& out, double v) {
    // Plain digits while they stay short (1000000, not 1·10⁶), else the
    // shortest form with a power of ten.
    constexpr std::ptrdiff_t short_enough = 12;
    char buffer[400];
    std::to_chars_result r = shortest_chars(buffer, buffer + sizeof buffer, v, true);
    if (r.ec != std::errc() || r.ptr - buffer > short_enough) {
        r = shortest_chars(buffer, buffer + sizeof buffer, v, false);
    }
    if (r.ec == std::errc()) append_typeset(out, buffer, r.ptr);
}

void append_shortest(std::string& out, double v) {
    char buffer[400];
    const auto [end, ec] = shortest_chars(buffer, buffer + sizeof buffer, v, false);
    if (ec == std::errc()) out.append(buffer, end);
}

void append_integer(std::string& out, std::int64_t v, bool typeset) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (typeset) {
        append_typeset(out, buffer, end);
    } else {
        out.append(buffer, end);
    }
}

void append_decimal(std::string& out, std::int64_t digits, int exponent, int plain_digits) {
    if (digits == 0) {
        out += '0';
        return;
    }
    if (digits < 0) out += minus_sign;
    // |digits| as text; a magnitude of 2^63 has no int64 negation.
    char buffer[32];
    const auto magnitude =
        digits < 0 ? std::uint64_t(0) - std::uint64_t(digits) : std::uint64_t(digits);
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string text(buffer, end);
    // Trailing zeros move into the exponent: (1500, -3) is 1.5.
    while (text.size() > 1 && text.back() == '0') {
        text.pop_back();
        ++exponent;
    }
    const int length = int(text.size());
    const int point = length + exponent;  // digits before the decimal point
    if (point > plain_digits || point < -4) {
        out += text[0];
        if (length > 1) {
            out += '.';
            out.append(text, 1);
        }
        out += "\u00b710";
        append_superscript(out, point - 1);
    } else if (exponent >= 0) {
        out += text;
        out.append(std::size_t(exponent), '0');
    } else if (point > 0) {
        out.append(text, 0, std::size_t(point));
        out += '.';
        out.append(text, std::size_t(point));
    } else {
        out += "0.";
        out.append(std::size_t(-point), '0');
        out += text;
    }
}

namespace {

// The decimal exponent of |v|, floor(log10 |v|), counted by multiplying and dividing by ten
// (log10's last bit differs between C libraries); 0 for 0 and for what is not finite.
int decimal_exponent(double v) {
    double m = std::fabs(v);
    if (!(m > 0) || !std::isfinite(m)) return 0;
    int e = 0;
    for (; m >= 10; m /= 10) ++e;
    for (; m < 1; m *= 10) --e;
    return e;
}

std::string fixed_text(double v, int decimals) {
    char buffer[fixed_size];
    return std::string(buffer, fixed(buffer, v, decimals));
}

// The zeros that end a fraction left out, and the point with them when nothing is left after it;
// an exponent stays.
std::string without_trailing_zeros(std::string text) {
    const std::size_t e = text.find('e');
    std::string tail = e == std::string::npos ? "" : text.substr(e);
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    return mantissa + tail;
}

}  // namespace

NumberFormat::NumberFormat(double lo, double hi, double eps)
    : significant_(significant_digits(lo, hi, eps)), decimals_(-1), whole_(1) {
    const int e = decimal_exponent(std::fmax(std::fabs(lo), std::fabs(hi)));
    const int decimals = std::max(0, significant_ - 1 - e);
    if (e >= -4 && e <= 6 && decimals <= 17) {
        decimals_ = decimals;
        // One digit more than the largest end has: a midpoint may round up to the next power.
        whole_ = std::max(1, e + 1) + 1;
    }
}

bool NumberFormat::plain(double v) const {
    // No more digits before the point than the ends have: a value within [lo, hi] always.
    return decimals_ >= 0 && std::isfinite(v) && decimal_exponent(v) < whole_;
}

std::string NumberFormat::cell(double v) const {
    if (plain(v)) return fixed_text(v == 0 ? 0.0 : v, decimals_);
    std::string text;
    append_scientific(text, v, significant_);
    return text;
}

std::string NumberFormat::text(double v) const {
    // In a sentence, where no column shows the places, a value the places would show with fewer
    // than three significant digits is scientific.
    std::string cut;
    if (plain(v) && (v == 0 || decimal_exponent(v) >= 2 - decimals_)) {
        cut = without_trailing_zeros(fixed_text(v == 0 ? 0.0 : v, decimals_));
    } else {
        append_scientific(cut, v, significant_);
        cut = without_trailing_zeros(cut);
    }
    // The exact shortest text where it is no longer: "1e-07" for 9.9999999999999995e-08.
    std::string exact;
    append_shortest(exact, v);
    return exact.size() <= cut.size() ? exact : cut;
}

std::size_t NumberFormat::width() const {
    // A sign, then the digits, the point and the places; or the scientific "-d.ddde-308".
    if (decimals_ < 0) return std::size_t(significant_) + 7;
    return 1 + std::size_t(whole_) + (decimals_ > 0 ? 1 + std::size_t(decimals_) : 0);
}

std::string short_number(double v) {
    constexpr int digits = 3;
    const double m = std::fabs(v);
    if (std::isfinite(v) && (v == 0 || (m >= 1e-3 && m < 1e5))) {
        // Rounded to three significant digits first, so that 99.96 is "100" and not "99.96".
        std::string rounded;
        append_scientific(rounded, v, digits);
        const double r = std::strtod(rounded.c_str(), nullptr);
        const int e = decimal_exponent(r);
        if (r == 0) return fixed_text(0.0, digits - 1);
        if (std::fabs(r) < 1e5) return fixed_text(r, std::max(0, digits - 1 - e));
    }
    std::string text;
    append_scientific(text, v, digits);
    return text;
}

int significant_digits(double lo, double hi, double eps) {
    const double scale = std::fmax(std::fabs(lo), std::fabs(hi));
    int digits = 2;
    // Counted by division rather than log10, whose last bit differs
    // between C libraries.
    for (double orders = scale; digits < 17 && orders > eps; orders /= 10) ++digits;
    return digits < 3 ? 3 : digits;
}

}  // namespace show
