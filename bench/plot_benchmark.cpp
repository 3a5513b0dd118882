// The picture of the million-root problem, cos(10⁶·x) = 0 on [0, π]: the
// walk alone, then the walk with every root marked on a picture and the
// picture written (each column bounded by roots::enclose). The goal is the
// whole second run under a second; `svg_bytes` is the size of the file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "roots/roots.hpp"
#include "show/notes.hpp"
#include "show/plot.hpp"

namespace {

constexpr roots::Equation million{0, 0, 0, 1e6};
constexpr double lo = 0, hi = 3.14159, eps = 1e-6;

class Counting : public roots::Sink {
public:
    bool root(const roots::Root&) override {
        ++roots;
        return true;
    }
    std::uint64_t roots = 0;
};

class Marking : public roots::Sink {
public:
    explicit Marking(show::Plot& plot) : plot_(plot) {}
    bool root(const roots::Root& root) override {
        plot_.add_root(root.x, root.kind);
        ++roots;
        return true;
    }
    void undecided(double a, double b) override { plot_.add_undecided(a, b); }
    std::uint64_t roots = 0;

private:
    show::Plot& plot_;
};

void walk_alone(benchmark::State& state) {
    std::uint64_t found = 0;
    for (auto _ : state) {
        Counting sink;
        roots::find_roots(million, lo, hi, eps, {}, sink);
        found = sink.roots;
    }
    state.counters["roots"] = static_cast<double>(found);
}

void walk_and_picture(benchmark::State& state) {
    std::uint64_t found = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        show::Plot plot(million, lo, hi);
        Marking sink(plot);
        roots::find_roots(million, lo, hi, eps, {}, sink);
        const std::string svg = plot.svg();
        benchmark::DoNotOptimize(svg.data());
        found = sink.roots;
        bytes = svg.size();
    }
    state.counters["roots"] = static_cast<double>(found);
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}

// The picture's own share: a million roots marked, then the picture made.
void picture_alone(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        show::Plot plot(million, lo, hi);
        for (int n = 0; n < 1000000; ++n)
            plot.add_root(hi * (n + 0.5) / 1e6, roots::Kind::sign_change);
        const std::string svg = plot.svg();
        benchmark::DoNotOptimize(svg.data());
        bytes = svg.size();
    }
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(walk_alone)->Unit(benchmark::kMillisecond);
BENCHMARK(walk_and_picture)->Unit(benchmark::kMillisecond);
BENCHMARK(picture_alone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
