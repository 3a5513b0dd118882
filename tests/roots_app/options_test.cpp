// bisection-roots --steps and --plot, run in-process as the program runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.hpp"
#include "case_name.hpp"
#include "roots_app/cli.hpp"
#include "roots_app/show_options.hpp"
#include "show/render.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;

// What one run in this process left behind. Here `out` is empty when the caller passed its own
// stream to run_roots, so a test that does so must look at that stream itself.
struct Ran {
    int status;
    std::string out, err;
};

// Reads from the start, since a program that has just written leaves the position at its last
// byte. The file is closed here, so a caller hands it over and must not use or close it again.
// `ch` is an int so that a byte of 0xFF is not taken for EOF.
std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int ch; (ch = std::fgetc(file)) != EOF;) text += char(ch);
    std::fclose(file);
    return text;
}

// The program on a command line; standard output is `out` when given (and
// left open), else a file read back.
Ran run_roots(std::vector<std::string> words, std::FILE* given_out = nullptr) {
    // `words` is this function's own copy, so the program's name can go in front as argv[0]
    // without changing the caller's list.
    words.insert(words.begin(), "bisection-roots");
    // The pointers lead into the strings of `words`, which must neither grow nor change from here
    // until the run is over. The null at the end is what main gets at argv[argc]; it is not
    // counted in the argc passed below.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::FILE* out = given_out ? given_out : std::tmpfile();
    std::FILE* err = std::tmpfile();
    // An empty standard input: anything that reads it meets end of file at once instead of waiting
    // on the terminal.
    std::FILE* in = std::tmpfile();
    const roots_app::CommandLine line =
        roots_app::read_command_line(int(words.size()), argv.data(), err);
    // A status of 0 or more means that reading the command line has already settled the result,
    // and nothing is run; a negative one means go on with the options read.
    const int status = line.status >= 0 ? line.status : roots_app::run(line.options, in, out, err);
    std::fclose(in);
    // A stream given by the caller is neither read nor closed here; only the temporary files are.
    return {status, given_out ? "" : contents(out), contents(err)};
}

// What `bisection` does with the same seven numbers.
Ran run_bisection(const std::vector<std::string>& numbers) {
    // The numbers go to standard input as one line of text, with the same spelling that the
    // command line gets, so both programs parse the same digits.
    std::string text;
    for (const std::string& n : numbers) text += n + " ";
    std::FILE* in = std::tmpfile();
    std::fputs(text.c_str(), in);
    // Needed between writing and reading one stream, and so that the run starts at the first
    // number.
    std::rewind(in);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = app::run(in, out, err);
    std::fclose(in);
    return {status, contents(out), contents(err)};
}

// Newlines are dropped, empty lines in the middle are kept, a last line without a newline still
// counts, and empty text gives no lines at all.
std::vector<std::string> lines_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines `grep -x` finds as roots.
std::vector<std::string> root_lines(const std::string& text) {
    // Accepts an optional minus, at least one digit, a point and exactly five digits, with nothing
    // around them. For "-0.73908", `digits` is 1, `point` is 2 and the size is 8 = 2 + 6. A table
    // row or a sentence that holds such a number fails on its other characters.
    const auto is_root = [](const std::string& line) {
        const std::size_t digits = line.rfind('-', 0) == 0 ? 1 : 0;
        const std::size_t point = line.find('.');
        // `point == digits` means no digit before the point, as in ".73908" or "-.73908".
        if (point == std::string::npos || point == digits || line.size() != point + 6) return false;
        for (std::size_t i = digits; i < line.size(); ++i) {
            // The cast matters: isdigit is undefined for a negative char, which a byte of a
            // non-ASCII character can be.
            if (i != point && !std::isdigit(static_cast<unsigned char>(line[i]))) return false;
        }
        return true;
    };
    std::vector<std::string> found;
    for (const std::string& line : lines_of(text)) {
        if (is_root(line)) found.push_back(line);
    }
    return found;
}

