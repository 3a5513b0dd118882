#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <iterator>

#include "app/driver.hpp"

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
    sigset_t handled{};    // the signals the hold catches
    // Set once tcsetattr has put key mode in place, cleared once the saved
    // settings are back: only a process that changed the terminal puts it
    // back, so nobody else's settings are written over.
    volatile sig_atomic_t changed = 0;
    // Set when the program comes back from a stop and asks for a key anew.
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

// Whether the terminal is this process's to change: its group is in the
// foreground, or the terminal is not its controlling terminal, which has no
// foreground for it. A job in the background that wrote its saved settings
// back would undo those of whatever runs in the foreground meanwhile.
bool in_foreground() {
    const pid_t group = tcgetpgrp(held.fd);
    return group == getpgrp() || (group < 0 && errno == ENOTTY);
}

// Blocks the hold's signals while it lives, so that the terminal and
// `held.changed` always agree when a handler looks at them.
class SignalsBlocked {
public:
    SignalsBlocked() { sigprocmask(SIG_BLOCK, &held.handled, &previous_); }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t previous_{};
};

// TCSAFLUSH drops what was typed before the prompt, such as the newline
// after the last number: only a fresh key ends the hold.
bool enter_single_key_mode() {
    const SignalsBlocked blocked;
    if (tcsetattr(held.fd, TCSAFLUSH, &held.single_key) != 0) return false;
    held.changed = 1;
    return true;
}

// Puts the terminal back as the program found it, if the hold changed it and
// the program is in the foreground. `how` is TCSAFLUSH at the end of the
// hold, so that nothing typed during it is left for the next reader. Safe in
// a signal handler.
void restore_terminal(int how) {
    const SignalsBlocked blocked;
    if (held.changed && in_foreground() && tcsetattr(held.fd, how, &held.saved) == 0) {
        held.changed = 0;
    }
}

// Whether the terminal is still in key mode: whoever had it meanwhile may
// have put other settings in place.
bool in_single_key_mode() {
    termios now{};
    return tcgetattr(held.fd, &now) == 0 && (now.c_lflag & (ICANON | ECHO)) == 0 &&
           (now.c_iflag & IXON) == 0 && now.c_cc[VMIN] == held.single_key.c_cc[VMIN] &&
           now.c_cc[VTIME] == held.single_key.c_cc[VTIME];
}

// Continued in the foreground after a stop: the shell has had the terminal
// and may have put its own settings back, so take key mode again and ask
// anew. In the background the terminal is not ours; `fg` continues the
// program once more. Safe in a signal handler.
void take_the_terminal_again() {
    if (!in_foreground() || (held.changed && in_single_key_mode())) return;
    if (enter_single_key_mode()) show_prompt();
    held.asked_again = 1;
}

void set_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = held.handled;  // no handler runs inside another
    sigaction(signal_number, &action, nullptr);
}

// The signal stays blocked until the handler returns, and then ends the
// process as it would have without the handler.
extern "C" void restore_and_reraise(int signal_number) {
    restore_terminal(TCSANOW);
    set_handler(signal_number, SIG_DFL);
    ::raise(signal_number);
}

// Ctrl-Z: give the shell its terminal back as it was and stop, like any
// full-screen program. In an orphaned process group (the terminal's session
// leader) the stop does not happen, and the hold goes on at once.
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
    take_the_terminal_again();
    errno = saved_errno;
}

// SIGCONT, also after a SIGSTOP, which no handler sees.
extern "C" void continued(int) {
    const int saved_errno = errno;
    take_the_terminal_again();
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

using Handler = void (*)(int);

Handler handler_for(int signal_number) {
    if (signal_number == SIGTSTP) return suspend;
    if (signal_number == SIGCONT) return continued;
    return ends_the_process(signal_number) ? restore_and_reraise : nullptr;
}

// Puts the terminal back and the previous signal handling with it, whichever
// way the hold ends, in one step that no signal can split: a signal that
// comes meanwhile is handled as it would be after the hold. Signals ignored
// when the program started (as in a background job of a shell without job
// control) stay ignored.
class TerminalGuard {
public:
    TerminalGuard() {
        sigprocmask(SIG_BLOCK, nullptr, &mask_before_);
        sigemptyset(&held.handled);
        for (int s = 1; s < NSIG; ++s) {
            if (handler_for(s) != nullptr) sigaddset(&held.handled, s);
        }
        for (int s = 1; s < NSIG; ++s) {
            handled_[s] = handler_for(s) != nullptr && sigaction(s, nullptr, &previous_[s]) == 0;
            if (handled_[s] && previous_[s].sa_handler != SIG_IGN) set_handler(s, handler_for(s));
        }
    }
    ~TerminalGuard() {
        sigprocmask(SIG_BLOCK, &held.handled, nullptr);
        restore_terminal(TCSAFLUSH);
        for (int s = 1; s < NSIG; ++s) {
            if (handled_[s]) sigaction(s, &previous_[s], nullptr);
        }
        sigprocmask(SIG_SETMASK, &mask_before_, nullptr);
    }
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;

private:
    sigset_t mask_before_{};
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
// a key ended the hold (rather than the terminal going away), with the
// hold's signals blocked either way: from here on the hold only ends.
bool wait_for_key() {
    for (;;) {
        char bytes[256];
        held.asked_again = 0;
        const ssize_t n = read(held.fd, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR) continue;
        const bool key = n > 0 && take_the_rest_of_the_key(now_ms());
        sigset_t previous;
        sigprocmask(SIG_BLOCK, &held.handled, &previous);
        // Stopped and continued meanwhile: the prompt is new, and so must
        // the key be.
        if (!key || !held.asked_again) return key;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
    }
}

// The terminal that standard input is, opened anew to be written to as well,
// so the prompt shows even when standard output or error is sent elsewhere.
// It need not be the controlling terminal (`setsid bisection`). Without a
// name to open it by, standard input itself serves.
int open_input_terminal() {
    const char* name = ttyname(STDIN_FILENO);
    const int fd = name != nullptr ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    return fd >= 0 ? fd : fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
}

}  // namespace

void hold_console() {
    // Pipes, files and closed input have nobody to press a key.
    if (!isatty(STDIN_FILENO)) return;
    held.fd = open_input_terminal();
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
