#include <csignal>
#include <cstdio>

#include "app/driver.hpp"

int main() {
#ifdef SIGXFSZ
    // Past a file-size limit the result's write fails (EFBIG) and is reported, status 3,
    // rather than the signal ending the program without a word. The hold handles the signal
    // as before.
    const auto file_size_signal = std::signal(SIGXFSZ, SIG_IGN);
#endif
    const int status = app::run(stdin, stdout, stderr);
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, file_size_signal);
#endif
    app::hold_console();
    return status;
}
