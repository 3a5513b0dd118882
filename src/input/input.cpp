#include "input/input.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace input {
namespace {

// The format characters (Unicode's general category Cf, as of Unicode 15.0):
// invisible, yet they join, hide or reorder the text around them on screen.
// A table rather than a Unicode library, which the program would have to
// carry whole; the unit tests hold it against ICU's.
struct CodeRange {
    std::uint32_t first, last;
};
constexpr CodeRange format_characters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool is_format_character(std::uint32_t code) {
    for (const CodeRange& range : format_characters) {
        if (code >= range.first && code <= range.last) return true;
    }
    return false;
}

// Length of the UTF-8 character at `s` when it is well formed and prints as
// text, else 0: stray and overlong bytes, surrogates, code points beyond
// U+10FFFF, the C1 controls U+0080..U+009F, which some terminals obey, the
// format characters, and the line and paragraph separators, which break the
// line on screen.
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
    if (is_format_character(code) || code == 0x2028 || code == 0x2029) return 0;
    return length;
}

constexpr bool is_space(int ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');  // what "%lf" skips in the C locale
}
constexpr bool is_digit(int ch) {
    return ch >= '0' && ch <= '9';
}
constexpr bool is_hex_digit(int ch) {
    return is_digit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}
constexpr int lower(int ch) {
    return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch;
}

// Whether `in` is a file that can be repositioned, so that it can be read
// ahead in blocks. Windows' C library does not reposition a file when an
// input stream is flushed, so there every input is read a byte at a time.
bool is_regular_file(std::FILE* in) {
#ifdef _WIN32
    (void)in;
    return false;
#else
    const int fd = fileno(in);
    struct stat status {};
    return fd >= 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
           lseek(fd, 0, SEEK_CUR) >= 0;
#endif
}

// The standard input, read so that what follows the last character taken
// stays in the file or the pipe for the next reader. A regular file is read
// in blocks, and at the end its offset is set back to just past the last
// character taken (glibc's fflush on an input stream does that); anything
// else, such as a pipe, is read unbuffered, one byte at a time. The program
// has one thread, so reading without the stream's lock is safe, and saves
// taking it once a byte.
class StreamChars {
public:
    explicit StreamChars(std::FILE* in) : in_(in), blocks_(is_regular_file(in)) {
        std::setvbuf(in, nullptr, blocks_ ? _IOFBF : _IONBF, BUFSIZ);
    }
    ~StreamChars() {
        if (blocks_) std::fflush(in_);
    }
    StreamChars(const StreamChars&) = delete;
    StreamChars& operator=(const StreamChars&) = delete;

    int get() {
        if (kept_ != EOF) {
            const int ch = kept_;
            kept_ = EOF;
            return ch;
        }
#ifdef _WIN32
        return std::getc(in_);
#else
        return getc_unlocked(in_);
#endif
    }
    // Gives back the one character read past a number, as scanf does. Read
    // in blocks, the file keeps it taken, as a pipe does when read a byte at
    // a time.
    void put_back(int ch) {
        if (ch == EOF) return;
        if (blocks_) {
            kept_ = ch;
        } else {
            std::ungetc(ch, in_);
        }
    }
    bool failed() const {
        return std::ferror(in_) != 0;
    }

private:
    std::FILE* in_;
    bool blocks_;
    int kept_ = EOF;
};

// One command-line word; its end is the end of the input.
class WordChars {
public:
    explicit WordChars(const char* word) : at_(reinterpret_cast<const unsigned char*>(word)) {}
    int get() { return *at_ != 0 ? *at_++ : EOF; }

private:
    const unsigned char* at_;
};

// One number as it is read: its first bytes as typed, for a message, and its
// value in a bounded form. A number may be any length (a hundred megabytes of
// digits), but its double depends only on its first 800 significant digits
// (a double, or a midpoint between two, has at most 768), on whether any
// digit after them is nonzero, and on where the point and the exponent put
// them: memory stays the same whatever the input.
class NumberText {
public:
    enum class Part : unsigned char { integer, fraction, exponent };

