#include "driver.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace app {
namespace {

constexpr const char* value_names[] = {
    "the coefficient a", "the coefficient b", "the coefficient c", "the coefficient d",
    "the tolerance",     "the first end",     "the second end",
};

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

// Length of the UTF-8 character at `s` when it is well formed and prints as
// text, else 0: stray and overlong bytes, surrogates, code points beyond
// U+10FFFF, and the C1 controls U+0080..U+009F, which some terminals obey.
std::size_t printable_utf8_length(const unsigned char* s, std::size_t size) {
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (s[0] >= 0xC2 && s[0] <= 0xDF) {
        length = 2;
        code = s[0] & 0x1Fu;
    } else if (s[0] >= 0xE0 && s[0] <= 0xEF) {
        length = 3;
        code = s[0] & 0x0Fu;
    } else if (s[0] >= 0xF0 && s[0] <= 0xF4) {
        length = 4;
        code = s[0] & 0x07u;
    } else {
        return 0;
    }
    if (size < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;
        code = code << 6 | (s[i] & 0x3Fu);
    }
    constexpr std::uint32_t least_code[] = {0, 0, 0xA0, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < least_code[length] || code > 0x10FFFF || surrogate) return 0;
    return length;
}

// Reads the rest of the word at which a conversion stopped, up to white
// space or the end of the input, and keeps its first bytes for the message.
Found found_word(std::FILE* in) {
    unsigned char word[found_word_limit];
    std::size_t size = 0;
    bool cut = false;
    for (int ch = std::getc(in); ch != EOF && !std::isspace(ch); ch = std::getc(in)) {
        if (size == sizeof word) {
            cut = true;
            break;
        }
        word[size++] = static_cast<unsigned char>(ch);
    }
    if (cut) {
        // Drop a character that the cut split, rather than show it as bad bytes.
        std::size_t start = size - 1;
        while (start > 0 && (word[start] & 0xC0) == 0x80) --start;
        if (word[start] >= 0xC2 && printable_utf8_length(word + start, size - start) == 0) {
            size = start;
        }
    }
    Found found{};
    escape_text(reinterpret_cast<const char*>(word), size, found.text, sizeof found.text - 3);
    if (cut) std::strcat(found.text, "...");
    return found;
}

// Checks one formatted read that asked for values[first .. first + count)
// and converted `converted` of them (EOF when none); returns the refusal, if
// any, of the first value that did not come through as a finite number.
std::optional<Input> refusal(std::FILE* in, int converted, int first, int count,
                             const double* values) {
    if (converted < count) {
        const InputError error = std::ferror(in) ? InputError::unreadable
                                 : std::feof(in) ? InputError::missing
                                                 : InputError::malformed;
        const int bad_value = first + (converted > 0 ? converted : 0);
        const int read_errno = errno;
        const Found found = error == InputError::malformed ? found_word(in) : Found{};
        return Input{{}, error, bad_value, read_errno, found};
    }
    for (int i = first; i < first + count; ++i) {
        if (!std::isfinite(values[i])) return Input{{}, InputError::not_finite, i, 0, {}};
    }
    return std::nullopt;
}

}  // namespace

bool escape_text(const char* bytes, std::size_t size, char* out, std::size_t out_size) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t at = 0;
    for (std::size_t i = 0; i < size;) {
        char piece[8];
        const std::size_t utf8_length = printable_utf8_length(s + i, size - i);
        std::size_t length = 1;  // input bytes that `piece` stands for
        int written = 0;
        if (s[i] == '"' || s[i] == '\\') {
            written = std::snprintf(piece, sizeof piece, "\\%c", s[i]);
        } else if (s[i] >= 0x20 && s[i] < 0x7F) {
            written = std::snprintf(piece, sizeof piece, "%c", s[i]);
        } else if (utf8_length != 0) {
            length = utf8_length;
            written =
                std::snprintf(piece, sizeof piece, "%.*s", static_cast<int>(length), bytes + i);
        } else {
            written = std::snprintf(piece, sizeof piece, "\\x%02x", s[i]);
        }
        const auto piece_size = static_cast<std::size_t>(written);
        if (at + piece_size >= out_size) {
            out[at] = '\0';
            return false;
        }
        std::memcpy(out + at, piece, piece_size);
        at += piece_size;
        i += length;
    }
    out[at] = '\0';
    return true;
}

