// What bisection-roots writes, run in-process: the order of its lines where standard output
// and standard error share one file, its notes, and its words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "memory_streams.hpp"
#include "roots_app/cli.hpp"
#include "roots_app/program_run.hpp"

namespace {

using program_run::Ran;
using program_run::run_on;
using program_run::run_program;

// Both streams on one open file, as `2>&1` makes them: standard error unbuffered.
std::string run_into_one_file(const std::string& line) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = fdopen(dup(fileno(out)), "w");
    std::setvbuf(err, nullptr, _IONBF, 0);
    run_on(line, stdin, out, err);
    std::fclose(err);
    std::fflush(out);
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

// An undecided interval is told before every root above it: each root printed before the
// message lies below the interval's upper end, and each printed after it above its lower end,
// as far as five decimals tell.
TEST(Order, AnUndecidedIntervalComesBeforeTheRootsAboveIt) {
    for (const char* problem :
         {"0 0 0 1 1e-6 1e14 100000000000060", "-j 1 0 0 0 1 1e-6 1e14 100000000000060",
          "-n 3000 -j 1 0 0 0 1e300 0 -1 1"}) {
        std::istringstream lines(run_into_one_file(problem));
        std::vector<double> roots;
        std::size_t told = 0;
        for (std::string line; std::getline(lines, line);) {
            const std::string prefix = "bisection-roots: [";
            if (line.rfind(prefix, 0) != 0) {
                if (line.rfind("bisection-roots:", 0) != 0) roots.push_back(std::stod(line));
                continue;
            }
            ++told;
            const double lo = std::strtod(line.c_str() + prefix.size(), nullptr);
            const double hi = std::strtod(line.c_str() + line.find(", ") + 2, nullptr);
            for (const double x : roots) EXPECT_LE(x, hi + 1e-5) << problem << ": " << line;
            roots.clear();
            roots.push_back(lo);  // the roots after it lie above its lower end
        }
        EXPECT_GT(told, 0u) << problem;
        for (std::size_t i = 1; i < roots.size(); ++i)
            EXPECT_LE(roots[0], roots[i] + 1e-5) << problem;
    }
}

// A word that starts with NaN or an infinity gets the message it gets on standard input,
// whatever follows: "nan(1)", the form some C libraries print, is a NaN on both.
TEST(Words, NotFiniteWhateverFollowsAsOnStandardInput) {
    for (const char* word :
         {"nan(1)", "nan()", "-nan(0x1)", "-nan(ind)", "NaN(", "infx", "-1e999x"}) {
        const std::string problem = std::string("0 1 0 1 1e-6 ") + word + " 1";
        const Ran from_arguments = run_program(problem);
        const Ran from_input = run_program("", problem);
        EXPECT_EQ(from_arguments.status, 2) << word;
        EXPECT_EQ(from_arguments.err, from_input.err) << word;
        EXPECT_NE(from_arguments.err.find("the first end must be a finite number"),
                  std::string::npos)
            << from_arguments.err;
    }
}

// Where the reader of standard output has closed the pipe (and SIGPIPE is ignored, as on
// Windows, where the C library calls it EINVAL), the message says so.
TEST(Output, ToAPipeClosedByItsReaderSaysSo) {
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    for (const char* line : {"--help", "0 0 0 1 1e-6 0 1e6"}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        close(fds[0]);
        std::FILE* out = fdopen(fds[1], "w");
        memory_streams::OutputStream err;
        EXPECT_EQ(run_on(line, stdin, out, err.file), show::exit_write_failed) << line;
        EXPECT_EQ(err.text(),
                  "bisection-roots: cannot write the result: the reader closed the pipe\n")
            << line;
        std::fclose(out);
    }
    std::signal(SIGPIPE, previous);
}

// With d = 0 the right side is 1, not 0: one note, before the roots, says which equation is
// solved. --first is silent, as bisection is.
struct ConstantCosineCase {
    const char* name;
    const char* line;
    const char* equation;
};

class ConstantCosine : public testing::TestWithParam<ConstantCosineCase> {};

TEST_P(ConstantCosine, OneNoteSaysWhichEquationIsSolved) {
    const ConstantCosineCase& t = GetParam();
    const Ran r = run_program(t.line);
    const std::string note = std::string(
                                 "bisection-roots: note: with d = 0, cos(d*x) is 1 for every "
                                 "x: the equation solved is ") +
                             t.equation + "\n";
    EXPECT_EQ(r.err.substr(0, note.size()), note);
    EXPECT_EQ(r.err.find(note, 1), std::string::npos) << "said twice: " << r.err;
    const Ran first = run_program(std::string("--first ") + t.line);
    EXPECT_EQ(first.err.find("note:"), std::string::npos) << first.err;
}

const ConstantCosineCase constant_cosine_cases[] = {
    {"meant_as_x2_4x_3_eq_0", "1 -4 3 0 1e-6 0 5", "x^2 - 4*x + 3 = 1"},
    {"minus_zero_d", "-1 0 -2.5 -0 1e-6 -3 3", "-x^2 - 2.5 = 1"},
    {"linear", "0 0.5 -1 0 1e-6 -3 5", "0.5*x - 1 = 1"},
    {"constant_no_root", "0 0 2 0 1e-6 0 1", "2 = 1"},
    {"zero_left_side", "0 0 0 0 1e-6 0 1", "0 = 1"},
    {"with_steps", "-s -1e-300 -1 0 0 1e-6 -3 3", "-1e-300*x^2 - x = 1"},
};
INSTANTIATE_TEST_SUITE_P(Table, ConstantCosine, testing::ValuesIn(constant_cosine_cases),
                         case_table::CaseName());

TEST(ConstantCosine, TheRootsAreThoseOfTheEquationSaid) {
    const Ran r = run_program("1 -4 3 0 1e-6 0 5");
    EXPECT_EQ(r.out, "0.58579\n3.41421\n");  // x^2 - 4x + 2 = 0: 2 -+ sqrt(2)
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(run_program("-n 1 0 0 1 1 1e-6 0 1").err.find("d = 0"), std::string::npos);
}

}  // namespace
