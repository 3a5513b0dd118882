// bisection-roots' main in-process, on a command line and streams of a test's own.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "memory_streams.hpp"
#include "roots_app/cli.hpp"

namespace program_run {

struct Ran {
    int status;
    std::string out, err;
};

// The program on a command line (words split at spaces), writing to `out` and `err`.
inline int run_on(const std::string& line, std::FILE* in, std::FILE* out, std::FILE* err) {
    std::vector<std::string> words{"bisection-roots"};
    std::istringstream split(line);
    for (std::string word; split >> word;) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const roots_app::CommandLine command =
        roots_app::read_command_line(static_cast<int>(words.size()), argv.data(), err);
    return command.status >= 0 ? command.status : roots_app::run(command.options, in, out, err);
}

// The program on a command line and an input text.
inline Ran run_program(const std::string& line, const std::string& input = "") {
    memory_streams::InputStream in(input);
    memory_streams::OutputStream out, err;
    const int status = run_on(line, in.file, out.file, err.file);
    return {status, out.text(), err.text()};
}

// Every line of standard error is a message of this program's.
inline bool messages_only(const std::string& err) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("bisection-roots: ", 0) != 0 && line != "Try 'bisection-roots --help'.") {
            return false;
        }
    }
    return true;
}

}  // namespace program_run
