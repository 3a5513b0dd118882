// The walk's rules, each on an input where a plausible change to one of them shows: what the
// walk reports there, and what bisection-roots prints, pinned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "case_name.hpp"
#include "roots/roots.hpp"
#include "roots_app/program_run.hpp"

namespace {

using case_table::CaseName;
using case_table::PrintTo;
using program_run::messages_only;
using program_run::Ran;
using program_run::run_program;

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

// A first end of 1 + 2⁻⁵³ written in full (a tie between 1 and the double after it), then 800
// zeros, then 10: the digits past the tie round it up, however far they come.
std::string long_first_end() {
    return "1.00000000000000011102230246251565404236316680908203125" + std::string(800, '0') + "10";
}

std::size_t lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Each row is an input on which one plausible change to the walk, its bound, the reading of
// numbers or the stitch of pieces prints something else; the row holds what is printed now.
struct RuleCase {
    const char* name;
    const char* line;  // LO stands for long_first_end()
    int status;
    const char* out;            // the whole of standard output, or nullptr where `out_lines` says
    std::size_t out_lines;      // its lines, where `out` is nullptr
    const char* err;            // part of standard error ("" for none at all)
    std::size_t err_lines = 0;  // lines on standard error, where err is not ""
};

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, PrintWhatTheyPrint) {
    const RuleCase& t = GetParam();
    std::string line = t.line;
    if (const std::size_t at = line.find("LO"); at != std::string::npos) {
        line.replace(at, 2, long_first_end());
    }
    const Ran r = run_program(line);
    EXPECT_EQ(r.status, t.status);
    if (t.out) {
        EXPECT_EQ(r.out, t.out);
    } else {
        EXPECT_EQ(lines(r.out), t.out_lines);
    }
    if (t.err[0] == '\0') {
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_NE(r.err.find(t.err), std::string::npos) << r.err.substr(0, 2000);
        EXPECT_EQ(lines(r.err), t.err_lines) << r.err.substr(0, 2000);
        EXPECT_TRUE(messages_only(r.err));
    }
}

