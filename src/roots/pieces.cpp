// A long interval in pieces: fixed by the problem, walked one after another or on several
// threads, and stitched together in order, so that the answer is the same either way.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "roots.hpp"

// std::thread where the standard library has it: not in MinGW-w64's win32 thread model, nor
// in a library built without threads (WebAssembly); there the pieces go one after another.
#if defined(__GLIBCXX__)
#if defined(_GLIBCXX_HAS_GTHREADS)
#define ROOTS_THREADS 1
#endif
#elif defined(_LIBCPP_VERSION)
// Emscripten's libc++ has std::thread even where the build has no threads to run it on.
#if !defined(_LIBCPP_HAS_NO_THREADS) && \
    (!defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__))
#define ROOTS_THREADS 1
#endif
#endif
#ifdef ROOTS_THREADS
#if defined(__linux__)
#include <sched.h>
#endif
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <variant>
#endif

namespace roots {
namespace {

constexpr std::uint64_t max_pieces = std::uint64_t{1} << 20;
constexpr double pi = 3.141592653589793;

// How a long interval is cut: in stretches, ascending and next to each other, each in n equal
// pieces (n = 1 where roots cannot be).
struct Cut {
    struct Stretch {
        double lo, hi;
        std::uint64_t n;
    };
    std::vector<Stretch> stretches;
    std::vector<std::uint64_t> first;  // the first piece of each stretch, and the count last

    std::uint64_t count() const { return first.back(); }
    // The ends of piece i, ascending in i (rounding is monotone), the stretches' ends exact.
    double start(std::uint64_t i) const {
        const std::size_t k = static_cast<std::size_t>(
            std::upper_bound(first.begin(), first.end(), i) - first.begin() - 1);
        const Stretch& s = stretches[k];
        const std::uint64_t j = i - first[k];
        if (j == 0) return s.lo;
        const double t = static_cast<double>(j) / static_cast<double>(s.n);
        const double width = s.hi - s.lo;
        const double x = std::isfinite(width) ? s.lo + width * t : s.lo * (1 - t) + s.hi * t;
        return std::min(std::max(x, s.lo), s.hi);
    }
    double end(std::uint64_t i) const {
        return i + 1 == count() ? stretches.back().hi : start(i + 1);
    }
};

// Where f can have roots: |a·x² + b·x + c| ≤ 1, about, between the solutions of a·x² + b·x + c
// = ±1, and |d·x| < 2⁵⁰ (beyond, the walk tells no roots apart; see Bound). There, about one
// piece for every roots_per_piece half periods of cos(d·x), or tolerances where those are
// fewer; elsewhere, a piece a stretch. Only
// how the interval is cut depends on this, never what is proven.
Cut cut(const Equation& e, double lo, double hi, double eps) {
    const auto p = [&](double x) { return (e.a * x + e.b) * x + e.c; };
    const double reach = 0x1p50 / std::fabs(e.d);
    std::vector<double> points{lo, hi, -reach, reach};
    for (const double side : {-1.0, 1.0}) {
        const double c = e.c - side;
        if (e.a == 0) {
            if (e.b != 0) points.push_back(-c / e.b);
            continue;
        }
        const double discriminant = e.b * e.b - 4 * e.a * c;
        if (!(discriminant >= 0)) continue;
        const double root = std::sqrt(discriminant);
        points.push_back((-e.b - root) / (2 * e.a));
        points.push_back((-e.b + root) / (2 * e.a));
    }
    points.erase(
        std::remove_if(points.begin(), points.end(), [](double x) { return std::isnan(x); }),
        points.end());
    std::sort(points.begin(), points.end());
    Cut cut;
    double inner_half_periods = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double s = std::max(points[i], lo), t = std::min(points[i + 1], hi);
        if (!(s < t)) continue;
        const double m = solver::midpoint(s, t);
        std::uint64_t n = 1;
        if (std::fabs(p(m)) <= 1 && std::fabs(e.d * m) < 0x1p50) {
            // Roots closer than eps are one: no more of them than (t − s) / eps.
            double half_periods = std::fabs(e.d) * (t - s) / pi;
            if (eps > 0) half_periods = std::min(half_periods, (t - s) / eps);
            inner_half_periods += half_periods;
            const double pieces = std::floor(half_periods / roots_per_piece);
            if (pieces >= 2) n = pieces >= double(max_pieces) ? max_pieces : std::uint64_t(pieces);
        }
        if (!cut.stretches.empty() && n == 1 && cut.stretches.back().n == 1) {
            cut.stretches.back().hi = t;  // stretches of one piece next to each other are one
        } else {
            cut.stretches.push_back({s, t, n});
        }
    }
    if (!(inner_half_periods >= 2 * roots_per_piece) || cut.stretches.empty()) {
        cut.stretches = {{lo, hi, 1}};  // a short problem (or NaN): walked whole
    }
    std::uint64_t pieces = 0;
    for (const Cut::Stretch& stretch : cut.stretches) {
        cut.first.push_back(pieces);
        pieces += stretch.n;
    }
    cut.first.push_back(pieces);
    return cut;
}

// Passes the pieces' findings on in order: a root that two pieces report at their common end
// is reported once, the root cap counts across pieces, and the outcomes add up.
class Stitch : public Sink {
public:
    Stitch(Sink& out, const Limits& limits) : out_(out), limits_(limits) {}

