// A long interval walked in pieces, one after another or on threads: what the walk finds does
// not depend on where the pieces end, nor on the threads.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "draws.hpp"
#include "roots/enclosures.hpp"
#include "roots/roots.hpp"
#include "solver/bisection.hpp"

namespace {

// Everything the walk tells a sink that lets it take threads, in order.
struct Collect : roots::Sink {
    std::vector<roots::Root> found;
    std::vector<std::pair<double, double>> undecided_parts;
    std::vector<double> merged_at;
    bool root(const roots::Root& root) override {
        found.push_back(root);
        return true;
    }
    void undecided(double lo, double hi) override { undecided_parts.emplace_back(lo, hi); }
    void merged(double x) override { merged_at.push_back(x); }
    bool needs_every_part() const override { return false; }
};

// The same, for a sink that reads only x, kind and lo of a root, as the program's does: on
// threads, the walk keeps little more.
struct CollectFew : Collect {
    bool needs_root_details() const override { return false; }
};

struct Walked {
    Collect sink;
    roots::Outcome outcome;
};

Walked walk(const roots::Equation& e, double eps, double lo, double hi, roots::Limits limits,
            unsigned jobs, bool details = true) {
    limits.jobs = jobs;
    Walked w;
    CollectFew few;
    w.outcome = roots::find_roots(e, lo, hi, eps, limits, details ? w.sink : few);
    if (!details) w.sink = few;
    return w;
}

// The same outcome but for the effort counts.
void expect_same_outcome(const roots::Outcome& a, const roots::Outcome& b,
                         const std::string& what) {
    EXPECT_EQ(a.roots, b.roots) << what;
    EXPECT_EQ(a.merged, b.merged) << what;
    EXPECT_EQ(a.undecided, b.undecided) << what;
    EXPECT_EQ(a.capped, b.capped) << what;
    EXPECT_EQ(a.work_capped, b.work_capped) << what;
    EXPECT_EQ(a.stopped_at, b.stopped_at) << what;
    EXPECT_EQ(a.work, b.work) << what;
}

// Lines of text one after another: each ends in '\n'; a last one that does not is a fault.
std::vector<std::string> split_lines(const char* text, std::size_t size,
                                     std::vector<std::string>& faults) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < size;) {
        const char* end = static_cast<const char*>(std::memchr(text + at, '\n', size - at));
        if (!end) {
            faults.push_back("a line without its end");
            break;
        }
        const std::size_t next = static_cast<std::size_t>(end - text) + 1;
        lines.emplace_back(text + at, next - at);
        at = next;
    }
    return lines;
}

// The same findings, to the bit, and the same outcome but for the effort counts.
void expect_same(const Walked& a, const Walked& b, const std::string& what) {
    ASSERT_EQ(a.sink.found.size(), b.sink.found.size()) << what;
    for (std::size_t i = 0; i < a.sink.found.size(); ++i) {
        ASSERT_EQ(a.sink.found[i].x, b.sink.found[i].x) << what << ", root " << i;
        ASSERT_EQ(a.sink.found[i].kind, b.sink.found[i].kind) << what << ", root " << i;
        ASSERT_EQ(a.sink.found[i].lo, b.sink.found[i].lo) << what << ", root " << i;
    }
    EXPECT_EQ(a.sink.undecided_parts, b.sink.undecided_parts) << what;
    EXPECT_EQ(a.sink.merged_at, b.sink.merged_at) << what;
    expect_same_outcome(a.outcome, b.outcome, what);
}

constexpr double pi = 3.141592653589793;

// 1 − cos(d·x) touches 0 at every 2π·k/d, where it is computed as exactly 0 over a few
// doubles. Where the interval is cut into two or three pieces of the same width, at such a
// root, each piece used to close a cluster of zeros at the shared end, and the root was
// reported twice, a few doubles apart.
struct TouchingCase {
    double d;
    int pieces;  // the interval [0, pieces · 2π·m/d] is cut at each 2π·m/d
    int m;
};

class TouchingOnABoundary : public testing::TestWithParam<TouchingCase> {};

