#include "roots_app/picture_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "input/input.hpp"
#include "roots_app/cli.hpp"
#include "roots_app/whole_lines.hpp"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace roots_app {

namespace {

int cannot_write(const std::string& path, const char* why, std::FILE* err) {
    std::fprintf(err, "%s: cannot write the picture to \"%s\": %s\n", program, quoted(path).c_str(),
                 why);
    return show::exit_write_failed;
}

// Renaming the picture onto the file standard output writes to would lose the roots.
int same_as_standard_output(const std::string& path, std::FILE* err) {
    std::fprintf(err,
                 "%s: the picture would replace \"%s\", the file standard output writes the "
                 "roots to\n",
                 program, quoted(path).c_str());
    return show::exit_usage;
}

#ifdef _WIN32

// A new file beside `target`, opened for writing only by this run.
std::FILE* create_beside(const std::string& target, std::string& temporary) {
    for (unsigned n = GetCurrentProcessId() % 100000;; ++n) {
        temporary = target + "." + std::to_string(n) + ".tmp";
        const int fd = _open(temporary.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                             _S_IREAD | _S_IWRITE);
        if (fd >= 0) return _fdopen(fd, "wb");
        if (errno != EEXIST) return nullptr;
    }
}

bool put_in_place(const std::string& temporary, const std::string& target) {
    if (MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    errno = EACCES;
    return false;
}

// Whether `out` writes to the file at `path`: the same volume and file index.
bool writes_to(std::FILE* out, const char* path) {
    BY_HANDLE_FILE_INFORMATION written{}, named{};
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out)));
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &written)) {
        return false;  // a console or a pipe
    }
    const HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool got = GetFileInformationByHandle(file, &named);
    CloseHandle(file);
    return got && written.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
           written.nFileIndexHigh == named.nFileIndexHigh &&
           written.nFileIndexLow == named.nFileIndexLow;
}

// Nothing to silence: Windows sends no signal for a failed write.
struct QuietWrites {};

// Windows ends a program by Ctrl-C on a thread of its own, where the temporary file would be
// removed while it is written: left as it is.
struct RemovedOnSignal {
    static void arm(const std::string&) {}
    static void disarm() {}
};
struct SignalsHeld {};

#else

// The longest name a file may have in the folder of `path`.
std::size_t longest_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

// The temporary file's name: the target's, and a suffix that mkstemp fills in; where that
// would be too long a name, the target's name is cut short, not within a UTF-8 character.
std::string temporary_name(const std::string& target) {
    static constexpr char suffix[] = ".XXXXXX";
    const std::size_t slash = target.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t longest = longest_name(target);
    std::size_t end = target.size();
    if (end - start + sizeof suffix - 1 > longest && longest >= sizeof suffix) {
        end = start + longest - (sizeof suffix - 1);
        while (end > start && (static_cast<unsigned char>(target[end]) & 0xC0) == 0x80) --end;
    }
    return target.substr(0, end) + suffix;
}

// Who owns the file replaced, to be given to the new one.
struct Owner {
    bool known = false;
    uid_t user = 0;
    gid_t group = 0;
};

std::FILE* create_beside(const std::string& target, mode_t mode, const Owner& owner,
                         std::string& temporary) {
    std::string name = temporary_name(target);
    const int fd = mkstemp(name.data());
    if (fd < 0) return nullptr;
    temporary = name;
    // The owner and group of the file replaced, where this process may give them: the user's
    // own file replaced by root stays the user's. Else the group alone, else neither, as a
    // file written anew would have. Before fchmod, as fchown may clear the set-ID bits.
    if (owner.known && ::fchown(fd, owner.user, owner.group) != 0) {
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), owner.group);
    }
    // mkstemp makes the file private; the picture gets the mode the file has, or a new file's.
    if (fchmod(fd, mode) != 0) {
        ::close(fd);
        return nullptr;
    }
    return fdopen(fd, "wb");
}

