#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "case_name.hpp"
#include "solver/bisection.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;

using solver::Ending;
using solver::Outcome;

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------- f

struct ResidualCase {
    const char* name;
    double a, b, c, d, x;
    double expected;
};

class Residual : public testing::TestWithParam<ResidualCase> {};

TEST_P(Residual, MatchesTheEquation) {
    const ResidualCase& t = GetParam();
    const double r = solver::f(t.a, t.b, t.c, t.d, t.x);
    if (std::isnan(t.expected)) {
        EXPECT_TRUE(std::isnan(r)) << r;
    } else {
        EXPECT_EQ(r, t.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Residual,
    testing::Values(
        // d = 0 leaves cos 0 = 1: 1, 0, -2, 0 is x² − 3.
        ResidualCase{"x2_minus_3_at_2", 1, 0, -2, 0, 2, 1},
        ResidualCase{"x2_minus_3_at_0", 1, 0, -2, 0, 0, -3},
        // At x = 0 only c − 1 is left, whatever a, b and d are.
        ResidualCase{"at_zero_is_c_minus_1", 7, -3, 5, 11, 0, 4},
        ResidualCase{"x_minus_cos_at_0", 0, 1, 0, 1, 0, -1},
        ResidualCase{"x_minus_cos_at_1", 0, 1, 0, 1, 1, 1 - std::cos(1.0)},
        // (a·x)·x, not a·(x·x): the first gives 0.9000000000000001 here.
        ResidualCase{"a_times_x_first", 0.1, 0, 0, 0, 3, 0.9000000000000001 - 1},
        // ...and stays finite where x·x alone would overflow.
        ResidualCase{"a_times_x_avoids_overflow", 1e-300, 0, 0, 0, 1e200, 1e100},
        ResidualCase{"overflowing_cosine_argument_is_nan", 0, 0, 0, 1e300, 1e10, nan_value},
        ResidualCase{"infinite_terms_cancelling_is_nan", 1, -1e300, 0, 0, 1e300, nan_value}),
    CaseName());

// ---------------------------------------------------------------- bisect

struct Problem {
    double a, b, c, d, lo, hi, eps;
};

// Solves with a residual that counts its calls, to check the cost rule on
// the very loop the program runs.
struct Counted {
    Outcome outcome;
    std::uint64_t evaluations;
};

Counted solve_counted(const Problem& p) {
    std::uint64_t evaluations = 0;
    const Outcome outcome = solver::solve_with(
        [&](double x) {
            ++evaluations;
            return solver::f(p.a, p.b, p.c, p.d, x);
        },
        p.lo, p.hi, p.eps);
    return {outcome, evaluations};
}

struct SolveCase {
    const char* name;
    Problem problem;
    double root;  // bit for bit; NaN when no root is found
    std::uint64_t passes;
    Ending ending;
};

class Solve : public testing::TestWithParam<SolveCase> {};

TEST_P(Solve, FindsTheRootAtTheStatedCost) {
    const SolveCase& t = GetParam();
    const Problem& p = t.problem;
    const Outcome outcome = solver::solve(p.a, p.b, p.c, p.d, p.lo, p.hi, p.eps);
    const double root = solver::bisect(p.a, p.b, p.c, p.d, p.lo, p.hi, p.eps);
    if (std::isnan(t.root)) {
        EXPECT_TRUE(std::isnan(outcome.root));
        EXPECT_TRUE(std::isnan(root));
        EXPECT_FALSE(outcome.found());
    } else {
        EXPECT_EQ(outcome.root, t.root);
        EXPECT_EQ(root, t.root);
        EXPECT_TRUE(outcome.found());
    }
    EXPECT_EQ(outcome.passes, t.passes);
    EXPECT_EQ(outcome.ending, t.ending);

    const Counted counted = solve_counted(p);
    EXPECT_EQ(counted.evaluations, 2 + counted.outcome.passes);
    EXPECT_EQ(counted.outcome.passes, outcome.passes);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Solve,
    testing::Values(
        // Centre of the final bracket, not the true root 0.7390851332…
        SolveCase{"x_minus_cos",
                  {0, 1, 0, 1, 0, 1, 0.000001},
                  0.7390847206115723,
                  20,
                  Ending::width_reached},
        SolveCase{"x2_minus_cos",
                  {1, 0, 0, 1, 0, 1, 0.000001},
                  0.8241324424743652,
                  20,
                  Ending::width_reached},
        SolveCase{
            "x2_minus_3", {1, 0, -2, 0, 0, 3, 1e-9}, 1.7320508075645193, 32, Ending::width_reached},
        SolveCase{"x2_minus_3_ends_swapped",
                  {1, 0, -2, 0, 3, 0, 1e-9},
                  1.7320508075645193,
                  32,
                  Ending::width_reached},
        // The bracket already fits: no pass, whatever the coefficients.
        SolveCase{
            "tolerance_wider_than_bracket", {3, -7, 9, 2, 0, 1, 2}, 0.5, 0, Ending::width_reached},
        SolveCase{
            "width_equal_to_tolerance", {3, -7, 9, 2, 0, 1, 1}, 0.5, 0, Ending::width_reached},
        SolveCase{"first_midpoint_is_exact_root",
                  {0, 1, 1.5, 0, -1, 0, 1e-6},
                  -0.5,
                  1,
                  Ending::zero_residual}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    PassesThatMoveNothing, Solve,
    testing::Values(
        // x² − 1 is 0 at both ends: the first given end is the root.
        SolveCase{"zero_at_both_ends", {1, 0, 0, 0, -1, 1, 1e-6}, -1, 1, Ending::zero_at_end},
        SolveCase{
            "zero_at_both_ends_swapped", {1, 0, 0, 0, 1, -1, 1e-6}, 1, 1, Ending::zero_at_end},
        // x² touches 0 at the first end only, then at the second only.
        SolveCase{"zero_at_first_end", {1, 0, 1, 0, 0, 1, 1e-6}, 0, 1, Ending::zero_at_end},
        SolveCase{"zero_at_second_end", {1, 0, 1, 0, 1, 0, 1e-6}, 0, 1, Ending::zero_at_end},
        // x² + 1 never changes sign.
        SolveCase{
            "no_sign_change", {1, 0, 2, 0, -1, 2, 1e-6}, nan_value, 1, Ending::no_sign_change},
        // cos(1e300·x) has no value once the argument overflows.
        SolveCase{
            "no_value_at_an_end", {0, 0, 0, 1e300, 1e10, 0, 1e-6}, nan_value, 1, Ending::no_value}),
    CaseName());

TEST(Solve, NamesWhereTheEquationHasNoValue) {
    const Outcome outcome = solver::solve(0, 0, 0, 1e300, 1e10, 0, 1e-6);
    EXPECT_EQ(outcome.no_value_at, 1e10);

    // NaN only at the midpoint: the ends are fine, the middle is not.
    const Outcome middle =
        solver::solve_with([](double x) { return x == 0.5 ? nan_value : x - 0.25; }, 0, 1, 1e-6);
    EXPECT_EQ(middle.ending, Ending::no_value);
    EXPECT_EQ(middle.no_value_at, 0.5);
}

TEST(Solve, ReportsTheEndsWithoutASignChange) {
    const Outcome outcome = solver::solve(1, 0, 2, 0, -1, 2, 1e-6);
    EXPECT_EQ(outcome.lo, -1);
    EXPECT_EQ(outcome.hi, 2);
    EXPECT_EQ(outcome.r_lo, 2);
    EXPECT_EQ(outcome.r_hi, 5);
}

// 1e12·x² − 3e12 is so steep near √3 that no double comes within the zero
// threshold; a tolerance at or below the spacing of doubles must still end,
// with the two adjacent doubles around √3.
class FinestBracket : public testing::TestWithParam<double> {};

TEST_P(FinestBracket, EndsOnAdjacentDoubles) {
    const double eps = GetParam();
    const Counted counted = solve_counted({1e12, 0, 1 - 3e12, 0, 0, 3, eps});
    const Outcome& outcome = counted.outcome;
    EXPECT_EQ(outcome.ending, Ending::finest_bracket);
    EXPECT_TRUE(outcome.found());
    EXPECT_EQ(std::nextafter(outcome.lo, outcome.hi), outcome.hi);
    EXPECT_TRUE(solver::sign_change(outcome.r_lo, outcome.r_hi));
    EXPECT_TRUE(outcome.root == outcome.lo || outcome.root == outcome.hi);
    EXPECT_NEAR(outcome.root, std::sqrt(3.0), 4e-16);
    EXPECT_EQ(counted.evaluations, 2 + outcome.passes);
}

INSTANTIATE_TEST_SUITE_P(TolerancesBelowTheSpacing, FinestBracket,
                         testing::Values(0.0, -1.0, 1e-20,
                                         -std::numeric_limits<double>::infinity()));

// ---------------------------------------------------------------- rules

TEST(ZeroTest, IsStrictlyBelowTheThreshold) {
    // A step whose midpoint 0.5 has a chosen residual.
    const auto step_with_middle = [](double middle) {
        return [middle](double x) { return x < 0.5 ? -1.0 : x > 0.5 ? 1.0 : middle; };
    };
    const Outcome at = solver::solve_with(step_with_middle(1e-10), 0, 1, 0.1);
    EXPECT_EQ(at.ending, Ending::width_reached);
    EXPECT_GT(at.passes, 1u);

    const Outcome below =
        solver::solve_with(step_with_middle(std::nextafter(1e-10, 0.0)), 0, 1, 0.1);
    EXPECT_EQ(below.ending, Ending::zero_residual);
    EXPECT_EQ(below.root, 0.5);
    EXPECT_EQ(below.passes, 1u);
}

TEST(SignChange, IsJudgedBySignsNotByTheProduct) {
    // -4e-320 · 1e-10 underflows to -0; the signs still differ.
    EXPECT_TRUE(solver::sign_change(-4e-320, 1e-10));
    EXPECT_TRUE(solver::sign_change(std::numeric_limits<double>::infinity(), -1));
    EXPECT_FALSE(solver::sign_change(0.0, -1));
    EXPECT_FALSE(solver::sign_change(-0.0, 1));
    EXPECT_FALSE(solver::sign_change(nan_value, -1));
    EXPECT_FALSE(solver::sign_change(2, 1));

    // In a solve: the tiny end residual must still steer the bracket left.
    const Outcome outcome =
        solver::solve_with([](double x) { return x == 0 ? -4e-320 : 1e-10; }, 0, 1, 0.25);
    EXPECT_EQ(outcome.ending, Ending::width_reached);
    EXPECT_EQ(outcome.root, 0.125);
}

TEST(SignChange, TestsTheFirstEndFirst) {
    // Both ends differ in sign from the midpoint: the lower half is kept.
    const Outcome outcome =
        solver::solve_with([](double x) { return x == 0.5 ? 1.0 : -1.0; }, 0, 1, 0.5);
    EXPECT_EQ(outcome.lo, 0);
    EXPECT_EQ(outcome.hi, 0.5);
}

TEST(SignChange, InfiniteResidualsCountAsSigns) {
    // 1e300·x² − 1 is +∞ at 1e10 and −1 at 0; the root is 1e-150.
    const Outcome outcome = solver::solve(1e300, 0, 0, 0, 0, 1e10, 1e-160);
    EXPECT_TRUE(outcome.found());
    EXPECT_NEAR(outcome.root, 1e-150, 1e-159);
}

TEST(Midpoint, StaysFiniteNearTheLargestDouble) {
    EXPECT_EQ(solver::midpoint(DBL_MAX, DBL_MAX), DBL_MAX);
    EXPECT_EQ(solver::midpoint(-DBL_MAX, -DBL_MAX), -DBL_MAX);
    EXPECT_EQ(solver::midpoint(DBL_MAX, DBL_MAX / 2), 0.75 * DBL_MAX);
    EXPECT_EQ(solver::midpoint(-DBL_MAX, DBL_MAX), 0);

    // x − 1.6e308 between 1.5e308 and the largest double.
    const Outcome outcome = solver::solve(0, 1, 1 - 1.6e308, 0, 1.5e308, DBL_MAX, 1e300);
    EXPECT_EQ(outcome.ending, Ending::width_reached);
    EXPECT_NEAR(outcome.root, 1.6e308, 1e300);
}

TEST(PassBound, HoldsForTheWidestBracketAndTheFinestRoot) {
    // From the whole range of doubles down to the smallest subnormal.
    const double tiny = std::numeric_limits<double>::denorm_min();
    const Outcome outcome = solver::solve_with([tiny](double x) { return x < tiny ? -1.0 : 1.0; },
                                               -DBL_MAX, DBL_MAX, 0);
    EXPECT_EQ(outcome.ending, Ending::finest_bracket);
    EXPECT_EQ(outcome.lo, 0);
    EXPECT_EQ(outcome.hi, tiny);
    EXPECT_LE(outcome.passes, solver::max_passes);
    EXPECT_GT(outcome.passes, 2000u);
}

}  // namespace
