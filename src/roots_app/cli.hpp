// The program bisection-roots in steps that tests call in-process: read the command line, read
// the seven numbers, run the chosen search, report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "show/notes.hpp"

namespace roots_app {

inline constexpr const char* program = "bisection-roots";

// A user's word or path, escaped for a message: its first bytes, and "..." when cut short.
std::string quoted(const std::string& word);

using show::counted;

struct Options {
    bool first = false;  // only the root that `bisection` finds, as it does
    int digits = 5;      // digits after the point
    std::uint64_t max_roots = 1'000'000;
    unsigned jobs = 0;           // threads for a long interval; 0: as many as the machine has cores
    bool steps = false;          // a table of the passes before each root
    bool enclose = false;        // each root in an interval of proven kind
    const char* plot = nullptr;  // where the SVG picture goes; "-" is standard output
    bool help = false;
    bool version = false;
    const char* numbers[7] = {};  // the seven numbers when given as arguments
    int number_count = 0;         // 0: read them from standard input
};

// The command line read into options; `status` is -1 when the run goes on, else the exit
// status after a usage error (already reported on `err`).
struct CommandLine {
    Options options;
    int status;
};
CommandLine read_command_line(int argc, char* argv[], std::FILE* err);

// Where standard input, output or error is closed, puts /dev/null there, opened so that reading
// standard input or writing the others still fails (EBADF) as it would on the closed
// descriptor: no file the program opens (the picture) can then take the number 0, 1 or 2 and
// receive the roots or the messages. For main, before anything else.
void fill_closed_standard_descriptors();

// The whole program after the command line: help, version, or a search. Reads `in` only when
// no numbers were given.
int run(const Options& options, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace roots_app
