#include "show/directed.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <version>

#include "show/format.hpp"
#include "show/small_fixed.hpp"

namespace show {
namespace {

// The digits after the point that v's exact decimal expansion has: v is an integer times its
// unit in the last place 2^q, and 2^q for q < 0 has exactly −q digits after the point.
int exact_places(double v) {
    if (v == 0 || !std::isfinite(v)) return 0;
    int exponent = 0;
    std::frexp(v, &exponent);  // v = f·2^exponent, 0.5 ≤ |f| < 1
    const int unit = exponent - 53 < -1074 ? -1074 : exponent - 53;
    return unit < 0 ? -unit : 0;
}

// v with `places` digits after the point, exactly (places ≥ exact_places(v)).
std::size_t exact(char* out, double v, int places) {
#ifdef __cpp_lib_to_chars
    const auto [end, ec] =
        std::to_chars(out, out + directed_size - 1, v, std::chars_format::fixed, places);
    const std::size_t length = ec == std::errc() ? static_cast<std::size_t>(end - out) : 0;
    out[length] = '\0';
    return length;
#else
    const int length = std::snprintf(out, directed_size, "%.*f", places, v);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
#endif
}

// fixed_directed for any double: its exact expansion, cut as text.
std::size_t expanded_directed(char* out, double v, int digits, Rounding direction) {
    const int places = exact_places(v);
    if (places <= digits || !std::isfinite(v)) return fixed(out, v, digits);
    std::size_t length = exact(out, v, places);
    const char* point = static_cast<const char*>(std::memchr(out, '.', length));
    if (point == nullptr) return length;  // cannot happen: places > 0
    const std::size_t kept = static_cast<std::size_t>(point - out) + (digits > 0 ? 1 : 0) +
                             static_cast<std::size_t>(digits);
    bool dropped_nonzero = false;
    for (std::size_t i = static_cast<std::size_t>(point - out) + 1 + std::size_t(digits);
         i < length; ++i) {
        dropped_nonzero = dropped_nonzero || out[i] != '0';
    }
    length = kept;  // truncated: toward zero
    out[length] = '\0';
    const bool negative = out[0] == '-';
    const bool away =
        dropped_nonzero && (negative ? direction == Rounding::down : direction == Rounding::up);
    if (!away) return length;
    // One unit in the last place more in magnitude: carry from the right.
    std::size_t i = length;
    while (i > 0) {
        --i;
        if (out[i] == '.') continue;
        if (out[i] == '-') break;
        if (out[i] != '9') {
            ++out[i];
            return length;
        }
        out[i] = '0';
    }
    // Every digit was 9: a 1 in front of them, after the sign.
    const std::size_t first = negative ? 1 : 0;
    std::memmove(out + first + 1, out + first, length - first + 1);
    out[first] = '1';
    return length + 1;
}

}  // namespace

std::size_t fixed_directed(char* out, double v, int digits, Rounding direction) {
    if (!detail::small_enough(v, digits)) return expanded_directed(out, v, digits, direction);
    // Down is toward zero for a positive v and away from it for a negative one.
    const bool away = std::signbit(v) == (direction == Rounding::down);
    return detail::small_fixed(out, v, digits,
                               away ? detail::Cut::away_from_zero : detail::Cut::toward_zero);
}

}  // namespace show
