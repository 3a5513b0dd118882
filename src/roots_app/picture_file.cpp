#include "picture_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli.hpp"
#include "input.hpp"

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
#include <signal.h>
#include <unistd.h>
#endif

namespace roots_app {

namespace {

int cannot_write(const std::string& path, const char* why, std::FILE* err) {
    std::fprintf(err, "%s: cannot write the picture to \"%s\": %s\n", program, quoted(path).c_str(),
                 why);
    return exit_write_failed;
}

// Renaming the picture onto the file standard output writes to would lose the roots.
int same_as_standard_output(const std::string& path, std::FILE* err) {
    std::fprintf(err,
                 "%s: the picture would replace \"%s\", the file standard output writes the "
                 "roots to\n",
                 program, quoted(path).c_str());
    return exit_usage;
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

#else

std::FILE* create_beside(const std::string& target, mode_t mode, std::string& temporary) {
    std::string name = target + ".XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) return nullptr;
    temporary = name;
    // mkstemp makes the file private; the picture gets the mode the file has, or a new file's.
    if (fchmod(fd, mode) != 0) {
        ::close(fd);
        return nullptr;
    }
    return fdopen(fd, "wb");
}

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
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
}

bool PictureFile::fail(std::FILE* err) {
    const int error = errno;
    discard();
    cannot_write(path_, std::strerror(error), err);
    return false;
}

#ifdef _WIN32

int PictureFile::open(const char* path, std::FILE* out, std::FILE* err) {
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

int PictureFile::open(const char* path, std::FILE* out, std::FILE* err) {
    path_ = target_ = path;
    struct stat status {};
    const bool exists = ::stat(path, &status) == 0;
    if (!exists && errno != ENOENT) return cannot_write(path_, std::strerror(errno), err);
    struct stat standard_output {};
    if (exists && S_ISREG(status.st_mode) && ::fstat(fileno(out), &standard_output) == 0 &&
        status.st_dev == standard_output.st_dev && status.st_ino == standard_output.st_ino) {
        return same_as_standard_output(path_, err);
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
    if (exists) {
        // A file its owner made read-only is not replaced behind its back.
        if (::access(path, W_OK) != 0) return cannot_write(path_, std::strerror(errno), err);
        mode = status.st_mode & 07777;
        // Through a symbolic link, the file it names is replaced, and the link stays.
        if (char* real = ::realpath(path, nullptr)) {
            target_ = real;
            std::free(real);
        }
    } else {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    file_ = create_beside(target_, mode, temporary_);
    if (!file_) {
        const int error = errno;
        discard();
        return cannot_write(path_, std::strerror(error), err);
    }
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
        if (!put_in_place(temporary_, target_)) return fail(err);
        temporary_.clear();
    }
    return true;
}

}  // namespace roots_app