// Tells a row of a table of passes by its first six characters. In "   20 ..." the first digit is
// at index 3, the last at index 4 and the space at index 5. The leading space demanded at index 0
// limits this to pass numbers below 10000. The broken sentence "  0.73908472" fails because index
// 5 holds a digit.
bool is_row(const std::string& line) {
    // The pass number right-aligned in five columns, then a space: not a sentence's number
    // broken onto a line of its own ("  0.73908472").
    return line.size() > 5 && line.rfind("     ", 0) != 0 && line[0] == ' ' &&
           line.find_first_not_of(' ') < 5 && std::isdigit(static_cast<unsigned char>(line[4])) &&
           line[5] == ' ';
}

TEST(Steps, FirstShowsThePassesOfBisectionThenItsLine) {
    const Ran run = run_roots({"--first", "--steps", "0", "1", "0", "1", "1e-6", "0", "1"});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "0.73908");
    int rows = 0;
    for (const std::string& line : lines) rows += is_row(line);
    // The bracket [0, 1] is halved until it is no wider than 1e-6: 2^-19 is about 1.9e-6, still
    // too wide, and 2^-20 is about 9.5e-7, so 20 passes.
    EXPECT_EQ(rows, 20);
    int stopped = 0;
    for (const std::string& line : lines) stopped += line.rfind("stopped: ", 0) == 0;
    EXPECT_EQ(stopped, 1);
}

// A part on which f is monotone and one-signed but exactly 0 at an end is not told as free
// of roots: f's own root may lie inside, within rounding of that end. (With d = 0 the
// computed f is a polynomial, exactly 0 at these ends.)
TEST(Steps, APartEndingAtAnExactZeroIsNotToldFreeOfRoots) {
    // The numbers are a, b, c, d, eps and the two ends, for a*x^2 + b*x + c = cos(d*x). With d = 0
    // the right side is 1, so the first row solves x = 0 on an interval that ends there, and the
    // other two solve x^2 - x = 0, whose roots 0 and 1 fall on ends of parts.
    const struct {
        std::vector<std::string> numbers;
        const char* note;  // the root's note, its lines joined
    } cases[] = {
        {{"0", "1", "1", "0", "1e-6", "-1", "0"},
         "root 1: 1 part from -1 to 0 proven to hold no root but next to an end where f is "
         "exactly 0, then f is exactly 0 at 0, an end of a part"},
        {{"1", "-1", "1", "0", "1e-6", "0", "2"},
         "root 2: 2 parts from 0 to 0.953125 proven to hold no root but next to an end where f "
         "is exactly 0, then f changes sign on the part [0.953125, 1.4765625], where it is "
         "monotone: one root"},
        {{"1", "-1", "1", "0", "1e-6", "-0.5", "1"},
         "root 2: 2 parts from 0.25 to 1 proven to hold no root but next to an end where f is "
         "exactly 0, then f is exactly 0 at 1, an end of a part"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"-s"};
        words.insert(words.end(), c.numbers.begin(), c.numbers.end());
        const Ran run = run_roots(words);
        EXPECT_EQ(run.status, 0);
        std::string joined;
        for (const std::string& line : lines_of(run.out)) {
            // Two leading spaces mark the continuation of a broken note. They are cut off and one
            // space put in their place, so the expected text does not depend on where the lines
            // were broken.
            if (line.rfind("  ", 0) == 0) {
                joined.append(" ").append(line, 2);
            } else {
                // The newline goes before each line, so even the first line of the output has one
                // in front for the search below to match.
                joined.append("\n").append(line);
            }
        }
        // With a newline on both sides the note must be a whole joined line; extra words at its
        // start or end would fail the test.
        EXPECT_NE(joined.find(std::string("\n") + c.note + "\n"), std::string::npos) << joined;
    }
}