    void empty(double lo, double hi) override { out_.empty(lo, hi); }
    void isolated(double lo, double hi) override { out_.isolated(lo, hi); }
    // Counted as they come, as roots are, rather than from each piece's outcome: the piece in
    // which the stitched walk stops counts only those before, on threads too, where it was
    // walked to its end.
    void undecided(double lo, double hi) override {
        ++total_.undecided;
        out_.undecided(lo, hi);
    }
    void merged(double x) override {
        ++total_.merged;
        out_.merged(x);
    }
    bool root(const Root& root) override {
        if (stopped_) return false;
        if (total_.roots > 0 && !(root.x > last_)) return true;
        if (total_.roots == limits_.max_roots) {
            total_.capped = true;
            total_.stopped_at = root.lo;
            stopped_ = true;
            return false;
        }
        ++total_.roots;
        last_ = root.x;
        if (!out_.root(root)) {
            total_.sink_stopped = true;
            stopped_ = true;
        }
        return !stopped_;
    }
    bool needs_every_part() const override { return out_.needs_every_part(); }

    // A piece ending at `end` is done. Its own stops end the walk: its root cap (only ever
    // after the stitched one) or its work limit; so does the work of all pieces together.
    void add(const Outcome& piece, double end) {
        total_.evaluations += piece.evaluations;
        total_.parts += piece.parts;
        total_.work += piece.work;
        if (stopped_) return;
        if (piece.capped) {
            total_.capped = true;
            total_.work_capped = piece.work_capped;
            total_.stopped_at = piece.stopped_at;
            stopped_ = true;
        } else if (total_.work >= limits_.max_undecided_parts) {
            total_.capped = true;
            total_.work_capped = true;
            total_.stopped_at = end;
            stopped_ = true;
        }
    }

    bool stopped() const { return stopped_; }
    const Outcome& outcome() const { return total_; }

private:
    Sink& out_;
    const Limits& limits_;
    Outcome total_;
    double last_ = -INFINITY;
    bool stopped_ = false;
};

Outcome one_after_another(const Equation& e, const Cut& cut, double eps, const Limits& limits,
                          Stitch& stitch) {
    for (std::uint64_t i = 0; i < cut.count() && !stitch.stopped(); ++i) {
        const double a = cut.start(i), z = cut.end(i);
        if (!(z > a)) continue;  // a piece too narrow to exist
        stitch.add(detail::walk(e, a, z, eps, limits, stitch), z);
    }
    return stitch.outcome();
}

#ifdef ROOTS_THREADS

// Pieces walked on threads. Each thread claims a run of pieces next to each other, the next
// ones, when a slot is free (at most `window` runs ahead of the one being passed on), and
// queues its roots and undecided intervals there, and each piece's end; this thread passes
// them on in order, as they come. A queue takes a batch only while it holds fewer than
// `capacity` findings, and its thread waits until it does: memory stays bounded however many
// roots there are. A run is one piece while pieces take work; where they take little (pieces
// that are noise or beyond resolution, a few parts each), the runs grow, so that the hand-over
// of each piece from thread to thread does not come to cost more than its walk.
class Threads {
public:
    Threads(const Equation& e, const Cut& cut, double eps, const Limits& limits, Stitch& stitch)
        : e_(e),
          cut_(cut),
          n_(cut.count()),
          eps_(eps),
          limits_(limits),
          stitch_(stitch),
          window_(2 * limits.jobs),
          slots_(window_) {
        for (auto& slot : slots_) {
            slot = std::make_unique<Slot>();
            slot->findings.reserve(capacity + batch_size);
        }
        batch_.reserve(capacity + batch_size);
    }

