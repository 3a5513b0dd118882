#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "driver.hpp"

namespace app {
namespace {

constexpr char prompt[] = "Press any key to continue . . . ";

// The terminal while the hold has changed it, and both of its settings.
// Signal handlers must reach them, so they live here rather than on the stack.
struct HeldTerminal {
    int fd = -1;
    termios saved{};       // as the program found it
    termios single_key{};  // one key at a time, not echoed
};
HeldTerminal held;

void write_to_terminal(const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(held.fd, text, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        size -= static_cast<std::size_t>(n);
    }
}

void show_prompt() {
    write_to_terminal(prompt, sizeof prompt - 1);
}

// TCSAFLUSH drops what was typed before the prompt, such as the newline
// after the last number: only a fresh key ends the hold.
bool enter_single_key_mode() {
    return tcsetattr(held.fd, TCSAFLUSH, &held.single_key) == 0;
}

void set_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

extern "C" void restore_and_reraise(int signal_number) {
    tcsetattr(held.fd, TCSANOW, &held.saved);
    set_handler(signal_number, SIG_DFL);
    ::raise(signal_number);
}

// Ctrl-Z: give the shell its terminal back as it was, stop, and on `fg`
// take it again and ask anew, like any full-screen program.
extern "C" void suspend(int) {
    const int saved_errno = errno;
    tcsetattr(held.fd, TCSANOW, &held.saved);
    set_handler(SIGTSTP, SIG_DFL);
    sigset_t stop_signal;
    sigemptyset(&stop_signal);
    sigaddset(&stop_signal, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop_signal, nullptr);
    ::raise(SIGTSTP);  // the process stops here until SIGCONT
    sigprocmask(SIG_BLOCK, &stop_signal, nullptr);
    set_handler(SIGTSTP, suspend);
    enter_single_key_mode();
    show_prompt();
    errno = saved_errno;
}

// Puts the terminal back and the previous signal handling with it, whichever
// way the hold ends. Signals ignored when the program started (as in a
// background job of a shell without job control) stay ignored.
class TerminalGuard {
public:
    TerminalGuard() {
        for (std::size_t i = 0; i < std::size(handled_signals); ++i) {
            sigaction(handled_signals[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN) {
                set_handler(handled_signals[i],
                            handled_signals[i] == SIGTSTP ? suspend : restore_and_reraise);
            }
        }
    }
    ~TerminalGuard() {
        tcsetattr(held.fd, TCSANOW, &held.saved);
        for (std::size_t i = 0; i < std::size(handled_signals); ++i) {
            sigaction(handled_signals[i], &previous_[i], nullptr);
        }
    }
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;

private:
    // Ctrl-C, Ctrl-\, kill and hang-up restore and end; Ctrl-Z suspends.
    static constexpr int handled_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP};
    struct sigaction previous_[std::size(handled_signals)]{};
};

// One key press. A key such as Up, F5, Alt+x or é sends several bytes at
// once; all of them are taken, so that none is left for the shell or the
// next program to read as typed text.
void wait_for_key() {
    char bytes[64];
    ssize_t n = 0;
    while ((n = read(held.fd, bytes, sizeof bytes)) < 0 && errno == EINTR) {
    }
    if (n <= 0) return;  // the terminal went away
    // Over a slow link the rest of a key can trail its first byte.
    constexpr int trailing_wait_ms = 50;
    constexpr int max_trailing_reads = 8;
    pollfd more{held.fd, POLLIN, 0};
    for (int i = 0; i < max_trailing_reads && poll(&more, 1, trailing_wait_ms) > 0; ++i) {
        if (read(held.fd, bytes, sizeof bytes) <= 0) break;
    }
}

}  // namespace

void hold_console() {
    // Pipes, files and closed input have nobody to press a key.
    if (!isatty(STDIN_FILENO)) return;
    // The prompt and the key go through the controlling terminal itself, so
    // the prompt shows even when standard error is sent elsewhere.
    held.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (held.fd < 0) return;
    if (tcgetattr(held.fd, &held.saved) == 0) {
        held.single_key = held.saved;
        held.single_key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        held.single_key.c_cc[VMIN] = 1;
        held.single_key.c_cc[VTIME] = 0;
        bool held_for_key = false;
        {
            TerminalGuard guard;
            if (enter_single_key_mode()) {
                show_prompt();
                wait_for_key();
                held_for_key = true;
            }
        }
        if (held_for_key) write_to_terminal("\n", 1);
    }
    close(held.fd);
    held.fd = -1;
}

}  // namespace app
