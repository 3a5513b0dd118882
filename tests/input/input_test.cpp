/*
 * Checks how seven numbers are read, from a stream or from seven command-line words, and what is
 * written when one is refused or a solve ends. Most cases run in-process over memory streams and
 * compare the error kind, the index of the offending value and the exact line written. Two kinds
 * of test need real processes or descriptors: one looks at the bytes left on a pipe or file once
 * the reader returns, the other forks a child under a memory limit. Number syntax is not listed by
 * hand but compared with what sscanf does on the same text, down to the bits of the double.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include "case_name.hpp"
#include "input/input.hpp"
#include "input/refusals.hpp"
#include "memory_streams.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;
using memory_streams::InputStream;
using memory_streams::OutputStream;

using input::InputError;

// One input with its expected verdict. bad_value is the zero-based position in read order: in "0 1
// x 1 1e-6 0 1" the word x is number 2. Rows that expect no error carry a 0 that is not compared.
struct ReadCase {
    const char* name;
    const char* input;
    InputError error;
    int bad_value;
};

// The instantiation below registers this suite as Cases/ReadProblem, so the plain tests named
// ReadProblem form a separate suite and take no parameter.
class ReadProblem : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadProblem, RefusesWhatIsNotSevenFiniteNumbers) {
    const ReadCase& t = GetParam();
    InputStream in(t.input);
    const input::Input input = input::read_problem(in.file);
    EXPECT_EQ(input.error, t.error);
    if (t.error != InputError::none) {
        EXPECT_EQ(input.bad_value, t.bad_value);
    }
}

// Where input runs out, the index is the count of values already read: four numbers give missing
// at 4. A comma is charged to the number it follows, so "0,5" is malformed at 4 instead of being
// taken as 0 with a failure at 5. Spelled infinities, NaN and overflow such as 1e999 are numbers
// in form, hence not_finite and not malformed.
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

// Seven different values, so that swapping two fields shows. The tolerance is fifth, ahead of the
// two ends.
TEST(ReadProblem, TakesTheValuesInReadOrder) {
    InputStream in("1 2 3 4\n5\n6 7\n");
    const input::Problem p = input::read_problem(in.file).problem;
    EXPECT_EQ(p.a, 1);
    EXPECT_EQ(p.b, 2);
    EXPECT_EQ(p.c, 3);
    EXPECT_EQ(p.d, 4);
    EXPECT_EQ(p.eps, 5);
    EXPECT_EQ(p.lo, 6);
    EXPECT_EQ(p.hi, 7);
}

// Within the same stream even the character that ended the seventh number is still there to read:
// the rest starts with the space. On the bare descriptor that character is gone, as the NextReader
// cases show.
TEST(ReadProblem, LeavesTextAfterTheSeventhNumberUnread) {
    InputStream in("0 1 0 1 1e-6 0 1 and then 8 9\n");
    ASSERT_EQ(input::read_problem(in.file).error, InputError::none);
    char rest[32] = {};
    ASSERT_NE(std::fgets(rest, sizeof rest, in.file), nullptr);
    EXPECT_STREQ(rest, " and then 8 9\n");
}

// What the next program on the same input gets: the bytes past the character
// that ends the seventh number, whether the input is a pipe (read a byte at a
// time) or a regular file (read ahead in blocks, then set back).
enum class Source { pipe, file };

// Returns the bytes a raw read gets from the descriptor after read_problem has returned. Setup
// failures come back as text too; none of them equals an expected rest, so they show up as a
// mismatch in the caller's comparison.
std::string left_for_the_next_reader(const std::string& text, Source source) {
    int fd = -1;
    if (source == Source::pipe) {
        int ends[2];
        if (pipe(ends) != 0) return "no pipe";
        // The whole text goes in before anything reads, so it has to fit in the pipe's buffer or
        // this write would block. The longest case is about 20,000 bytes, against the usual 64 KiB
        // on Linux.
        if (write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            return "not written";
        }
        // With the write end still open, the read loop below would wait for more bytes instead of
        // seeing the end of input.
        close(ends[1]);
        fd = ends[0];
    } else {
        // A writable array, because mkstemp puts the name it chose in place of the X characters.
        char path[] = "/tmp/bisection-input-XXXXXX";
        fd = mkstemp(path);
        if (fd < 0) return "no file";
        // The name goes at once, and the file lives on until its descriptor is closed, so no path
        // out of here leaves it behind.
        unlink(path);
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            return "not written";
        }
        // The write left the offset at the end; without this step the reader would find an empty
        // input.
        lseek(fd, 0, SEEK_SET);
    }
    std::FILE* in = fdopen(fd, "r");
    if (in == nullptr) return "no stream";
    // The prefix keeps a refused input from matching an expected rest, even an empty one.
    std::string rest = input::read_problem(in).error == InputError::none ? "" : "refused: ";
    char bytes[4096];
    // Reads the descriptor and not the stream: bytes still held in the stream's buffer would be
    // lost to another process, and going through getc would hide that.
    for (ssize_t n; (n = read(fd, bytes, sizeof bytes)) > 0;) {
        rest.append(bytes, static_cast<std::size_t>(n));
    }
    // Closes the descriptor as well, since fdopen handed it over to the stream.
    std::fclose(in);
    return rest;
}

struct RestCase {
    const char* name;
    std::string input;
    std::string rest;
};

class NextReader : public testing::TestWithParam<RestCase> {};

// One expected rest serves both sources, so a reader that leaves a different offset on a file than
// on a pipe fails here.
TEST_P(NextReader, GetsWhatFollowsTheSeventhNumber) {
    for (const Source source : {Source::pipe, Source::file}) {
        EXPECT_EQ(left_for_the_next_reader(GetParam().input, source), GetParam().rest)
            << (source == Source::pipe ? "from a pipe" : "from a file");
    }
}

// Exactly one character past the number is used up, whatever it is: "1 REST" leaves "REST" and
// "1,5 2" leaves "5 2". A comma after the seventh number is therefore no error, unlike one after
// an earlier number.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextReader,
    testing::Values(RestCase{"after_a_space", "0 1 0 1 1e-6 0 1 REST\n", "REST\n"},
                    RestCase{"after_a_newline", "0 1 0 1\n1e-6\n0 1\n1 0 0 1\n", "1 0 0 1\n"},
                    RestCase{"after_a_comma", "0 1 0 1 1e-6 0 1,5 2\n", "5 2\n"},
                    RestCase{"nothing", "0 1 0 1 1e-6 0 1", ""},
                    // Longer than a block: the numbers run over its end.
                    RestCase{"after_a_number_longer_than_a_block",
                             "0 1 0 1 1e-6 0 1." + std::string(20000, '0') + " next", "next"},
                    RestCase{"after_white_space_longer_than_a_block",
                             "0 1 0 1 1e-6 0" + std::string(20000, ' ') + "1\tnext", "next"}),
    CaseName());

// Signs, a bare leading or trailing point, an upper-case exponent and hexadecimal: 0x1p-3 is 1
// times 2 to the power -3, or 0.125.
TEST(ReadProblem, AcceptsEveryNotationOfADouble) {
    InputStream in("+1.5 -.5 1E2 0x1p-3 1e-400 -0 3.");
    const input::Input input = input::read_problem(in.file);
    ASSERT_EQ(input.error, InputError::none);
    EXPECT_EQ(input.problem.a, 1.5);
    EXPECT_EQ(input.problem.b, -0.5);
    EXPECT_EQ(input.problem.c, 100);
    EXPECT_EQ(input.problem.d, 0.125);
    EXPECT_EQ(input.problem.eps, 0);  // below the range: rounds to zero, still finite
    EXPECT_EQ(input.problem.hi, 3);
}

// How glibc's scanf("%lf") reads a text: whether it takes a finite number
// from it, the number, and where it stops.
struct Reading {
    bool accepted;
    double value;
    // Characters used from the start of the text, leading white space included; compared only when
    // both readers accept.
    std::size_t end;
};

// The %n is not counted in sscanf's result, so success is 1, and it is stored only after a
// conversion, so end stays 0 otherwise. Overflow converts to infinity, which isfinite turns into a
// refusal. "0,5" gives the value 0 and end 1.
Reading scanf_reads(const std::string& text) {
    double value = 0;
    int end = 0;
    const bool converted = std::sscanf(text.c_str(), "%lf%n", &value, &end) == 1;
    return {converted && std::isfinite(value), value, static_cast<std::size_t>(end)};
}

// How read_problem reads the same text as its seventh number, and what it
// leaves for the next reader.
Reading program_reads(const std::string& text) {
    // Six valid numbers ahead of the text, so that the text lands in hi and any error comes from
    // it alone.
    const std::string before = "0 0 0 0 0 0 ";
    InputStream in(before + text);
    const input::Input input = input::read_problem(in.file);
    std::string rest;
    // Whatever is still in the stream was not used: for "0,5" the rest is ",5", so end is 3 - 2 =
    // 1, the same as sscanf's.
    for (int ch = std::getc(in.file); ch != EOF; ch = std::getc(in.file)) {
        rest += static_cast<char>(ch);
    }
    return {input.error == InputError::none, input.problem.hi, text.size() - rest.size()};
}

// The same text as the seventh of seven command-line words.
Reading words_read(const std::string& text) {
    // A word has no rest, so the end returned here is just the text's length and the caller does
    // not compare it.
    const char* words[7] = {"0", "0", "0", "0", "0", "0", text.c_str()};
    const input::Input input = input::read_problem(words);
    return {input.error == InputError::none, input.problem.hi, text.size()};
}

// Runs one text through sscanf, the stream reader and the word reader. A text that sscanf refuses
// must be refused by the stream reader as well, and the check ends there without trying it as a
// word.
void expect_same_reading(const std::string& text) {
    const Reading expected = scanf_reads(text);
    const Reading read = program_reads(text);
    ASSERT_EQ(read.accepted, expected.accepted) << '"' << text << '"';
    if (!expected.accepted) return;
    // Compares bits because == would let -0 pass for 0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read.value),
              std::bit_cast<std::uint64_t>(expected.value))
        << '"' << text << "\" read as " << read.value << ", scanf reads " << expected.value;
    EXPECT_EQ(read.end, expected.end) << '"' << text << '"';
    // A word is taken when it is one number, whole, white space and all.
    const Reading word = words_read(text);
    // sscanf skips leading white space but a word may not have any: " 1" is used up to its end and
    // still refused as a word. Text after the number, as in "1 ", makes end fall short of the
    // size. By now sscanf has found a number, so the text is not empty.
    const bool whole = expected.end == text.size() && std::isspace(text[0]) == 0;
    EXPECT_EQ(word.accepted, whole) << '"' << text << '"';
    if (word.accepted) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(word.value),
                  std::bit_cast<std::uint64_t>(expected.value))
            << '"' << text << '"';
    }
}

// The alphabet has 14 characters, so lengths 1 to 4 give 14 + 196 + 2744 + 38416 = 41370 texts.
TEST(ReadsAsScanfDoes, EveryShortText) {
    // Every text of up to four characters from those that make or break a
    // number: scanf takes the same characters, to the same double. (Longer
    // texts are in the tables below, and fuzz_input compares any.)
    const std::string alphabet = "01.epx+-infa ,";
    std::string text;
    // Indexes into the alphabet, counted up like an odometer whose first position turns fastest.
    std::vector<std::size_t> digits;
    for (std::size_t length = 1; length <= 4; ++length) {
        digits.assign(length, 0);
        for (;;) {
            text.clear();
            for (const std::size_t d : digits) text += alphabet[d];
            expect_same_reading(text);
            // An ASSERT inside the helper returns only from the helper, so the loop has to look
            // for failures itself; it stops at the first bad text.
            if (testing::Test::HasFailure()) return;
            // Adds one with carry: for length 2, the indexes {13, 0} become {0, 1}. When every
            // position wraps to 0, i reaches length and this length is finished.
            std::size_t i = 0;
            while (i < length && ++digits[i] == alphabet.size()) digits[i++] = 0;
            if (i == length) break;
        }
    }
}

// Many of these sit on a rounding edge. 0x1.fffffffffffffp1023 is the largest double, and one more
// hex digit 8 is a tie that rounds up to infinity. 0x1p-1075 is half the smallest subnormal and
// ties to zero, with 2.4703282292062327e-324 just below that half and the one ending in 28 just
// above. 9007199254740993 is 2^53 + 1, a tie that goes to the even neighbour. The others stop
// partway through an exponent, a prefix or a word.
TEST(ReadsAsScanfDoes, TrickyTexts) {
    const char* const texts[] = {
        "1e",
        "1e+",
        "1E-",
        "1e+x",
        "0x",
        "0X",
        "0x1p",
        "0x1P+",
        "0x.",
        "0x.p1",
        "-0x.8",
        "0x1.8p1",
        "0XAp-2",
        "0x1.fffffffffffffp1023",
        "0x1.fffffffffffff8p1023",
        "0x1p-1074",
        "0x1p-1075",
        "0x1.8p-1074",
        ".5",
        "5.",
        "-.e1",
        ".e1",
        "+.5e-3",
        "1..2",
        "1.e5",
        "1e5.5",
        "1e5e5",
        "00x1",
        "0e",
        "0xe",
        "0xg",
        "infinity",
        "INFINITY",
        "iNfInItY",
        "infinit",
        "infin",
        "infx",
        "-inf",
        "nan",
        "NaN",
        "nan(abc)",
        "nan()",
        "nax",
        "-nan",
        "1e999",
        "-1e309",
        "1e308",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "4.9e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1e-400",
        "-0",
        "+0.0",
        "--5",
        "+-1",
        "-x",
        ".",
        "-",
        "+",
        "x",
        "0,5",
        "1,",
        "\t\n\v\f\r 7",
        "9007199254740993",
        "0.1000000000000000055511151231257827021181583404541015625",
        "0.10000000000000000555111512312578270211815834045410156250000000000000000001",
        "\xe2\x80\xae"
        "1",
        "1\xe2\x80\xae",
        "+.5e-",
        "-0x1p",
        "0x.8p",
        "0xa.p-",
        "+infx",
        "-1e-",
        "+0xp",
        "1e+5x",
        "-0x.",
        "+nan(",
        "-infinitx",
        "0x1p-1074x",
        "00000000000000000000000000000001e-5",
    };
    for (const char* text : texts) expect_same_reading(text);
}

TEST(ReadsAsScanfDoes, LongDigitStrings) {
    // Halfway between two doubles, decided only by a digit far down.
    std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    // This is 1 + 2^-53 exactly, a tie that goes to the even neighbour, 1. The next call puts a 1
    // after 5000 zeros, which is enough to lift the result to the next double above 1.
    expect_same_reading(halfway);
    expect_same_reading(halfway + std::string(5000, '0') + "1");
    // A long run of digits undone by the exponent: 100000 nines times 10^-99990 come to just under
    // 10^10. A reader that judged overflow from the digits alone would refuse it.
    expect_same_reading(std::string(100000, '9') + "e-99990");
    expect_same_reading("0." + std::string(400, '0') + "1234567890123456789e400");
    expect_same_reading(std::string(400, '1'));  // beyond a double's range
    // Past the 800 significant digits that the reader keeps: the digits after
    // them still decide, and zeros anywhere only move the point.
    expect_same_reading(halfway + std::string(1000000, '0'));
    expect_same_reading(halfway + std::string(1000000, '0') + "1");
    expect_same_reading(std::string(1000, '7') + "e-1000");
    expect_same_reading(std::string(1000, '7') + "." + std::string(1000, '7') + "e-1000");
    // The 1 stands at 10^-1000001, so the exponent brings the value to 10^9.
    expect_same_reading("0." + std::string(1000000, '0') + "1e1000010");
    expect_same_reading("0." + std::string(1000000, '9'));
    // Leading zeros in the exponent do not count, so this is 1e-5. The next two have exponents too
    // big for any integer type: 1 overflows and is refused, while -0 stays -0.
    expect_same_reading("1e-" + std::string(1000000, '0') + "5");
    expect_same_reading("1e" + std::string(1000, '9'));
    expect_same_reading("-0e" + std::string(1000, '9'));
    expect_same_reading("0x1.00000000000008" + std::string(1000, '0'));
    expect_same_reading("0x1.00000000000008" + std::string(1000, '0') + "1p0");
    // A thousand hex f digits are just under 2^4000, so with p-4000 the value rounds to 1.
    expect_same_reading("0x" + std::string(1000, 'f') + "p-4000");
}

// A number of any length takes the same few kilobytes: the reader keeps no
// more of it than decides its value and what a message quotes.
TEST(ReadProblem, ReadsANumberOfAnyLengthInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own memory is beyond any limit";
#else
    // 33,554,432 zeros, then a 1, with an exponent that cancels them, so the tolerance is exactly
    // 1. The digits alone are four times the 8 MiB allowed below, so a reader that stored them all
    // would run out.
    constexpr std::size_t zeros = 32 << 20;
    InputStream in("0 1 0 1 0." + std::string(zeros, '0') + "1e" + std::to_string(zeros + 1) +
                   " 0 1\n");
    // The limit applies to a whole process, so a child takes it and the other tests keep their
    // memory. The input is built before the fork and so is already counted in the child's starting
    // size. The child leaves by _exit, which skips the exit handlers and stream flushing inherited
    // from the test program.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The data the process holds now, and 8 MiB more at most.
        long pages = 0;
        // The sixth field of statm is the data size in pages, while RLIMIT_DATA takes bytes, hence
        // the page size below.
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        if (statm == nullptr || std::fscanf(statm, "%*d %*d %*d %*d %*d %ld", &pages) != 1) {
            _exit(3);
        }
        const rlim_t limit =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(getpagesize()) + (rlim_t{8} << 20);
        const rlimit data{limit, limit};
        if (setrlimit(RLIMIT_DATA, &data) != 0) _exit(3);
        const input::Input input = input::read_problem(in.file);
        _exit(input.error == InputError::none && input.problem.eps == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An exit status has meaning only after a normal exit, so a child killed by a signal has to be
    // ruled out first.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not read in 8 MiB; 3: no limit set";
#endif
}

// Seven command-line words: each must be one number, whole, and a refusal
// reads as it would on standard input.
struct WordsCase {
    const char* name;
    const char* words[7];
    const char* message;  // nullptr when the words are taken
};

// Each case checks the verdict through report_input_error, by its status and the full line,
// instead of through the error and bad_value fields.
class ReadWords : public testing::TestWithParam<WordsCase> {};

TEST_P(ReadWords, TakesOneNumberPerWord) {
    const WordsCase& t = GetParam();
    const input::Input input = input::read_problem(t.words);
    OutputStream err;
    const int status = input::report_input_error(input, err.file, "bisection-roots");
    if (t.message == nullptr) {
        // An input that was taken gives exit_root and writes nothing, although nothing has been
        // solved yet.
        EXPECT_EQ(status, input::exit_root);
        EXPECT_EQ(err.text(), "");
    } else {
        EXPECT_EQ(status, input::exit_bad_input);
        EXPECT_EQ(err.text(), std::string("bisection-roots: ") + t.message + "\n");
    }
}

// The messages are adjacent string literals joined at compile time, so the macros accept only
// literals. The value's name follows from the word's position: the fifth is "the tolerance". In
// the escaped case, control and format bytes must come back as visible \x sequences while the
// plain "[31m" stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWords,
    testing::Values(
        WordsCase{"taken", {"0", "1", "0", "1", "1e-6", "0", "1"}, nullptr},
        WordsCase{
            "every_notation", {"+1.5", "-.5", "1E2", "0x1p-3", "1e-400", "-0", "3."}, nullptr},
        WordsCase{"empty_word",
                  {"0", "1", "", "1", "1e-6", "0", "1"},
                  NOT_A_NUMBER("the coefficient c", "")},
        WordsCase{"space_inside",
                  {"0", "1", "0", "1", "1e-6", "0 1", "1"},
                  NOT_A_NUMBER("the first end", "0 1")},
        WordsCase{"leading_space",
                  {"0", "1", "0", "1", " 1e-6", "0", "1"},
                  NOT_A_NUMBER("the tolerance", " 1e-6")},
        WordsCase{"letters_after",
                  {"0", "1", "0", "1", "1e-6", "0", "1x"},
                  NOT_A_NUMBER("the second end", "1x")},
        WordsCase{"hex_prefix",
                  {"0x", "1", "0", "1", "1e-6", "0", "1"},
                  NOT_A_NUMBER("the coefficient a", "0x")},
        WordsCase{"decimal_comma",
                  {"0", "1", "0", "1", "0,000001", "0", "1"},
                  NOT_A_NUMBER("the tolerance", "0,000001") DECIMAL_COMMA},
        WordsCase{"nan", {"0", "NaN", "0", "1", "1e-6", "0", "1"}, NOT_FINITE("the coefficient b")},
        WordsCase{
            "overflow", {"0", "1", "0", "1", "1e-6", "0", "-1e999"}, NOT_FINITE("the second end")},
        WordsCase{"escaped",
                  {"0", "1", "0", "1", "1e-6", "\x1b[31m\xe2\x80\xae", "1"},
                  NOT_A_NUMBER("the first end", "\\x1b[31m\\xe2\\x80\\xae")}),
    CaseName());

TEST(ReadWords, ReadsTheValuesInOrder) {
    const char* words[7] = {"1", "2", "3", "4", "5", "6", "7"};
    const input::Problem p = input::read_problem(words).problem;
    EXPECT_EQ(p.a, 1);
    EXPECT_EQ(p.b, 2);
    EXPECT_EQ(p.c, 3);
    EXPECT_EQ(p.d, 4);
    EXPECT_EQ(p.eps, 5);
    EXPECT_EQ(p.lo, 6);
    EXPECT_EQ(p.hi, 7);
}

// Every code point from U+00A0 on, as UTF-8: kept as it is, unless ICU says
// it is a format character (Cf) or a line or paragraph separator.
TEST(EscapeText, EscapesExactlyTheInvisibleAndLineBreakingCharacters) {
    for (UChar32 code = 0xA0; code <= 0x10FFFF; ++code) {
        // Surrogates have no UTF-8 form, and U8_APPEND would report failure for them.
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        // Four bytes at most and a terminating zero, so the array can be compared as a C string
        // below.
        char utf8[5] = {};
        std::int32_t length = 0;
        bool failed = false;
        U8_APPEND(reinterpret_cast<std::uint8_t*>(utf8), length, 4, code, failed);
        ASSERT_FALSE(failed);
        // Room for the worst case: four bytes at four characters each, plus the terminator, make
        // 17.
        char out[32];
        ASSERT_TRUE(input::escape_text(utf8, static_cast<std::size_t>(length), out, sizeof out));
        const std::int8_t category = u_charType(code);
        const bool hidden = category == U_FORMAT_CHAR || category == U_LINE_SEPARATOR ||
                            category == U_PARAGRAPH_SEPARATOR;
        // Output that differs from the input means the character was escaped, and that must agree
        // with ICU in both directions.
        EXPECT_EQ(std::string(out) != utf8, hidden) << std::hex << "U+" << code;
    }
}

TEST(EscapeText, StopsBeforeOverflowingItsBuffer) {
    char out[6];
    // "ab", a four-character escape and the terminator need 7 bytes and the buffer has 6. The
    // escape must be dropped whole, leaving a terminated prefix. The literal is split because \x01
    // followed directly by "cd" would be read as one longer hex escape.
    EXPECT_FALSE(
        input::escape_text("ab\x01"
                           "cd",
                           5, out, sizeof out));
    EXPECT_STREQ(out, "ab");  // the four-character escape did not fit
    EXPECT_TRUE(input::escape_text("ab", 2, out, sizeof out));
    EXPECT_STREQ(out, "ab");
}

TEST(Report, AFailedWriteIsNotASuccess) {
    // Writes to /dev/full fail for lack of space, but a buffered stream learns of it only on
    // flushing. The result is checked before fclose, so report itself has to notice the failure.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    OutputStream err;
    // solve takes the tolerance last, after the two ends, unlike the order in which the seven
    // numbers are read.
    EXPECT_EQ(input::report(solver::solve(0, 1, 0, 1, 0, 1, 1e-6), full, err.file),
              input::exit_write_failed);
    // rfind with position 0 tests for a prefix, so whatever follows it in the message is left
    // open.
    EXPECT_EQ(err.text().rfind("bisection: cannot write the result", 0), 0u);
    std::fclose(full);
}

// The text of an outcome, as the page shows it, is the line report writes: the root on standard
// output, or the message on standard error, for every way a solve ends that prints.
TEST(Report, WritesTheTextOfTheOutcome) {
    // For a·x² + b·x + c − cos(d·x), the first is x − cos x, which goes from -1 at 0 to about 0.46
    // at 1. The second is x² + 1, positive throughout. In the third, d·x is 1e300 times 1e10,
    // beyond a double's range.
    const solver::Outcome outcomes[] = {
        solver::solve(0, 1, 0, 1, 0, 1, 1e-6),         // a root
        solver::solve(1, 0, 2, 0, -1, 2, 1e-6),        // no sign change
        solver::solve(0, 0, 0, 1e300, 1e10, 0, 1e-6),  // no value
    };
    for (const solver::Outcome& outcome : outcomes) {
        OutputStream out, err;
        input::report(outcome, out.file, err.file, "bisection-roots");
        const std::string text = input::outcome_text(outcome, "bisection-roots").text;
        EXPECT_FALSE(text.empty());
        // The outcome picks the stream that must hold the line, and the other one must stay empty.
        EXPECT_EQ((outcome.found() ? out : err).text(), text + "\n");
        EXPECT_EQ((outcome.found() ? err : out).text(), "");
    }
}

// The text of a refusal is the line report_input_error writes; none where the input is taken.
TEST(ReadProblem, RefusalTextIsTheLineWritten) {
    // One input that is taken, then a missing value, a word, a decimal comma and a NaN, so that
    // each kind of refusal is compared.
    for (const char* typed : {"0 1 0 1 1e-6 0 1", "0 1 0 1", "0 1 0 1 1e-6 x 1", "0 1 0 1 1,5 0 1",
                              "0 1 0 1 1e-6 0 nan"}) {
        InputStream in(typed);
        const input::Input input = input::read_problem(in.file);
        OutputStream err;
        input::report_input_error(input, err.file, "bisection-roots");
        const std::string text = input::input_error_text(input, "bisection-roots").text;
        // The text has no final newline and the written line does; for an accepted input both are
        // empty.
        EXPECT_EQ(err.text(), text.empty() ? "" : text + "\n") << typed;
        EXPECT_EQ(text.empty(), input.error == input::InputError::none) << typed;
    }
}

}  // namespace
