#include "roots_app/whole_lines.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>
#include <new>

#ifndef _WIN32
#include <sched.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace roots_app {
namespace {

#ifndef _WIN32

// The signals whose default ends the program, as a user or the system sends them. SIGPIPE and
// SIGXFSZ come from the write itself and are seen as its failure; SIGABRT and faults are the
// program's own.
constexpr int ending_signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};

// What the one writer and the signal handlers agree on, lock-free so that a handler may touch
// it: no write under way, a write under way, the program ending, or a write under way and the
// number of the signal that waits for it.
constexpr int idle = 0, writing = -1, ending = -2;
std::atomic<int> state{idle};
static_assert(std::atomic<int>::is_always_lock_free);

// Ends the program by `signal_number`'s default action. Within its handler the signal is held
// back, so it comes, now with the default action, once the handler returns.
void end_by(int signal_number) {
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    sigemptyset(&by_default.sa_mask);
    sigaction(signal_number, &by_default, nullptr);
    ::raise(signal_number);
}

extern "C" void on_ending_signal(int signal_number) {
    const int saved_errno = errno;
    int now = state.load();
    for (;;) {
        if (now == idle) {
            if (state.compare_exchange_weak(now, ending)) {
                end_by(signal_number);
                break;
            }
        } else if (now == writing) {
            // The writer ends the program once its write is done.
            if (state.compare_exchange_weak(now, signal_number)) break;
        } else {
            break;  // already on its way out
        }
    }
    errno = saved_errno;
}

// Waits for no write to be under way and marks one. Where the program is ending, never returns:
// the signal ends it within moments.
void begin_write() {
    for (;;) {
        int expected = idle;
        if (state.compare_exchange_weak(expected, writing)) return;
        if (expected == ending) {
            for (;;) ::pause();
        }
        sched_yield();
    }
}

// Marks the write done; where a signal waits for it, ends the program by that signal.
void end_write() {
    int expected = writing;
    if (state.compare_exchange_strong(expected, idle)) return;
    const int signal_number = expected;
    state.store(ending);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    end_by(signal_number);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);  // where this thread held it back
    for (;;) ::pause();
}

#endif

}  // namespace

void end_between_writes() {
#ifndef _WIN32
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : ending_signals) {
        struct sigaction previous {};
        if (sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL) {
            sigaction(s, &action, nullptr);
        }
    }
#endif
}

bool write_whole(int fd, const char* text, std::size_t size) {
#ifdef _WIN32
    (void)fd, (void)text, (void)size;
    return false;
#else
    begin_write();
    bool written_all = true;
    while (size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            written_all = false;
            break;
        }
        text += written;
        size -= static_cast<std::size_t>(written);
    }
    const int saved_errno = errno;
    end_write();
    errno = saved_errno;
    return written_all;
#endif
}

int direct_descriptor(std::FILE* out) {
#ifdef _WIN32
    (void)out;
    return -1;
#else
    const int fd = fileno(out);
    return fd >= 0 && !isatty(fd) && std::fflush(out) == 0 ? fd : -1;
#endif
}

bool WholeLines::put_filling(const char* text, std::size_t size) {
    while (size > 0) {
        const std::size_t taken = std::min(size, capacity - used_);
        std::memcpy(block_ + used_, text, taken);
        used_ += taken;
        text += taken;
        size -= taken;
        if (used_ < capacity) break;
        // Full: out go its whole lines; the unfinished one stays, unless it fills the block.
        if (!write_lines(true)) return false;
    }
    return true;
}

bool WholeLines::pass_on(const char* text, std::size_t size) {
    return put(text, size) && write_lines(false);
}

bool WholeLines::write_lines(bool full) {
    std::size_t out = used_;
    while (out > 0 && block_[out - 1] != '\n') --out;
    if (out == 0 && full) out = used_;  // one line fills the block
    if (out == 0) return true;
    if (!write_whole(fd_, block_, out)) return false;
    std::memmove(block_, block_ + out, used_ - out);
    used_ -= out;
    return true;
}

#if defined(__GLIBC__)

namespace {

ssize_t write_lines(void* cookie, const char* text, std::size_t size) {
    return static_cast<WholeLines*>(cookie)->pass_on(text, size) ? static_cast<ssize_t>(size) : -1;
}

int close_lines(void* cookie) {
    const std::unique_ptr<WholeLines> lines(static_cast<WholeLines*>(cookie));
    return lines->flush() ? 0 : -1;
}

}  // namespace

WholeLinesStream::WholeLinesStream(std::FILE* out) {
    const int fd = direct_descriptor(out);
    if (fd < 0 || open_ != nullptr) return;
    auto* lines = new (std::nothrow) WholeLines(fd);
    if (lines == nullptr) return;
    const cookie_io_functions_t io = {nullptr, write_lines, nullptr, close_lines};
    stream_ = fopencookie(lines, "w", io);
    if (stream_ == nullptr) {
        delete lines;
        return;
    }
    std::setvbuf(stream_, nullptr, _IOFBF, WholeLines::capacity);
    open_ = stream_;
    open_fd_ = fd;
}

#else

WholeLinesStream::WholeLinesStream(std::FILE* out) {
    (void)out;
}

#endif

WholeLinesStream::~WholeLinesStream() {
    close();
}

bool WholeLinesStream::close() {
    if (stream_ == nullptr) return true;
    std::FILE* const stream = stream_;
    stream_ = nullptr;
    open_ = nullptr;
    open_fd_ = -1;
    return std::fclose(stream) == 0;
}

int WholeLinesStream::descriptor(std::FILE* stream) {
#ifdef _WIN32
    return _fileno(stream);
#else
    return stream != nullptr && stream == open_ ? open_fd_ : fileno(stream);
#endif
}

}  // namespace roots_app
