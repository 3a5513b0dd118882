#include "roots_app/cli.hpp"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "input/input.hpp"
#include "roots/roots.hpp"
#include "roots_app/enclose.hpp"
#include "roots_app/show_options.hpp"
#include "roots_app/whole_lines.hpp"
#include "show/notes.hpp"
#include "show/problem.hpp"

#ifndef BISECTION_VERSION
#define BISECTION_VERSION "unknown"
#endif

namespace roots_app {
namespace {

enum class Count : unsigned char { read, not_whole, too_large };

// A whole decimal number from 0 to last.
Count read_count(const char* text, std::uint64_t last, std::uint64_t& value) {
    if (*text < '0' || *text > '9') return Count::not_whole;
    char* end = nullptr;
    errno = 0;
    const unsigned long long read = std::strtoull(text, &end, 10);
    if (*end != '\0') return Count::not_whole;
    if (errno == ERANGE || read > last) return Count::too_large;
    value = read;
    return Count::read;
}

bool set_first(Options& o, const char*, std::FILE*) {
    return o.first = true;
}
bool set_help(Options& o, const char*, std::FILE*) {
    return o.help = true;
}
bool set_version(Options& o, const char*, std::FILE*) {
    return o.version = true;
}
bool set_digits(Options& o, const char* value, std::FILE* err) {
    std::uint64_t digits = 0;
    if (read_count(value, 17, digits) != Count::read) {
        std::fprintf(err, "%s: the digits must be a whole number from 0 to 17, not \"%s\"\n",
                     program, quoted(value).c_str());
        return false;
    }
    o.digits = static_cast<int>(digits);
    return true;
}
bool set_enclose(Options& o, const char*, std::FILE*) {
    return o.enclose = true;
}
bool set_steps(Options& o, const char*, std::FILE*) {
    return o.steps = true;
}
bool set_plot(Options& o, const char* value, std::FILE* err) {
    if (*value == '\0') {
        std::fprintf(err, "%s: the picture needs a file name, or '-' for standard output\n",
                     program);
        return false;
    }
    o.plot = value;
    return true;
}
bool set_max_roots(Options& o, const char* value, std::FILE* err) {
    switch (read_count(value, UINT64_MAX, o.max_roots)) {
        case Count::read:
            return true;
        case Count::not_whole:
            std::fprintf(err, "%s: the root cap must be a whole number, not \"%s\"\n", program,
                         quoted(value).c_str());
            return false;
        case Count::too_large:
            std::fprintf(err, "%s: the root cap must be at most %llu, not \"%s\"\n", program,
                         static_cast<unsigned long long>(UINT64_MAX), quoted(value).c_str());
            return false;
    }
    return false;
}

bool set_jobs(Options& o, const char* value, std::FILE* err) {
    std::uint64_t jobs = 0;
    if (read_count(value, roots::most_jobs, jobs) != Count::read || jobs == 0) {
        std::fprintf(err, "%s: the jobs must be a whole number from 1 to %u, not \"%s\"\n", program,
                     roots::most_jobs, quoted(value).c_str());
        return false;
    }
    o.jobs = static_cast<unsigned>(jobs);
    return true;
}

// Every option, once: getopt_long's tables and --help are made from this.
struct OptionSpec {
    const char* name;
    char letter;
    const char* value;  // the value's name in --help, or nullptr for none
    const char* help;
    bool (*apply)(Options&, const char* value, std::FILE* err);
};
constexpr OptionSpec option_specs[] = {
    {"first", 'f', nullptr, "only the root that `bisection` finds, by the same passes", set_first},
    {"digits", 'd', "N", "digits after the point, 0 to 17 (default 5)", set_digits},
    {"max-roots", 'n', "N", "stop after N roots (default 1000000)", set_max_roots},
    {"jobs", 'j', "N", "walk a long interval on N threads (default: the cores)", set_jobs},
    {"enclose", 'e', nullptr, "each root in an interval: LO HI one|maybe|zero", set_enclose},
    {"steps", 's', nullptr, "before each root, a table of the passes that found it", set_steps},
    {"plot", 'p', "FILE", "write an SVG of the residual to FILE ('-': stdout)", set_plot},
    {"help", 'h', nullptr, "show this help and exit", set_help},
    {"version", 'V', nullptr, "show the version and exit", set_version},
};
constexpr std::size_t option_count = sizeof option_specs / sizeof option_specs[0];

// A word that starts a number, so not an option: "-1", "-.5", what the reader takes as a number
// ("-inf", "-nan") and anything not led by '-'.
bool is_number_word(const char* word) {
    if (word[0] != '-' || word[1] == '\0') return true;
    return (word[1] >= '0' && word[1] <= '9') || word[1] == '.' || input::starts_with_number(word);
}

int usage_error(std::FILE* err) {
    std::fprintf(err, "Try '%s --help'.\n", program);
    return show::exit_usage;
}

void print_help(std::FILE* out) {
    std::fprintf(out,
                 "Usage: %s [OPTION]... [A B C D EPS LO HI]\n"
                 "Print every root of a*x^2 + b*x + c = cos(d*x) between LO and HI, ascending,\n"
                 "one per line, with a proof that none is missed: each part of the interval left\n"
                 "out is proven free of roots, and each root is narrowed by bisection until its\n"
                 "bracket is no wider than EPS or |residual| < 1e-10.\n"
                 "With no numbers, reads the seven from standard input, as bisection does.\n"
                 "Negative numbers need no '--'.\n\n",
                 program);
    for (const OptionSpec& spec : option_specs) {
        char left[40];
        if (spec.value) {
            std::snprintf(left, sizeof left, "-%c, --%s=%s", spec.letter, spec.name, spec.value);
        } else {
            std::snprintf(left, sizeof left, "-%c, --%s", spec.letter, spec.name);
        }
        std::fprintf(out, "  %-20s %s\n", left, spec.help);
    }
    std::fprintf(out,
                 "\nExit status:\n"
                 "  0  the list is complete\n"
                 "  1  proven: no root in the interval\n"
                 "  2  bad input or usage\n"
                 "  3  the output could not be written\n"
                 "  4  the list may be incomplete: a part could not be decided, or the root cap\n"
                 "     or the work limit was reached\n"
                 "  5  every x in the interval is a root (a = b = d = 0 and c = 1)\n"
                 "With --first, the statuses are those of bisection.\n");
}

// Writes each root as it comes, notes roots that print alike, and gathers undecided intervals
// next to each other into one message.
class Printer : public roots::Sink {
public:
    // `batched`: the lines are gathered into blocks before they go to `out` (see root()).
    Printer(std::FILE* out, std::FILE* err, int digits, bool batched)
        : out_(out),
          err_(err),
          batched_(batched && direct_descriptor(out) >= 0),
          blocks_(batched_ ? direct_descriptor(out) : -1),
          lines_(digits) {}

