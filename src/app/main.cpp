#include <csignal>
#include <cstdio>

#include "driver.hpp"

int main() {
#ifdef SIGXFSZ
    // Past a file-size limit a write fails (EFBIG) and is reported, status 3, rather than the
    // signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const int status = app::run(stdin, stdout, stderr);
    app::hold_console();
    return status;
}
