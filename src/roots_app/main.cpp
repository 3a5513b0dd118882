/*
 * Hands the three standard streams to the run, unless the command line settles the status.
 */
#include <cstdio>

#include "cli.hpp"

int main(int argc, char* argv[]) {
    const roots_app::CommandLine line = roots_app::read_command_line(argc, argv, stderr);
    if (line.status >= 0) return line.status;
    return roots_app::run(line.options, stdin, stdout, stderr);
}