    // Each line comes from show::fixed's fast "%.*f". To a file or a pipe, lines are gathered
    // into blocks of whole lines (WholeLines): a write for each would cost as much as its
    // digits, and the stream's buffer would cut lines at its size. To a terminal, or where
    // other text goes to `out` between them, each line goes through the stream as it comes.
    bool root(const roots::Root& root) override {
        tell(runs_.root(root.x));
        const std::string_view line = lines_.line(root.x);
        if (batched_) return blocks_.put(line.data(), line.size());
        return std::fwrite(line.data(), 1, line.size(), out_) == line.size() && !std::ferror(out_);
    }

    // Lines the walk's threads made with line(), as root() takes each.
    bool takes_lines() const override { return true; }
    std::size_t line(double x, char* out) const override {
        static_assert(show::fixed_size + 1 <= roots::Sink::longest_line);
        return lines_.write(x, out);
    }
    bool lines(const roots::Lines& lines) override {
        tell(runs_.root(lines.first));
        lines_.passed(lines.text, lines.size, lines.repeats);
        if (batched_) return blocks_.put(lines.text, lines.size);
        return std::fwrite(lines.text, 1, lines.size, out_) == lines.size && !std::ferror(out_);
    }

    // Writes the lines gathered; false where they could not be written.
    bool flush() { return !batched_ || blocks_.flush(); }

    void undecided(double lo, double hi) override { tell(runs_.add(lo, hi)); }

    void flush_undecided() { tell(runs_.close()); }

