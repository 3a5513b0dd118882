/*
 * Feeds literal text to the bisection program through in-memory streams and checks what comes
 * back, first at the reader, then through the complete run. The reader tests look at the error
 * kind, the position of the offending number and how much input is left unread. The run tests
 * compare exit status, standard output and the error line. Tables drive the cases that share one
 * procedure, while pipes, unreadable input and failed writes get tests of their own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "case_name.hpp"
#include "driver.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;

using app::InputError;

// A read-only stream over a string, as the program's standard input.
struct InputStream {
    // Must stay declared before file: members are initialised in declaration order, and the stream
    // reads straight from this string's buffer.
    std::string text;
    std::FILE* file;
    explicit InputStream(std::string input)
        : text(std::move(input)), file(fmemopen(text.data(), text.size(), "r")) {}
    ~InputStream() { std::fclose(file); }
    // A copy would close the same stream twice and read from the other object's buffer.
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
};

// A stream that collects what the program writes.
struct OutputStream {
    char* buffer = nullptr;
    std::size_t size = 0;
    // Must come after buffer and size. open_memstream keeps their addresses and writes through
    // them, so initialising them to null and 0 afterwards could wipe what it stored.
    std::FILE* file = open_memstream(&buffer, &size);
    ~OutputStream() {
        // Closing may still write to and move the buffer, so free comes second; the buffer belongs
        // to the caller, not to the stream.
        std::fclose(file);
        std::free(buffer);
    }
    std::string text() {
        // buffer and size are only brought up to date by a flush or close.
        std::fflush(file);
        return std::string(buffer, size);
    }
};

// bad_value counts from 0 in input order, a b c d eps lo hi: "0 1 0 1" holds numbers 0 to 3, so
// the missing one is 4, the tolerance.
struct ReadCase {
    const char* name;
    const char* input;
    InputError error;
    int bad_value;
};

// Shares its name with the plain tests below without a clash, because the instantiated suite is
// registered as Cases/ReadProblem.
class ReadProblem : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadProblem, RefusesWhatIsNotSevenFiniteNumbers) {
    const ReadCase& t = GetParam();
    InputStream in(t.input);
    const app::Input input = app::read_problem(in.file);
    EXPECT_EQ(input.error, t.error);
    // For accepted input the position is not compared, and the 0 in those rows is a filler.
    if (t.error != InputError::none) {
        EXPECT_EQ(input.bad_value, t.bad_value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadProblem,
    testing::Values(
        ReadCase{"one_line", "0 1 0 1 0.000001 0 1\n", InputError::none, 0},
        ReadCase{"three_lines", "0 1 0 1\n0.000001\n0 1\n", InputError::none, 0},
        ReadCase{"one_per_line_no_final_newline", "0\n1\n0\n1\n1e-6\n0\n1", InputError::none, 0},
        ReadCase{"empty", "", InputError::missing, 0},
        ReadCase{"only_blanks", " \n\t\n", InputError::missing, 0},
        ReadCase{"no_tolerance", "0 1 0 1\n", InputError::missing, 4},
        ReadCase{"no_second_end", "0 1 0 1 1e-6 0", InputError::missing, 6},
        ReadCase{"word_for_c", "0 1 x 1 1e-6 0 1", InputError::malformed, 2},
        ReadCase{"comma_decimal_tolerance", "0 1 0 1 0,5 0 1", InputError::malformed, 4},
        ReadCase{"word_for_first_end", "0 1 0 1 1e-6 zero 1", InputError::malformed, 5},
        ReadCase{"nan_coefficient", "nan 1 0 1 1e-6 0 1", InputError::not_finite, 0},
        ReadCase{"infinite_tolerance", "0 1 0 1 inf 0 1", InputError::not_finite, 4},
        ReadCase{"overflowing_second_end", "0 1 0 1 1e-6 0 1e999", InputError::not_finite, 6},
        ReadCase{"negative_infinite_d", "0 1 0 -INF 1e-6 0 1", InputError::not_finite, 3}),
    CaseName());

// Seven different values, so that any two swapped fields show.
TEST(ReadProblem, TakesTheValuesInReadOrder) {
    InputStream in("1 2 3 4\n5\n6 7\n");
    const app::Problem p = app::read_problem(in.file).problem;
    EXPECT_EQ(p.a, 1);
    EXPECT_EQ(p.b, 2);
    EXPECT_EQ(p.c, 3);
    EXPECT_EQ(p.d, 4);
    EXPECT_EQ(p.eps, 5);
    EXPECT_EQ(p.lo, 6);
    EXPECT_EQ(p.hi, 7);
}

TEST(ReadProblem, LeavesTextAfterTheSeventhNumberUnread) {
    InputStream in("0 1 0 1 1e-6 0 1 and then 8 9\n");
    ASSERT_EQ(app::read_problem(in.file).error, InputError::none);
    char rest[32] = {};
    ASSERT_NE(std::fgets(rest, sizeof rest, in.file), nullptr);
    // The blank that ended the seventh number is still in the stream, so looking at it must not
    // use it up.
    EXPECT_STREQ(rest, " and then 8 9\n");
}

TEST(ReadProblem, LeavesTheRestOfAPipeToTheNextReader) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const char text[] = "0 1 0 1 1e-6 0 1 REST\n";
    ASSERT_EQ(write(ends[1], text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    // With the write end closed, a reader that asks for too much meets end of file instead of
    // blocking for ever.
    close(ends[1]);
    std::FILE* in = fdopen(ends[0], "r");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(app::read_problem(in).error, InputError::none);
    // What the next program on the same input would get: the pipe's own bytes.
    char rest[32] = {};
    // Reads the descriptor, bypassing the buffer of in: bytes that read_problem had pulled ahead
    // into that buffer would be missing here. The blank after the last 1 is gone, since it had to
    // be taken from the pipe to see the number end.
    const ssize_t n = read(ends[0], rest, sizeof rest - 1);
    // A failed read gives n = -1, which would become a huge length if converted; it is compared as
    // an empty string instead.
    EXPECT_EQ(std::string(rest, n > 0 ? static_cast<std::size_t>(n) : 0), "REST\n");
    // Also closes ends[0], which the stream took over in fdopen.
    std::fclose(in);
}

// Each expected value is exact in binary, so plain equality is enough: 0x1p-3 is 1/8, and 1E2 is
// 100.
TEST(ReadProblem, AcceptsEveryNotationOfADouble) {
    InputStream in("+1.5 -.5 1E2 0x1p-3 1e-400 -0 3.");
    const app::Input input = app::read_problem(in.file);
    ASSERT_EQ(input.error, InputError::none);
    EXPECT_EQ(input.problem.a, 1.5);
    EXPECT_EQ(input.problem.b, -0.5);
    EXPECT_EQ(input.problem.c, 100);
    EXPECT_EQ(input.problem.d, 0.125);
    EXPECT_EQ(input.problem.eps, 0);  // below the range: rounds to zero, still finite
    EXPECT_EQ(input.problem.hi, 3);
}

struct RunCase {
    const char* name;
    const char* input;
    const char* out;
    int status;
    const char* err_contains;  // what the one error line must mention
};

class Run : public testing::TestWithParam<RunCase> {};

TEST_P(Run, PrintsTheRootOrOneErrorLine) {
    const RunCase& t = GetParam();
    InputStream in(t.input);
    OutputStream out, err;
    EXPECT_EQ(app::run(in.file, out.file, err.file), t.status);
    EXPECT_EQ(out.text(), t.out);
    const std::string message = err.text();
    if (t.status == app::exit_root) {
        EXPECT_EQ(message, "");
    } else {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        EXPECT_EQ(message.rfind("bisection: ", 0), 0u) << message;
        // The first newline must be the last character, so there is exactly one line. An empty
        // message would slip through here, npos being equal to 0 - 1, but the prefix test above
        // catches it.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        EXPECT_NE(message.find(t.err_contains), std::string::npos) << message;
    }
}

// The expected values fit a·x² + b·x + c − cos(d·x). With 1 0 2 0 that is 1 + 2 − 1 = 2 at x = -1
// and 4 + 2 − 1 = 5 at x = 2. In no_value, d·x = 1e310 overflows to infinity, whose cosine is not
// a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, Run,
    testing::Values(
        RunCase{"root", "0 1 0 1 1e-6 0 1", "0.73908\n", app::exit_root, ""},
        RunCase{"missing_tolerance", "0 1 0 1", "", app::exit_bad_input, "the tolerance"},
        RunCase{"malformed_first_end", "0 1 0 1 1e-6 a 1", "", app::exit_bad_input,
                "the first end is not a number: \"a\""},
        // The number stops at the comma, but the user was still typing it.
        RunCase{"comma_in_first_end", "0 1 0 1 1e-6 1,5 2", "", app::exit_bad_input,
                "the first end is not a number: \"1,5\" (a decimal comma"},
        RunCase{"nan_second_end", "0 1 0 1 1e-6 0 nan", "", app::exit_bad_input, "the second end"},
        RunCase{"huge_coefficient_b", "0 1e400 0 1 1e-6 0 1", "", app::exit_bad_input,
                "the coefficient b"},
        RunCase{"no_sign_change", "1 0 2 0 1e-6 -1 2", "", app::exit_no_root,
                "same sign at x = -1 (2) and at x = 2 (5)"},
        // Shortest digits that read back as the same double.
        RunCase{"no_sign_change_shortest_digits", "1 0 2 0 1e-6 0.1 0.3", "", app::exit_no_root,
                "at x = 0.1 (1.0099999999999998) and at x = 0.3 (1.0899999999999999)"},
        RunCase{"no_value", "0 0 0 1e300 1e-6 1e10 0", "", app::exit_no_root,
                "no value at x = 1e+10"}),
    CaseName());

// What a message quotes of the input must not be able to drive a terminal.
struct QuoteCase {
    const char* name;
    // Must hold no blank, which would end the word early.
    const char* word;    // typed where the tolerance should be
    const char* quoted;  // as the message shows it
};

class QuotesWhatItFound : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuotesWhatItFound, Escaped) {
    const QuoteCase& t = GetParam();
    InputStream in(std::string("0 1 0 1 ") + t.word + " 0 1\n");
    OutputStream out, err;
    EXPECT_EQ(app::run(in.file, out.file, err.file), app::exit_bad_input);
    EXPECT_EQ(err.text(),
              std::string("bisection: the tolerance is not a number: \"") + t.quoted + "\"\n");
}

// The cut falls after 32 bytes: 26 letters and 012345. In cut_inside_a_character the two-byte
// letter would fill bytes 32 and 33, so only 31 are shown. Literals are split after \x9b because a
// hex escape would otherwise swallow the digits 31.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuotesWhatItFound,
    testing::Values(
        QuoteCase{"plain_word", "tiny", "tiny"},
        QuoteCase{"escape_sequence", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        QuoteCase{"delete_and_backspace", "x\x7f\x08", "x\\x7f\\x08"},
        QuoteCase{"quote_and_backslash", "\"\\", "\\\"\\\\"},
        QuoteCase{"utf8_letters_kept", "z\xc3\xa9ro\xe2\x82\xac", "z\xc3\xa9ro\xe2\x82\xac"},
        QuoteCase{"invalid_utf8", "\xff\xc3(\xed\xa0\x80", "\\xff\\xc3(\\xed\\xa0\\x80"},
        QuoteCase{"overlong_slash", "\xc0\xaf", "\\xc0\\xaf"},
        // U+009B is CSI to some terminals, although it is valid UTF-8.
        QuoteCase{"c1_control",
                  "a\xc2\x9b"
                  "31m",
                  "a\\xc2\\x9b"
                  "31m"},
        QuoteCase{"long_word_cut", "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz",
                  "abcdefghijklmnopqrstuvwxyz012345..."},
        // A character split by the cut is left out, not shown as bad bytes.
        QuoteCase{"cut_inside_a_character", "abcdefghijklmnopqrstuvwxyz01234\xc3\xa9xyz",
                  "abcdefghijklmnopqrstuvwxyz01234..."}),
    CaseName());

TEST(EscapeText, StopsBeforeOverflowingItsBuffer) {
    // One byte short: ab, the escape \x01 and the terminating null need 2 + 4 + 1 = 7. The result
    // stays a terminated prefix, with cd not copied either.
    char out[6];
    EXPECT_FALSE(
        app::escape_text("ab\x01"
                         "cd",
                         5, out, sizeof out));
    EXPECT_STREQ(out, "ab");  // the four-character escape did not fit
    EXPECT_TRUE(app::escape_text("ab", 2, out, sizeof out));
    EXPECT_STREQ(out, "ab");
}

TEST(Run, SaysWhenTheInputCannotBeRead) {
    // Linux lets a directory be opened for reading and fails the first read, which separates a
    // read error from an empty input.
    std::FILE* directory = std::fopen("/", "r");
    ASSERT_NE(directory, nullptr);
    OutputStream out, err;
    EXPECT_EQ(app::run(directory, out.file, err.file), app::exit_bad_input);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(err.text(), "bisection: cannot read the input: Is a directory\n");
    std::fclose(directory);
}

TEST(Report, AFailedWriteIsNotASuccess) {
    // Each write to this device fails for lack of space. Stdio buffers such short output, so the
    // failure surfaces only if report flushes before it returns.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    OutputStream err;
    // solve takes the tolerance last, whereas the typed input has it fifth.
    EXPECT_EQ(app::report(solver::solve(0, 1, 0, 1, 0, 1, 1e-6), full, err.file),
              app::exit_write_failed);
    EXPECT_EQ(err.text().rfind("bisection: cannot write the result", 0), 0u);
    std::fclose(full);
}

}  // namespace
