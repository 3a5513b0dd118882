#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iterator>

#include "driver.hpp"

namespace app {
namespace {

// The terminal's settings while the hold has changed them. A signal handler
// must reach them, so they live here rather than on the stack.
termios saved_settings;

constexpr int restoring_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

extern "C" void restore_and_reraise(int signal_number) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

// Puts the terminal back and the previous signal handling with it, whichever
// way the hold ends.
class TerminalGuard {
public:
    explicit TerminalGuard(const termios& settings) {
        saved_settings = settings;
        struct sigaction restore {};
        restore.sa_handler = restore_and_reraise;
        sigemptyset(&restore.sa_mask);
        for (std::size_t i = 0; i < std::size(restoring_signals); ++i) {
            sigaction(restoring_signals[i], &restore, &previous_[i]);
        }
        // A stopped job would leave the shell a terminal without echo.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGTSTP, &ignore, &previous_stop_);
    }
    ~TerminalGuard() {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
        for (std::size_t i = 0; i < std::size(restoring_signals); ++i) {
            sigaction(restoring_signals[i], &previous_[i], nullptr);
        }
        sigaction(SIGTSTP, &previous_stop_, nullptr);
    }
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;

private:
    struct sigaction previous_[std::size(restoring_signals)]{};
    struct sigaction previous_stop_ {};
};

}  // namespace

void hold_console() {
    // Pipes, files and closed input have nobody to press a key.
    termios settings{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &settings) != 0) return;

    {
        TerminalGuard guard(settings);
        termios single_key = settings;
        single_key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        single_key.c_cc[VMIN] = 1;
        single_key.c_cc[VTIME] = 0;
        // TCSAFLUSH drops what was typed before the prompt, such as the
        // newline after the last number: only a fresh key ends the hold.
        if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &single_key) != 0) return;

        std::fputs("Press any key to continue . . . ", stderr);
        std::fflush(stderr);
        char key = 0;
        while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
        }
    }
    std::fputs("\n", stderr);
}

}  // namespace app
