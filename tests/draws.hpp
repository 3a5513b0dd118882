// Random numbers for generated test problems, from a fixed seed: the same problems on every run.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace draws {

class Draws {
public:
    explicit Draws(std::uint64_t seed) : random_(seed) {}

    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random_);
    }
    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool coin() { return whole(0, 1) == 1; }
    // Uniform in the logarithm: every scale from lo to hi (both positive) as likely.
    double log_uniform(double lo, double hi) {
        return std::exp(uniform(std::log(lo), std::log(hi)));
    }

private:
    std::mt19937_64 random_;
};

}  // namespace draws
