#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <iterator>

#include "driver.hpp"

namespace app {
namespace {

constexpr char prompt[] = "Press any key to continue . . . ";

// After the key, whatever else arrives is taken as part of it (the rest of
// a paste, auto-repeats of a held key, the tail of a character sent in
// pieces) until the terminal has been quiet this long...
constexpr std::int64_t quiet_ms = 300;
// ...but no longer than this after the key, so that a key held down for
// good cannot keep the program waiting: what it types after that is the
// next reader's.
constexpr std::int64_t longest_key_ms = 2000;

// The terminal while the hold has changed it, and both of its settings.
// Signal handlers must reach them, so they live here rather than on the stack.
struct HeldTerminal {
    int fd = -1;
    termios saved{};       // as the program found it
    termios single_key{};  // one key at a time, not echoed, no flow control
    // Set just before the hold changes the terminal, cleared once it is put
    // back: a handler restores only what the hold changed, and never writes
    // over the settings of the shell that has the terminal while the
    // program is stopped.
    volatile sig_atomic_t changed = 0;
    // Set when the program comes back from Ctrl-Z and asks for a key anew.
    volatile sig_atomic_t asked_again = 0;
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
    held.changed = 1;
    if (tcsetattr(held.fd, TCSAFLUSH, &held.single_key) == 0) return true;
    held.changed = 0;
    return false;
}

// Puts the terminal back as the program found it, if the hold changed it.
// `how` is TCSAFLUSH at the end of the hold, so that nothing typed during
// it is left for the next reader. A process in a background group (a job
// killed while stopped) would be stopped by SIGTTOU for changing the
// terminal, so SIGTTOU is blocked meanwhile. Safe in a signal handler.
void restore_terminal(int how) {
    if (!held.changed) return;
    sigset_t tty_output, previous;
    sigemptyset(&tty_output);
    sigaddset(&tty_output, SIGTTOU);
    sigprocmask(SIG_BLOCK, &tty_output, &previous);
    tcsetattr(held.fd, how, &held.saved);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    held.changed = 0;
}

void set_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

// The signal stays blocked until the handler returns, and then ends the
// process as it would have without the handler.
extern "C" void restore_and_reraise(int signal_number) {
    restore_terminal(TCSANOW);
    set_handler(signal_number, SIG_DFL);
    ::raise(signal_number);
}

// Ctrl-Z: give the shell its terminal back as it was, stop, and on `fg`
// take it again and ask anew, like any full-screen program. Continued in
// the background (`bg`), changing the terminal stops the program again
// with SIGTTOU, as it should; a kill then still ends it.
extern "C" void suspend(int) {
    const int saved_errno = errno;
    restore_terminal(TCSANOW);
    set_handler(SIGTSTP, SIG_DFL);
    sigset_t stop_signal;
    sigemptyset(&stop_signal);
    sigaddset(&stop_signal, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop_signal, nullptr);
    ::raise(SIGTSTP);  // the process stops here until SIGCONT
    sigprocmask(SIG_BLOCK, &stop_signal, nullptr);
    set_handler(SIGTSTP, suspend);
    if (enter_single_key_mode()) show_prompt();
    held.asked_again = 1;
    errno = saved_errno;
}

// Every catchable signal whose default action ends the process. A handled
// one puts the terminal back first and then ends the process all the same.
constexpr int ending_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

bool ends_the_process(int signal_number) {
#ifdef SIGRTMIN
    // Real-time signals end the process too; their range is known at run time.
    if (signal_number >= SIGRTMIN && signal_number <= SIGRTMAX) return true;
#endif
    for (const int s : ending_signals) {
        if (s == signal_number) return true;
    }
    return false;
}

// Puts the terminal back and the previous signal handling with it, whichever
// way the hold ends. Signals ignored when the program started (as in a
// background job of a shell without job control) stay ignored.
class TerminalGuard {
public:
    TerminalGuard() {
        for (int s = 1; s < NSIG; ++s) {
            handled_[s] = s == SIGTSTP || ends_the_process(s);
            if (!handled_[s] || sigaction(s, nullptr, &previous_[s]) != 0) {
                handled_[s] = false;
                continue;
            }
            if (previous_[s].sa_handler != SIG_IGN) {
                set_handler(s, s == SIGTSTP ? suspend : restore_and_reraise);
            }
        }
    }
    ~TerminalGuard() {
        restore_terminal(TCSAFLUSH);
        for (int s = 1; s < NSIG; ++s) {
            if (handled_[s]) sigaction(s, &previous_[s], nullptr);
        }
    }
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;

private:
    bool handled_[NSIG]{};
    struct sigaction previous_[NSIG] {};
};

std::int64_t now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Takes what arrives until the terminal is quiet for `quiet_ms`, or until
// `longest_key_ms` after `since`. Returns false if the terminal went away.
bool take_the_rest_of_the_key(std::int64_t since) {
    char bytes[256];
    for (;;) {
        const std::int64_t left = since + longest_key_ms - now_ms();
        if (left <= 0) return true;
        pollfd more{held.fd, POLLIN, 0};
        const int ready = poll(&more, 1, static_cast<int>(left < quiet_ms ? left : quiet_ms));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return true;
        const ssize_t n = read(held.fd, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
    }
}

// One key press, taken whole: a key such as Up, F5, Alt+x or é sends
// several bytes, a paste or a held key many, and none of them may be left
// for the shell or the next program to read as typed text. Returns whether
// a key ended the hold (rather than the terminal going away).
bool wait_for_key() {
    for (;;) {
        char bytes[256];
        held.asked_again = 0;
        const ssize_t n = read(held.fd, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (!take_the_rest_of_the_key(now_ms())) return false;
        // Suspended and continued meanwhile: the prompt is new, and so must
        // the key be.
        if (!held.asked_again) return true;
    }
}

}  // namespace

void hold_console() {
    // Pipes, files and closed input have nobody to press a key.
    if (!isatty(STDIN_FILENO)) return;
    // The prompt and the key go through the controlling terminal itself, so
    // the prompt shows even when standard output or error is sent elsewhere.
    held.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (held.fd < 0) return;
    if (tcgetattr(held.fd, &held.saved) == 0) {
        held.single_key = held.saved;
        held.single_key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        // Ctrl-S and Ctrl-Q are keys like any other here; with flow control
        // on, Ctrl-S would stop the program's own output instead.
        held.single_key.c_iflag &= ~static_cast<tcflag_t>(IXON);
        held.single_key.c_cc[VMIN] = 1;
        held.single_key.c_cc[VTIME] = 0;
        TerminalGuard guard;
        if (enter_single_key_mode()) {
            show_prompt();
            // The newline is written before flow control is back on.
            if (wait_for_key()) write_to_terminal("\n", 1);
        }
    }
    close(held.fd);
    held.fd = -1;
}

}  // namespace app