// One equation with its tolerance and interval, kept as text because run_roots passes the numbers
// as arguments and run_bisection as standard input.
struct ProblemCase {
    const char* name;
    std::vector<std::string> numbers;
    bool all_roots = true;  // also run without --first
};

// The order matters: MarksThePrintedRootsWhereTheCurveMeetsZero takes rows 1, 2 and 3 by index, so
// a row added before them changes what that test draws. New rows belong after these.
const ProblemCase problems[] = {
    {"x_minus_cos", {"0", "1", "0", "1", "1e-6", "0", "1"}},
    {"x2_equals_cos", {"1", "0", "0", "1", "1e-6", "-1", "1"}},
    {"tenth_x_equals_cos", {"0", "0.1", "0", "1", "1e-9", "-10", "10"}},
    {"one_minus_cos_touches", {"0", "0", "1", "1", "1e-6", "-1", "7"}},
    {"x2_plus_1_no_root", {"1", "0", "2", "0", "1e-6", "-1", "2"}},
    {"zero_at_both_ends", {"1", "0", "0", "0", "1e-6", "-1", "1"}},
    // All roots here are a million sign changes of a cosine past its precision: --first only.
    {"no_value", {"0", "0", "0", "1e300", "1e-6", "1e10", "0"}, false},
};

class Options : public testing::TestWithParam<ProblemCase> {};

// --first --steps keeps bisection's line and status; all roots keep their
// lines; each table of all roots starts from the bracket named before it
// and holds its root.
TEST_P(Options, StepsLeaveTheRootLinesAsTheyWere) {
    const std::vector<std::string>& numbers = GetParam().numbers;
    std::vector<std::string> first = {"--first", "--steps"};
    first.insert(first.end(), numbers.begin(), numbers.end());
    const Ran shown_first = run_roots(first);
    const Ran bisection = run_bisection(numbers);
    EXPECT_EQ(shown_first.status, bisection.status);
    // The same message, but for the program's name.
    EXPECT_EQ(shown_first.err.substr(shown_first.err.find(':') + 1),
              bisection.err.substr(bisection.err.find(':') + 1));
    // root_lines leaves out the tables and sentences of --steps, so what is compared is the
    // printed root, or the lack of one.
    EXPECT_EQ(root_lines(shown_first.out), root_lines(bisection.out));

    if (!GetParam().all_roots) return;
    std::vector<std::string> all = {"-s"};
    all.insert(all.end(), numbers.begin(), numbers.end());
    const Ran shown = run_roots(all);
    const Ran plain = run_roots(numbers);
    EXPECT_EQ(shown.status, plain.status);
    EXPECT_EQ(shown.err, plain.err);
    EXPECT_EQ(root_lines(shown.out), root_lines(plain.out));
    // Together with the line above, this shows that the plain output holds root lines and nothing
    // else: a stray line there would make the counts differ.
    EXPECT_EQ(root_lines(shown.out).size(), lines_of(plain.out).size());

    // Every line of --steps is a table's, a note's, or a root's, and fits in 80 columns. A
    // note broken over lines is read as one.
    std::vector<std::string> lines;
    for (const std::string& line : lines_of(shown.out)) {
        EXPECT_LE(line.size(), 80u) << line;
        const auto is_note = [](const std::string& text) {
            return text.rfind("root ", 0) == 0 || text.rfind("bisection of ", 0) == 0;
        };
        // Table rows can begin with two spaces as well, so a line is joined only when the line
        // kept before it is a note.
        if (!lines.empty() && is_note(lines.back()) && line.rfind("  ", 0) == 0) {
            lines.back() += " " + line.substr(2);
        } else {
            lines.push_back(line);
        }
    }
    if (!lines.empty()) {
        EXPECT_EQ(lines[0].rfind("the walk: ", 0), 0u);
    }
    const std::string marker = "f changes sign on the part [";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t at = lines[i].find(marker);
        // Roots found in another way, such as an exact zero at an end of a part, name no such
        // bracket and have no table to check.
        if (lines[i].rfind("root ", 0) != 0 || at == std::string::npos) continue;
        // Cuts the two ends out as text. From "[0.953125, 1.4765625]" come lo = "0.953125" and hi
        // = "1.4765625"; the 2 skips the comma and the space. As text they can be compared with
        // the table's title without any rounding.
        const std::size_t from = at + marker.size();
        const std::size_t comma = lines[i].find(", ", from);
        const std::size_t end = lines[i].find(']', comma);
        ASSERT_NE(end, std::string::npos) << lines[i];
        const std::string lo = lines[i].substr(from, comma - from);
        const std::string hi = lines[i].substr(comma + 2, end - comma - 2);
        ASSERT_LT(i + 1, lines.size());
        // The width is copied from the line under test, so only the wording and the two ends are
        // checked here, not the width itself.
        EXPECT_EQ(lines[i + 1], "bisection of [" + lo + ", " + hi + "] to a width of " +
                                    lines[i + 1].substr(lines[i + 1].rfind(' ') + 1));
        // The root line after the table lies in that part.
        std::size_t j = i + 1;
        while (j < lines.size() && root_lines(lines[j] + "\n").empty()) ++j;
        ASSERT_LT(j, lines.size());
        const double x = std::stod(lines[j]);
        const double a = std::stod(lo), b = std::stod(hi);
        // A root printed to five decimals may be off by 5e-6 from the one found, and so fall just
        // outside a narrow part; 1e-5 allows for that. fmin and fmax let the ends come in either
        // order.
        EXPECT_LE(std::fmin(a, b) - 1e-5, x);
        EXPECT_GE(std::fmax(a, b) + 1e-5, x);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Options, testing::ValuesIn(problems), CaseName());

