// Output that a killed run, or programs sharing one pipe, never cut inside a line: lines are
// gathered into blocks of whole lines, each block goes out in one write of at most 4,096 bytes
// (PIPE_BUF, which a pipe takes whole), and a signal that ends the program waits for a write
// under way to finish (Linux cuts a write to a file at a page when a fatal signal comes).
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace roots_app {

// Makes the signals that end the program by default (SIGINT, SIGTERM, SIGHUP, ...) wait for a
// write_whole() under way, then end it as they would have: same status, same core. Signals
// ignored or handled when it is called are left as they are. For main, once, before threads.
void end_between_writes();

// Writes all of `text` to the descriptor, in one write unless it is cut short (a full disk);
// false with errno where it fails. A signal ending the program comes after it, never inside.
bool write_whole(int fd, const char* text, std::size_t size);

// `out`'s descriptor, flushed, where blocks can go to it straight (a file or a pipe); -1 for a
// terminal, a stream without a descriptor, or on Windows (text mode translates line ends).
int direct_descriptor(std::FILE* out);

// Gathers bytes into a block and writes, each time it fills, the whole lines it holds (a line
// longer than the block goes out in parts).
class WholeLines {
public:
    static constexpr std::size_t capacity = 4096;

    explicit WholeLines(int fd) : fd_(fd) {}

    // Takes `text`; false with errno where a write failed.
    bool put(const char* text, std::size_t size) {
        if (size > capacity - used_) return put_filling(text, size);
        copy(block_ + used_, text, size);
        used_ += size;
        return true;
    }

    // Takes `text` and writes every whole line it holds; an unfinished last line stays.
    bool pass_on(const char* text, std::size_t size);

    // Writes what it holds, an unfinished line too.
    bool flush() {
        const std::size_t used = used_;
        used_ = 0;
        return used == 0 || write_whole(fd_, block_, used);
    }

private:
    bool put_filling(const char* text, std::size_t size);
    // Writes the whole lines held; where `full` and the block holds no line end, all of it.
    bool write_lines(bool full);

    // memcpy, with the usual line of 8 to 16 bytes in two overlapping words: a call to memcpy
    // for a size not known here costs more than the copy.
    static void copy(char* to, const char* from, std::size_t size) {
        if (size < 8 || size > 16) {
            std::memcpy(to, from, size);
            return;
        }
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    }

    int fd_;
    std::size_t used_ = 0;
    char block_[capacity];
};

// A stream whose bytes go to `out`'s descriptor as WholeLines write them, for text written
// through stdio (the steps' table, the picture). Null where `out` is a terminal, has no
// descriptor, or the C library cannot make such a stream: then `out` itself is used.
class WholeLinesStream {
public:
    explicit WholeLinesStream(std::FILE* out);
    ~WholeLinesStream();
    WholeLinesStream(const WholeLinesStream&) = delete;
    WholeLinesStream& operator=(const WholeLinesStream&) = delete;

    std::FILE* stream() const { return stream_; }
    // Writes what is left and closes the stream; false with errno where a write failed.
    bool close();
    // The descriptor under `stream`, where it is such a stream; else fileno(stream).
    static int descriptor(std::FILE* stream);

private:
    std::FILE* stream_ = nullptr;
    static inline std::FILE* open_ = nullptr;  // the one open, for descriptor()
    static inline int open_fd_ = -1;
};

}  // namespace roots_app
