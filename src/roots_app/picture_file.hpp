// Where --plot writes its picture. A regular file is written to a temporary
// file beside it and renamed into place only when complete, so that a run
// that fails, whenever it fails, leaves a good file as it was: the temporary
// file is removed on every way out, a signal that ends the program included.
// The new file keeps the old one's mode, and its owner and group where the
// process may set them. A FIFO or a device is written directly.
#pragma once

#include <cstdio>
#include <string>

namespace roots_app {

class PictureFile {
public:
    PictureFile() = default;
    ~PictureFile();  // removes the temporary file unless committed
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // Opens the way to `path` before any work: refuses a path that is the
    // file or pipe standard output (`out`) writes to or standard input (`in`)
    // reads from, and a FIFO that no one reads. A dangling symbolic link is
    // followed, as `>` follows it: the file it names is created. Returns 0,
    // or the exit status after a message on `err`.
    int open(const char* path, std::FILE* in, std::FILE* out, std::FILE* err);

    // Writes `text` whole and puts the file in place. A write error, a
    // reader that left a FIFO (EPIPE) included, is false after a message on
    // `err`, never a signal; the temporary file is removed.
    bool commit(const std::string& text, std::FILE* err);

private:
    bool fail(std::FILE* err);
    void discard();

    std::string path_;       // as given, for messages
    std::string target_;     // the file renamed onto (a symbolic link's target)
    std::string temporary_;  // empty when writing directly
    std::FILE* file_ = nullptr;
};

}  // namespace roots_app
