// Seven arbitrary doubles straight to the solver: coefficients, ends in
// either order, tolerances of every sign, NaN, infinities and subnormals.
// Checks the solver's contract: it ends within max_passes, costs exactly two
// evaluations plus one per pass, and a root it finds after a pass lies
// between the given ends.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "contract.hpp"
#include "solver/bisection.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double v[7] = {};
    std::memcpy(v, data, size < sizeof v ? size : sizeof v);
    const double a = v[0], b = v[1], c = v[2], d = v[3], lo = v[4], hi = v[5], eps = v[6];

    std::uint64_t evaluations = 0;
    const solver::Outcome outcome = solver::solve_with(
        [&](double x) {
            ++evaluations;
            return solver::f(a, b, c, d, x);
        },
        lo, hi, eps);

    require(outcome.passes <= solver::max_passes, "passes within the bound");
    require(evaluations == 2 + outcome.passes, "two evaluations plus one per pass");

    const solver::Outcome plain = solver::solve(a, b, c, d, lo, hi, eps);
    require(plain.ending == outcome.ending && plain.passes == outcome.passes,
            "solve and solve_with agree");
    require(std::memcmp(&plain.root, &outcome.root, sizeof plain.root) == 0 ||
                (std::isnan(plain.root) && std::isnan(outcome.root)),
            "solve and solve_with find the same root");

    if (!outcome.found()) {
        require(std::isnan(outcome.root), "no root is a NaN root");
    } else if (outcome.passes > 0) {
        require(std::fmin(lo, hi) <= outcome.root && outcome.root <= std::fmax(lo, hi),
                "the root lies between the given ends");
    }
    return 0;
}
