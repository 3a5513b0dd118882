// The program as a person meets it: in a terminal it holds the console for
// a key press; in a pipe or with a file it must never wait.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "case_name.hpp"

namespace {

using namespace std::chrono_literals;
using case_table::CaseName;
using case_table::PrintTo;

constexpr const char* program = BISECTION_PROGRAM;
constexpr const char* prompt = "Press any key to continue . . .";
// Generous: these bound a hang, they do not measure speed.
constexpr auto deadline = 30s;

// Reads from `fd` into `seen` until it holds `wanted` or the deadline passes.
bool read_until(int fd, std::string& seen, const std::string& wanted) {
    const auto give_up = std::chrono::steady_clock::now() + deadline;
    while (seen.find(wanted) == std::string::npos) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Reads `fd` to its end (its writer has exited) and closes it.
std::string read_all(int fd) {
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// Waits for the child to end; returns its wait status, or -1 at the deadline.
int wait_for_exit(pid_t pid) {
    const auto give_up = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < give_up) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

bool still_running(pid_t pid) {
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

bool terminal_is_line_mode(int master) {
    termios settings{};
    return tcgetattr(master, &settings) == 0 && (settings.c_lflag & ICANON) &&
           (settings.c_lflag & ECHO);
}

termios settings_of(int master) {
    termios settings{};
    tcgetattr(master, &settings);
    return settings;
}

// Tells what differs between two terminal settings; empty when none does.
std::string settings_difference(const termios& before, const termios& after) {
    std::ostringstream difference;
    const auto flags = [&](const char* name, tcflag_t was, tcflag_t is) {
        if (was != is) difference << name << " " << std::hex << was << " -> " << is << "; ";
    };
    flags("c_iflag", before.c_iflag, after.c_iflag);
    flags("c_oflag", before.c_oflag, after.c_oflag);
    flags("c_cflag", before.c_cflag, after.c_cflag);
    flags("c_lflag", before.c_lflag, after.c_lflag);
    for (std::size_t i = 0; i < NCCS; ++i) {
        if (before.c_cc[i] != after.c_cc[i]) difference << "c_cc[" << std::dec << i << "]; ";
    }
    return difference.str();
}

// Runs a command in a new pseudo-terminal, as a terminal window would.
class Terminal : public testing::Test {
protected:
    void TearDown() override { stop(); }
    // Ends whatever runs in the terminal and closes it, for a fresh start.
    void stop() {
        if (pid_ > 0 && still_running(pid_)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        master_ = -1;
        pid_ = -1;
        seen_.clear();
    }
    // Starts `in_child` as the terminal's session leader; it must not return.
    template <class Child>
    void start(Child in_child) {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        ASSERT_GE(pid_, 0) << std::strerror(errno);
        if (pid_ == 0) {
            // As a terminal window starts its shell: no signal ignored, even
            // when the tests run in a background job that ignores Ctrl-C.
            for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
            in_child();
            _exit(127);
        }
        // Nothing changes the terminal before the numbers are typed.
        before_ = settings_of(master_);
    }
    void start_program() {
        start([] { execl(program, "bisection", static_cast<char*>(nullptr)); });
    }
    void type(const std::string& text) {
        ASSERT_EQ(write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Once the hold is over, the terminal must be exactly as it was.
    void expect_terminal_as_before() {
        EXPECT_EQ(settings_difference(before_, settings_of(master_)), "");
    }

    int master_ = -1;
    pid_t pid_ = -1;
    std::string seen_;
    termios before_{};
};

TEST_F(Terminal, HoldsUntilAFreshKeyAndRestoresTheTerminal) {
    start_program();
    // Enter pressed twice: both newlines come before the prompt and must
    // not count as the key.
    type("0 1 0 1 1e-6 0 1\n\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
    EXPECT_NE(seen_.find("0.73908\r\n"), std::string::npos) << seen_;

    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(still_running(pid_));

    seen_.clear();
    type("q");
    const int status = wait_for_exit(pid_);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    read_until(master_, seen_, "\n");
    EXPECT_EQ(seen_.find('q'), std::string::npos) << "the key was echoed: " << seen_;
    EXPECT_TRUE(terminal_is_line_mode(master_));
}

// Every catchable signal whose default action ends the process, sent
// during the hold: the terminal is put back, and the process still ends by
// that very signal, as its parent expects.
struct SignalCase {
    const char* name;
    int signal_number;
};

class SignalDuringTheHold : public Terminal, public testing::WithParamInterface<SignalCase> {};

TEST_P(SignalDuringTheHold, RestoresTheTerminalThenEndsByIt) {
    start([] {
        const rlimit no_core{0, 0};  // SIGQUIT, SIGSEGV and others dump core
        setrlimit(RLIMIT_CORE, &no_core);
        execl(program, "bisection", static_cast<char*>(nullptr));
    });
    type("0 1 0 1 1e-6 0 1\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
    EXPECT_FALSE(terminal_is_line_mode(master_));
    kill(pid_, GetParam().signal_number);
    const int status = wait_for_exit(pid_);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signal_number);
    expect_terminal_as_before();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalDuringTheHold,
    testing::Values(
        SignalCase{"hup", SIGHUP}, SignalCase{"int", SIGINT}, SignalCase{"quit", SIGQUIT},
        SignalCase{"ill", SIGILL}, SignalCase{"trap", SIGTRAP}, SignalCase{"abrt", SIGABRT},
        SignalCase{"bus", SIGBUS}, SignalCase{"fpe", SIGFPE}, SignalCase{"usr1", SIGUSR1},
        SignalCase{"segv", SIGSEGV}, SignalCase{"usr2", SIGUSR2}, SignalCase{"pipe", SIGPIPE},
        SignalCase{"alrm", SIGALRM}, SignalCase{"term", SIGTERM}, SignalCase{"stkflt", SIGSTKFLT},
        SignalCase{"xcpu", SIGXCPU}, SignalCase{"xfsz", SIGXFSZ}, SignalCase{"vtalrm", SIGVTALRM},
        SignalCase{"prof", SIGPROF}, SignalCase{"poll", SIGPOLL}, SignalCase{"pwr", SIGPWR},
        SignalCase{"sys", SIGSYS}, SignalCase{"rtmin", SIGRTMIN},
        SignalCase{"rtmin_plus_1", SIGRTMIN + 1}, SignalCase{"rtmax", SIGRTMAX}),
    CaseName());

// The prompt is for the person at the terminal: with standard output sent
// to a file, the file gets the result and nothing else.
TEST_F(Terminal, ThePromptStaysOutOfARedirectedStandardOutput) {
    char path[] = "/tmp/bisection-console-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0) << std::strerror(errno);
    start([file] {
        dup2(file, STDOUT_FILENO);
        execl(program, "bisection", static_cast<char*>(nullptr));
    });
    close(file);
    type("0 1 0 1 1e-6 0 1\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
    type("k");
    const int status = wait_for_exit(pid_);
    std::ifstream written(path, std::ios::binary);
    const std::string result{std::istreambuf_iterator<char>(written), {}};
    unlink(path);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(result, "0.73908\n");
}

// After an error the console is held too. The prompt goes to the terminal
// itself and the message to standard error, wherever that leads.
struct ErrorCase {
    const char* name;
    bool errors_to_null;  // as `bisection 2>/dev/null`
};

class HoldAfterAnError : public Terminal, public testing::WithParamInterface<ErrorCase> {};

TEST_P(HoldAfterAnError, ShowsThePromptOnTheTerminal) {
    const bool errors_to_null = GetParam().errors_to_null;
    start([errors_to_null] {
        if (errors_to_null) dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        execl(program, "bisection", static_cast<char*>(nullptr));
    });
    type("0 1 0 1 x\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
    const bool message_shown =
        seen_.find("bisection: the tolerance is not a number") != std::string::npos;
    EXPECT_EQ(message_shown, !errors_to_null) << seen_;
    type(" ");
    const int status = wait_for_exit(pid_);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldAfterAnError,
                         testing::Values(ErrorCase{"errors_to_the_terminal", false},
                                         ErrorCase{"errors_to_null", true}),
                         CaseName());

// A key press sends one or more bytes, a paste or a held key many more,
// in one piece or several. The first byte ends the hold; the rest go with
// it, and none is left for whatever reads the terminal next.
struct KeyCase {
    const char* name;
    std::vector<std::string> pieces;  // written one after another
    std::chrono::milliseconds gap;    // between two pieces
};

// What a terminal sends for a paste of `size` characters: lines of numbers.
std::string pasted_text(std::size_t size) {
    std::string text;
    while (text.size() < size) text += "1 0 -1 0 1e-9 0 2\n";
    text.resize(size);
    return text;
}

KeyCase held_key(std::size_t repeats) {
    return {"held_key_repeating_every_33_ms", std::vector<std::string>(repeats, "j"), 33ms};
}

class WholeKey : public Terminal, public testing::WithParamInterface<KeyCase> {};

// A trial in which the test itself was held up between two pieces for
// longer than this (on a loaded machine) did not send the case's input: it
// is made again. The program takes pieces up to 0.3 s apart as one key.
constexpr auto longest_fair_gap = 200ms;

TEST_P(WholeKey, EndsTheHoldAndLeavesNothingBehind) {
    for (int trial = 1;; ++trial) {
        // The shell line reads what the terminal holds after the program.
        start([] {
            execl("/bin/sh", "sh", "-c",
                  "\"$0\"; echo \"status=$?\"; IFS= read -r line; printf 'left=[%s]\\n' \"$line\"",
                  program, static_cast<char*>(nullptr));
        });
        type("0 1 0 1 1e-6 0 1\n");
        ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
        auto last_piece = std::chrono::steady_clock::now();
        auto widest_gap = last_piece - last_piece;
        bool first = true;
        for (const std::string& piece : GetParam().pieces) {
            if (!first) std::this_thread::sleep_for(GetParam().gap);
            first = false;
            const auto now = std::chrono::steady_clock::now();
            widest_gap = std::max(widest_gap, now - last_piece);
            last_piece = now;
            type(piece);
        }
        if (widest_gap > longest_fair_gap && trial < 3) {
            std::cerr << "trial " << trial << ": the test was held up for "
                      << std::chrono::duration_cast<std::chrono::milliseconds>(widest_gap).count()
                      << " ms between two pieces; again\n";
            stop();
            continue;
        }
        ASSERT_TRUE(read_until(master_, seen_, "status=0")) << seen_;
        type("\n");
        ASSERT_TRUE(read_until(master_, seen_, "]\r\n")) << seen_;
        EXPECT_NE(seen_.find("left=[]"), std::string::npos) << seen_;
        return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WholeKey,
    testing::Values(
        KeyCase{"up", {"\x1b[A"}, 0ms}, KeyCase{"f5", {"\x1b[15~"}, 0ms},
        KeyCase{"alt_x", {"\x1bx"}, 0ms}, KeyCase{"e_acute", {"\xc3\xa9"}, 0ms},
        KeyCase{"up_split_on_a_slow_link", {"\x1b", "[A"}, 15ms},
        KeyCase{"emoji_split_40_ms_apart", {"\xf0\x9f", "\x98\x80"}, 40ms},
        KeyCase{"paste_of_700_characters", {pasted_text(700)}, 0ms},
        KeyCase{"bracketed_paste_ending_late", {"\x1b[200~" + pasted_text(300), "\x1b[201~"}, 60ms},
        held_key(30),
        // Flow control is off: these are keys, and the program
        // never stops writing for them.
        KeyCase{"ctrl_s", {"\x13"}, 0ms}, KeyCase{"ctrl_q", {"\x11"}, 0ms},
        KeyCase{"ctrl_s_then_a_key", {"\x13", "k"}, 50ms}),
    CaseName());

// The hold takes the repeats of a held key for a while, not for ever: a key
// that never stops repeating still lets the program end.
TEST_F(Terminal, AKeyHeldForGoodStillEndsTheHold) {
    start_program();
    type("0 1 0 1 1e-6 0 1\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
    const auto give_up = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "still held";
        type("j");
        std::this_thread::sleep_for(33ms);
    }
    pid_ = -1;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expect_terminal_as_before();
}

// A signal that comes as the hold ends, just after the key's newline, finds
// the hold over: it is handled as after the hold, and neither asks for a key
// again nor leaves the terminal in key mode. The program is the terminal's
// session leader, whose stop signals do not stop it.
struct EndingCase {
    const char* name;
    int signal_number;
};

class SignalAsTheHoldEnds : public Terminal, public testing::WithParamInterface<EndingCase> {};

// The moment is a matter of microseconds, so each case takes many trials.
constexpr int ending_trials = 20;

TEST_P(SignalAsTheHoldEnds, FindsTheHoldOver) {
    for (int trial = 1; trial <= ending_trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        start_program();
        type("0 1 0 1 1e-6 0 1\n");
        ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
        seen_.clear();
        type("k");
        // Watch without sleeping, to send the signal at once.
        const auto give_up = std::chrono::steady_clock::now() + deadline;
        while (seen_.find('\n') == std::string::npos) {
            ASSERT_LT(std::chrono::steady_clock::now(), give_up) << seen_;
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, 0) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            ASSERT_GT(n, 0);
            seen_.append(buffer, static_cast<std::size_t>(n));
        }
        kill(pid_, GetParam().signal_number);
        const int status = wait_for_exit(pid_);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        expect_terminal_as_before();
        read_until(master_, seen_, prompt);  // there should be none; the terminal is closed
        EXPECT_EQ(seen_.find(prompt), std::string::npos) << "asked again: " << seen_;
        stop();
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAsTheHoldEnds,
                         testing::Values(EndingCase{"tstp", SIGTSTP}, EndingCase{"cont", SIGCONT}),
                         CaseName());

// Standard input can be a terminal that is not the program's controlling
// terminal, as after setsid(1): the hold waits on that terminal all the same.
TEST_F(Terminal, HoldsOnAStandardInputThatIsNotTheControllingTerminal) {
    start([] {
        const pid_t child = fork();
        if (child == 0) {
            setsid();
            execl(program, "bisection", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    });
    type("0 1 0 1 1e-6 0 1\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
    EXPECT_FALSE(terminal_is_line_mode(master_));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(still_running(pid_));
    type("k");
    const int status = wait_for_exit(pid_);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expect_terminal_as_before();
}

// The least of a shell's job control: runs the program as the terminal's
// foreground job in a process group of its own. Each time the job stops it
// takes the terminal back, says "[stopped]" and reads a command: `fg`
// continues the job in the foreground, `bg` in the background, and
// `kill N` sends it signal N and continues it, as shells do for a stopped
// job. At the end it says "[exit N]" or "[signal N]".
[[noreturn]] void job_control_shell() {
    signal(SIGTTOU, SIG_IGN);
    const pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpid());
        signal(SIGTTOU, SIG_DFL);
        execl(program, "bisection", static_cast<char*>(nullptr));
        _exit(127);
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    int status = 0;
    while (waitpid(job, &status, WUNTRACED) == job && WIFSTOPPED(status)) {
        tcsetpgrp(STDIN_FILENO, getpgrp());
        dprintf(STDOUT_FILENO, "[stopped]\n");
        char line[64] = {};
        if (read(STDIN_FILENO, line, sizeof line - 1) <= 0) break;
        if (std::strncmp(line, "fg", 2) == 0) {
            tcsetpgrp(STDIN_FILENO, job);
        } else if (std::strncmp(line, "kill ", 5) == 0) {
            kill(-job, std::atoi(line + 5));
        }
        kill(-job, SIGCONT);
    }
    if (WIFSIGNALED(status)) {
        dprintf(STDOUT_FILENO, "[signal %d]\n", WTERMSIG(status));
    } else {
        dprintf(STDOUT_FILENO, "[exit %d]\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    _exit(0);
}

// However the job is stopped, `fg` shows the prompt again in key mode, even
// after the shell has put its own settings back meanwhile, as shells do.
struct StopCase {
    const char* name;
    const char* typed;      // typed to stop the job, or nullptr
    int signal_number;      // else sent to its group from elsewhere
    bool program_restores;  // a stop the program sees: it gives the terminal back first
};

class StopAndFg : public Terminal, public testing::WithParamInterface<StopCase> {};

TEST_P(StopAndFg, HoldsAgainInKeyMode) {
    start(job_control_shell);
    type("0 1 0 1 1e-6 0 1\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;

    if (GetParam().typed != nullptr) {
        type(GetParam().typed);
    } else {
        kill(-tcgetpgrp(master_), GetParam().signal_number);
    }
    ASSERT_TRUE(read_until(master_, seen_, "[stopped]")) << seen_;
    if (GetParam().program_restores) {
        EXPECT_EQ(settings_difference(before_, settings_of(master_)), "")
            << "stopped with the terminal in key mode";
    }
    ASSERT_EQ(tcsetattr(master_, TCSANOW, &before_), 0);  // the shell's own settings

    seen_.clear();
    type("fg\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << "no prompt after fg: " << seen_;
    EXPECT_FALSE(terminal_is_line_mode(master_));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(seen_.find("[exit"), std::string::npos) << "fg ended the hold: " << seen_;

    type("k");
    ASSERT_TRUE(read_until(master_, seen_, "[exit 0]")) << seen_;
    expect_terminal_as_before();
}

INSTANTIATE_TEST_SUITE_P(Stops, StopAndFg,
                         testing::Values(StopCase{"ctrl_z", "\x1a", 0, true},
                                         StopCase{"sigtstp_from_elsewhere", nullptr, SIGTSTP, true},
                                         StopCase{"sigstop_from_elsewhere", nullptr, SIGSTOP,
                                                  false}),
                         CaseName());

// A job stopped with Ctrl-Z, or stopped again when continued in the
// background, still ends on a kill, and leaves the terminal as it was; or,
// when the foreground has changed it meanwhile, as the foreground left it.
struct StoppedJobCase {
    const char* name;
    std::vector<std::string> commands;  // each answers a "[stopped]"
    int signal_number;                  // the last command sends it
    bool password_prompt;               // echo turned off while the job is stopped
};

class StoppedJob : public Terminal, public testing::WithParamInterface<StoppedJobCase> {};

TEST_P(StoppedJob, EndsOnAKillWithTheTerminalAsItWas) {
    start(job_control_shell);
    type("0 1 0 1 1e-6 0 1\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
    type("\x1a");  // Ctrl-Z
    termios foreground = before_;
    for (const std::string& command : GetParam().commands) {
        ASSERT_TRUE(read_until(master_, seen_, "[stopped]")) << seen_;
        if (GetParam().password_prompt) {
            foreground.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            ASSERT_EQ(tcsetattr(master_, TCSANOW, &foreground), 0);
        }
        seen_.clear();
        type(command + "\n");
    }
    const std::string ended = "[signal " + std::to_string(GetParam().signal_number) + "]";
    ASSERT_TRUE(read_until(master_, seen_, ended)) << seen_;
    EXPECT_EQ(settings_difference(foreground, settings_of(master_)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, StoppedJob,
    testing::Values(
        StoppedJobCase{"stopped_then_term", {"kill 15"}, SIGTERM, false},
        StoppedJobCase{"stopped_then_hup", {"kill 1"}, SIGHUP, false},
        StoppedJobCase{"stopped_then_int", {"kill 2"}, SIGINT, false},
        StoppedJobCase{"background_then_term", {"bg", "kill 15"}, SIGTERM, false},
        StoppedJobCase{"background_then_hup", {"bg", "kill 1"}, SIGHUP, false},
        StoppedJobCase{"background_then_int", {"bg", "kill 2"}, SIGINT, false},
        StoppedJobCase{"stopped_then_term_under_a_password_prompt", {"kill 15"}, SIGTERM, true},
        StoppedJobCase{
            "background_then_term_under_a_password_prompt", {"bg", "kill 15"}, SIGTERM, true},
        StoppedJobCase{
            "background_then_hup_under_a_password_prompt", {"bg", "kill 1"}, SIGHUP, true}),
    CaseName());

// Standard input that is not a terminal: the program must end by itself.
enum class Source { open_pipe, dev_null, closed };

struct SourceCase {
    const char* name;
    Source source;
};

class NoTerminal : public testing::TestWithParam<SourceCase> {};

TEST_P(NoTerminal, NeverWaits) {
    const Source source = GetParam().source;
    int input[2], output[2], errors[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    ASSERT_EQ(pipe(errors), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        switch (source) {
            case Source::open_pipe:
                dup2(input[0], STDIN_FILENO);
                break;
            case Source::dev_null:
                dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
                break;
            case Source::closed:
                close(STDIN_FILENO);
                break;
        }
        dup2(output[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        for (const int fd : {input[0], input[1], output[0], output[1], errors[0], errors[1]}) {
            close(fd);
        }
        execl(program, "bisection", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    close(errors[1]);
    if (source == Source::open_pipe) {
        // Seven numbers, and the pipe stays open: more could come, but the
        // program must not wait for it.
        const char numbers[] = "0 1 0 1 1e-6 0 1\n";
        ASSERT_EQ(write(input[1], numbers, sizeof numbers - 1),
                  static_cast<ssize_t>(sizeof numbers - 1));
    }

    const int status = wait_for_exit(pid);
    close(input[1]);
    const std::string result = read_all(output[0]);
    const std::string messages = read_all(errors[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "still waiting, or killed: " << status;
    if (source == Source::open_pipe) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(result, "0.73908\n");
        EXPECT_EQ(messages, "");
    } else {
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(result, "");
        EXPECT_EQ(messages.find(prompt), std::string::npos) << messages;
    }
}

// Runs after one another share one input: the program reads the character
// that ends the seventh number, as its sentence in the README says, and
// leaves every byte after it to the next reader.
struct SharedInputCase {
    const char* name;
    const char* after_the_seventh;  // what follows "0 1 0 1 1e-6 0 1"
    const char* left;               // what the next reader gets
};

class SharedInput : public testing::TestWithParam<SharedInputCase> {};

TEST_P(SharedInput, LeavesWhatFollowsTheSeventhNumber) {
    int input[2], output[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    const std::string text = std::string("0 1 0 1 1e-6 0 1") + GetParam().after_the_seventh;
    ASSERT_EQ(write(input[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(input[1]);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        for (const int fd : {input[0], output[0], output[1]}) close(fd);
        execl(program, "bisection", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    const int status = wait_for_exit(pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_all(output[0]), "0.73908\n");
    EXPECT_EQ(read_all(input[0]), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedInput,
                         testing::Values(SharedInputCase{"comma", ",5", "5"},
                                         SharedInputCase{"newline", "\n0 1", "0 1"},
                                         SharedInputCase{"letter", "x y", " y"}),
                         CaseName());

// Standard output is a pipe whose reader has exited, as in `bisection | true`.
// Like any filter the program then dies of SIGPIPE, silently; a caller that
// ignores SIGPIPE gets the failed write reported instead.
struct GoneReaderCase {
    const char* name;
    bool sigpipe_ignored;
};

class GoneReader : public testing::TestWithParam<GoneReaderCase> {};

TEST_P(GoneReader, EndsTheProgramTheWayAFilterEnds) {
    int input[2], output[2], errors[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    ASSERT_EQ(pipe(errors), 0);
    const char numbers[] = "0 1 0 1 1e-6 0 1\n";
    ASSERT_EQ(write(input[1], numbers, sizeof numbers - 1),
              static_cast<ssize_t>(sizeof numbers - 1));
    close(input[1]);
    close(output[0]);  // nobody will read the result
    const bool ignored = GetParam().sigpipe_ignored;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGPIPE, ignored ? SIG_IGN : SIG_DFL);  // kept across exec
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        for (const int fd : {input[0], output[1], errors[0], errors[1]}) close(fd);
        execl(program, "bisection", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    close(errors[1]);
    const int status = wait_for_exit(pid);
    const std::string messages = read_all(errors[0]);
    if (ignored) {
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 3);
        EXPECT_EQ(messages, "bisection: cannot write the result: Broken pipe\n");
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), SIGPIPE);
        EXPECT_EQ(messages, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoneReader,
                         testing::Values(GoneReaderCase{"default_sigpipe", false},
                                         GoneReaderCase{"sigpipe_ignored", true}),
                         CaseName());

INSTANTIATE_TEST_SUITE_P(Sources, NoTerminal,
                         testing::Values(SourceCase{"open_pipe", Source::open_pipe},
                                         SourceCase{"dev_null", Source::dev_null},
                                         SourceCase{"closed", Source::closed}),
                         CaseName());

}  // namespace