TEST_P(TouchingOnABoundary, IsOneRoot) {
    const TouchingCase& t = GetParam();
    const roots::Equation e{0, 0, 1, t.d};
    const double hi = t.pieces * 2 * pi * t.m / t.d;
    ASSERT_EQ(roots::pieces(e, 0, hi, 1e-6), static_cast<std::uint64_t>(t.pieces));
    for (const unsigned jobs : {1u, 3u}) {
        const Walked w = walk(e, 1e-6, 0, hi, {}, jobs);
        for (std::size_t i = 1; i < w.sink.found.size(); ++i) {
            ASSERT_GT(w.sink.found[i].x - w.sink.found[i - 1].x, pi / t.d)
                << "jobs " << jobs << ": twice at " << w.sink.found[i].x;
        }
        for (int k = 1; k < t.pieces; ++k) {
            const double boundary = k * 2 * pi * t.m / t.d;
            int near = 0;
            for (const roots::Root& root : w.sink.found)
                near += std::fabs(root.x - boundary) < 1e-6;
            EXPECT_EQ(near, 1) << "jobs " << jobs << ", about " << boundary;
        }
        // Where d·x stays below about 10⁵, the rounding of d·x leaves every touching root
        // decided: 0, then m a piece, 2π/d apart.
        if (t.d * hi < 1.2e5) {
            EXPECT_TRUE(w.outcome.complete()) << "jobs " << jobs;
            EXPECT_EQ(w.sink.found.size(), static_cast<std::size_t>(t.pieces * t.m + 1))
                << "jobs " << jobs;
        }
    }
}

const TouchingCase touching_cases[] = {
    {3000, 2, 8500}, {3000, 3, 9000},   {10000, 2, 9001},
    {777, 3, 8300},  {1234.5, 3, 8500}, {5000, 3, 9500},
};
INSTANTIATE_TEST_SUITE_P(Table, TouchingOnABoundary, testing::ValuesIn(touching_cases));

// c − cos(d·x) with c a few ulps below 1: about each turn, f is within its rounding of 0 over
// a stretch far wider than eps, so that each piece does work that decides nothing.
// The work limit is the walk's, not a piece's: it ends the walk only where the work of all the
// pieces before reaches it, and then it has been reached, whatever the pieces.
TEST(WorkLimit, IsTheWholeWalksInEveryPiece) {
    const roots::Equation e{0, 0, 0.9999999999999925, 5482.86826859436};
    const double eps = 5.72983427594769e-13, lo = 0.004813195078440798, hi = 25.658658964494506;
    ASSERT_GT(roots::pieces(e, lo, hi, eps), 1u);
    const Walked whole = walk(e, eps, lo, hi, {}, 1);
    const Walked right = walk(e, eps, 18.34, hi, {}, 1);
    EXPECT_LT(right.outcome.work, roots::Limits{}.max_undecided_parts);
    if (whole.outcome.work_capped) {
        EXPECT_EQ(whole.outcome.work, roots::Limits{}.max_undecided_parts);
    } else {
        EXPECT_LT(whole.outcome.work, roots::Limits{}.max_undecided_parts);
    }
    // Less work than the limit in all: no stop.
    roots::Limits ample;
    ample.max_undecided_parts = whole.outcome.work + 1;
    if (!whole.outcome.work_capped) {
        const Walked again = walk(e, eps, lo, hi, ample, 1);
        EXPECT_FALSE(again.outcome.work_capped);
        expect_same(whole, again, "a limit just above the work done");
    }
}

