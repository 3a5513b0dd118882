// bisection's reader on a long run of spaces before the seven numbers, from a regular file (read
// in blocks, then set back) and from a pipe (read a byte at a time, so that nothing past the
// seventh number is taken): seconds of wall and CPU time for each, and the peak memory.
//
//   input_benchmark [megabytes of spaces, default 100]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "input/input.hpp"
#include "process_usage.hpp"

namespace {

using process_usage::cpu_seconds;
using process_usage::peak_kib;
using process_usage::seconds_since;

constexpr char numbers[] = "0 1 0 1 1e-6 0 1\n";
constexpr std::size_t chunk = 100'000;  // ten to the megabyte

bool write_all(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// `megabytes` million spaces, then the seven numbers.
bool write_input(int fd, long megabytes) {
    static char spaces[chunk];
    std::memset(spaces, ' ', sizeof spaces);
    for (long i = 0; i < megabytes * 10; ++i) {
        if (!write_all(fd, spaces, sizeof spaces)) return false;
    }
    return write_all(fd, numbers, sizeof numbers - 1);
}

// Reads the problem from `fd` and prints how long it took.
bool time_read(const char* source, int fd) {
    std::FILE* in = fdopen(fd, "r");
    if (in == nullptr) return false;
    const auto wall_start = std::chrono::steady_clock::now();
    const double cpu_start = cpu_seconds();
    const input::Input input = input::read_problem(in);
    const double cpu = cpu_seconds() - cpu_start;
    const double wall = seconds_since(wall_start);
    std::fclose(in);
    const bool read = input.error == input::InputError::none && input.problem.hi == 1;
    std::printf("%-6s %10.3f %10.3f %12ld %s\n", source, wall, cpu, peak_kib(),
                read ? "" : "(not read!)");
    std::fflush(stdout);
    return read;
}

}  // namespace

int main(int argc, char* argv[]) {
    const long megabytes = argc > 1 ? std::atol(argv[1]) : 100;
    std::printf("%ld MB of spaces, then seven numbers\n", megabytes);
    std::printf("%-6s %10s %10s %12s\n", "source", "wall s", "CPU s", "peak KiB");

    char path[] = "/tmp/input_benchmark-XXXXXX";
    const int file = mkstemp(path);
    if (file < 0) return 1;
    unlink(path);
    if (!write_input(file, megabytes) || lseek(file, 0, SEEK_SET) != 0) return 1;
    const bool file_read = time_read("file", file);

    int ends[2];
    if (pipe(ends) != 0) return 1;
    const pid_t writer = fork();
    if (writer == 0) {
        close(ends[0]);
        _exit(write_input(ends[1], megabytes) ? 0 : 1);
    }
    close(ends[1]);
    const bool pipe_read = time_read("pipe", ends[0]);
    waitpid(writer, nullptr, 0);
    return file_read && pipe_read ? 0 : 1;
}
