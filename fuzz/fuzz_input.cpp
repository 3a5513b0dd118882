// Arbitrary bytes as the program's standard input, through the very steps
// main runs (all but the console hold). Whatever the bytes, the run must end
// with either one result line that reads back as a finite number and status
// 0, or no output, one `bisection: ` line on standard error and a non-zero
// status.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "contract.hpp"
#include "driver.hpp"

namespace {

bool is_one_line(const char* text, std::size_t size) {
    return size > 0 && text[size - 1] == '\n' && std::memchr(text, '\n', size) == text + size - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // fmemopen refuses an empty buffer; /dev/null is the same empty input.
    std::FILE* in = size ? fmemopen(bytes.data(), size, "r") : std::fopen("/dev/null", "r");
    char* out_text = nullptr;
    char* err_text = nullptr;
    std::size_t out_size = 0;
    std::size_t err_size = 0;
    std::FILE* out = open_memstream(&out_text, &out_size);
    std::FILE* err = open_memstream(&err_text, &err_size);
    require(in && out && err, "streams open");

    const int status = app::run(in, out, err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);

    if (status == app::exit_root) {
        require(err_size == 0, "no message on success");
        require(is_one_line(out_text, out_size), "one result line");
        char* end = nullptr;
        const double root = std::strtod(out_text, &end);
        require(end == out_text + out_size - 1, "the line is one number");
        require(std::isfinite(root), "the root is finite");
        const char* point = std::strchr(out_text, '.');
        require(point && std::strlen(point) == 7, "five decimals");
    } else {
        require(status == app::exit_no_root || status == app::exit_bad_input,
                "a documented status");
        require(out_size == 0, "no output on failure");
        require(is_one_line(err_text, err_size), "one message line");
        require(std::strncmp(err_text, "bisection: ", 11) == 0, "the message names the program");
    }
    std::free(out_text);
    std::free(err_text);
    return 0;
}