    Outcome run() {
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < limits_.jobs; ++t) threads.emplace_back([this] { work(); });
        for (std::uint64_t run = 0; pass_on(run); ++run) {
            std::lock_guard lock(pool_mutex_);
            passed_ = run + 1;
            pool_ready_.notify_all();
        }
        stop();
        for (std::thread& thread : threads) thread.join();
        return stitch_.outcome();
    }

private:
    struct Undecided {
        double lo, hi;
    };
    struct Merged {
        double x;
    };
    struct PieceEnd {  // a piece walked to its end, and its outcome
        Outcome outcome;
        double end;
    };
    using Finding = std::variant<Root, Undecided, Merged, PieceEnd>;
    struct Slot {
        std::mutex mutex;
        std::condition_variable changed;
        std::uint64_t run = UINT64_MAX;  // the run it holds
        std::uint64_t last = 0;          // one past the run's last piece
        std::vector<Finding> findings;
        bool done = false;
    };

    // The sink of a piece's walk: its findings go to the run's slot, a batch at a time.
    // The vectors keep their capacity, the slot's and the one this thread swaps it with
    // too: findings cost no allocation once the first pieces have grown them.
    class Queue : public Sink {
    public:
        Queue(Slot& slot, std::vector<Finding>& batch, const std::atomic<bool>& stop)
            : slot_(slot), stop_(stop), batch_(batch) {}
        bool root(const Root& root) override {
            add(root);
            return !stop_;
        }
        void undecided(double lo, double hi) override { add(Undecided{lo, hi}); }
        void merged(double x) override { add(Merged{x}); }
        bool needs_every_part() const override { return false; }
        bool cancelled() const override { return stop_; }

        void add(const Finding& finding) {
            batch_.push_back(finding);
            if (batch_.size() == batch_size) flush();
        }
        // Hands the batch to the slot, waiting while the slot's queue is full; `done`: the
        // run's last.
        void flush(bool done = false) {
            if (batch_.empty() && !done) return;
            std::unique_lock lock(slot_.mutex);
            slot_.changed.wait(lock, [&] { return slot_.findings.size() < capacity || stop_; });
            const bool was_empty = slot_.findings.empty();
            slot_.findings.insert(slot_.findings.end(), batch_.begin(), batch_.end());
            batch_.clear();
            slot_.done = done;
            if (was_empty || done) slot_.changed.notify_all();
        }

    private:
        Slot& slot_;
        const std::atomic<bool>& stop_;
        std::vector<Finding>& batch_;
    };

    // Each batch may wake the thread passing findings on, which then takes a core from the
    // walk: batches of 2,048 took a tenth off the wall time of a million roots on two cores
    // (against 256), with the system's time halved. A slot holds about a megabyte at most.
    static constexpr std::size_t batch_size = 2048;
    static constexpr std::size_t capacity = 8192;
    // A run's pieces took fewer parts than this each: the next run is twice as long, up to
    // longest_run pieces. A run whose pieces took more is one piece long again.
    static constexpr std::uint64_t cheap_piece_parts = 64;
    static constexpr std::uint64_t longest_run = 256;

    // The next run, of `length` pieces or what is left; false where none is left.
    bool claim(std::uint64_t length, std::uint64_t& run, std::uint64_t& first,
               std::uint64_t& last) {
        std::unique_lock lock(pool_mutex_);
        if (next_piece_ >= n_) return false;
        run = next_run_++;
        first = next_piece_;
        last = first + std::min(length, n_ - first);
        next_piece_ = last;
        pool_ready_.wait(lock, [&] { return run < passed_ + window_ || stop_; });
        return !stop_;
    }