const RuleCase rule_cases[] = {
    // An exact root lies 4e-9 below HI, where f's sign is not resolved and |f̃| ≥ 1e-10: that
    // end may hold a root, and is no proof of none (which would be status 1).
    {"unresolved_right_end_is_undecided", "0 0 0 0.1 1e-6 6283185321.887549 6283185322.887549", 4,
     "", 0,
     ": [6283185321.8875494, 6283185322.8875494] may hold roots that could not be told apart\n", 1},
    // The bound that proves a part free of roots keeps its rounding term: without it the first
    // of these two roots, 5e-7 apart, goes unprinted.
    {"empty_part_bound_with_its_rounding", "-d 12 1 -6.28318 10.869587728099958 0 0 0 7.28318", 0,
     "3.141589744619\n3.141590229387\n", 0,
     ": note: with d = 0, cos(d*x) is 1 for every x: the equation solved is x^2 - 6.28318*x + "
     "10.869587728099958 = 1\n",
     1},
    // Pieces on both sides of 2⁵⁰, each with intervals it could not decide: the status counts
    // them all (not counted, it would be 0 with the same lines).
    {"undecided_intervals_counted_across_pieces", "0 0 0 1 1e-6 1125899906000000 1125899907000000",
     4,
     "1125899906023985.75000\n1125899906129879.25000\n1125899906233837.75000\n"
     "1125899906291432.50000\n1125899906397326.25000\n1125899906524853.00000\n"
     "1125899906628805.00000\n1125899906687794.75000\n1125899906791734.50000\n",
     0, ": [1125899906842624, 1125899907000000] may hold roots that could not be told apart\n", 8},
    // Every dropped digit counts in the rounding of a long number, not only the last: LO reads
    // as 1.0000000000000002, where f = x − 1 is within rounding of 0 (read as 1, the root
    // would print as 1.00000000000000000).
    {"every_dropped_digit_rounds", "-d 17 0 1 0 0 1e-6 LO 2", 0, "1.00000000000000022\n", 0,
     ": note: with d = 0, cos(d*x) is 1 for every x: the equation solved is x = 1\n", 1},
    // The cap's "from x = …" is where the bracket of the first root not printed begins (from the
    // root itself, 7.85398163…, it would pass over the root).
    {"cap_from_the_bracket", "-n 2 0 0 0 1 1e-6 0 20", 4, "1.57080\n4.71239\n", 0,
     ": stopped after 2 roots; from x = 7.5 on, not searched\n", 1},
    // Zeros of f̃ taken as the root before them are counted on every piece, and noted.
    {"merged_count_kept_in_the_stitch", "0 0 0 5.112 2.97 -1.48171e11 2.85403e12", 4, nullptr,
     781247,
     ": note: 28 more zeros or sign changes of the computed residual, with no point between where "
     "its sign is proven, were taken as the root before them\n",
     2},
    // The work limit is reached at 100,000 parts (compared with >=), counted over the whole
    // interval however it is cut into pieces, on one thread or two (a share of it to each piece
    // stopped the walk at x = 0.0136 with 75,831 roots; given whole to each piece, it would
    // print more).
    {"work_limit_whole_on_one_thread", "-j 1 0 0 0 1e14 1e-6 0 1000", 4, nullptr, 603157,
     ": stopped at the work limit, 100000 parts that decided nothing (rounding noise or parts too "
     "fine to tell roots apart); from x = 0.11176883252228037 on, not searched\n",
     3},
    {"work_limit_whole_on_two_threads", "-j 2 0 0 0 1e14 1e-6 0 1000", 4, nullptr, 603157,
     ": stopped at the work limit, 100000 parts that decided nothing (rounding noise or parts too "
     "fine to tell roots apart); from x = 0.11176883252228037 on, not searched\n",
     3},
    // The slope's error bound holds its u·|d·m| term: without it this part would pass for
    // monotone and one root be printed for the pair of roots …625.2270 and …625.2274 in it.
    {"slope_bound_with_the_argument_rounding",
     "-d 17 0 0 0.999999 7.77 1e-6 1451832320599.5654 1451832320985.6658", 4, "", 0,
     ": [1451832320625.209, 1451832320625.2458] may hold roots that could not be told apart\n",
     477},
    // Past 2⁵⁰ the rounding of d·x (here exact) moves the cosine by at most u·|d·x|, which the
    // rounding bound holds, R ≈ 1: f = 1 − cos x ≥ 1.19 here (the nearest root lies 1.77 below)
    // and is proven so. 2 more in the bound past 2⁵⁰ made it status 4, "may hold roots".
    {"past_2_50_proven_free", "0 0 1 1 1e-6 1125899906842625.25 1125899906842625.75", 1, "", 0,
     ": no root: the residual is proven nonzero on the whole interval\n", 1},
};
INSTANTIATE_TEST_SUITE_P(Table, Rules, testing::ValuesIn(rule_cases), CaseName());

// The stitch drops a root that a piece reports at or below the last one printed: 0 is printed
// once, where two pieces meet.
TEST(Stitch, ARootAtTheLastOneIsDropped) {
    const Ran r = run_program("0 1e-5 1 1 1e-6 -2e5 10");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(lines(r.out), 63663u);
    std::istringstream out(r.out);
    int zeros = 0;
    for (std::string line; std::getline(out, line);) zeros += line == "0.00000";
    EXPECT_EQ(zeros, 1);
}

