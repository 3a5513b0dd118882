#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// C streams over memory, so that the program's steps run in-process on a
// given input and what they write can be compared.
namespace memory_streams {

// A read-only stream over a string, as the program's standard input.
struct InputStream {
    std::string text;
    std::FILE* file;
    explicit InputStream(std::string input)
        : text(std::move(input)), file(fmemopen(text.data(), text.size(), "r")) {}
    ~InputStream() { std::fclose(file); }
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
};

// A stream that collects what the program writes.
struct OutputStream {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    OutputStream() = default;
    ~OutputStream() {
        std::fclose(file);
        std::free(buffer);
    }
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    std::string text() {
        std::fflush(file);
        return std::string(buffer, size);
    }
};

}  // namespace memory_streams
