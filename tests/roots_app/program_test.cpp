// bisection-roots in-process: its command line, its statuses and output, and --first against
// bisection's own run on the same input.
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.hpp"
#include "case_name.hpp"
#include "memory_streams.hpp"
#include "roots/roots.hpp"
#include "roots_app/cli.hpp"
#include "roots_app/program_run.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;
using memory_streams::InputStream;
using memory_streams::OutputStream;
using program_run::messages_only;
using program_run::Ran;
using program_run::run_program;

struct UsageCase {
    const char* name;
    const char* line;
    const char* message;  // part of the first line on standard error
};

class Usage : public testing::TestWithParam<UsageCase> {};

TEST_P(Usage, IsRefusedWithStatus2AndAHint) {
    const UsageCase& t = GetParam();
    const Ran r = run_program(t.line, "0 1 0 1 1e-6 0 1");
    EXPECT_EQ(r.status, show::exit_usage);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(t.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\nTry 'bisection-roots --help'.\n"), std::string::npos) << r.err;
    EXPECT_TRUE(messages_only(r.err)) << r.err;
}

const UsageCase usage_cases[] = {
    {"unknown_short", "-x 0 1 0 1 1e-6 0 1", "unknown option '-x'"},
    {"unknown_in_a_bundle", "-fq 0 1 0 1 1e-6 0 1", "unknown option '-q'"},
    {"unknown_long", "--bogus 0 1 0 1 1e-6 0 1", "unknown option '--bogus'"},
    {"long_with_a_value_it_takes_not", "--first=1 0 1 0 1 1e-6 0 1", "takes no value"},
    {"digits_missing", "-d", "needs a value"},
    {"digits_too_many", "-d 18 0 1 0 1 1e-6 0 1", "from 0 to 17"},
    {"digits_negative", "--digits=-1 0 1 0 1 1e-6 0 1", "from 0 to 17"},
    {"max_roots_not_a_number", "-n ten 0 1 0 1 1e-6 0 1", "whole number"},
    {"max_roots_beyond_64_bits", "-n 99999999999999999999 0 1 0 1 1e-6 0 1",
     "must be at most 18446744073709551615, not \"99999999999999999999\""},
    {"max_roots_not_whole", "-n 2.5 0 1 0 1 1e-6 0 1", "must be a whole number, not \"2.5\""},
    {"one_number", "0", ": 1 word given; expected seven numbers, A B C D EPS LO HI\n"},
    {"six_numbers", "0 1 0 1 1e-6 0", ": 6 words given; expected seven numbers"},
    {"eight_numbers", "0 1 0 1 1e-6 0 1 2", ": more than seven words given; expected seven"},
    {"control_bytes_escaped", "--\x1b[31m", "unknown option '--\\x1b[31m'"},
};
INSTANTIATE_TEST_SUITE_P(Table, Usage, testing::ValuesIn(usage_cases), CaseName());

// A word the reader takes as a number, NaN and infinity included, is a number and not an option:
// given as the coefficient d, it gets the very message it gets on standard input.
struct NumberWordCase {
    const char* name;
    const char* word;
};

class NumberWord : public testing::TestWithParam<NumberWordCase> {};

TEST_P(NumberWord, IsReadAsOnStandardInput) {
    const std::string problem = std::string("0 1 0 ") + GetParam().word + " 1e-6 0 1";
    const Ran from_arguments = run_program(problem);
    const Ran from_input = run_program("", problem);
    EXPECT_EQ(from_arguments.status, from_input.status);
    EXPECT_EQ(from_arguments.err, from_input.err);
    EXPECT_NE(from_arguments.err.find("the coefficient d must be a finite number"),
              std::string::npos)
        << from_arguments.err;
}

const NumberWordCase number_word_cases[] = {
    {"minus_inf", "-inf"},        {"minus_infinity", "-Infinity"}, {"minus_inf_upper", "-INF"},
    {"minus_nan", "-nan"},        {"minus_nan_mixed", "-NaN"},     {"plus_inf", "+inf"},
    {"minus_overflow", "-1e999"},
};
INSTANTIATE_TEST_SUITE_P(Table, NumberWord, testing::ValuesIn(number_word_cases), CaseName());

struct RunCase {
    const char* name;
    const char* line;
    const char* input;
    int status;
    const char* out;
    const char* err;  // part of standard error ("" for none at all)
};

class Runs : public testing::TestWithParam<RunCase> {};

TEST_P(Runs, PrintTheRootsAndTheStatus) {
    const RunCase& t = GetParam();
    const Ran r = run_program(t.line, t.input);
    EXPECT_EQ(r.status, t.status);
    EXPECT_EQ(r.out, t.out);
    if (t.err[0] == '\0') {
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_NE(r.err.find(t.err), std::string::npos) << r.err;
        EXPECT_TRUE(messages_only(r.err)) << r.err;
    }
}

// Where d = 0, the note on the equation solved, and nothing else.
constexpr const char* d0 = ": note: with d = 0, cos(d*x) is 1 for every x: the equation solved is";

const RunCase run_cases[] = {
    {"both_roots_of_x2_eq_cos", "1 0 0 1 1e-6 -1 1", "", 0, "-0.82413\n0.82413\n", ""},
    {"from_standard_input", "", "1 0 0 1\n1e-6\n-1 1\n", 0, "-0.82413\n0.82413\n", ""},
    {"ends_in_either_order", "1 0 0 1 1e-6 1 -1", "", 0, "-0.82413\n0.82413\n", ""},
    {"options_before_negative_numbers", "-d 3 -n 5 1 0 0 1 1e-6 -1 1", "", 0, "-0.824\n0.824\n",
     ""},
    {"double_dash", "--digits=2 -- 1 0 0 1 1e-6 -1 1", "", 0, "-0.82\n0.82\n", ""},
    {"options_after_the_numbers", "1 0 0 1 1e-6 -1 1 -f", "", 0, "-0.82413\n", ""},
    {"bundled_options", "-fd3 1 0 0 1 1e-6 -1 1", "", 0, "-0.82413\n", ""},
    {"seven_roots", "0 0.1 0 1 1e-6 -20 20", "", 0,
     "-9.67888\n-8.96602\n-4.27110\n-1.74633\n1.42755\n5.26712\n7.06889\n", ""},
    {"touching_roots_once_each", "0 0 1 1 1e-6 -1 7", "", 0, "0.00000\n6.28319\n", ""},
    // Finer than the run of parts about each root where 1 − cos x is computed as 0.
    {"touching_roots_once_each_finely", "0 0 1 1 1e-12 -1 7", "", 0, "0.00000\n6.28319\n", ""},
    // (x − 10)²: the cancelling terms leave zeros and sign changes over ~1e-7 about 10, all of
    // it rounding noise: one root.
    {"double_root_once", "1 -20 101 0 1e-12 0 21", "", 0, "10.00000\n", d0},
    // A root 1e-17 inside the first end, where the computed f has the wrong sign; one 1.3e-16
    // inside the second: the end, where f's sign is not resolved, is that root.
    {"root_within_rounding_of_the_first_end", "0 0.7 0.5 1 1e-6 0.5231872652092204 1", "", 0,
     "0.52319\n", ""},
    {"root_within_rounding_of_the_second_end", "0 0.1 0.3 3 1e-9 -5 -2.6048177037467117", "", 0,
     "-4.77176\n-3.64372\n-2.60482\n", ""},
    // Touching roots many tolerances apart are each printed, at a coarse tolerance too, and
    // apart from a root beside them.
    {"touching_roots_at_a_coarse_tolerance", "0 0 1 1 7 -1 20", "", 0,
     "0.00000\n6.28319\n12.56637\n18.84956\n", ""},
    {"touching_roots_a_tolerance_apart", "0 0 1 10 1 0.1 5.4", "", 0,
     "0.62832\n1.25664\n1.88496\n2.51327\n3.14159\n3.76991\n4.39823\n5.02655\n", ""},
    {"touching_root_beside_a_crossing", "-0.01 0 1 1 4 -7 1", "", 0, "-5.00000\n0.00000\n", ""},
    {"noise_depth_pair_beside_a_crossing", "0 1e-17 0.9999999999999999 1 3.5 0 7", "", 0,
     "1.75000\n6.28319\n", ""},
    // −x²/2 + 1 − cos x = −x⁴/24 + …: f is within rounding noise of 0 for |x| < 5e-4, where f̃
    // changes sign again and again; one root, found at once, in the middle of the zeros of f̃
    // about 0.
    {"fourth_order_root_once", "-0.5 0 1 1 0 -0.5 0.5", "", 0, "0.00000\n", ""},
    {"roots_at_both_ends_once", "1 0 0 0 1e-6 -1 1", "", 0, "-1.00000\n1.00000\n", d0},
    {"no_root", "1 0 2 0 1e-6 -1 2", "", 1, "", "no root"},
    // No value at the second end (d·x overflows there): the first half holds a sign change,
    // narrowed to its centre as eps allows, and the second is proven free of roots (f ≥ 1.5
    // there whatever the cosine), not a root of its own.
    {"no_value_past_the_midpoint", "2 0 0.5 1e308 4 0 2", "", 0, "0.50000\n", ""},
    // a·x² overflows past the root 1e25 (0 times that overflow is 0, not NaN).
    {"terms_overflow_past_the_root", "1e250 0 -1e300 0 0 0 1e300", "", 0,
     "10000000000000003053453312.00000\n", d0},
    {"cap_reached", "-n 1 1 0 0 1 1e-6 -1 1", "", 4, "-0.82413\n", "stopped after 1 root;"},
    {"cap_met_exactly_is_complete", "-n 2 1 0 0 1 1e-6 -1 1", "", 0, "-0.82413\n0.82413\n", ""},
    {"cap_on_a_huge_interval", "-n 3 0 0 0 1 1e-6 0 1e300", "", 4, "1.57080\n4.71239\n7.85398\n",
     "stopped after 3 roots"},
    {"roots_that_print_alike", "-d 0 0 0 0 10 1e-9 0 1", "", 0, "0\n0\n1\n",
     ": note: 1 root prints alike with the one before at 0 digits\n"},
    {"roots_that_print_alike_at_1_digit", "-d 1 0 0 0 100 1e-9 0 0.1", "", 0, "0.0\n0.0\n0.1\n",
     ": note: 1 root prints alike with the one before at 1 digit\n"},
    // A root at −0 prints as bisection prints it.
    {"zero_root_unsigned", "0 1 1 0 1e-6 -0 0", "", 0, "0.00000\n", d0},
    // 1e-300·x + 1 is computed as 1 up to x = 1e284: f̃ is 0 on every part and |f| ≤ 1e-100,
    // rounding noise all along: one root, the middle of the run of zeros, found in a few parts.
    {"computed_as_zero_on_and_on", "-d 0 0 1e-300 1 0 1e-6 1 1e200", "", 0,
     "499999999999999984866561106255180829737251637727511813241208754751734242177770377670981692023"
     "531259340137562079869412040910678671841392423196925205236199389355117955333949909055909066530"
     "83564427444224\n",
     d0},
    // 1 − cos(0·x) is 0 for every x: one line, whatever the interval.
    {"zero_everywhere", "0 0 1 0 1e-3 0 1", "", 5, "", ": every x in [0, 1] is a root"},
    {"zero_everywhere_on_a_tiny_interval", "0 0 1 0 1e-6 0 1e-20", "", 5, "",
     ": every x in [0, 1e-20] is a root"},
    {"zero_everywhere_signed_zeros", "-0 -0 1 -0 1e-6 2 -3", "", 5, "",
     ": every x in [-3, 2] is a root"},
    {"bad_number", "1 0 0 1 1e-6 -1 x", "", 2, "", "the second end is not a number"},
    {"bad_input", "", "1 0 0 1 1e-6 -1\n", 2, "", "bisection-roots: the input ended"},
    {"version", "-V", "", 0, "bisection-roots (bisection) " BISECTION_VERSION "\n", ""},
};
INSTANTIATE_TEST_SUITE_P(Table, Runs, testing::ValuesIn(run_cases), CaseName());

TEST(Help, ListsEveryOptionAndExitStatus) {
    const Ran r = run_program("-n 3 --help 1 2");  // help whatever else is given
    EXPECT_EQ(r.status, 0);
    for (const char* text : {"Usage: bisection-roots [OPTION]... [A B C D EPS LO HI]", "--first",
                             "--digits=N", "--max-roots=N", "--help", "--version", "\n  0  ",
                             "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  ", "\n  5  "}) {
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    }
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}

TEST(Output, ThatCannotBeWrittenIsStatus3) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    for (bool first : {false, true}) {
        roots_app::Options options;
        options.first = first;
        const char* numbers[] = {"0", "0", "0", "1", "1e-6", "0", "3"};
        std::copy(numbers, numbers + 7, options.numbers);
        options.number_count = 7;
        OutputStream err;
        EXPECT_EQ(roots_app::run(options, stdin, full, err.file), show::exit_write_failed);
        EXPECT_NE(err.text().find(": cannot write the result"), std::string::npos);
        std::clearerr(full);
    }
    std::fclose(full);
}