// Where a dangling symbolic link leads, through any links after it: the name `>` would create.
// `path` itself where it is no symbolic link.
std::string dangling_target(const std::string& path) {
    std::string at = path;
    for (int links = 0; links < 40; ++links) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return at;
        char to[PATH_MAX];
        const ssize_t size = ::readlink(at.c_str(), to, sizeof to);
        if (size <= 0 || static_cast<std::size_t>(size) >= sizeof to) return at;
        const std::string next(to, static_cast<std::size_t>(size));
        const std::size_t slash = at.rfind('/');
        at = next[0] == '/' || slash == std::string::npos ? next : at.substr(0, slash + 1) + next;
    }
    return at;
}

enum class Stream : unsigned char { none, output, input };

// Which standard stream's file or pipe `status` is, if any. A terminal or another device may
// be both and the picture's too (/dev/null): only files, FIFOs and sockets are refused.
Stream standard_stream(const struct stat& status, std::FILE* in, std::FILE* out) {
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode) && !S_ISSOCK(status.st_mode)) {
        return Stream::none;
    }
    const auto is = [&](std::FILE* stream) {
        struct stat its {};
        const int fd = stream ? WholeLinesStream::descriptor(stream) : -1;
        return fd >= 0 && ::fstat(fd, &its) == 0 && its.st_dev == status.st_dev &&
               its.st_ino == status.st_ino;
    };
    if (is(out)) return Stream::output;
    if (is(in)) return Stream::input;
    return Stream::none;
}

// Refuses a picture that would replace the file, or go into the pipe, that a standard stream
// uses.
int same_as_standard_stream(const std::string& path, const struct stat& status, Stream stream,
                            std::FILE* err) {
    const bool input = stream == Stream::input;
    if (!input && S_ISREG(status.st_mode)) return same_as_standard_output(path, err);
    std::fprintf(err, "%s: the picture would %s \"%s\", the %s standard %s\n", program,
                 S_ISREG(status.st_mode) ? "replace" : "go into", quoted(path).c_str(),
                 S_ISREG(status.st_mode) ? "file" : "pipe",
                 input ? "input reads the numbers from" : "output writes the roots to");
    return show::exit_usage;
}

// The signals that end the program, as a user or the system sends them, that it can catch.
constexpr int ending_signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM, SIGUSR1,
                                  SIGUSR2, SIGABRT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};
constexpr std::size_t ending_count = sizeof ending_signals / sizeof ending_signals[0];

sigset_t ending_signal_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : ending_signals) sigaddset(&set, s);
    return set;
}

// The temporary file that a signal ending the program removes first. One at a time; a fixed
// buffer, which a signal handler may read.
class RemovedOnSignal {
public:
    static void arm(const std::string& name) {
        if (name.size() >= sizeof name_) return;
        std::memcpy(name_, name.c_str(), name.size() + 1);
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_mask = ending_signal_set();  // one handler at a time
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < ending_count; ++i) {
            // A signal ignored stays ignored (nohup).
            installed_[i] = sigaction(ending_signals[i], nullptr, &previous_[i]) == 0 &&
                            previous_[i].sa_handler != SIG_IGN;
            if (installed_[i]) sigaction(ending_signals[i], &action, nullptr);
        }
        armed_ = 1;
    }

    static void disarm() {
        armed_ = 0;
        for (std::size_t i = 0; i < ending_count; ++i) {
            if (installed_[i]) sigaction(ending_signals[i], &previous_[i], nullptr);
            installed_[i] = false;
        }
    }

private:
    // Removes the file, then ends the program as the signal would have without the handler
    // (the signal, raised again, comes once the handler returns).
    static void handler(int signal_number) {
        if (armed_) ::unlink(name_);
        armed_ = 0;
        for (std::size_t i = 0; i < ending_count; ++i) {
            if (ending_signals[i] == signal_number)
                sigaction(signal_number, &previous_[i], nullptr);
        }
        ::raise(signal_number);
    }

    static inline char name_[PATH_MAX + 16] = {};
    static inline volatile sig_atomic_t armed_ = 0;
    static inline struct sigaction previous_[ending_count] = {};
    static inline bool installed_[ending_count] = {};
};

