// bisection's driver in-process: the root line or the one refusal line a problem on its input
// gets, and the status.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/driver.hpp"
#include "case_name.hpp"
#include "input/refusals.hpp"
#include "memory_streams.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;
using memory_streams::InputStream;
using memory_streams::OutputStream;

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
    if (t.status == input::exit_root) {
        EXPECT_EQ(message, "");
    } else {
        EXPECT_EQ(message.rfind("bisection: ", 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        EXPECT_NE(message.find(t.err_contains), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Run,
    testing::Values(
        RunCase{"root", "0 1 0 1 1e-6 0 1", "0.73908\n", input::exit_root, ""},
        RunCase{"missing_tolerance", "0 1 0 1", "", input::exit_bad_input, "the tolerance"},
        RunCase{"malformed_first_end", "0 1 0 1 1e-6 a 1", "", input::exit_bad_input,
                "the first end is not a number: \"a\""},
        // The number stops at the comma, but the user was still typing it.
        RunCase{"comma_in_first_end", "0 1 0 1 1e-6 1,5 2", "", input::exit_bad_input,
                "the first end is not a number: \"1,5\" (numbers take a decimal point"},
        RunCase{"nan_second_end", "0 1 0 1 1e-6 0 nan", "", input::exit_bad_input,
                "the second end"},
        RunCase{"huge_coefficient_b", "0 1e400 0 1 1e-6 0 1", "", input::exit_bad_input,
                "the coefficient b"},
        RunCase{"no_sign_change", "1 0 2 0 1e-6 -1 2", "", input::exit_no_root,
                "same sign at x = -1 (2) and at x = 2 (5)"},
        // Shortest digits that read back as the same double.
        RunCase{"no_sign_change_shortest_digits", "1 0 2 0 1e-6 0.1 0.3", "", input::exit_no_root,
                "at x = 0.1 (1.0099999999999998) and at x = 0.3 (1.0899999999999999)"},
        RunCase{"no_value", "0 0 0 1e300 1e-6 1e10 0", "", input::exit_no_root,
                "no value at x = 1e+10"}),
    CaseName());

// The one line a refused input gets: the first value at fault, with what
// was typed for it, whole.
struct MessageCase {
    const char* name;
    const char* input;
    const char* message;
};

class Refusal : public testing::TestWithParam<MessageCase> {};

TEST_P(Refusal, NamesTheFirstValueAtFault) {
    const MessageCase& t = GetParam();
    InputStream in(t.input);
    OutputStream out, err;
    EXPECT_EQ(app::run(in.file, out.file, err.file), input::exit_bad_input);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(err.text(), std::string("bisection: ") + t.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    testing::Values(
        // What scanf takes before it gives up is part of the quote.
        MessageCase{"infinit", "infinit 0 0 0 1 0 1", NOT_A_NUMBER("the coefficient a", "infinit")},
        MessageCase{"two_minus", "--5 0 0 0 1 0 1", NOT_A_NUMBER("the coefficient a", "--5")},
        MessageCase{"plus_minus", "0 +-1 0 0 1 0 1", NOT_A_NUMBER("the coefficient b", "+-1")},
        MessageCase{"minus_x", "0 1 -x 0 1 0 1", NOT_A_NUMBER("the coefficient c", "-x")},
        MessageCase{"hex_g", "0 1 0 0xg 1 0 1", NOT_A_NUMBER("the coefficient d", "0xg")},
        MessageCase{"hex_prefix", "0x 0 0 0 1 0 1", NOT_A_NUMBER("the coefficient a", "0x")},
        MessageCase{"point", "0 1 0 1 . 0 1", NOT_A_NUMBER("the tolerance", ".")},
        MessageCase{"nax", "0 1 0 1 1e-6 nax 1", NOT_A_NUMBER("the first end", "nax")},
        // The input ends inside the number: it is the number that is wrong.
        MessageCase{"ends_after_hex_prefix", "0 1 0 1 1e-6 0 0x",
                    NOT_A_NUMBER("the second end", "0x")},
        MessageCase{"ends_after_sign", "0 1 0 1 1e-6 0 -", NOT_A_NUMBER("the second end", "-")},
        MessageCase{"ends_after_point", "0 1 0 1 1e-6 0 .", NOT_A_NUMBER("the second end", ".")},
        MessageCase{"ends_after_n", "0 1 0 1 1e-6 0 n", NOT_A_NUMBER("the second end", "n")},
        MessageCase{"ends_inside_infinity", "0 1 0 1 1e-6 0 infin",
                    NOT_A_NUMBER("the second end", "infin")},
        // scanf takes "1e+" as 1; the x typed on belongs to it too.
        MessageCase{"exponent_then_letter", "1e+x 0 0 0 1 0 1",
                    NOT_A_NUMBER("the coefficient a", "1e+x")},
        MessageCase{"letters_after_number", "0 1 0 1 1e-6 5kg 1",
                    NOT_A_NUMBER("the first end", "5kg")},
        MessageCase{"long_word_cut",
                    "0 1 0 1 "
                    "1e-6abcdefghijklmnopqrstuvwxyz0123456789 0 1",
                    NOT_A_NUMBER("the tolerance", "1e-6abcdefghijklmnopqrstuvwxyz01...")},
        // The first value that is not finite, even when more follows or
        // nothing does.
        MessageCase{"nan_then_word", "nan x", NOT_FINITE("the coefficient a")},
        MessageCase{"inf_alone", "inf", NOT_FINITE("the coefficient a")},
        MessageCase{"infinity_then_missing", "0 1 0 -infinity", NOT_FINITE("the coefficient d")},
        MessageCase{"nan_with_payload", "0 1 0 1 nan(1) 0 1", NOT_FINITE("the tolerance")},
        // A comma right after a number: a decimal comma, in the number
        // being typed.
        MessageCase{"decimal_comma_tolerance", "0 1 0 1 0,000001 0 1",
                    NOT_A_NUMBER("the tolerance", "0,000001") DECIMAL_COMMA},
        MessageCase{"decimal_comma_a", "1,5 0 0 0 1 0 1",
                    NOT_A_NUMBER("the coefficient a", "1,5") DECIMAL_COMMA},
        // A comma after white space is a word of its own.
        MessageCase{"comma_after_space", "0 1 0 1 1e-6 ,5 1", NOT_A_NUMBER("the first end", ",5")},
        MessageCase{"comma_after_exponent", "0 1 0 1 1e-6, 0 1",
                    NOT_A_NUMBER("the tolerance", "1e-6,") DECIMAL_COMMA}),
    CaseName());

// What a message quotes of the input must not be able to drive a terminal.
struct QuoteCase {
    const char* name;
    const char* word;    // typed where the tolerance should be
    const char* quoted;  // as the message shows it
};

class QuotesWhatItFound : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuotesWhatItFound, Escaped) {
    const QuoteCase& t = GetParam();
    InputStream in(std::string("0 1 0 1 ") + t.word + " 0 1\n");
    OutputStream out, err;
    EXPECT_EQ(app::run(in.file, out.file, err.file), input::exit_bad_input);
    EXPECT_EQ(err.text(),
              std::string("bisection: the tolerance is not a number: \"") + t.quoted + "\"\n");
}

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
        // Characters that reorder or break the line around them on screen.
        QuoteCase{"right_to_left_override",
                  "\xe2\x80\xae"
                  "1-",
                  "\\xe2\\x80\\xae"
                  "1-"},
        QuoteCase{"embeddings_and_overrides", "\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad",
                  "\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad"},
        QuoteCase{"isolates", "\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9",
                  "\\xe2\\x81\\xa6\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9"},
        QuoteCase{"marks",
                  "a\xe2\x80\x8e"
                  "b\xe2\x80\x8f",
                  "a\\xe2\\x80\\x8e"
                  "b\\xe2\\x80\\x8f"},
        QuoteCase{"line_and_paragraph_separators", "\xe2\x80\xa8\xe2\x80\xa9",
                  "\\xe2\\x80\\xa8\\xe2\\x80\\xa9"},
        // Invisible characters that hide or join the text around them.
        QuoteCase{"arabic_letter_mark", "1\xd8\x9c", "1\\xd8\\x9c"},
        QuoteCase{"zero_width_space_and_joiners", "1\xe2\x80\x8b\xe2\x80\x8c\xe2\x80\x8d",
                  "1\\xe2\\x80\\x8b\\xe2\\x80\\x8c\\xe2\\x80\\x8d"},
        QuoteCase{"word_joiner_and_invisible_operators", "\xe2\x81\xa0\xe2\x81\xa4",
                  "\\xe2\\x81\\xa0\\xe2\\x81\\xa4"},
        QuoteCase{"soft_hyphen_and_byte_order_mark", "\xc2\xad\xef\xbb\xbf",
                  "\\xc2\\xad\\xef\\xbb\\xbf"},
        QuoteCase{"mongolian_vowel_separator", "\xe1\xa0\x8e", "\\xe1\\xa0\\x8e"},
        QuoteCase{"interlinear_annotation", "\xef\xbf\xb9", "\\xef\\xbf\\xb9"},
        QuoteCase{"tag_characters_beyond_the_bmp", "\xf3\xa0\x80\x81\xf3\xa0\x81\x81",
                  "\\xf3\\xa0\\x80\\x81\\xf3\\xa0\\x81\\x81"},
        // Their neighbours are text: a dash, a narrow space, a superscript zero.
        QuoteCase{"neighbours_kept", "\xe2\x80\x94\xe2\x80\xaf\xe2\x81\xb0",
                  "\xe2\x80\x94\xe2\x80\xaf\xe2\x81\xb0"},
        QuoteCase{"long_word_cut", "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz",
                  "abcdefghijklmnopqrstuvwxyz012345..."},
        // A character split by the cut is left out, not shown as bad bytes.
        QuoteCase{"cut_inside_a_character", "abcdefghijklmnopqrstuvwxyz01234\xc3\xa9xyz",
                  "abcdefghijklmnopqrstuvwxyz01234..."}),
    CaseName());

TEST(Run, SaysWhenTheInputCannotBeRead) {
    std::FILE* directory = std::fopen("/", "r");
    ASSERT_NE(directory, nullptr);
    OutputStream out, err;
    EXPECT_EQ(app::run(directory, out.file, err.file), input::exit_bad_input);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(err.text(), "bisection: cannot read the input: Is a directory\n");
    std::fclose(directory);
}

}  // namespace