// --steps needs every part, which the walk on threads does not give the sink: with -j 2 it is
// walked on one, and prints the parts proven free of roots all the way (past root 20478, where
// a second thread's piece would begin).
TEST(Steps, OnTwoThreadsPrintEveryPart) {
    const Ran one = run_program("-j 1 --steps 0 0 0 100 1e-6 0 2000");
    const Ran two = run_program("-j 2 --steps 0 0 0 100 1e-6 0 2000");
    EXPECT_EQ(two.status, 0);
    EXPECT_EQ(two.err, "");
    EXPECT_TRUE(one.out == two.out);  // not EXPECT_EQ: 130 MB would be printed
    const std::size_t from = two.out.find("\nroot 20478:");
    ASSERT_NE(from, std::string::npos);
    std::size_t after = 0;
    for (std::size_t at = from;
         (at = two.out.find("proven to hold no", at + 1)) != std::string::npos;) {
        ++after;
    }
    EXPECT_EQ(after, 43185u);
}

// A root's bracket may start at an end the walk did not evaluate, its sign proven by the part
// before: the narrowing's outcome then holds NaN there, never a stand-in for the residual, so
// that a sink reading the ends' residuals (the enclosures of -e) computes them itself.
TEST(Outcome, EndResidualsAreComputedOrNaN) {
    const struct {
        roots::Equation e;
        double eps, lo, hi;
    } cases[] = {
        {{0, 0, 0, 1e6}, 1e-6, 0, 0.01},     // no pass: the ends stay as the walk gave them
        {{0, 0, 0, 1e6}, 1e-12, 0, 0.01},    // passes from them
        {{0.01, 0, -1, 50}, 1e-9, -10, 10},  // a parabola and a cosine
        {{0, 1, 0, 1}, 1e-15, -2, 2},        // x = cos x
        {{0, 0, 0.5, 3e3}, 1e-3, -1, 1},     // eps wider than the roots' brackets
    };
    for (const auto& t : cases) {
        const std::vector<roots::Root> found = walk(t.e, t.eps, t.lo, t.hi);
        ASSERT_FALSE(found.empty());
        std::size_t checked = 0;
        for (const roots::Root& r : found) {
            if (r.kind != roots::Kind::sign_change) continue;
            const solver::Outcome& o = r.outcome;
            const double at_lo = solver::f(t.e.a, t.e.b, t.e.c, t.e.d, o.lo);
            const double at_hi = solver::f(t.e.a, t.e.b, t.e.c, t.e.d, o.hi);
            EXPECT_TRUE(std::isnan(o.r_lo) || o.r_lo == at_lo)
                << "d " << t.e.d << " eps " << t.eps << ": " << o.r_lo << " at " << o.lo;
            EXPECT_TRUE(std::isnan(o.r_hi) || o.r_hi == at_hi)
                << "d " << t.e.d << " eps " << t.eps << ": " << o.r_hi << " at " << o.hi;
            ++checked;
        }
        EXPECT_GT(checked, 0u);
    }
}

// A sink that does not hear of every part gets its roots a batch at a time: it hears the same
// calls in the same order as one that hears of every part (the parts' own calls aside), and
// where it refuses a root, wherever that falls in a batch, the walk ends with the same outcome.
struct Log : roots::Sink {
    bool every_part;
    std::size_t refuse_at;  // refuses the root of this number (1 for the first), 0 none
    std::vector<std::string> calls;
    std::size_t roots = 0;
    Log(bool every, std::size_t refuse) : every_part(every), refuse_at(refuse) {}
    void undecided(double lo, double hi) override {
        calls.push_back("undecided " + std::to_string(lo) + " " + std::to_string(hi));
    }
    void merged(double x) override { calls.push_back("merged " + std::to_string(x)); }
    bool root(const roots::Root& r) override {
        std::ostringstream text;
        text.precision(17);
        text << "root " << r.x << " " << static_cast<int>(r.kind) << " " << r.lo;
        calls.push_back(text.str());
        return ++roots != refuse_at;
    }
    bool needs_every_part() const override { return every_part; }
};