// Where standard output and standard error go to one file, as with 2>&1 (two streams on one
// open file, the second unbuffered), the roots before a message are written before it: every
// line is whole, a root's or a message.
TEST(Output, SharedWithMessagesReadsInOrder) {
    roots_app::Options options;
    const char* numbers[] = {"0", "0", "0", "1e300", "0", "-1", "1"};  // roots and undecided runs
    std::copy(numbers, numbers + 7, options.numbers);
    options.number_count = 7;
    options.max_roots = 3000;
    options.jobs = 1;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    std::FILE* err = fdopen(dup(fileno(out)), "w");
    ASSERT_NE(err, nullptr);
    std::setvbuf(err, nullptr, _IONBF, 0);
    EXPECT_EQ(roots_app::run(options, stdin, out, err), 4);
    std::fclose(err);
    std::fflush(out);
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) text += static_cast<char>(c);
    std::fclose(out);
    std::istringstream lines(text);
    std::size_t roots = 0, messages = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("bisection-roots: ", 0) == 0) {
            ++messages;
        } else {
            EXPECT_EQ(line, "-0.00000");
            ++roots;
        }
    }
    EXPECT_EQ(roots, 3000u);
    EXPECT_GT(messages, 1000u);
}

// --first: the same standard output and status as bisection for the same input, on every
// end-to-end input and a few more, read from standard input and given as arguments.
TEST(First, AgreesWithBisection) {
    std::vector<std::string> inputs = {"0 1 0 1 1e-6 0 1",
                                       "1 0 0 1 1e-6 -1 1",
                                       "0 0 1 0 1e-6 0 1",
                                       "1 0 0 0 1e-6 -2 2",
                                       "0 0 0 1e300 1e-6 1e10 0",
                                       "-1e300 0 2 0 1e-6 0 1e10",
                                       "0 1 0 1 2 0 1",
                                       "1 0 -2 0 0 0 3",
                                       "1 0 0 0 1e-6 -1 1",
                                       "0 1 -1.5e308 0 1e300 1e308 1.7e308",
                                       "0 0 0 1 1e-6 0 1e300",
                                       "1 0 2 0 1e-6 -1 2",
                                       "0x1p-3 -0.5 1e-300 7 -1 5 -5"};
    for (const auto& entry : std::filesystem::directory_iterator(E2E_INPUTS)) {
        std::ifstream file(entry.path());
        inputs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    for (const std::string& input : inputs) {
        InputStream in(input);
        OutputStream out, err;
        const int status = app::run(in.file, out.file, err.file);
        const Ran from_input = run_program("--first", input);
        EXPECT_EQ(from_input.status, status) << input;
        EXPECT_EQ(from_input.out, out.text()) << input;
        // Given as arguments where the input is seven words.
        std::istringstream split(input);
        std::vector<std::string> words;
        for (std::string word; split >> word;) words.push_back(word);
        if (words.size() != 7) continue;
        std::string line = "-f --";
        for (const std::string& word : words) line += " " + word;
        const Ran from_arguments = run_program(line);
        EXPECT_EQ(from_arguments.status, status) << line;
        EXPECT_EQ(from_arguments.out, out.text()) << line;
    }
}

}  // namespace

