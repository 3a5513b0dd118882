// solver::solve_monotone_from against the plain narrowing, solver::solve_from: the same root,
// ending, passes and ends, bit for bit, on every part the walk isolates in generated problems,
// from fewer evaluations.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "draws.hpp"
#include "roots/roots.hpp"
#include "solver/bisection.hpp"
#include "solver/monotone.hpp"

namespace {

using case_table::PrintTo;

bool same_bits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

// What one narrowing gave, and the evaluations it took.
struct Narrowed {
    solver::Outcome outcome;
    std::uint64_t evaluations = 0;
};

// The differences between the plain narrowing and the other, in words; empty where the same.
std::string differences(const solver::Outcome& plain, const solver::Outcome& fast) {
    std::string found;
    const auto compare = [&](const char* field, double p, double q) {
        if (same_bits(p, q)) return;
        char text[120];
        std::snprintf(text, sizeof text, " %s %.17g against %.17g;", field, q, p);
        found += text;
    };
    compare("root", plain.root, fast.root);
    compare("lo", plain.lo, fast.lo);
    compare("hi", plain.hi, fast.hi);
    compare("no_value_at", plain.no_value_at, fast.no_value_at);
    if (plain.passes != fast.passes) {
        found += " passes " + std::to_string(fast.passes) + " against " +
                 std::to_string(plain.passes) + ";";
    }
    if (plain.ending != fast.ending) found += " another ending;";
    // An end's residual is either the plain narrowing's or left out (NaN).
    if (!std::isnan(fast.r_lo)) compare("r_lo", plain.r_lo, fast.r_lo);
    if (!std::isnan(fast.r_hi)) compare("r_hi", plain.r_hi, fast.r_hi);
    return found;
}

// Both narrowings of one bracket; a failure names the problem and the bracket.
struct Tally {
    std::uint64_t narrowings = 0, fast_path = 0, plain_evaluations = 0, fast_evaluations = 0;
    int failures = 0;
};

void compare_narrowings(const roots::Equation& e, double lo, double r_lo, double hi, double r_hi,
                        double eps, solver::Monotone known, Tally& tally) {
    Narrowed plain, fast;
    const auto counted = [&](std::uint64_t& count) {
        return [&count, e](double x) {
            ++count;
            return solver::f(e.a, e.b, e.c, e.d, x);
        };
    };
    plain.outcome = solver::solve_from(counted(plain.evaluations), lo, r_lo, hi, r_hi, eps);
    fast.outcome =
        solver::solve_monotone_from(counted(fast.evaluations), lo, r_lo, hi, r_hi, eps, known);
    std::string found = differences(plain.outcome, fast.outcome);
    std::uint64_t unused = 0;
    const solver::Outcome filled = solver::with_end_residuals(counted(unused), fast.outcome);
    if (!same_bits(filled.r_lo, plain.outcome.r_lo) ||
        !same_bits(filled.r_hi, plain.outcome.r_hi)) {
        found += " the ends' residuals, computed again, differ;";
    }
    // An end whose sign is resolved may be given by its sign alone (±∞, as the walk gives an end
    // the part before proved the sign of), with or without a first guess inside, outside or at
    // the ends: still the plain narrowing, that end never evaluated.
    const double width = hi - lo;
    const double guesses[] = {NAN, lo + 0.3 * width, hi + width};
    for (const bool standing_lo : {true, false}) {
        if (tally.narrowings % 3 != 0) break;  // a third of the narrowings: time
        const double r_end = standing_lo ? r_lo : r_hi;
        if (!(std::fabs(r_end) > known.rounding) || std::isinf(r_end)) continue;
        const double sign_only = std::copysign(INFINITY, r_end);
        for (const double guess : guesses) {
            solver::Monotone guessed = known;
            guessed.guess = guess;
            std::uint64_t count = 0;
            const double end = standing_lo ? lo : hi;
            bool evaluated_end = false;
            const auto f = [&](double x) {
                ++count;
                evaluated_end = evaluated_end || x == end;
                return solver::f(e.a, e.b, e.c, e.d, x);
            };
            const solver::Outcome o =
                standing_lo ? solver::solve_monotone_from(f, lo, sign_only, hi, r_hi, eps, guessed)
                            : solver::solve_monotone_from(f, lo, r_lo, hi, sign_only, eps, guessed);
            solver::Outcome shown = o;  // ±∞ stands for a residual not evaluated, as NaN does
            if (std::isinf(shown.r_lo)) shown.r_lo = NAN;
            if (std::isinf(shown.r_hi)) shown.r_hi = NAN;
            const std::string other = differences(plain.outcome, shown);
            if (!other.empty() || evaluated_end) {
                found += std::string(" with the ") + (standing_lo ? "lower" : "upper") +
                         " end by its sign, guess " + std::to_string(guess) + ":" + other +
                         (evaluated_end ? " that end evaluated;" : "");
            }
        }
    }
    ++tally.narrowings;
    tally.fast_path += fast.evaluations < plain.evaluations;
    tally.plain_evaluations += plain.evaluations;
    tally.fast_evaluations += fast.evaluations;
    if (!found.empty() && tally.failures < 20) {
        ++tally.failures;
        ADD_FAILURE() << "a " << e.a << " b " << e.b << " c " << e.c << " d " << e.d << " on ["
                      << std::hexfloat << lo << ", " << hi << "] eps " << eps << std::defaultfloat
                      << ":" << found;
    }
}

// ---------------------------------------------------------------- brackets of chosen residuals

// f = slope·(x − root), computed with one rounding; its error bound and slope are exact.
struct LineCase {
    const char* name;
    double slope, root, lo, hi, eps;
};

class LinearResidual : public testing::TestWithParam<LineCase> {};

TEST_P(LinearResidual, GivesThePlainNarrowing) {
    const LineCase& t = GetParam();
    std::uint64_t plain_count = 0, fast_count = 0;
    const auto f = [&t](std::uint64_t& count) {
        return [&t, &count](double x) {
            ++count;
            return t.slope * (x - t.root);
        };
    };
    // x − root is exact near the root (Sterbenz) and within half an ulp elsewhere; the product
    // adds half an ulp: 2⁻⁵²·|slope·(x − root)| at the ends, the largest, and a subnormal unit.
    const double largest =
        std::fmax(std::fabs(t.slope * (t.lo - t.root)), std::fabs(t.slope * (t.hi - t.root)));
    const solver::Monotone known{std::fabs(t.slope) * (1 - 0x1p-50), largest * 0x1p-51 + 0x1p-1073};
    std::uint64_t unused = 0;
    const double r_lo = f(unused)(t.lo), r_hi = f(unused)(t.hi);
    const solver::Outcome plain = solver::solve_from(f(plain_count), t.lo, r_lo, t.hi, r_hi, t.eps);
    const solver::Outcome fast =
        solver::solve_monotone_from(f(fast_count), t.lo, r_lo, t.hi, r_hi, t.eps, known);
    EXPECT_EQ(differences(plain, fast), "");
    // Secant steps are the only evaluations the plain narrowing does not make.
    EXPECT_LE(fast_count, plain_count + solver::detail::max_secant_steps);
}

const LineCase line_cases[] = {
    // name                      slope    root      lo          hi          eps
    {"unit_slope", 1, 0.3, -1, 2, 1e-12},
    {"to_the_finest_bracket", 1, 0.3, -1, 2, 0},
    {"negative_tolerance", -2, 0.3, -1, 2, -1},
    {"no_tolerance", 1, 0.3, -1, 2, NAN},
    {"tolerance_wider_than_the_bracket", 1, 0.3, -1, 2, 10},
    {"infinite_tolerance", 1, 0.3, -1, 2, INFINITY},
    {"falling", -3, 1.25, 0, 2, 1e-9},
    {"descending_ends", 1, 0.3, 2, -1, 1e-12},
    {"root_at_signed_zero", 1, -0.0, -1, 1, 0},
    {"zero_end", 1, 0, 0, 1, 1e-12},
    {"negative_zero_end", 1, 0, -0.0, 1, 1e-12},
    {"subnormal_root", 1e300, 0x1p-1070, -0x1p-1060, 0x1p-1050, 0},
    {"subnormal_bracket", 1e300, 3 * 0x1p-1074, 0x1p-1074, 0x1p-1070, 0},
    {"steep", 1e12, 1.0 / 3, 0, 1, 1e-15},
    {"flat", 1e-6, 0.7, 0, 1, 1e-12},
    {"flatter_than_the_zero_rule", 1e-12, 0.7, 0, 1, 0},
    {"huge_ends", 0x1p-1000, 1e300, -DBL_MAX, DBL_MAX, 0},
    {"huge_ends_near_the_largest", 0x1p-1020, DBL_MAX / 2, DBL_MAX / 4, DBL_MAX, 1e290},
    {"far_from_zero", 1, 1e15 + 0.5, 1e15, 1e15 + 2, 0},
    {"adjacent_ends", 1, 1, 1, 0x1.0000000000001p0, 0},
};
INSTANTIATE_TEST_SUITE_P(Narrowing, LinearResidual, testing::ValuesIn(line_cases),
                         case_table::CaseName{});

// Where the argument does not apply, the calls are solve_from's, one for one.
TEST(Narrowing, WithoutProofEvaluatesAsThePlainNarrowing) {
    struct Known {
        const char* why;
        double lo, r_lo, hi, r_hi;
        solver::Monotone known;
    };
    const Known cases[] = {
        {"no slope", 0, -0.5, 1, 0.5, {0, 0}},
        {"a slope that is NaN", 0, -0.5, 1, 0.5, {NAN, 0}},
        {"an infinite slope", 0, -0.5, 1, 0.5, {INFINITY, 0}},
        {"a rounding bound that is NaN", 0, -0.5, 1, 0.5, {1, NAN}},
        {"an end's sign not resolved", 0, -0.5, 1, 0.5, {1, 0.5}},
        {"one sign at both ends", 0, 0.5, 1, 0.5, {1, 0}},
        {"no value at an end", 0, NAN, 1, 0.5, {1, 0}},
        {"ends in descending order", 1, 0.5, 0, -0.5, {1, 0}},
    };
    for (const Known& t : cases) {
        std::vector<double> plain_calls, fast_calls;
        const auto f = [](std::vector<double>& calls) {
            return [&calls](double x) {
                calls.push_back(x);
                return x - 0.5;
            };
        };
        const solver::Outcome plain =
            solver::solve_from(f(plain_calls), t.lo, t.r_lo, t.hi, t.r_hi, 1e-9);
        const solver::Outcome fast =
            solver::solve_monotone_from(f(fast_calls), t.lo, t.r_lo, t.hi, t.r_hi, 1e-9, t.known);
        EXPECT_EQ(differences(plain, fast), "") << t.why;
        EXPECT_EQ(fast_calls, plain_calls) << t.why;
    }
}

// f = slope·(x − root) exactly, and f̃ that value with noise of up to `noise` added at every
// double x, pseudo-random but a pure function of x: rounding errors as large as the bound
// allows, which the residual of the equation never shows (its errors stay far below the bound
// on them). Where the noise is at its largest near the root, f̃'s sign is wrong there.
struct Noisy {
    double slope, root, noise;
    bool toward_zero;  // the noise pulls f̃ toward 0 (signs wrong near the root), else at random
    double operator()(double x) const {
        std::uint64_t z = std::bit_cast<std::uint64_t>(x) + 0x9e3779b97f4a7c15u;  // splitmix64
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        z ^= z >> 31;
        const double unit = static_cast<double>(z >> 11) * 0x1p-53;  // [0, 1)
        const double exact = slope * (x - root);
        const double size = noise * (0.5 + 0.5 * unit);
        if (toward_zero) return exact + (exact > 0 ? -size : size);
        return exact + (z & 1 ? size : -size);
    }
};

TEST(Differential, FromFewerEvaluationsUnderNoiseAsLargeAsTheBound) {
    draws::Draws draw(20270103);
    const auto log_uniform = [&](double lo, double hi) { return draw.log_uniform(lo, hi); };
    const auto uniform = [&](double lo, double hi) { return draw.uniform(lo, hi); };
    Tally tally;
    for (int i = 0; i < 100000 && tally.failures < 20; ++i) {
        const double slope = log_uniform(1e-6, 1e6) * (i % 2 ? 1 : -1);
        const double root = uniform(-10, 10), width = log_uniform(1e-12, 10);
        const double lo = root - width * uniform(0, 1), hi = root + width * uniform(0, 1);
        const Noisy f{slope, root, log_uniform(1e-16, 1e-6), i % 3 == 0};
        // The noise, and the roundings of x − root, of the product and of the sum: u each, of
        // sizes up to |slope|·(|lo − root| + |hi − root|) and the noise.
        const double reach = std::fabs(slope) * (hi - lo) + f.noise;
        const double rounding = f.noise + 0x1p-51 * reach + 0x1p-1060;
        // The true slope, or one a bound might give, looser.
        const double least = std::fabs(slope) * (i % 4 == 1 ? uniform(0.05, 1) : 1 - 0x1p-50);
        const double r_lo = f(lo), r_hi = f(hi);
        for (const double eps : {1e-12, 1e-6, 0.0, 1e-9, 1e-15}) {
            std::uint64_t plain_count = 0, fast_count = 0;
            const auto counted = [&f](std::uint64_t& count) {
                return [&f, &count](double x) {
                    ++count;
                    return f(x);
                };
            };
            const solver::Outcome plain =
                solver::solve_from(counted(plain_count), lo, r_lo, hi, r_hi, eps);
            const solver::Outcome fast = solver::solve_monotone_from(
                counted(fast_count), lo, r_lo, hi, r_hi, eps, {least, rounding});
            const std::string found = differences(plain, fast);
            ++tally.narrowings;
            tally.fast_path += fast_count < plain_count;
            if (!found.empty() && tally.failures < 20) {
                ++tally.failures;
                ADD_FAILURE() << "slope " << slope << " root " << root << " noise " << f.noise
                              << (f.toward_zero ? " toward 0" : "") << " on [" << std::hexfloat
                              << lo << ", " << hi << "] eps " << eps << std::defaultfloat << ":"
                              << found;
            }
        }
    }
    EXPECT_GT(tally.fast_path, tally.narrowings / 4);
}

// ---------------------------------------------------------------- parts the walk isolates

struct Problem {
    const char* family;
    roots::Equation e;
    double lo, hi;
};

// Families where the walk isolates many roots, each stressing a decision of the argument: the
// slope's size against the rounding bound, ends near 0 and far from it, pairs close enough to
// make the slope bound small, and arguments d·x where the cosine's rounding grows.
class Generator : draws::Draws {
public:
    using Draws::Draws;