Input read_problem(std::FILE* in) {
    // Unbuffered, the stream takes no more bytes than each conversion needs,
    // and what follows the seventh number stays in the input for the next
    // reader, on pipes too.
    std::setvbuf(in, nullptr, _IONBF, 0);
    double v[7] = {};  // a, b, c, d, eps, lo, hi
    errno = 0;
    // The coefficients, the tolerance, then the ends: three formatted reads,
    // each checked before the next so that nothing is read past a bad value.
    if (auto refused =
            refusal(in, std::fscanf(in, "%lf%lf%lf%lf", &v[0], &v[1], &v[2], &v[3]), 0, 4, v)) {
        return *refused;
    }
    if (auto refused = refusal(in, std::fscanf(in, "%lf", &v[4]), 4, 1, v)) {
        return *refused;
    }
    if (auto refused = refusal(in, std::fscanf(in, "%lf%lf", &v[5], &v[6]), 5, 2, v)) {
        return *refused;
    }
    return {{v[0], v[1], v[2], v[3], v[4], v[5], v[6]}, InputError::none, 0, 0, {}};
}

int report_input_error(const Input& input, std::FILE* err) {
    const char* name = value_names[input.bad_value];
    switch (input.error) {
        case InputError::missing:
            std::fprintf(err,
                         "bisection: the input ended before %s (expected seven numbers: "
                         "a b c d, the tolerance, the first and the second end)\n",
                         name);
            break;
        case InputError::malformed:
            if (input.found.text[0] != '\0') {
                std::fprintf(err, "bisection: %s is not a number: \"%s\"\n", name,
                             input.found.text);
            } else {
                std::fprintf(err, "bisection: %s is not a number\n", name);
            }
            break;
        case InputError::unreadable:
            std::fprintf(err, "bisection: cannot read the input: %s\n",
                         std::strerror(input.read_errno));
            break;
        case InputError::not_finite:
            std::fprintf(err,
                         "bisection: %s must be a finite number (NaN, infinity and "
                         "values beyond the range of a double are refused)\n",
                         name);
            break;
        case InputError::none:
            return exit_root;
    }
    return exit_bad_input;
}

solver::Outcome solve(const Problem& problem) {
    return solver::solve(problem.a, problem.b, problem.c, problem.d, problem.lo, problem.hi,
                         problem.eps);
}

int report(const solver::Outcome& outcome, std::FILE* out, std::FILE* err) {
    switch (outcome.ending) {
        case solver::Ending::no_value:
            std::fprintf(err,
                         "bisection: the equation has no value at x = %s "
                         "(its terms overflow a double there)\n",
                         Shortest(outcome.no_value_at).text);
            return exit_no_root;
        case solver::Ending::no_sign_change:
            std::fprintf(err,
                         "bisection: no root can be bracketed: the residual has the same sign "
                         "at x = %s (%s) and at x = %s (%s)\n",
                         Shortest(outcome.lo).text, Shortest(outcome.r_lo).text,
                         Shortest(outcome.hi).text, Shortest(outcome.r_hi).text);
            return exit_no_root;
        default:
            break;
    }
    const bool written = std::fprintf(out, "%.5f\n", outcome.root) > 0;
    if (!written || std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "bisection: cannot write the result: %s\n", std::strerror(errno));
        return exit_write_failed;
    }
    return exit_root;
}

int run(std::FILE* in, std::FILE* out, std::FILE* err) {
    const Input input = read_problem(in);
    if (input.error != InputError::none) return report_input_error(input, err);
    return report(solve(input.problem), out, err);
}

}  // namespace app