namespace {

// A long interval is walked in pieces on threads: the program prints the same bytes, the same
// messages and the same status for every number of threads. The problems have many pieces
// (cos(d·x) with many half periods), touching roots, noise, and root caps that fall inside a
// piece and on the last root of one; and the corpus problems walked in pieces. The same for the
// proven intervals.
TEST(Jobs, EveryNumberOfThreadsPrintsTheSame) {
    std::vector<std::string> problems = {
        "0 0 0 100000 1e-9 0 3.14159",
        "0 0 1 100000 1e-6 -1 20",               // touching roots
        "-n 20000 0 0 0 200000 1e-6 0 3.14159",  // the cap inside a piece
        "-n 16383 0 0 0 200000 1e-6 0 3.14159",
        "1 0 -2 50000 0 -1 1",            // tolerance 0
        "0 0.3 0 1e12 1e-12 1 1.000001",  // far from 0
        "-d 17 0 0 0.999999 30000 1e-12 -7 7",
        "0 0 0 1e300 0 -1 1",  // beyond resolution but near 0: undecided and capped
        // The cap in a later piece, after sign changes taken as the root before them there:
        // the note counts those before the cap alone.
        "-n 15918 0 0 0.99999999999999989 1 1e-6 -1e5 1e5",
        // Lines made on the threads: most alike with the one before, across pieces too; the
        // cap inside the lines of a piece; a sign change right after an undecided interval.
        "-d 1 0 0 0 200000 1e-6 0 3.14159",
        "-d 17 -n 30000 0 0 0 200000 1e-6 -3.14159 3.14159",
        "-d 17 -0.041 0 0 -1.23224e6 1e-13 9.0614e106 -8.7694e267",
    };
    // The corpus problems that are walked in pieces, capped to keep the test short.
    std::ifstream corpus(CORPUS);
    for (std::string line; std::getline(corpus, line) && problems.size() < 40;) {
        std::istringstream words(line);
        double v[7] = {};
        for (double& value : v) words >> value;
        if (roots::pieces({v[0], v[1], v[2], v[3]}, v[5], v[6], v[4]) > 1) {
            problems.push_back("-n 3000 " + line);
        }
    }
    EXPECT_GT(problems.size(), 20u);
    // The roots, and the proven intervals (settled on the threads).
    for (const std::string mode : {"", "-e "}) {
        for (const std::string& problem : problems) {
            const Ran one = run_program("-j 1 " + mode + problem);
            for (const char* jobs : {"-j 2 ", "--jobs=5 "}) {
                const Ran many = run_program(jobs + mode + problem);
                ASSERT_EQ(many.status, one.status) << jobs << mode << problem;
                ASSERT_EQ(many.out, one.out) << jobs << mode << problem;
                ASSERT_EQ(many.err, one.err) << jobs << mode << problem;
            }
        }
    }
}

// By default, as many threads as the cores the process may run on (taskset, a container's
// cpuset), not every core of the machine: each thread holds its queues' memory.
TEST(Jobs, TheDefaultIsTheCoresThisProcessMayUse) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(roots::cores(), static_cast<unsigned>(CPU_COUNT(&all)));
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned on_one = roots::cores();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(on_one, 1u);
}

TEST(Jobs, AWrongNumberIsAUsageError) {
    for (const char* line :
         {"-j 0 1 0 0 1 1e-6 -1 1", "-j 257 1 0 0 1 1e-6 -1 1", "-j x 1 0 0 1 1e-6 -1 1"}) {
        const Ran r = run_program(line);
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(r.err.find("the jobs must be a whole number from 1 to 256"), std::string::npos)
            << r.err;
    }
}

}  // namespace