    Problem next() {
        const double sign = coin() ? 1 : -1;
        switch (whole(0, 8)) {
            case 0: {  // cos(d·x) = 0 over many periods
                const double d = log_uniform(0.5, 1e7), start = uniform(-4, 4) / d;
                return {"cosine", {0, 0, 0, d}, start, start + uniform(50, 600) / d};
            }
            case 1: {  // b·x − cos(d·x), x − cos x among them
                const double b = coin() ? 1 : log_uniform(1e-3, 1);
                return {"line_and_cosine",
                        {0, b, uniform(-0.5, 0.5), sign * log_uniform(1, 50)},
                        -1.2 / b,
                        1.2 / b};
            }
            case 2: {  // steep: a up to 1e6, the roots where a·x² + c crosses [−1, 1]
                const double a = log_uniform(1, 1e6);
                const double reach = std::sqrt(2 / a);
                return {"steep", {a, 0, -1, log_uniform(10, 1e4) / reach}, -reach, reach};
            }
            case 3: {  // flat: a down to 1e-6, many oscillations before the parabola leaves
                const double a = log_uniform(1e-6, 1e-2);
                const double reach = std::sqrt(2 / a);
                return {"flat", {a, 0, -1, log_uniform(0.2, 5)}, -reach, reach};
            }
            case 4: {  // roots near 0: x·b + 1 − cos(d·x), its root at 0, ends from subnormal up
                const double width = log_uniform(0x1p-1070, 1e-3);
                return {"near_zero",
                        {0, sign * log_uniform(1e-3, 1e3), 1 - (coin() ? 0 : 1e-17), 1},
                        -width * uniform(0.1, 1),
                        width * uniform(0.1, 1)};
            }
            case 5: {  // roots near 1e15, where the rounding bound is near 1
                const double r = log_uniform(1e12, 1e15) * sign, d = log_uniform(1e-3, 0.5);
                const double slope = log_uniform(1e-3, 1e3);
                return {
                    "far", {0, slope, -slope * r, d}, r - uniform(10, 1e3), r + uniform(10, 1e3)};
            }
            case 6: {  // touching-near pairs: 1 − δ − cos(d·x), pairs 2√(2δ)/d apart
                const double d = log_uniform(0.5, 1e4), delta = log_uniform(1e-14, 1e-2);
                return {
                    "near_pairs", {0, 0, 1 - delta, d}, -uniform(0, 3) / d, uniform(100, 600) / d};
            }
            case 7: {  // d·x near 2⁵⁰, where the argument's rounding is about to swamp the cosine
                const double d = log_uniform(1, 1e6);
                const double x = std::ldexp(uniform(0.25, 0.999), 50) / d;
                return {"argument_near_2^50",
                        {0, 0, uniform(-0.9, 0.9), d},
                        x,
                        x + uniform(50, 300) / d};
            }
            default: {  // a parabola and a cosine of moderate size
                return {"moderate",
                        {uniform(-1, 1) * 0.01, uniform(-1, 1), uniform(-1, 1), uniform(1, 100)},
                        uniform(-20, 0),
                        uniform(0, 20)};
            }
        }
    }
};

// The parts the walk proves monotone with a sign change.
struct Parts : roots::Sink {
    std::vector<std::pair<double, double>> isolated_parts;
    void isolated(double lo, double hi) override { isolated_parts.emplace_back(lo, hi); }
    bool root(const roots::Root&) override { return true; }
};

// Tolerances: the usual ones, none, and some about the parts' own widths.
const double tolerances[] = {1e-12, 1e-6, 0, 1e-9, 1e-15, 1e-3};

// Both narrowings of every isolated part, at every tolerance, from the whole part and from the
// half of it that holds the root (the walk narrows either), with the part's bound. Problems from
// a fixed seed; BISECTION_DIFFERENTIAL_CASES and BISECTION_DIFFERENTIAL_SEED set others (the
// default, 1,600 problems, is about 300,000 parts).
TEST(Differential, FromFewerEvaluationsOnEveryIsolatedPart) {
    const char* cases_text = std::getenv("BISECTION_DIFFERENTIAL_CASES");
    const char* seed_text = std::getenv("BISECTION_DIFFERENTIAL_SEED");
    const int cases = cases_text ? std::atoi(cases_text) : 1600;
    Generator generator(seed_text ? std::strtoull(seed_text, nullptr, 10) : 20270102);
    Tally tally;
    std::uint64_t parts = 0;
    for (int i = 0; i < cases && tally.failures < 20; ++i) {
        const Problem p = generator.next();
        Parts sink;
        roots::find_roots(p.e, p.lo, p.hi, 1e-9, roots::Limits{}, sink);
        const auto f = [&p](double x) { return solver::f(p.e.a, p.e.b, p.e.c, p.e.d, x); };
        for (const auto& [lo, hi] : sink.isolated_parts) {
            ++parts;
            const roots::Bound b = roots::bound(p.e, lo, hi);
            ASSERT_TRUE(b.monotone) << p.family;
            const solver::Monotone known{b.least_slope, b.rounding};
            const double r_lo = f(lo), r_hi = f(hi);
            for (const double eps : tolerances) {
                if (solver::sign_change(r_lo, r_hi)) {
                    compare_narrowings(p.e, lo, r_lo, hi, r_hi, eps, known, tally);
                }
                if (solver::sign_change(r_lo, b.r_mid)) {
                    compare_narrowings(p.e, lo, r_lo, b.mid, b.r_mid, eps, known, tally);
                } else if (solver::sign_change(b.r_mid, r_hi)) {
                    compare_narrowings(p.e, b.mid, b.r_mid, hi, r_hi, eps, known, tally);
                }
            }
        }
    }
    std::printf(
        "%llu isolated parts, %llu narrowings, %llu fewer evaluations; evaluations %llu "
        "plain, %llu from the enclosure\n",
        static_cast<unsigned long long>(parts), static_cast<unsigned long long>(tally.narrowings),
        static_cast<unsigned long long>(tally.fast_path),
        static_cast<unsigned long long>(tally.plain_evaluations),
        static_cast<unsigned long long>(tally.fast_evaluations));
    // A generator that isolated nothing, or an argument that never applied, would pass above.
    EXPECT_GT(parts, 1000u);
    EXPECT_GT(tally.fast_path, tally.narrowings / 2);
}

}  // namespace
