/*
 * Runs the app on the standard streams and returns its status.
 */
#include <cstdio>

#include "driver.hpp"

int main() {
    const int status = app::run(stdin, stdout, stderr);
    // Comes after the run, so the output is already there during the pause.
    app::hold_console();
    return status;
}