// A sink that cancels the walk (the module's Ctrl-C) stops it however long the interval: its
// cancelled() is asked in every piece, not only in a walk of one, and the first piece that
// stops on it stops them all.
TEST(Cancelled, StopsAWalkOfManyPieces) {
    struct Cancelling : roots::Sink {
        std::uint64_t roots = 0;
        bool root(const roots::Root&) override {
            ++roots;
            return true;
        }
        bool needs_every_part() const override { return false; }
        bool cancelled() const override { return roots >= 100; }
    };
    const roots::Equation e{0, 0, 0, 1'000'000};
    const double eps = 1e-6, lo = 0, hi = 3.14159;
    ASSERT_GT(roots::pieces(e, lo, hi, eps), 2u);
    for (const unsigned jobs : {1u, 3u}) {
        Cancelling sink;
        roots::Limits limits;
        limits.jobs = jobs;
        const roots::Outcome o = roots::find_roots(e, lo, hi, eps, limits, sink);
        EXPECT_TRUE(o.sink_stopped) << jobs << " jobs";
        EXPECT_FALSE(o.complete()) << jobs << " jobs";
        // The walk asks every few hundred parts, about as many roots: on one thread it stops
        // within the first piece's 16,384 or so; on threads the passing thread asks at each
        // chunk it takes, but chunks may pile up while it is kept from running.
        EXPECT_LT(sink.roots, jobs == 1 ? 2'000u : 900'000u) << jobs << " jobs";
        EXPECT_EQ(o.roots, sink.roots) << jobs << " jobs";
    }
}

// Limits that fall in the first, a middle and the last piece, on a long stretch of noise: the
// walk stops where the work of the pieces reaches the limit, having done that work, and the
// same on every number of threads.
TEST(WorkLimit, StopsWhereThePiecesTogetherReachIt) {
    const roots::Equation e{0, 0, 0.9999999999999925, 5482.86826859436};
    const double eps = 5.72983427594769e-13, lo = 0.004813195078440798, hi = 25.658658964494506;
    for (const std::uint64_t limit :
         {std::uint64_t{500}, std::uint64_t{9'000}, std::uint64_t{20'000}}) {
        roots::Limits limits;
        limits.max_undecided_parts = limit;
        const Walked one = walk(e, eps, lo, hi, limits, 1);
        EXPECT_TRUE(one.outcome.work_capped) << limit;
        EXPECT_EQ(one.outcome.work, limit);
        for (const unsigned jobs : {2u, 3u, 7u}) {
            expect_same(one, walk(e, eps, lo, hi, limits, jobs),
                        "limit " + std::to_string(limit) + ", jobs " + std::to_string(jobs));
        }
    }
}