    const show::AlikeLines& lines() const { return lines_; }
    bool needs_every_part() const override { return false; }
    bool needs_root_details() const override { return false; }  // x alone

private:
    // The roots before the message go out first, so that where both streams go to one file it
    // reads in order. A failed write shows in ferror(out) at the end.
    void tell(const std::optional<show::Interval>& run) {
        if (!run) return;
        flush();
        std::fflush(out_);
        std::fprintf(err_, "%s: %s\n", program, show::undecided_text(*run).c_str());
    }

    std::FILE* out_;
    std::FILE* err_;
    const bool batched_;
    WholeLines blocks_;  // where `batched_`, straight to the stream's descriptor
    show::AlikeLines lines_;
    show::UndecidedRuns runs_;
};

// Why writing `out` failed with `error`. A reader that closed the pipe is EPIPE where SIGPIPE
// is ignored; on Windows the C library calls it EINVAL ("Invalid argument").
std::string write_error_text(std::FILE* out, int error) {
    bool closed_pipe = error == EPIPE;
#ifdef _WIN32
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out)));
    closed_pipe = closed_pipe || (error == EINVAL && handle != INVALID_HANDLE_VALUE &&
                                  GetFileType(handle) == FILE_TYPE_PIPE);
#else
    (void)out;
#endif
    return closed_pipe ? "the reader closed the pipe" : std::strerror(error);
}

int write_failed(std::FILE* out, std::FILE* err) {
    const std::string why = write_error_text(out, errno);
    std::fprintf(err, "%s: cannot write the result: %s\n", program, why.c_str());
    return show::exit_write_failed;
}

// Every root of the problem, written as found.
int all_roots(const input::Problem& p, const Options& options, std::FILE* in, std::FILE* out,
              std::FILE* err) {
    const bool shown = options.steps || options.plot;  // other text may go to `out` too
    Printer printer(out, err, options.digits, !shown);
    roots::Limits limits;
    limits.max_roots = options.max_roots;
    limits.jobs = options.jobs != 0 ? options.jobs : roots::cores();
    // --steps and --plot watch the walk on its way to the printer.
    Showing showing(p, options, out, err, in);
    if (const int status = before_the_walk(p, showing, err); status >= 0) return status;
    roots::Sink& sink = shown ? showing.wrap(printer) : printer;
    const roots::Outcome found =
        roots::find_roots(show::equation_of(p), p.lo, p.hi, p.eps, limits, sink);
    const bool flushed = printer.flush();
    printer.flush_undecided();
    if (!flushed || std::fflush(out) != 0 || std::ferror(out) || found.sink_stopped) {
        return write_failed(out, err);
    }
    if (!showing.finish(show::verdict(found))) return show::exit_write_failed;
    for (const std::string& note : show::closing_notes(found, limits, printer.lines())) {
        std::fprintf(err, "%s: %s\n", program, note.c_str());
    }
    return show::exit_status(found);
}

// Makes getopt_long start afresh, whatever an earlier command line left in it. glibc takes the
// ordering ('+': stop at the first operand) from the call that starts afresh, so it is the same.
void reset_getopt(const char* short_options) {
    char name[] = "bisection-roots";
    char* words[] = {name, nullptr};
    const option none[] = {{nullptr, 0, nullptr, 0}};
    optind = 0;  // a fresh start in glibc and in MinGW-w64
    getopt_long(1, words, short_options, none, nullptr);
    optind = 1;
}

// Reports a word getopt_long refused.
void report_bad_option(int letter, const char* word, std::FILE* err) {
    const bool long_option = std::strncmp(word, "--", 2) == 0;
    char short_name[] = {'-', static_cast<char>(optopt), '\0'};
    const char* name = long_option ? word : short_name;
    if (letter == ':') {
        std::fprintf(err, "%s: option '%s' needs a value\n", program, quoted(name).c_str());
    } else if (long_option && optopt != 0) {
        std::fprintf(err, "%s: option '%s' takes no value\n", program, quoted(name).c_str());
    } else {
        std::fprintf(err, "%s: unknown option '%s'\n", program, quoted(name).c_str());
    }
}

}  // namespace

std::string quoted(const std::string& word) {
    char text[input::found_text_size];
    const std::size_t shown = std::min(word.size(), input::found_word_limit);
    input::escape_text(word.data(), shown, text, sizeof text - 3);
    return std::string(text) + (shown < word.size() ? "..." : "");
}

