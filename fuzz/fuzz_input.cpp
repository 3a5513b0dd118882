// Arbitrary bytes as the program's standard input, through the very steps
// main runs (all but the console hold). Whatever the bytes, the run must end
// with either one result line that reads back as a finite number and status
// 0, or no output, one `bisection: ` line on standard error and a non-zero
// status. The numbers must be read as seven reads of scanf("%lf") read them:
// the same inputs taken, to the same doubles, leaving the same rest unread;
// and the same numbers as seven command-line words, when they are words.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/driver.hpp"
#include "contract.hpp"

namespace {

bool is_one_line(const char* text, std::size_t size) {
    return size > 0 && text[size - 1] == '\n' && std::memchr(text, '\n', size) == text + size - 1;
}

// fmemopen refuses an empty buffer; /dev/null is the same empty input.
std::FILE* open_input(std::string& bytes) {
    return bytes.empty() ? std::fopen("/dev/null", "r") : fmemopen(bytes.data(), bytes.size(), "r");
}

// Seven finite numbers as scanf reads them, and where it stops.
struct Reading {
    bool accepted;
    double values[7];
    long end;
};

Reading scanf_reads(std::string& bytes) {
    std::FILE* in = open_input(bytes);
    require(in != nullptr, "stream opens");
    Reading reading{true, {}, 0};
    for (double& value : reading.values) {
        if (std::fscanf(in, "%lf", &value) != 1 || !std::isfinite(value)) {
            reading.accepted = false;
            break;
        }
    }
    reading.end = std::ftell(in);
    std::fclose(in);
    return reading;
}

// The same bytes as a regular file, which the program reads in blocks.
std::FILE* open_file_input(const std::string& bytes) {
    const int fd = memfd_create("input", MFD_CLOEXEC);
    require(fd >= 0, "file opens");
    require(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
            "file written");
    require(lseek(fd, 0, SEEK_SET) == 0, "file rewound");
    return fdopen(fd, "r");
}

// Where the next reader starts: the stream's position in memory, the file's
// own offset for a file.
Reading program_reads(std::FILE* in, bool file) {
    require(in != nullptr, "stream opens");
    const input::Input input = input::read_problem(in);
    const input::Problem& p = input.problem;
    Reading reading{input.error == input::InputError::none,
                    {p.a, p.b, p.c, p.d, p.eps, p.lo, p.hi},
                    file ? lseek(fileno(in), 0, SEEK_CUR) : std::ftell(in)};
    if (input.error == input::InputError::malformed) {
        require(input.found.text[0] != '\0', "a malformed value is quoted");
    }
    std::fclose(in);
    return reading;
}

bool same_doubles(const double* a, const double* b) {
    return std::memcmp(a, b, 7 * sizeof(double)) == 0;
}

// The first seven words of `bytes`, split at white space, when there are
// seven and no NUL among them.
bool split_words(const std::string& bytes, std::string (&words)[7]) {
    if (bytes.find('\0') != std::string::npos) return false;
    std::size_t at = 0;
    for (std::string& word : words) {
        at = bytes.find_first_not_of(" \t\n\v\f\r", at);
        if (at == std::string::npos) return false;
        const std::size_t end = std::min(bytes.find_first_of(" \t\n\v\f\r", at), bytes.size());
        word = bytes.substr(at, end - at);
        at = end;
    }
    return true;
}

void check_reading(std::string& bytes) {
    const Reading expected = scanf_reads(bytes);
    const Reading read = program_reads(open_input(bytes), false);
    require(read.accepted == expected.accepted, "the same inputs taken as by scanf");
    if (expected.accepted) {
        require(same_doubles(read.values, expected.values), "the same doubles as scanf");
        require(read.end == expected.end, "the same rest left unread as by scanf");
    }
    // A file is left just past the character that ends the seventh number,
    // as a pipe read a byte at a time is.
    const Reading from_file = program_reads(open_file_input(bytes), true);
    require(from_file.accepted == expected.accepted, "a file taken as by scanf");
    if (expected.accepted) {
        require(same_doubles(from_file.values, expected.values), "a file read to scanf's doubles");
        const long past = static_cast<long>(bytes.size()) > expected.end ? 1 : 0;
        require(from_file.end == expected.end + past, "a file set back past the seventh number");
    }
    std::string words[7];
    if (split_words(bytes, words)) {
        const char* texts[7];
        for (int i = 0; i < 7; ++i) texts[i] = words[i].c_str();
        const input::Input input = input::read_problem(texts);
        if (input.error == input::InputError::none) {
            const input::Problem& p = input.problem;
            const double values[7] = {p.a, p.b, p.c, p.d, p.eps, p.lo, p.hi};
            require(expected.accepted && same_doubles(values, expected.values),
                    "words taken as numbers are read as on standard input");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    check_reading(bytes);
    std::FILE* in = open_input(bytes);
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

    if (status == input::exit_root) {
        require(err_size == 0, "no message on success");
        require(is_one_line(out_text, out_size), "one result line");
        char* end = nullptr;
        const double root = std::strtod(out_text, &end);
        require(end == out_text + out_size - 1, "the line is one number");
        require(std::isfinite(root), "the root is finite");
        const char* point = std::strchr(out_text, '.');
        require(point && std::strlen(point) == 7, "five decimals");
    } else {
        require(status == input::exit_no_root || status == input::exit_bad_input,
                "a documented status");
        require(out_size == 0, "no output on failure");
        require(is_one_line(err_text, err_size), "one message line");
        require(std::strncmp(err_text, "bisection: ", 11) == 0, "the message names the program");
    }
    std::free(out_text);
    std::free(err_text);
    return 0;
}