    void clear() { *this = NumberText{}; }
    // Any character taken.
    void push(int ch) {
        if (size_ < head_limit) head_[size_] = static_cast<char>(ch);
        ++size_;
        last_ = static_cast<char>(ch);
    }
    // A digit of the significand (hex digits after "0x") or of the exponent.
    void digit(int ch, Part part) {
        push(ch);
        if (part == Part::exponent) {
            if (exponent_ < exponent_limit) exponent_ = exponent_ * 10 + (ch - '0');
            return;
        }
        const bool fraction = part == Part::fraction;
        if (count_ == 0 && ch == '0') {
            if (fraction) --shift_;  // a leading zero only moves the point
        } else if (count_ < max_digits) {
            digits_[count_++] = static_cast<char>(ch);
            if (fraction) --shift_;
        } else {
            if (!fraction) ++shift_;
            dropped_nonzero_ = dropped_nonzero_ || ch != '0';
        }
        if (shift_ > exponent_limit) shift_ = exponent_limit;
        if (shift_ < -exponent_limit) shift_ = -exponent_limit;
    }
    void exponent_sign(int ch) {
        push(ch);
        exponent_negative_ = ch == '-';
    }
    // The number is NaN or an infinity, spelled out whole in its first bytes.
    void special() { special_ = true; }

    std::uint64_t size() const { return size_; }
    char last() const { return last_; }
    // The first bytes, all of them for a short number.
    const char* head() const { return head_; }
    std::size_t head_size() const {
        return size_ < head_limit ? static_cast<std::size_t>(size_) : head_limit;
    }

    // The value, as strtod gives it for the whole text: the significant
    // digits kept, a 1 after them for any nonzero digit dropped (which puts
    // the number on the same side of every double and midpoint), and the
    // exponent that places them.
    double value() const {
        char text[head_limit + max_digits + 32];
        if (special_) {
            std::memcpy(text, head_, head_size());
            text[head_size()] = '\0';
            return std::strtod(text, nullptr);
        }
        std::size_t at = 0;
        const std::size_t sign = head_[0] == '-' || head_[0] == '+' ? 1 : 0;
        const bool hex = size_ > sign + 1 && lower(head_[sign + 1]) == 'x';
        if (head_[0] == '-') text[at++] = '-';
        if (hex) {
            text[at++] = '0';
            text[at++] = 'x';
        }
        std::int64_t shift = shift_;
        if (count_ == 0) text[at++] = '0';
        std::memcpy(text + at, digits_, count_);
        at += count_;
        if (dropped_nonzero_) {
            text[at++] = '1';
            --shift;
        }
        const std::int64_t exponent =
            (exponent_negative_ ? -exponent_ : exponent_) + (hex ? 4 : 1) * shift;
        // to_chars rather than snprintf: the call is most of what reading costs a short run.
        text[at++] = hex ? 'p' : 'e';
        *std::to_chars(text + at, text + sizeof text - 1, exponent).ptr = '\0';
        return std::strtod(text, nullptr);
    }

private:
    static constexpr std::size_t head_limit = 64;
    static_assert(head_limit > found_word_limit, "a quote must see that the number goes on");
    static constexpr std::size_t max_digits = 800;
    // Far beyond any exponent a double reaches, however the digits move it.
    static constexpr std::int64_t exponent_limit = 1'000'000'000'000'000;

    char head_[head_limit] = {};
    std::uint64_t size_ = 0;
    char last_ = '\0';
    char digits_[max_digits] = {};  // the significant digits, from the first nonzero one
    std::size_t count_ = 0;
    std::int64_t shift_ = 0;  // powers of the base (10, or 16 after "0x") that place the digits
    bool dropped_nonzero_ = false;
    std::int64_t exponent_ = 0;
    bool exponent_negative_ = false;
    bool special_ = false;
};

enum class Scan : unsigned char { number, not_a_number };

struct Scanned {
    Scan scan;
    double value;
    int next;  // the character read after the text, not part of it (or EOF)
};