CommandLine read_command_line(int argc, char* argv[], std::FILE* err) {
    option long_options[option_count + 1] = {};
    char short_options[2 + 2 * option_count + 1] = "+:";  // stop at operands; report ':'
    std::size_t at = 2;
    for (std::size_t i = 0; i < option_count; ++i) {
        const OptionSpec& spec = option_specs[i];
        long_options[i] = {spec.name, spec.value ? required_argument : no_argument, nullptr,
                           spec.letter};
        short_options[at++] = spec.letter;
        if (spec.value) short_options[at++] = ':';
    }
    short_options[at] = '\0';

    CommandLine line{{}, -1};
    Options& o = line.options;
    reset_getopt(short_options);
    opterr = 0;
    bool options_ended = false;
    while (optind < argc && o.number_count <= 7) {
        // Numbers, negative ones included, are operands; getopt_long reads only the words in
        // between, so "-1" is never taken for an option.
        if (options_ended || is_number_word(argv[optind])) {
            if (o.number_count < 7) o.numbers[o.number_count] = argv[optind];
            ++o.number_count;
            ++optind;
            continue;
        }
        const int before = optind;
        const int letter = getopt_long(argc, argv, short_options, long_options, nullptr);
        if (letter == -1) {
            options_ended = true;  // "--": every word after it is an operand
            if (optind == before) ++optind;
            continue;
        }
        if (letter == '?' || letter == ':') {
            report_bad_option(letter, argv[before], err);
            line.status = usage_error(err);
            return line;
        }
        for (const OptionSpec& spec : option_specs) {
            if (spec.letter == letter && !spec.apply(o, optarg, err)) {
                line.status = usage_error(err);
                return line;
            }
        }
    }
    if (o.help || o.version) return line;
    if (o.enclose && o.first) {
        std::fprintf(err, "%s: --enclose cannot be used with --first\n", program);
        line.status = usage_error(err);
        return line;
    }
    if (o.steps && o.plot && std::strcmp(o.plot, "-") == 0) {
        std::fprintf(err, "%s: --steps and --plot=- would both write to standard output\n",
                     program);
        line.status = usage_error(err);
        return line;
    }
    if (o.number_count != 0 && o.number_count != 7) {
        if (o.number_count > 7) {
            std::fprintf(
                err, "%s: more than seven words given; expected seven numbers, A B C D EPS LO HI\n",
                program);
        } else {
            std::fprintf(err, "%s: %s given; expected seven numbers, A B C D EPS LO HI\n", program,
                         counted(std::uint64_t(o.number_count), "word", "words").c_str());
        }
        line.status = usage_error(err);
    }
    return line;
}

void fill_closed_standard_descriptors() {
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number, which is `fd`: those below it are open by now.
        const int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (opened != fd && opened >= 0) ::close(opened);
    }
#endif
}

int run(const Options& options, std::FILE* in, std::FILE* out, std::FILE* err) {
    if (options.help) {
        print_help(out);
        return std::fflush(out) == 0 && !std::ferror(out) ? show::exit_complete
                                                          : write_failed(out, err);
    }
    if (options.version) {
        std::fprintf(out, "%s (bisection) %s\n", program, BISECTION_VERSION);
        return std::fflush(out) == 0 && !std::ferror(out) ? show::exit_complete
                                                          : write_failed(out, err);
    }
    const input::Input input =
        options.number_count == 7 ? input::read_problem(options.numbers) : input::read_problem(in);
    if (input.error != input::InputError::none)
        return input::report_input_error(input, err, program);
    if (!options.steps && !options.plot) {
        if (options.first) return input::report(input::solve(input.problem), out, err, program);
        if (options.enclose) return all_enclosures(input.problem, options, in, out, err);
        return all_roots(input.problem, options, in, out, err);
    }
    // The table's, the picture's and the roots' text, in whole lines.
    WholeLinesStream lines(out);
    std::FILE* const shown_out = lines.stream() != nullptr ? lines.stream() : out;
    int status = 0;
    if (options.first) {
        status = first_shown(input.problem, options, in, shown_out, err);
    } else if (options.enclose) {
        status = all_enclosures(input.problem, options, in, shown_out, err);
    } else {
        status = all_roots(input.problem, options, in, shown_out, err);
    }
    if (!lines.close() && status != show::exit_write_failed) return write_failed(out, err);
    return status;
}

}  // namespace roots_app