    void work() {
        std::vector<Finding> batch;
        batch.reserve(batch_size);
        std::uint64_t length = 1;
        std::uint64_t run = 0, first = 0, last = 0;
        while (claim(length, run, first, last)) {
            Slot& slot = *slots_[run % window_];
            {
                std::lock_guard lock(slot.mutex);
                slot.run = run;
                slot.last = last;
                slot.findings.clear();
                slot.done = false;
            }
            Queue queue(slot, batch, stop_);
            std::uint64_t parts = 0;
            for (std::uint64_t piece = first; piece < last && !stop_; ++piece) {
                const double a = cut_.start(piece), z = cut_.end(piece);
                Outcome outcome;
                if (z > a) outcome = detail::walk(e_, a, z, eps_, limits_, queue);
                parts += outcome.parts;
                queue.add(PieceEnd{outcome, z});
            }
            queue.flush(true);
            const bool cheap = parts < cheap_piece_parts * (last - first);
            length = cheap ? std::min(2 * length, longest_run) : 1;
        }
    }

    // Passes run `run`'s findings on, in order; false once the walk is over (its last piece
    // was the interval's, or the stitched walk stopped). Runs are claimed in order and cover
    // the pieces one after another, so that run `run` comes while pieces are left.
    bool pass_on(std::uint64_t run) {
        Slot& slot = *slots_[run % window_];
        for (;;) {
            bool done = false;
            std::uint64_t last = 0;
            {
                std::unique_lock lock(slot.mutex);
                slot.changed.wait(
                    lock, [&] { return slot.run == run && (!slot.findings.empty() || slot.done); });
                const bool was_full = slot.findings.size() >= capacity;
                batch_.swap(slot.findings);
                done = slot.done;
                last = slot.last;
                if (was_full) slot.changed.notify_all();
            }
            for (const Finding& finding : batch_) {
                if (stitch_.stopped()) break;
                if (const Root* root = std::get_if<Root>(&finding)) {
                    stitch_.root(*root);
                } else if (const Undecided* u = std::get_if<Undecided>(&finding)) {
                    stitch_.undecided(u->lo, u->hi);
                } else if (const Merged* m = std::get_if<Merged>(&finding)) {
                    stitch_.merged(m->x);
                } else {
                    const PieceEnd& end = std::get<PieceEnd>(finding);
                    stitch_.add(end.outcome, end.end);
                }
            }
            batch_.clear();
            if (stitch_.stopped()) return false;
            if (done) return last < n_;
        }
    }

    void stop() {
        stop_ = true;
        {
            std::lock_guard lock(pool_mutex_);
            pool_ready_.notify_all();
        }
        for (auto& slot : slots_) {
            std::lock_guard lock(slot->mutex);
            slot->changed.notify_all();
        }
    }

    const Equation& e_;
    const Cut cut_;
    const std::uint64_t n_;  // pieces
    const double eps_;
    const Limits& limits_;
    Stitch& stitch_;
    const std::uint64_t window_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::atomic<bool> stop_{false};
    std::mutex pool_mutex_;  // for what follows
    std::condition_variable pool_ready_;
    std::uint64_t next_run_ = 0, next_piece_ = 0;  // the claims made
    std::uint64_t passed_ = 0;                     // runs passed on
    std::vector<Finding> batch_;  // findings being passed on, swapped with a slot's
};

#endif

}  // namespace

std::uint64_t pieces(const Equation& equation, double lo, double hi, double eps) {
    if (hi < lo) std::swap(lo, hi);
    return cut(equation, lo, hi, eps).count();
}

unsigned cores() {
#if defined(ROOTS_THREADS) && defined(__linux__)
    // The cores this process may run on (taskset, a container's cpuset), which
    // hardware_concurrency() does not see: it counts every core of the machine.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    }
#endif
#ifdef ROOTS_THREADS
    return std::max(1u, std::thread::hardware_concurrency());
#else
    return 1;
#endif
}

Outcome find_roots(const Equation& equation, double lo, double hi, double eps, const Limits& limits,
                   Sink& sink) {
    if (hi < lo) std::swap(lo, hi);
    const Cut pieces = cut(equation, lo, hi, eps);
    if (pieces.count() == 1) return detail::walk(equation, lo, hi, eps, limits, sink);
    Stitch stitch(sink, limits);
    // A piece may do an eighth of the work that decides nothing: the pieces on other threads,
    // cancelled once one of them reaches it, then waste less.
    Limits piece = limits;
    piece.max_undecided_parts = std::max<std::uint64_t>(1, limits.max_undecided_parts / 8);
#ifdef ROOTS_THREADS
    if (limits.jobs > 1 && !sink.needs_every_part()) {
        return Threads(equation, pieces, eps, piece, stitch).run();
    }
#endif
    return one_after_another(equation, pieces, eps, piece, stitch);
}

}  // namespace roots
