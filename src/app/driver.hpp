// The console program's own steps: read, solve and report to the console, then hold it.
#pragma once

#include <cstdio>

#include "input/input.hpp"

namespace app {

// Read, solve and report: the whole run but for the hold.
int run(std::FILE* in, std::FILE* out, std::FILE* err);

// Keeps a console window open until the user presses a key, only when
// standard input is a terminal (a console on Windows), so that piped or
// redirected input is never read past the seventh number. On Windows this
// is the command processor's "pause"; elsewhere the terminal is never
// changed for good.
void hold_console();

}  // namespace app
