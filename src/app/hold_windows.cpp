#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>

#include "app/driver.hpp"

namespace app {

void hold_console() {
    // The console window closes with the process; "pause" keeps it open
    // until a key is pressed. Only a console has somebody to press it: from
    // a pipe or a file, "pause" would take the next program's input.
    DWORD mode = 0;
    if (!GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode)) return;
    // "pause" writes its prompt to its standard output. With that sent to a
    // file or a pipe, the prompt goes to CON, the console itself, so that
    // it stays out of the result. Its result does not matter.
    const bool output_to_console = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
    (void)std::system(output_to_console ? "pause" : "pause >CON");
}

}  // namespace app