// The ending signals held back while it lives, so that the temporary file and what a handler
// would do with it agree: no signal comes between a rename and the disarming.
class SignalsHeld {
public:
    SignalsHeld() {
        const sigset_t set = ending_signal_set();
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

bool put_in_place(const std::string& temporary, const std::string& target) {
    return std::rename(temporary.c_str(), target.c_str()) == 0;
}

// A reader that leaves a FIFO, or a file size limit, makes a write fail
// with EPIPE or EFBIG instead of ending the program by a signal.
class QuietWrites {
public:
    QuietWrites() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &pipe_);
        sigaction(SIGXFSZ, &ignore, &size_);
    }
    ~QuietWrites() {
        sigaction(SIGPIPE, &pipe_, nullptr);
        sigaction(SIGXFSZ, &size_, nullptr);
    }
    QuietWrites(const QuietWrites&) = delete;
    QuietWrites& operator=(const QuietWrites&) = delete;

private:
    struct sigaction pipe_ {};
    struct sigaction size_ {};
};

#endif

}  // namespace

PictureFile::~PictureFile() {
    discard();
}

void PictureFile::discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    [[maybe_unused]] SignalsHeld held;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
    RemovedOnSignal::disarm();
}

bool PictureFile::fail(std::FILE* err) {
    const int error = errno;
    discard();
    cannot_write(path_, std::strerror(error), err);
    return false;
}

#ifdef _WIN32

int PictureFile::open(const char* path, std::FILE*, std::FILE* out, std::FILE* err) {
    path_ = target_ = path;
    struct _stat64 status {};
    const bool exists = _stat64(path, &status) == 0;
    if (exists && !(status.st_mode & _S_IFREG)) {
        file_ = std::fopen(path, "wb");
    } else if (exists && writes_to(out, path)) {
        return same_as_standard_output(path_, err);
    } else if (exists && _access(path, 2) != 0) {
        return cannot_write(path_, std::strerror(errno), err);
    } else {
        file_ = create_beside(target_, temporary_);
    }
    if (!file_) return cannot_write(path_, std::strerror(errno), err);
    return 0;
}

#else

int PictureFile::open(const char* path, std::FILE* in, std::FILE* out, std::FILE* err) {
    path_ = target_ = path;
    struct stat status {};
    const bool exists = ::stat(path, &status) == 0;
    if (!exists && errno != ENOENT) return cannot_write(path_, std::strerror(errno), err);
    if (const Stream stream = exists ? standard_stream(status, in, out) : Stream::none;
        stream != Stream::none) {
        return same_as_standard_stream(path_, status, stream, err);
    }
    if (exists && !S_ISREG(status.st_mode)) {
        // Opened without waiting, so that a FIFO no process reads is refused at once rather
        // than waited on for ever; writes then wait as usual.
        const int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENXIO) {
            return cannot_write(path_, "no process has the FIFO open for reading", err);
        }
        if (fd < 0) return cannot_write(path_, std::strerror(errno), err);
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ||
            !(file_ = fdopen(fd, "wb"))) {
            const int error = errno;
            ::close(fd);
            return cannot_write(path_, std::strerror(error), err);
        }
        return 0;
    }
    mode_t mode = 0;
    Owner owner;
    if (exists) {
        // A file its owner made read-only is not replaced behind its back.
        if (::access(path, W_OK) != 0) return cannot_write(path_, std::strerror(errno), err);
        mode = status.st_mode & 07777;
        owner = {true, status.st_uid, status.st_gid};
        // Through a symbolic link, the file it names is replaced, and the link stays.
        if (char* real = ::realpath(path, nullptr)) {
            target_ = real;
            std::free(real);
        }
    } else {
        // A dangling symbolic link stays too: the file it names is made.
        target_ = dangling_target(path_);
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    file_ = create_beside(target_, mode, owner, temporary_);
    if (!file_) {
        const int error = errno;
        discard();
        return cannot_write(path_, std::strerror(error), err);
    }
    RemovedOnSignal::arm(temporary_);
    return 0;
}

#endif

bool PictureFile::commit(const std::string& text, std::FILE* err) {
    [[maybe_unused]] QuietWrites quiet;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        return fail(err);
    }
#ifndef _WIN32
    if (!temporary_.empty() && ::fsync(fileno(file_)) != 0) return fail(err);
#endif
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) return fail(err);
    if (!temporary_.empty()) {
        [[maybe_unused]] SignalsHeld held;
        if (!put_in_place(temporary_, target_)) return fail(err);
        temporary_.clear();
        RemovedOnSignal::disarm();
    }
    return true;
}

}  // namespace roots_app
