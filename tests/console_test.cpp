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

class Terminal : public testing::Test {
protected:
    void SetUp() override {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        ASSERT_GE(pid_, 0) << std::strerror(errno);
        if (pid_ == 0) {
            execl(program, "bisection", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    void TearDown() override {
        if (pid_ > 0 && still_running(pid_)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    void type(const char* text) {
        ASSERT_EQ(write(master_, text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
    }

    int master_ = -1;
    pid_t pid_ = -1;
    std::string seen_;
};

TEST_F(Terminal, HoldsUntilAFreshKeyAndRestoresTheTerminal) {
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

TEST_F(Terminal, HoldsAfterAnErrorToo) {
    type("0 1 0 1 x\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
    EXPECT_NE(seen_.find("bisection: the tolerance is not a number"), std::string::npos) << seen_;
    type(" ");
    const int status = wait_for_exit(pid_);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST_F(Terminal, ASignalDuringTheHoldStillRestoresTheTerminal) {
    type("0 1 0 1 1e-6 0 1\n");
    ASSERT_TRUE(read_until(master_, seen_, prompt)) << seen_;
    EXPECT_FALSE(terminal_is_line_mode(master_));
    kill(pid_, SIGTERM);
    const int status = wait_for_exit(pid_);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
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

INSTANTIATE_TEST_SUITE_P(Sources, NoTerminal,
                         testing::Values(SourceCase{"open_pipe", Source::open_pipe},
                                         SourceCase{"dev_null", Source::dev_null},
                                         SourceCase{"closed", Source::closed}),
                         CaseName());

}  // namespace