// Reads one number from `chars`, starting at `ch` (not white space), taking
// exactly the characters that "%lf" of glibc's scanf takes: a sign; then
// "nan", "inf" or "infinity" in any case, or digits with at most one point
// and an exponent "e" (after "0x": hex digits and an exponent "p"), where
// the exponent's letter and sign are taken even with no digit after them.
// The text goes to `text`. Like scanf, it fails when no digits came after a
// sign or "0x", or when a word such as "nax" breaks off; otherwise the
// value is that of the longest prefix that is a number ("1e+" is 1, "0x."
// is 0), converted by strtod, as scanf converts it.
template <class Chars>
Scanned scan_number(Chars& chars, int ch, NumberText& text) {
    bool complete = false;  // whether some prefix taken is a number
    const auto take = [&] {
        text.push(ch);
        ch = chars.get();
    };
    const auto take_word = [&](const char* letters) {  // after its first letter
        for (; *letters != '\0'; ++letters) {
            take();
            if (lower(ch) != *letters) return false;
        }
        take();
        return true;
    };
    text.clear();
    const bool signed_ = ch == '+' || ch == '-';
    if (signed_) take();
    if (lower(ch) == 'n' || lower(ch) == 'i') {
        const bool nan = lower(ch) == 'n';
        if (!take_word(nan ? "an" : "nf")) return {Scan::not_a_number, 0, ch};
        if (!nan && lower(ch) == 'i' && !take_word("nity")) return {Scan::not_a_number, 0, ch};
        text.special();
        complete = true;
    } else {
        bool hex = false, digits = false, point = false, exponent = false;
        if (ch == '0') {
            text.digit(ch, NumberText::Part::integer);
            ch = chars.get();
            complete = true;
            if (lower(ch) == 'x') {
                hex = true;
                take();
            } else {
                digits = true;
            }
        }
        const int exponent_letter = hex ? 'p' : 'e';
        for (;;) {
            if (is_digit(ch) || (hex && !exponent && is_hex_digit(ch))) {
                digits = complete = true;
                text.digit(ch, exponent ? NumberText::Part::exponent
                               : point  ? NumberText::Part::fraction
                                        : NumberText::Part::integer);
            } else if (exponent && lower(text.last()) == exponent_letter &&
                       (ch == '+' || ch == '-')) {
                text.exponent_sign(ch);
            } else if (digits && !exponent && lower(ch) == exponent_letter) {
                exponent = point = true;
                text.push(ch);
            } else if (!point && ch == '.') {
                point = true;
                text.push(ch);
            } else {
                break;
            }
            ch = chars.get();
        }
        // scanf's own refusals, before any conversion: a lone sign or "0x".
        const std::uint64_t sign = signed_ ? 1 : 0;
        if (text.size() == sign || (hex && text.size() == sign + 2)) {
            return {Scan::not_a_number, 0, ch};
        }
    }
    if (!complete) return {Scan::not_a_number, 0, ch};
    return {Scan::number, text.value(), ch};
}

// The first bytes of what was typed for a value, escaped for the message;
// "..." marks a cut.
class Quote {
public:
    // Adds bytes until the quote is full; returns false once it is.
    bool add(const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            if (!add(static_cast<unsigned char>(bytes[i]))) return false;
        }
        return true;
    }
    bool add(unsigned char byte) {
        if (size_ == sizeof word_) {
            cut_ = true;
            return false;
        }
        word_[size_++] = byte;
        return true;
    }
    // Adds what is left of the word that starts with `ch`, up to white space.
    template <class Chars>
    void add_rest(Chars& chars, int ch) {
        for (; ch != EOF && !is_space(ch); ch = chars.get()) {
            if (!add(static_cast<unsigned char>(ch))) return;
        }
    }
    Found found() {
        std::size_t size = size_;
        if (cut_) {
            // Drop a character that the cut split, rather than show it as bad bytes.
            std::size_t start = size - 1;
            while (start > 0 && (word_[start] & 0xC0) == 0x80) --start;
            if (word_[start] >= 0xC2 && printable_utf8_length(word_ + start, size - start) == 0) {
                size = start;
            }
        }
        Found found{};
        escape_text(reinterpret_cast<const char*>(word_), size, found.text, sizeof found.text - 3);
        if (cut_) std::strcat(found.text, "...");
        return found;
    }

private:
    unsigned char word_[found_word_limit];
    std::size_t size_ = 0;
    bool cut_ = false;
};

Input refused(InputError error, int bad_value, int read_errno = 0, const Found& found = {},
              bool decimal_comma = false) {
    return {{}, error, bad_value, read_errno, found, decimal_comma};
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
    StreamChars chars(in);
    NumberText text;
    double v[7] = {};  // a, b, c, d, eps, lo, hi
    Quote before;      // the text of the number before
    errno = 0;
    for (int index = 0; index < 7; ++index) {
        int ch = chars.get();
        // Text run on to the number before it is that number's, as in "1,5".
        const bool glued = index > 0 && ch != EOF && !is_space(ch);
        while (is_space(ch)) ch = chars.get();
        if (ch == EOF) {
            return chars.failed() ? refused(InputError::unreadable, index, errno)
                                  : refused(InputError::missing, index);
        }
        const Scanned scanned = scan_number(chars, ch, text);
        if (scanned.next == EOF && chars.failed()) {
            return refused(InputError::unreadable, index, errno);
        }
        if (scanned.scan == Scan::not_a_number) {
            // Quote what the user typed for the value, whole.
            Quote quote = glued ? before : Quote{};
            if (quote.add(text.head(), text.head_size())) quote.add_rest(chars, scanned.next);
            if (chars.failed()) return refused(InputError::unreadable, index, errno);
            const bool comma = glued && text.size() == 0 && scanned.next == ',';
            return refused(InputError::malformed, glued ? index - 1 : index, 0, quote.found(),
                           comma);
        }
        chars.put_back(scanned.next);
        if (!std::isfinite(scanned.value)) return refused(InputError::not_finite, index);
        v[index] = scanned.value;
        before = Quote{};
        before.add(text.head(), text.head_size());
    }
    return {{v[0], v[1], v[2], v[3], v[4], v[5], v[6]}, InputError::none, 0, 0, {}, false};
}

