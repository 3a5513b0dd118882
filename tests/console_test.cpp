// The program as a person meets it: in a terminal it holds the console for
// a key press; in a pipe or with a file it must never wait.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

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

// Runs a command in a new pseudo-terminal, as a terminal window would.
class Terminal : public testing::Test {
protected:
    void TearDown() override {
        if (pid_ > 0 && still_running(pid_)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    // Starts `in_child` as the terminal's session leader; it must not return.
    template <class Child>
    void start(Child in_child) {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        ASSERT_GE(pid_, 0) << std::strerror(errno);
        if (pid_ == 0) {
            in_child();
            _exit(127);
        }
    }
    void start_program() {
        start([] { execl(program, "bisection", static_cast<char*>(nullptr)); });
    }
    void type(const char* text) {
        ASSERT_EQ(write(master_, text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
    }

    int master_ = -1;
    pid_t pid_ = -1;
    std::string seen_;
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

TEST_F(Terminal, ASignalDuringTheHoldStillRestoresTheTerminal) {
    start_program();
    type("0 1 0 1 1e-6 0 1\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
    EXPECT_FALSE(terminal_is_line_mode(master_));
    kill(pid_, SIGTERM);
    const int status = wait_for_exit(pid_);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_TRUE(terminal_is_line_mode(master_));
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

// A key press sends one or more bytes; all of them end the hold together
// and none is left for whatever reads the terminal next.
struct KeyCase {
    const char* name;
    const char* first;  // the bytes that arrive first
    const char* rest;   // and those that trail them by a moment, if any
};

class WholeKey : public Terminal, public testing::WithParamInterface<KeyCase> {};

TEST_P(WholeKey, EndsTheHoldAndLeavesNothingBehind) {
    // The shell line reads what the terminal holds after the program.
    start([] {
        execl("/bin/sh", "sh", "-c",
              "\"$0\"; echo \"status=$?\"; IFS= read -r line; printf 'left=[%s]\\n' \"$line\"",
              program, static_cast<char*>(nullptr));
    });
    type("0 1 0 1 1e-6 0 1\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
    type(GetParam().first);
    if (*GetParam().rest) {
        std::this_thread::sleep_for(15ms);
        type(GetParam().rest);
    }
    ASSERT_TRUE(read_until(master_, seen_, "status=0")) << seen_;
    type("\n");
    ASSERT_TRUE(read_until(master_, seen_, "]\r\n")) << seen_;
    EXPECT_NE(seen_.find("left=[]"), std::string::npos) << seen_;
}

INSTANTIATE_TEST_SUITE_P(Keys, WholeKey,
                         testing::Values(KeyCase{"up", "\x1b[A", ""}, KeyCase{"f5", "\x1b[15~", ""},
                                         KeyCase{"alt_x", "\x1bx", ""},
                                         KeyCase{"e_acute", "\xc3\xa9", ""},
                                         KeyCase{"up_split_on_a_slow_link", "\x1b", "[A"}),
                         CaseName());

// The least of a shell's job control: runs the program as the terminal's
// foreground job in a process group of its own; when the job stops, says
// "[stopped]", waits for a line, and continues it in the foreground as `fg`
// does; at the end says "[exit N]".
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
        char line[64];
        if (read(STDIN_FILENO, line, sizeof line) <= 0) break;
        tcsetpgrp(STDIN_FILENO, job);
        kill(-job, SIGCONT);
    }
    dprintf(STDOUT_FILENO, "[exit %d]\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    _exit(0);
}

TEST_F(Terminal, CtrlZSuspendsWithTheTerminalRestoredAndFgHoldsAgain) {
    start(job_control_shell);
    type("0 1 0 1 1e-6 0 1\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;

    type("\x1a");  // Ctrl-Z
    ASSERT_TRUE(read_until(master_, seen_, "[stopped]")) << seen_;
    EXPECT_TRUE(terminal_is_line_mode(master_)) << "stopped with the terminal in key mode";

    seen_.clear();
    type("fg\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << "no prompt after fg: " << seen_;
    EXPECT_FALSE(terminal_is_line_mode(master_));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(seen_.find("[exit"), std::string::npos) << "fg ended the hold: " << seen_;

    type("k");
    ASSERT_TRUE(read_until(master_, seen_, "[exit 0]")) << seen_;
    EXPECT_TRUE(terminal_is_line_mode(master_));
}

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
