// Proven intervals for many roots: --enclose's library call against Arb's isolation refined to
// the same width, and against the plain walk, on cos(d·x) = 0 over [0, π] (d roots).
//   enclose_benchmark [roots, default 100000] [eps, default 1e-12]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "oracle/oracle.hpp"
#include "roots/enclosures.hpp"
#include "roots/roots.hpp"
#include "show/directed.hpp"
#include "show/format.hpp"

namespace {

// CPU time of the whole process, summed over its threads, so only the difference between two calls
// is of use.
double cpu_seconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Declines the reports of parts through needs_every_part, so that the walk timed with it is the
// plain one the other times are set against.
struct Count : roots::Sink {
    std::uint64_t n = 0;
    bool needs_every_part() const override { return false; }
    bool root(const roots::Root&) override { return ++n, true; }
};
// As --enclose's walk is: told of every part, with every root's details.
struct CountEveryPart : roots::Sink {
    // parts adds up the empty and the isolated parts alone; an undecided stretch is not counted in
    // it.
    std::uint64_t n = 0, parts = 0;
    void empty(double, double) override { ++parts; }
    void isolated(double, double) override { ++parts; }
    bool root(const roots::Root&) override { return ++n, true; }
};
// Sorts the enclosures by kind as they arrive and stores none. Only those of kind `one` enter
// `widest`, which makes it comparable with the width taken below over Arb's simple blocks.
struct CountEnclosures : roots::EnclosureSink {
    std::uint64_t one = 0, other = 0;
    double widest = 0;
    bool take(const roots::Enclosure& e) override {
        if (e.kind == roots::Enclosed::one) {
            ++one;
            widest = e.hi - e.lo > widest ? e.hi - e.lo : widest;
        } else {
            ++other;
        }
        return true;
    }
};

// Nanoseconds a number that `write` takes, over the ends at `digits`; the bytes are summed so
// that none of the work can be left out.
template <class Write>
double nanoseconds_each(const std::vector<double>& ends, int digits, Write write,
                        unsigned long& checksum) {
    char text[show::directed_size];
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // `ends` holds lower and upper ends in turn, so an even index means a lower end. `write`
        // must return at least 1, since the last character written is read back.
        const std::size_t length = write(text, ends[i], digits, i % 2 == 0);
        checksum += length + static_cast<unsigned char>(text[length - 1]);
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / static_cast<double>(ends.size());
}

}  // namespace

int main(int argc, char** argv) {
    const double d = argc > 1 ? std::atof(argv[1]) : 100000;
    const double eps = argc > 2 ? std::atof(argv[2]) : 1e-12;
    // This falls 2.65e-6 short of π, while the last root lies π/(2d) below π. At d = 100000 that
    // is 1.57e-5, so all 100000 roots are inside; at d = 10⁶ it is 1.57e-6, and the last root is
    // left out.
    const double pi = 3.14159;
    const roots::Equation e{0, 0, 0, d};
    roots::Limits one_thread;

    // `t` is set again before each of the four timed calls, and each time is taken before any
    // printing.
    double t = cpu_seconds();
    Count plain;
    roots::find_roots(e, 0, pi, eps, one_thread, plain);
    const double plain_s = cpu_seconds() - t;

    t = cpu_seconds();
    CountEveryPart every;
    roots::find_roots(e, 0, pi, eps, one_thread, every);
    const double every_s = cpu_seconds() - t;

    t = cpu_seconds();
    CountEnclosures enclosed;
    roots::enclose_roots(e, 0, pi, eps, one_thread, enclosed);
    const double enclose_s = cpu_seconds() - t;

    t = cpu_seconds();
    // The last argument grows with the number of roots: 40 · 100000 = 4000000 by default. Any
    // fraction in d is dropped first.
    const std::vector<oracle::Block> arb =
        oracle::isolate_to_width(e, 0, pi, eps, 40 * static_cast<long>(d));
    const double arb_s = cpu_seconds() - t;
    std::size_t simple = 0;
    double arb_widest = 0;
    for (const oracle::Block& b : arb) {
        simple += b.simple;
        if (b.simple && b.hi - b.lo > arb_widest) arb_widest = b.hi - b.lo;
    }

    std::printf("0 0 0 %.0f %g 0 %g, CPU seconds\n", d, eps, pi);
    std::printf("walk (one thread)  %8.3f  %llu roots\n", plain_s,
                static_cast<unsigned long long>(plain.n));
    std::printf("walk, every part   %8.3f  %llu roots, %llu parts\n", every_s,
                static_cast<unsigned long long>(every.n),
                static_cast<unsigned long long>(every.parts));
    std::printf("enclose            %8.3f  %llu one (widest %.3g), %llu other\n", enclose_s,
                static_cast<unsigned long long>(enclosed.one), enclosed.widest,
                static_cast<unsigned long long>(enclosed.other));
    std::printf("Arb to the width   %8.3f  %zu simple of %zu blocks (widest %.3g)\n", arb_s, simple,
                arb.size(), arb_widest);
    // What each line of --enclose adds to a root's: a second number, and directed rounding.
    std::vector<double> ends;
    // A second, untimed call that keeps the intervals. Enclosures of every kind are taken, and lo
    // must go in before hi, because nanoseconds_each tells them apart by index.
    for (const roots::Enclosure& i : roots::enclose_roots(e, 0, pi, eps, one_thread).intervals) {
        ends.push_back(i.lo);
        ends.push_back(i.hi);
    }
    unsigned long checksum = 0;
    for (const int digits : {5, 12}) {
        // The unnamed flag is ignored: this writer treats both ends alike, and takes the flag only
        // to fit the same call.
        const double nearest = nanoseconds_each(
            ends, digits,
            [](char* out, double v, int places, bool) { return show::fixed(out, v, places); },
            checksum);
        // A lower end goes down and an upper end up, so the printed interval still contains the
        // proven one. At 5 digits [0.1234567, 0.1234568] becomes 0.12345 and 0.12346, where
        // rounding to nearest would give 0.12346 twice.
        const double directed = nanoseconds_each(
            ends, digits,
            [](char* out, double v, int places, bool low) {
                return show::fixed_directed(out, v, places,
                                            low ? show::Rounding::down : show::Rounding::up);
            },
            checksum);
        std::printf("an end at -d %-2d     fixed %.1f ns, fixed_directed %.1f ns\n", digits,
                    nearest, directed);
    }
    std::printf("(checksum %lu)\n", checksum);
    // Times below the clock's few milliseconds say nothing of a ratio.
    if (plain_s < 0.005 || enclose_s < 0.005) {
        std::printf("too short to compare: take d of 10000 or more\n");
    } else {
        // Both divisors are at least 0.005 here, so neither ratio divides by zero; arb_s is only a
        // numerator and needs no such test.
        std::printf("Arb / enclose %.1f, enclose / walk %.2f\n", arb_s / enclose_s,
                    enclose_s / plain_s);
    }
    return 0;
}