// Threads are a resource: where the system refuses to start them, the walk goes on with
// those it has, down to the calling thread alone, and finds the same. The problems: many
// pieces of simple roots, touching roots and noise, with the root cap and the work limit
// falling inside a piece.
TEST(Threads, ThatCannotStartLeaveTheSameFindings) {
    struct Problem {
        roots::Equation e;
        double eps, lo, hi;
        std::uint64_t max_roots, max_work;
    };
    const Problem problems[] = {
        {{0, 0, 0, 100000}, 1e-9, 0, 3.14159, 1'000'000, 100'000},
        {{0, 0, 0, 200000}, 1e-6, 0, 3.14159, 20'000, 100'000},
        {{0, 0, 1, 100000}, 1e-6, -1, 20, 1'000'000, 100'000},
        {{0, 0, 1, 3000}, 1e-6, 0, 35.604716740684324, 1'000'000, 100'000},  // one on a boundary
        // Noise in a million pieces beyond resolution, each doing work, to the work limit: the
        // pieces walked ahead take the work of the pieces before them to be less than it is.
        {{0, 0, 0, 1e300}, 0, -1, 1, 1'000'000, 100'000},
        {{0, 0, 0.9999999999999925, 5482.86826859436},
         5.72983427594769e-13,
         0.004813195078440798,
         25.658658964494506,
         1'000'000,
         9'000},
    };
    for (const Problem& p : problems) {
        roots::Limits limits;
        limits.max_roots = p.max_roots;
        limits.max_undecided_parts = p.max_work;
        ASSERT_GT(roots::pieces(p.e, p.lo, p.hi, p.eps), 1u);
        const Walked one = walk(p.e, p.eps, p.lo, p.hi, limits, 1);
        for (const unsigned startable : {0u, 1u, 2u}) {
            roots::detail::fail_threads_after(startable);
            const Walked few = walk(p.e, p.eps, p.lo, p.hi, limits, 8);
            roots::detail::fail_threads_after(UINT_MAX);
            expect_same(
                one, few,
                "d " + std::to_string(p.e.d) + ", " + std::to_string(startable) + " of 8 threads");
        }
        for (const unsigned jobs : {2u, 7u}) {
            expect_same(one, walk(p.e, p.eps, p.lo, p.hi, limits, jobs, false),
                        "d " + std::to_string(p.e.d) + ", x, kind and lo alone, jobs " +
                            std::to_string(jobs));
        }
    }
}

// A sink that takes its sign changes as lines, as the program's printer does: each root is the
// line of its x at `digits`, whether it comes to root() or made by a thread, so that the lines
// of a walk on threads read as those of a walk on one. It checks what lines() says of the
// lines it brings (their number, ends and repeats) and that no undecided interval comes
// right before them.
struct Printed : roots::Sink {
    explicit Printed(int places) : digits(places) {}
    int digits;
    std::vector<std::string> lines_seen;  // every root's, in order
    std::vector<std::pair<double, double>> undecided_parts;
    std::vector<double> merged_at;
    std::uint64_t blocks = 0, in_blocks = 0;
    std::vector<std::string> faults;
    bool after_undecided = false;

    std::string text(double x) const {
        char out[longest_line];
        return std::string(out, line(x, out));
    }
    bool root(const roots::Root& root) override {
        lines_seen.push_back(text(root.x));
        after_undecided = false;
        return true;
    }
    void undecided(double lo, double hi) override {
        undecided_parts.emplace_back(lo, hi);
        after_undecided = true;
    }
    void merged(double x) override { merged_at.push_back(x); }
    bool needs_every_part() const override { return false; }
    bool needs_root_details() const override { return false; }
    bool takes_lines() const override { return true; }
    std::size_t line(double x, char* out) const override {
        return static_cast<std::size_t>(std::snprintf(out, longest_line, "%.*f\n", digits, x));
    }
    bool lines(const roots::Lines& l) override {
        ++blocks;
        in_blocks += l.count;
        if (after_undecided) faults.push_back("lines right after an undecided interval");
        after_undecided = false;
        const std::vector<std::string> taken = split_lines(l.text, l.size, faults);
        std::uint64_t repeats = 0;
        for (std::size_t i = 1; i < taken.size(); ++i) repeats += taken[i] == taken[i - 1];
        if (taken.size() != l.count) faults.push_back("count " + std::to_string(l.count));
        if (repeats != l.repeats) faults.push_back("repeats " + std::to_string(l.repeats));
        if (!taken.empty() && (taken.front() != text(l.first) || taken.back() != text(l.last))) {
            faults.push_back("ends " + taken.front() + " " + taken.back());
        }
        if (!(l.first <= l.last)) faults.push_back("not ascending");
        lines_seen.insert(lines_seen.end(), taken.begin(), taken.end());
        return true;
    }
};

// On threads, the lines of the sign changes are made by the threads and come in blocks: the
// same lines, undecided intervals, merges and outcome as on one thread, where each root comes
// to root(). The problems: many pieces, the root cap inside a block, on a piece's last root
// and past it, lines that repeat across a piece's end, undecided intervals and touching roots
// among sign changes.
TEST(Lines, MadeOnThreadsReadAsOnOne) {
    struct Problem {
        const char* name;
        roots::Equation e;
        double eps, lo, hi;
        std::uint64_t max_roots;
        int digits;
        bool sign_changes;  // most of its roots: most come in blocks
    };
    const Problem problems[] = {
        {"sign changes", {0, 0, 0, 200000}, 1e-6, 0, 3.14159, 1'000'000, 5, true},
        {"most lines repeat", {0, 0, 0, 200000}, 1e-6, 0, 3.14159, 1'000'000, 2, true},
        {"the cap inside a block", {0, 0, 0, 200000}, 1e-6, 0, 3.14159, 20'000, 17, true},
        {"the cap on a piece's last", {0, 0, 0, 200000}, 1e-6, 0, 3.14159, 16'383, 17, true},
        {"the cap past it", {0, 0, 0, 200000}, 1e-6, 0, 3.14159, 16'384, 17, true},
        {"the cap at 1", {0, 0, 0, 200000}, 1e-6, 0, 3.14159, 1, 17, false},
        {"touching", {0, 0, 1, 100000}, 1e-6, -1, 20, 1'000'000, 6, false},
        {"merges", {0, 0, 0.99999999999999989, 1}, 1e-6, -1e5, 1e5, 1'000'000, 6, false},
        {"undecided", {0, 0, 0, 1e300}, 0, -1, 1, 1'000'000, 17, false},
        {"noise", {0, 0, 0.999999, 30000}, 1e-12, -7, 7, 1'000'000, 17, false},
        // A sign change right after an undecided interval in a piece (from the corpus).
        {"after undecided",
         {-0.041, 0, 0, -1.23224e6},
         1e-13,
         -8.7694e267,
         9.0614e106,
         1'000'000,
         17,
         false},
    };
    for (const Problem& p : problems) {
        ASSERT_GT(roots::pieces(p.e, p.lo, p.hi, p.eps), 1u);
        roots::Limits limits;
        limits.max_roots = p.max_roots;
        Printed one(p.digits);
        const roots::Outcome by_one = roots::find_roots(p.e, p.lo, p.hi, p.eps, limits, one);
        EXPECT_EQ(one.blocks, 0u);
        for (const unsigned jobs : {2u, 3u, 8u}) {
            const std::string what = std::string(p.name) + ", jobs " + std::to_string(jobs);
            limits.jobs = jobs;
            Printed many(p.digits);
            const roots::Outcome by_many = roots::find_roots(p.e, p.lo, p.hi, p.eps, limits, many);
            EXPECT_EQ(many.faults, std::vector<std::string>{}) << what;
            ASSERT_EQ(many.lines_seen.size(), one.lines_seen.size()) << what;
            for (std::size_t i = 0; i < one.lines_seen.size(); ++i) {
                ASSERT_EQ(many.lines_seen[i], one.lines_seen[i]) << what << ", root " << i;
            }
            EXPECT_EQ(many.undecided_parts, one.undecided_parts) << what;
            EXPECT_EQ(many.merged_at, one.merged_at) << what;
            expect_same_outcome(by_many, by_one, what);
            if (p.sign_changes) {
                EXPECT_GT(many.in_blocks, by_one.roots / 2) << what;  // made by the threads
            }
        }
    }
}

// Proven intervals as lines, as the program's printer writes them: each the hexadecimal of its
// ends, its kind and whether it was narrowed to the end, whether it comes to take() or made by
// a thread.
struct IntervalLines : roots::EnclosureSink {
    std::vector<std::string> seen;
    std::uint64_t in_blocks = 0, taken = 0;
    std::vector<std::string> faults;

    bool take(const roots::Enclosure& e) override {
        char out[longest_line];
        seen.emplace_back(out, line(e, out));
        ++taken;
        return true;
    }
    bool takes_lines() const override { return true; }
    std::size_t line(const roots::Enclosure& e, char* out) const override {
        return static_cast<std::size_t>(std::snprintf(out, longest_line, "%a %a %d %d\n", e.lo,
                                                      e.hi, int(e.kind), int(e.unresolved)));
    }
    bool lines(const char* text, std::size_t size, std::uint64_t count) override {
        const std::vector<std::string> block = split_lines(text, size, faults);
        if (block.size() != count) faults.push_back("count " + std::to_string(count));
        in_blocks += block.size();
        seen.insert(seen.end(), block.begin(), block.end());
        return true;
    }
};

// On threads, the proven intervals of each piece are settled by the thread that walks it and
// come as blocks of lines, but where a piece meets what the pieces before it left (a cluster
// held at their common end, a maybe reaching it, the root cap, the work limit): then this
// thread walks it again. The same intervals and outcome as on one thread, to the bit, for
// every number of threads, also where threads cannot start. The problems: many pieces of
// simple roots (the cap inside a piece, on its last root and past it), touching roots (one on
// a piece's end), merges, noise and undecided stretches, the work limit inside a piece.
TEST(Enclosures, SettledOnThreadsReadAsOnOne) {
    struct Problem {
        const char* name;
        roots::Equation e;
        double eps, lo, hi;
        std::uint64_t max_roots, max_work;
        bool in_blocks;  // most intervals come in blocks
    };
    const std::uint64_t all = 1'000'000, work = 100'000;
    const Problem problems[] = {
        {"sign changes", {0, 0, 0, 200000}, 1e-6, 0, 3.14159, all, work, true},
        {"narrowed far", {0, 0, 0, 200000}, 1e-14, 0, 3.14159, all, work, true},
        {"the cap inside a piece", {0, 0, 0, 200000}, 1e-6, 0, 3.14159, 20'000, work, true},
        {"the cap on a piece's last", {0, 0, 0, 200000}, 1e-6, 0, 3.14159, 16'383, work, true},
        {"the cap past it", {0, 0, 0, 200000}, 1e-6, 0, 3.14159, 16'384, work, true},
        {"the cap at 1", {0, 0, 0, 200000}, 1e-6, 0, 3.14159, 1, work, false},
        {"touching", {0, 0, 1, 100000}, 1e-6, -1, 20, all, work, false},
        {"touching on a piece's end",
         {0, 0, 1, 3000},
         1e-6,
         0,
         35.604716740684324,
         all,
         work,
         false},
        {"merges", {0, 0, 0.99999999999999989, 1}, 1e-6, -1e5, 1e5, all, work, false},
        {"undecided", {0, 0, 0, 1e300}, 0, -1, 1, all, work, false},
        {"noise", {0, 0, 0.999999, 30000}, 1e-12, -7, 7, all, work, false},
        {"the work limit",
         {0, 0, 0.9999999999999925, 5482.86826859436},
         5.72983427594769e-13,
         0.004813195078440798,
         25.658658964494506,
         all,
         9'000,
         false},
        {"the work limit in noise",
         {0, 0, 0, 5.112},
         2.97,
         -1.48171e11,
         2.85403e12,
         all,
         work,
         false},
    };
    for (const Problem& p : problems) {
        ASSERT_GT(roots::pieces(p.e, p.lo, p.hi, p.eps), 1u) << p.name;
        roots::Limits limits;
        limits.max_roots = p.max_roots;
        limits.max_undecided_parts = p.max_work;
        IntervalLines one;
        const roots::Outcome by_one = roots::enclose_roots(p.e, p.lo, p.hi, p.eps, limits, one);
        EXPECT_EQ(one.in_blocks, 0u) << p.name;
        const auto compare = [&](unsigned jobs, unsigned startable, IntervalLines& many) {
            const std::string what = std::string(p.name) + ", jobs " + std::to_string(jobs) +
                                     ", startable " + std::to_string(startable);
            limits.jobs = jobs;
            roots::detail::fail_threads_after(startable);
            const roots::Outcome by_many =
                roots::enclose_roots(p.e, p.lo, p.hi, p.eps, limits, many);
            roots::detail::fail_threads_after(UINT_MAX);
            EXPECT_EQ(many.faults, std::vector<std::string>{}) << what;
            ASSERT_EQ(many.seen.size(), one.seen.size()) << what;
            for (std::size_t i = 0; i < one.seen.size(); ++i) {
                ASSERT_EQ(many.seen[i], one.seen[i]) << what << ", interval " << i;
            }
            expect_same_outcome(by_many, by_one, what);
        };
        for (const unsigned jobs : {2u, 3u, 8u}) {
            IntervalLines many;
            compare(jobs, UINT_MAX, many);
            if (p.in_blocks) {
                EXPECT_GT(many.in_blocks, one.seen.size() / 2) << p.name << ", jobs " << jobs;
            }
        }
        for (const unsigned startable : {0u, 1u, 2u}) {
            IntervalLines few;
            compare(8, startable, few);
        }
    }
}

// Problems drawn to be walked in pieces: many half periods of cos(d·x) where roots can be, with
// a quadratic that moves them, touching roots 1 − cos(d·x), noise near c = 1, a root cap and a
// work limit drawn too, from tolerance 0 to wider than a half period. The intervals on three
// threads are those of one (BISECTION_SETTLED_CASES sets how many are drawn).
class InPieces : draws::Draws {
public:
    explicit InPieces(std::uint64_t seed) : Draws(seed) {}
    struct Problem {
        roots::Equation e;
        double eps, lo, hi;
        std::uint64_t max_roots, max_work;
    };
    Problem next() {
        Problem p{};
        const double d = log_uniform(2e5, 3e6) * (coin() ? 1 : -1);
        switch (whole(0, 3)) {
            case 0:  // simple roots
                p.e = {uniform(-1, 1) * log_uniform(1e-6, 1), uniform(-1, 1), uniform(-0.5, 0.5),
                       d};
                break;
            case 1:  // touching roots
                p.e = {0, 0, coin() ? 1.0 : -1.0, d};
                break;
            case 2:  // noise, and pairs that rounding cannot tell apart
                p.e = {0, 0, 1 - log_uniform(1e-16, 1e-6) * (coin() ? 1 : -1), d};
                break;
            default:  // roots from x = 0 on, a root on 0
                p.e = {0, uniform(-1e-3, 1e-3), 1, d};
                break;
        }
        p.lo = uniform(-2, 1);
        p.hi = p.lo + log_uniform(0.2, 1);
        const double half_period = 3.141592653589793 / std::fabs(d);
        switch (whole(0, 4)) {
            case 0:
                p.eps = 0;
                break;
            case 1:
                p.eps = half_period * uniform(0.5, 2);  // coarser than the roots
                break;
            default:
                p.eps = log_uniform(1e-14, 1e-5);
                break;
        }
        p.max_roots = static_cast<std::uint64_t>(log_uniform(1, 6e4));
        p.max_work = coin() ? 100'000 : static_cast<std::uint64_t>(log_uniform(10, 2e4));
        return p;
    }
};

TEST(Enclosures, SettledOnThreadsOnDrawnProblems) {
    const char* cases_text = std::getenv("BISECTION_SETTLED_CASES");
    const int cases = cases_text ? std::atoi(cases_text) : 200;
    InPieces draw(20270102);
    int in_pieces = 0, failures = 0;
    for (int i = 0; i < cases && failures < 10; ++i) {
        const InPieces::Problem p = draw.next();
        if (roots::pieces(p.e, p.lo, p.hi, p.eps) < 2) continue;
        ++in_pieces;
        roots::Limits limits;
        limits.max_roots = p.max_roots;
        limits.max_undecided_parts = p.max_work;
        IntervalLines one, many;
        const roots::Outcome by_one = roots::enclose_roots(p.e, p.lo, p.hi, p.eps, limits, one);
        limits.jobs = 3;
        const roots::Outcome by_many = roots::enclose_roots(p.e, p.lo, p.hi, p.eps, limits, many);
        if (many.seen != one.seen || by_many.roots != by_one.roots ||
            by_many.capped != by_one.capped || by_many.stopped_at != by_one.stopped_at ||
            by_many.work != by_one.work || !many.faults.empty()) {
            ADD_FAILURE() << "other intervals on three threads: -n " << p.max_roots << ", work "
                          << p.max_work << ", " << p.e.a << " " << p.e.b << " " << p.e.c << " "
                          << p.e.d << " " << p.eps << " " << p.lo << " " << p.hi;
            ++failures;
        }
    }
    std::printf("[ settled  ] %d of %d problems in pieces\n", in_pieces, cases);
    EXPECT_GT(in_pieces, cases / 2);
}

// Where the pieces meet: the root cap and the work limit that the walk reaches just at a
// piece's end (found on one thread by bisection on the limit, then one below and above), and a
// computed residual exactly 0 on a piece's end. The intervals and the outcome on two, three
// and eight threads are those of one.
TEST(Enclosures, SettledOnThreadsWherePiecesMeet) {
    struct Problem {
        const char* name;
        roots::Equation e;
        double eps, lo, half_periods;
        bool work;         // the work limit falls at a piece's end, else the root cap
        bool zero_on_end;  // c is moved so that the computed residual is 0 on a piece's end
    };
    const Problem problems[] = {
        {"touching", {0, 0, 1, 2e5}, 0, 0.3, 3.5 * 16384, true, false},
        {"noise", {0, 0, 1 - 1e-12, -3e5}, 1e-13, -0.2, 3.2 * 16384, true, false},
        {"sign changes", {0, 0, 0.3, 2.5e5}, 1e-9, 0.1, 3.3 * 16384, false, false},
        {"a zero on the end", {0, 0, 0, 2.2e5}, 0, 0.4, 3.4 * 16384, false, true},
        {"a zero on the end, narrowed", {0, 0, 0, 2.2e5}, 1e-6, 0.4, 3.4 * 16384, false, true},
    };
    for (const Problem& p : problems) {
        roots::Equation e = p.e;
        const double lo = p.lo, hi = p.lo + p.half_periods * pi / std::fabs(e.d);
        const std::uint64_t n = roots::pieces(e, lo, hi, p.eps);
        ASSERT_EQ(n, 3u) << p.name;
        // The ends of the pieces, as equal widths of the interval.
        const auto end_of = [&](std::uint64_t j) { return lo + (hi - lo) * (double(j) / 3.0); };
        if (p.zero_on_end) {
            const double x = end_of(1);
            e.c = -solver::f(0, 0, 0, e.d, x);
            ASSERT_EQ(solver::f(e.a, e.b, e.c, e.d, x), 0.0) << p.name;
            ASSERT_EQ(roots::pieces(e, lo, hi, p.eps), n) << p.name;
        }
        const auto limits_of = [&](std::uint64_t m) {
            roots::Limits limits;
            (p.work ? limits.max_undecided_parts : limits.max_roots) = m;
            return limits;
        };
        const roots::Outcome all = roots::enclose_roots(e, lo, hi, p.eps, {}).outcome;
        ASSERT_FALSE(all.capped) << p.name;
        for (std::uint64_t j = 1; j < n; ++j) {
            // The least limit with which the walk on one thread gets to the piece's end.
            std::uint64_t least = 1, most = p.work ? all.work + 1 : all.roots + 1;
            while (least < most) {
                const std::uint64_t m = least + (most - least) / 2;
                const roots::Outcome o =
                    roots::enclose_roots(e, lo, hi, p.eps, limits_of(m)).outcome;
                if (!o.capped || o.stopped_at >= end_of(j)) {
                    most = m;
                } else {
                    least = m + 1;
                }
            }
            for (const std::uint64_t m : {least - 1, least, least + 1}) {
                roots::Limits limits = limits_of(m);
                IntervalLines one;
                const roots::Outcome by_one = roots::enclose_roots(e, lo, hi, p.eps, limits, one);
                for (const unsigned jobs : {2u, 3u, 8u}) {
                    const std::string what = std::string(p.name) + ", end " + std::to_string(j) +
                                             ", limit " + std::to_string(m) + ", jobs " +
                                             std::to_string(jobs);
                    limits.jobs = jobs;
                    IntervalLines many;
                    const roots::Outcome by_many =
                        roots::enclose_roots(e, lo, hi, p.eps, limits, many);
                    EXPECT_EQ(many.faults, std::vector<std::string>{}) << what;
                    EXPECT_TRUE(many.seen == one.seen) << what;
                    EXPECT_EQ(by_many.roots, by_one.roots) << what;
                    EXPECT_EQ(by_many.undecided, by_one.undecided) << what;
                    EXPECT_EQ(by_many.capped, by_one.capped) << what;
                    EXPECT_EQ(by_many.work_capped, by_one.work_capped) << what;
                    EXPECT_EQ(by_many.stopped_at, by_one.stopped_at) << what;
                    EXPECT_EQ(by_many.work, by_one.work) << what;
                }
            }
        }
    }
}

}  // namespace
