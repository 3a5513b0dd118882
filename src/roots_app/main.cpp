#include <csignal>
#include <cstddef>
#include <cstdio>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#endif

#include "roots_app/cli.hpp"
#include "roots_app/whole_lines.hpp"

int main(int argc, char* argv[]) {
#if defined(__GLIBC__)
    // One heap for every thread. A thread's first allocation would make it a heap of its own,
    // mapping and trimming 64 MB: changes of the memory map, which wait for the other threads'
    // page faults and hold up the main thread mapping the next threads' stacks. The walk's
    // threads allocate only a few times a piece.
    mallopt(M_ARENA_MAX, 1);
    // Stacks of 1 MB for the threads, not the 8 MB of the stack limit: the walk's threads need
    // less than 64 KB (every corpus problem gives the same bytes with 64 KB), and glibc keeps
    // the stacks of ended threads, up to 40 MB, for the next ones; beyond that each thread
    // unmaps its own as it ends, a change of the memory map while the others end too.
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) == 0) {
        if (pthread_attr_setstacksize(&attributes, std::size_t{1} << 20) == 0) {
            pthread_setattr_default_np(&attributes);
        }
        pthread_attr_destroy(&attributes);
    }
#endif
    roots_app::fill_closed_standard_descriptors();
    roots_app::end_between_writes();
#ifdef SIGXFSZ
    // Past a file-size limit a write fails (EFBIG) and is reported, status 3, rather than the
    // signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const roots_app::CommandLine line = roots_app::read_command_line(argc, argv, stderr);
    if (line.status >= 0) return line.status;
    try {
        return roots_app::run(line.options, stdin, stdout, stderr);
    } catch (const std::bad_alloc&) {
        // The walk needs little memory, and its threads none they cannot do without; where
        // even that cannot be had, one message, and the list is incomplete.
        std::fflush(stdout);
        std::fprintf(stderr, "bisection-roots: out of memory; the list may be incomplete\n");
        return show::exit_incomplete;
    }
}
