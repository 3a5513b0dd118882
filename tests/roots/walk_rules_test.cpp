// The walk's rules, each on an input where a plausible change to one of them shows: what the
// walk reports there, and what bisection-roots prints, pinned.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "roots.hpp"

namespace {

// Every root the walk reports.
struct Collect : roots::Sink {
    std::vector<roots::Root> found;
    bool root(const roots::Root& root) override {
        found.push_back(root);
        return true;
    }
};

std::vector<roots::Root> walk(const roots::Equation& e, double eps, double lo, double hi) {
    Collect sink;
    roots::Limits limits;
    limits.jobs = 1;
    const roots::Outcome outcome = roots::find_roots(e, lo, hi, eps, limits, sink);
    EXPECT_TRUE(outcome.complete());
    return sink.found;
}

// 1 − cos(10⁴·x) touches 0 at 2π·j/10⁴, 1,592 times in [0, 1]. About j = 631 a cluster of noise
// ends at its least |f̃| (1.4e-15), its right end, and the next part, which holds the exact zero,
// would make the cluster wider than eps: the two clusters are one root, with no point between
// them where f's sign is resolved.
TEST(TouchingRoot, AtTheEndOfAClusterIsPrintedOnce) {
    const double k = 1e4;
    const std::vector<roots::Root> found = walk({0, 0, 1, k}, 1e-9, 0, 1);
    ASSERT_EQ(found.size(), 1592u);
    for (std::size_t j = 0; j < found.size(); ++j) {
        EXPECT_NEAR(found[j].x, 2 * M_PI * static_cast<double>(j) / k, 1e-9) << "root " << j;
    }
}

// A leaf with a sign change of f̃ on each side of a point where f's sign is not resolved (f peaks
// at 1.7e-14 there, R is 6e-13): the two are a pair within rounding of 0, one root; the root
// near 1.1478755527 is the other.
TEST(NoisePair, InALeafIsOneRoot) {
    const std::vector<roots::Root> found =
        walk({0.027900196254558442, 149.8668525153903, -171.27336762308192, 296.1548433797947},
             0.001, 0.04151971213265758, 1.1552691604098155);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NEAR(found[0].x, 1.136841958, 1e-3);
    EXPECT_LT(std::fabs(found[0].residual), 1e-10);
    EXPECT_NEAR(found[1].x, 1.1478755527, 1e-3);
}

}  // namespace