Input read_problem(const char* const words[7]) {
    NumberText text;
    double v[7] = {};
    for (int index = 0; index < 7; ++index) {
        WordChars chars(words[index]);
        const Scanned scanned = scan_number(chars, chars.get(), text);
        const bool number = scanned.scan == Scan::number;
        // NaN or infinite whatever follows, as standard input reads "nan(1)" or "1e999x".
        if (number && !std::isfinite(scanned.value)) return refused(InputError::not_finite, index);
        if (!number || scanned.next != EOF) {
            Quote quote;
            quote.add(words[index], std::strlen(words[index]));
            return refused(InputError::malformed, index, 0, quote.found(),
                           number && scanned.next == ',');
        }
        v[index] = scanned.value;
    }
    return {{v[0], v[1], v[2], v[3], v[4], v[5], v[6]}, InputError::none, 0, 0, {}, false};
}

bool starts_with_number(const char* word) {
    WordChars chars(word);
    NumberText text;
    return scan_number(chars, chars.get(), text).scan == Scan::number;
}

Line input_error_text(const Input& input, const char* program) {
    Line line;
    line.text[0] = '\0';
    char* text = line.text;
    const std::size_t size = sizeof line.text;
    const char* name = value_names[input.bad_value];
    switch (input.error) {
        case InputError::missing:
            std::snprintf(text, size,
                          "%s: the input ended before %s (expected seven numbers: "
                          "a b c d, the tolerance, the first and the second end)",
                          program, name);
            break;
        case InputError::malformed:
            std::snprintf(
                text, size, "%s: %s is not a number: \"%s\"%s", program, name, input.found.text,
                input.decimal_comma ? " (numbers take a decimal point, not a comma)" : "");
            break;
        case InputError::unreadable:
            std::snprintf(text, size, "%s: cannot read the input: %s", program,
                          std::strerror(input.read_errno));
            break;
        case InputError::not_finite:
            std::snprintf(text, size, "%s: %s %s", program, name, not_finite_text);
            break;
        case InputError::none:
            break;
    }
    return line;
}

int report_input_error(const Input& input, std::FILE* err, const char* program) {
    if (input.error == InputError::none) return exit_root;
    std::fprintf(err, "%s\n", input_error_text(input, program).text);
    return exit_bad_input;
}

solver::Outcome solve(const Problem& problem) {
    return solver::solve(problem.a, problem.b, problem.c, problem.d, problem.lo, problem.hi,
                         problem.eps);
}

// The root's line, a macro so that report() can append its '\n' and print the double itself.
#define ROOT_FORMAT "%.5f"

Line outcome_text(const solver::Outcome& outcome, const char* program) {
    Line line;
    line.text[0] = '\0';
    char* text = line.text;
    const std::size_t size = sizeof line.text;
    switch (outcome.ending) {
        case solver::Ending::no_value:
            std::snprintf(text, size,
                          "%s: the equation has no value at x = %s "
                          "(its terms overflow a double there)",
                          program, Shortest(outcome.no_value_at).text);
            break;
        case solver::Ending::no_sign_change:
            std::snprintf(text, size,
                          "%s: no root can be bracketed: the residual has the same sign "
                          "at x = %s (%s) and at x = %s (%s)",
                          program, Shortest(outcome.lo).text, Shortest(outcome.r_lo).text,
                          Shortest(outcome.hi).text, Shortest(outcome.r_hi).text);
            break;
        default:
            std::snprintf(text, size, ROOT_FORMAT, outcome.root);
            break;
    }
    return line;
}

int report(const solver::Outcome& outcome, std::FILE* out, std::FILE* err, const char* program) {
    if (!outcome.found()) {
        std::fprintf(err, "%s\n", outcome_text(outcome, program).text);
        return exit_status(outcome);
    }
    // The root straight from its double: one call of fprintf, which bisection binds anyway.
    const bool written = std::fprintf(out, ROOT_FORMAT "\n", outcome.root) > 0;
    if (!written || std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "%s: cannot write the result: %s\n", program, std::strerror(errno));
        return exit_write_failed;
    }
    return exit_root;
}

}  // namespace input