TEST(Plot, GoesToStandardOutputAlone) {
    const Ran run = run_roots({"-p", "-", "1", "0", "0", "1", "1e-6", "-2", "2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("<svg ", 0), 0u);
    EXPECT_TRUE(root_lines(run.out).empty());
    EXPECT_EQ(run.err,
              "bisection-roots: note: the roots are not printed: the picture takes standard "
              "output\n");
    // The long form with "=" must give the same picture byte for byte.
    EXPECT_EQ(run_roots({"--plot=-", "1", "0", "0", "1", "1e-6", "-2", "2"}).out, run.out);
}

TEST(Plot, RefusesWhatCannotBeDone) {
    // Both options want standard output, one for text and one for the picture, so this is a wrong
    // command line: status 2 and a pointer to the help.
    const Ran both = run_roots({"--steps", "--plot=-", "1", "0", "0", "1", "1e-6", "-2", "2"});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(both.out.empty());
    EXPECT_NE(both.err.find("Try 'bisection-roots --help'."), std::string::npos);

    // Here the command line is well formed but the folder does not exist, which gives status 3,
    // the status that a failed write gives too.
    const Ran nowhere =
        run_roots({"-p", "/nonexistent/folder/x.svg", "1", "0", "0", "1", "1e-6", "-2", "2"});
    EXPECT_EQ(nowhere.status, 3);
    EXPECT_TRUE(nowhere.out.empty()) << "refused before any work";
    EXPECT_EQ(nowhere.err.rfind("bisection-roots: cannot write the picture to ", 0), 0u);
}

// The program's own picture, as rendered: the roots it printed are marked
// where its curve (bounded by the walk's own enclosure) meets zero.
TEST(Plot, MarksThePrintedRootsWhereTheCurveMeetsZero) {
    for (const auto& numbers : {problems[1].numbers, problems[2].numbers, problems[3].numbers}) {
        std::vector<std::string> words = {"-p", "-"};
        words.insert(words.end(), numbers.begin(), numbers.end());
        const Ran picture = run_roots(words);
        const Ran plain = run_roots(numbers);
        const picture::Image image =
            picture::render(picture.out, "program_" + numbers[1] + numbers[2]);
        ASSERT_GT(image.width, 0);
        const int zero = picture::zero_row(image);
        const auto rings = picture::marks(image, picture::is_root);
        const auto diamonds = picture::marks(image, picture::is_touching);
        const auto squares = picture::marks(image, picture::is_exact);
        // Each printed root has one mark of one of the three kinds. The kinds are summed because
        // this test does not care which one a root gets; the Marks cases below do.
        EXPECT_EQ(rings.size() + diamonds.size() + squares.size(), root_lines(plain.out).size());
        for (const auto& marks : {rings, diamonds, squares}) {
            for (const auto& [x, y] : marks) {
                // Mark positions are fractional; rounding down gives the pixel column that holds
                // the mark, and the curve's band must cover the zero row in it.
                const int column = int(std::floor(x));
                EXPECT_TRUE(picture::is_band(image.at(column, zero))) << "mark at " << x;
            }
        }
        picture::expect_nothing_outside_the_frame(image);
    }
}

// The marks of the program's own pictures: each kind of root as --steps
// names it, whole on a zero line at the frame's bottom edge (f ≥ 0).
struct MarksCase {
    const char* name;
    std::vector<std::string> numbers;
    // The cases fill these by position: rings for is_root, squares for is_exact, diamonds for
    // is_touching.
    std::size_t rings, squares, diamonds;
};

class Marks : public testing::TestWithParam<MarksCase> {};

TEST_P(Marks, EachKindOfRootHasItsOwnMark) {
    const MarksCase& t = GetParam();
    std::vector<std::string> words = {"-p", "-"};
    words.insert(words.end(), t.numbers.begin(), t.numbers.end());
    const picture::Image image =
        picture::render(run_roots(words).out, std::string("kinds_") + t.name);
    ASSERT_GT(image.width, 0);
    for (const auto& [kind, count] :
         {std::pair{&picture::is_root, t.rings}, std::pair{&picture::is_exact, t.squares},
          std::pair{&picture::is_touching, t.diamonds}}) {
        // Kinds with a count of 0 are checked too, so a root drawn with the wrong mark fails
        // twice: once where it is missing and once where it turns up.
        EXPECT_EQ(picture::marks(image, kind).size(), count);
        if (count > 0) {
            EXPECT_EQ(picture::marks_cut_short(image, kind), 0) << "a mark cut by the frame";
        }
    }
}

// The squares follow from the equations: 1 - cos(x) is 0 at 0 and at 2π, about 6.283, both inside
// [-1, 7], and x^2 - 0.6x + 1.09 = 1 is (x - 0.3)^2 = 0, a single root at 0.3.
const MarksCase marks_cases[] = {
    {"x2_equals_cos", {"1", "0", "0", "1", "1e-6", "-2", "2"}, 2, 0, 0},
    // --steps: "f is exactly 0 at ..., where f reaches 0 without a sign change".
    {"one_minus_cos", {"0", "0", "1", "1", "1e-6", "-1", "7"}, 0, 2, 0},
    {"square_touching_0", {"1", "-0.6", "1.09", "0", "1e-6", "0", "1"}, 0, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, Marks, testing::ValuesIn(marks_cases), CaseName());

// The picture says in words what it draws and what the search concluded.
struct WordsCase {
    const char* name;
    std::vector<std::string> words;
    // Pieces of the SVG that must be there. A ">" in front and a "<" behind tie the words to the
    // start and the end of an element's text, so ">2 roots, none missed<" does not match inside
    // "12 roots, none missed".
    std::vector<const char*> says;
};

class Words : public testing::TestWithParam<WordsCase> {};

TEST_P(Words, SayWhatIsDrawnAndConcluded) {
    std::vector<std::string> words = {"-p", "-"};
    words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
    const std::string svg = run_roots(words).out;
    for (const char* text : GetParam().says) EXPECT_NE(svg.find(text), std::string::npos) << text;
    EXPECT_EQ(svg.find("range of f"), std::string::npos);
}

// Minus signs in the picture are U+2212, not the ASCII hyphen, so expected text with a negative
// number must spell them that way. In the last row c = 1 and d = 0 give 1 = 1, true for every x.
const WordsCase words_cases[] = {
    {"complete",
     {"1", "0", "0", "1", "1e-6", "-2", "2"},
     {"drawn: f(x) = x\u00b2 \u2212 cos(x); the roots are where f(x) = 0", ">2 roots, none missed<",
      "every value it takes in each pixel column"}},
    {"no_root", {"1", "0", "2", "0", "1e-6", "-1", "2"}, {">no root in [\u22121, 2]<"}},
    {"capped", {"-n", "1", "1", "0", "0", "1", "1e-6", "-1", "1"}, {"may be incomplete<"}},
    {"undecided", {"0", "0", "0.5", "1e20", "1e-6", "1", "2"}, {"may be incomplete<"}},
    {"everywhere", {"0", "0", "1", "0", "1e-6", "0", "1"}, {">every x in [0, 1] is a root<"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, Words, testing::ValuesIn(words_cases), CaseName());

// A folder of its own for one test, removed after it.
struct Folder {
    std::filesystem::path path;
    explicit Folder(const std::string& name)
        : path(std::filesystem::path(testing::TempDir()) / ("picture_" + name)) {
        // Clears what an interrupted earlier run may have left, so that names() lists only what
        // this test made. Two tests must not share a name, or one would delete the other's files.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    // The order is whatever the file system gives, so compare the whole list only when one name is
    // expected. Hidden files are listed too, which lets a leftover temporary file show up.
    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            found.push_back(entry.path().filename().string());
        }
        return found;
    }
};

// A file that cannot be opened reads as "", the same as an empty one.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

const std::vector<std::string> x2_equals_cos = {"1", "0", "0", "1", "1e-6", "-2", "2"};

std::vector<std::string> plot_to(const std::filesystem::path& path) {
    std::vector<std::string> words = {"-p", path.string()};
    words.insert(words.end(), x2_equals_cos.begin(), x2_equals_cos.end());
    return words;
}

// A run that fails leaves a good file as it was, and nothing beside it.
enum class Failure : unsigned char { standard_output_full, file_size_limit };
struct FailureCase {
    const char* name;
    Failure failure;
};

class FailedRun : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedRun, LeavesAGoodFileAsItWas) {
    const Folder folder(GetParam().name);
    const std::filesystem::path file = folder.path / "good.svg";
    // Twice the 4096-byte limit set below, and unlike any SVG, so a file cut short, emptied or
    // partly overwritten cannot compare equal. It is written before the limit is lowered, or this
    // write itself would fail.
    const std::string good(8192, 'g');
    write_file(file, good);
    Ran run{};
    if (GetParam().failure == Failure::standard_output_full) {
        // On Linux each write to this device fails as if the disk were full. With buffered output
        // the error may appear only when the stream is flushed.
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        run = run_roots(plot_to(file), full);
        std::fclose(full);
    } else {
        // As `ulimit -f 4`: the picture cannot grow past 4 KiB.
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can
        // raise the soft one again afterwards.
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        run = run_roots(plot_to(file));
        // The limit holds for the whole test process, so it is put back before the checks and
        // before other tests write files.
        setrlimit(RLIMIT_FSIZE, &before);
    }
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("bisection-roots: cannot write "), std::string::npos) << run.err;
    EXPECT_EQ(read_file(file), good);
    // The folder must hold this one name: a temporary file left by the failed run would be a
    // second.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"good.svg"});
}

const FailureCase failure_cases[] = {
    {"standard_output_full", Failure::standard_output_full},
    {"file_size_limit", Failure::file_size_limit},
};
INSTANTIATE_TEST_SUITE_P(Cases, FailedRun, testing::ValuesIn(failure_cases), CaseName());

// A new file gets the usual mode, a file replaced keeps its own, and a
// symbolic link stays a link to the file it named.
TEST(PictureFile, IsPutInPlaceWhole) {
    const Folder folder("in_place");
    const std::filesystem::path fresh = folder.path / "fresh.svg";
    const std::filesystem::path kept = folder.path / "kept.svg";
    const std::filesystem::path link = folder.path / "link.svg";
    write_file(kept, "old");
    ASSERT_EQ(chmod(kept.c_str(), 0640), 0);
    // The target is relative and is resolved from the link's own folder, so the link leads to
    // `kept`.
    std::filesystem::create_symlink("kept.svg", link);
    // Fixes the mask so that the mode expected of a new file, 0666 without 022 = 0644, does not
    // depend on the environment of the test run.
    const mode_t mask = umask(022);
    // `kept` is replaced twice, first by its own name and then through the link, so the mode
    // checked below has to survive both ways. The checks in the loop are EXPECT, not ASSERT, so
    // that the old mask is restored even after a failure.
    for (const auto& path : {fresh, kept, link}) {
        const Ran run = run_roots(plot_to(path));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(read_file(path).rfind("<svg ", 0), 0u) << path;
    }
    umask(mask);
    struct stat status {};
    ASSERT_EQ(stat(fresh.c_str(), &status), 0);
    // st_mode also holds the file's type; the mask keeps only the permission bits.
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    ASSERT_EQ(stat(kept.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // fresh, kept and link: nothing else was left beside them.
    EXPECT_EQ(folder.names().size(), 3u);
}

TEST(PictureFile, ThatStandardOutputWritesToIsRefused) {
    const Folder folder("same_file");
    const std::filesystem::path file = folder.path / "o.svg";
    // Opening for writing creates the file, empty, so the path given to -p exists and is the file
    // that standard output already has open.
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    const Ran run = run_roots(plot_to(file), out);
    std::fclose(out);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the file standard output writes the roots to"), std::string::npos)
        << run.err;
    EXPECT_EQ(read_file(file), "") << "refused before the search";
}

TEST(PictureFile, FifoWithoutAReaderIsRefusedAtOnce) {
    const Folder folder("fifo_alone");
    const std::filesystem::path fifo = folder.path / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A plain open of a FIFO for writing waits until some process opens it for reading. No one
    // does here, so a run that waited would hang this test.
    const Ran run = run_roots(plot_to(fifo));
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.out.empty()) << "refused before the search";
    EXPECT_NE(run.err.find("no process has the FIFO open for reading"), std::string::npos)
        << run.err;
}

// A reader that leaves before the picture is written: a message and status
// 3, as a failed write, not death by SIGPIPE.
TEST(PictureFile, FifoWhoseReaderLeftIsAWriteError) {
    const Folder folder("fifo_left");
    const std::filesystem::path fifo = folder.path / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer, and the writer is created further down
    // in this same thread.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    roots_app::Options options;
    const std::string path = fifo.string();
    // The option holds a pointer into `path`, so `path` has to outlive `showing`.
    options.plot = path.c_str();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    {
        // Showing is driven directly rather than through run_roots, because the reader has to
        // leave between the opening of the FIFO and the writing of the picture. The inner block
        // ends its life before the streams it was given are closed.
        roots_app::Showing showing({1, 0, 0, 1, 1e-6, -2, 2}, options, out, err);
        // With a reader present the FIFO is accepted; closing that reader on the next line leaves
        // the write without one.
        ASSERT_EQ(showing.refused(), 0);
        close(reader);
        EXPECT_FALSE(showing.finish());
    }
    std::fclose(out);
    const std::string message = contents(err);
    // Looks for the system's own text for EPIPE, so the message has to give the real cause and the
    // test does not depend on how the platform words it.
    EXPECT_NE(message.find(std::strerror(EPIPE)), std::string::npos) << message;
}

}  // namespace