TEST(Batches, TellTheSinkWhatOneRootAtATimeWould) {
    const struct {
        const char* name;
        roots::Equation e;
        double eps, lo, hi;
        std::uint64_t work;
    } cases[] = {
        {"many roots", {0, 0, 0, 1e6}, 1e-6, 0, 1e-3, 100'000},
        {"roots up to the work limit", {0, 0, 0, 5.112}, 2.97, -1.48171e11, -1.479e11, 300},
        {"roots and undecided intervals",
         {0, 0, 0, 1},
         1e-6,
         1125899906000000,
         1125899907000000,
         100'000},
        {"a double root in noise, merged roots", {1, -3.4, 3.89, 0}, 1e-12, 0, 3, 100'000},
        {"noise up to the work limit", {1, -3.4, 3.89, 0}, 1e-12, 0, 3, 7},
        {"touching roots", {0, 0, 1, 1}, 1e-9, -20, 20, 100'000},
        {"roots and undecided parts", {0, 0, 0, 1e17}, 1e-9, 1, 1 + 1e-13, 100'000},
    };
    for (const auto& t : cases) {
        roots::Limits limits;
        limits.max_undecided_parts = t.work;
        for (const std::size_t refuse : {0, 1, 2, 31, 32, 33, 64, 65, 100, 2425, 2426, 2427}) {
            Log direct(true, refuse), batched(false, refuse);
            const roots::Outcome a = roots::detail::walk(t.e, t.lo, t.hi, t.eps, limits, direct);
            const roots::Outcome b = roots::detail::walk(t.e, t.lo, t.hi, t.eps, limits, batched);
            // And in pieces, one after another.
            Log direct_pieces(true, refuse), batched_pieces(false, refuse);
            roots::Limits one_thread = limits;
            one_thread.jobs = 1;
            roots::find_roots(t.e, t.lo, t.hi, t.eps, one_thread, direct_pieces);
            roots::find_roots(t.e, t.lo, t.hi, t.eps, one_thread, batched_pieces);
            EXPECT_EQ(batched_pieces.calls, direct_pieces.calls)
                << t.name << " in pieces, refusing root " << refuse;
            EXPECT_EQ(batched.calls, direct.calls) << t.name << ", refusing root " << refuse;
            EXPECT_EQ(std::tie(b.roots, b.merged, b.undecided, b.capped, b.work_capped,
                               b.sink_stopped, b.evaluations, b.parts, b.work),
                      std::tie(a.roots, a.merged, a.undecided, a.capped, a.work_capped,
                               a.sink_stopped, a.evaluations, a.parts, a.work))
                << t.name << ", refusing root " << refuse;
            EXPECT_TRUE(b.stopped_at == a.stopped_at) << t.name << ", refusing root " << refuse;
        }
    }
}

// The cost the width of parts is chosen for: on cos(d·x) = 0 over [0, π] with a million roots,
// two parts a root (a bound's one evaluation each), and evaluations a root as the tolerance
// needs: 2.01 at 1e-6, where most roots' brackets end where a bound proved f's sign, the part
// before's or the root's own (the floor takes 3); at 1e-12, 3.94 where plain bisection takes 23
// (20 passes more), as the narrowing of a monotone part evaluates only the midpoints near the
// root, starting with two Newton steps from the part's midpoint where an end is not evaluated.
TEST(Cost, EvaluationsPerRootOnCosDx) {
    struct Count : roots::Sink {
        bool root(const roots::Root&) override { return true; }
        bool needs_every_part() const override { return false; }
    };
    const struct { double eps, evaluations_per_root; } costs[] = {{1e-6, 2.01}, {1e-12, 3.94}};
    for (const auto& cost : costs) {
        Count sink;
        const roots::Outcome o = roots::find_roots({0, 0, 0, 1e6}, 0, M_PI, cost.eps, {}, sink);
        ASSERT_EQ(o.roots, 1'000'000u) << "eps " << cost.eps;
        const double roots = static_cast<double>(o.roots);
        EXPECT_NEAR(static_cast<double>(o.evaluations) / roots, cost.evaluations_per_root, 0.005)
            << "eps " << cost.eps;
        EXPECT_NEAR(static_cast<double>(o.parts) / roots, 2.00, 0.005) << "eps " << cost.eps;
    }
}

}  // namespace
