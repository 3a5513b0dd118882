// A long interval in pieces: fixed by the problem, walked one after another or on several
// threads, and stitched together in order, so that the answer is the same either way.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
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
#if !defined(_LIBCPP_HAS_NO_THREADS)
#define ROOTS_THREADS 1
#endif
#endif
#ifdef ROOTS_THREADS
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace roots {
namespace {

constexpr std::uint64_t max_pieces = std::uint64_t{1} << 20;
constexpr double pi = 3.141592653589793;

// The i-th of n boundaries from lo to hi, ascending in i (rounding is monotone), the ends exact.
double boundary(double lo, double hi, std::uint64_t i, std::uint64_t n) {
    if (i == 0) return lo;
    if (i == n) return hi;
    const double t = static_cast<double>(i) / static_cast<double>(n);
    const double width = hi - lo;
    const double x = std::isfinite(width) ? lo + width * t : lo * (1 - t) + hi * t;
    return std::min(std::max(x, lo), hi);
}

// Passes the pieces' findings on in order: a root that two pieces report at their common end
// is reported once, the root cap counts across pieces, and the outcomes add up.
class Stitch : public Sink {
public:
    Stitch(Sink& out, const Limits& limits) : out_(out), limits_(limits) {}

    void empty(double lo, double hi) override { out_.empty(lo, hi); }
    void isolated(double lo, double hi) override { out_.isolated(lo, hi); }
    void undecided(double lo, double hi) override { out_.undecided(lo, hi); }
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
        total_.merged += piece.merged;
        total_.undecided += piece.undecided;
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

Outcome one_after_another(const Equation& e, double lo, double hi, std::uint64_t n, double eps,
                          const Limits& limits, Stitch& stitch) {
    for (std::uint64_t i = 0; i < n && !stitch.stopped(); ++i) {
        const double a = boundary(lo, hi, i, n), z = boundary(lo, hi, i + 1, n);
        if (!(z > a)) continue;  // a piece too narrow to exist
        stitch.add(detail::walk(e, a, z, eps, limits, stitch), z);
    }
    return stitch.outcome();
}

#ifdef ROOTS_THREADS

// Pieces walked on threads. Each thread takes the next piece whose slot is free (at most
// `window` pieces ahead of the one being passed on) and queues its roots and undecided
// intervals there; this thread passes each piece's on in order, as they come. A queue holds
// at most `capacity` findings, after which its thread waits: memory stays bounded however
// many roots there are.
class Threads {
public:
    Threads(const Equation& e, double lo, double hi, std::uint64_t n, double eps,
            const Limits& limits, Stitch& stitch)
        : e_(e),
          lo_(lo),
          hi_(hi),
          n_(n),
          eps_(eps),
          limits_(limits),
          stitch_(stitch),
          window_(2 * limits.jobs),
          slots_(window_) {
        for (auto& slot : slots_) slot = std::make_unique<Slot>();
    }

    Outcome run() {
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < limits_.jobs; ++t) threads.emplace_back([this] { work(); });
        for (std::uint64_t piece = 0; piece < n_ && !stitch_.stopped(); ++piece) {
            pass_on(piece);
            std::lock_guard lock(pool_mutex_);
            passed_ = piece + 1;
            pool_ready_.notify_all();
        }
        stop();
        for (std::thread& thread : threads) thread.join();
        return stitch_.outcome();
    }

private:
    struct Finding {
        bool is_root;
        Root root;
        double lo, hi;  // an undecided interval
    };
    struct Slot {
        std::mutex mutex;
        std::condition_variable changed;
        std::uint64_t piece = UINT64_MAX;
        std::deque<Finding> findings;
        bool done = false;
        Outcome outcome;
    };

    // The sink of a piece's walk: its findings go to the piece's slot.
    class Queue : public Sink {
    public:
        Queue(Slot& slot, const std::atomic<bool>& stop) : slot_(slot), stop_(stop) {}
        bool root(const Root& root) override {
            push({true, root, 0, 0});
            return !stop_;
        }
        void undecided(double lo, double hi) override { push({false, {}, lo, hi}); }
        bool needs_every_part() const override { return false; }

    private:
        void push(const Finding& finding) {
            std::unique_lock lock(slot_.mutex);
            slot_.changed.wait(lock, [&] { return slot_.findings.size() < capacity || stop_; });
            slot_.findings.push_back(finding);
            slot_.changed.notify_all();
        }
        Slot& slot_;
        const std::atomic<bool>& stop_;
    };

    static constexpr std::size_t capacity = 8192;

    void work() {
        for (;;) {
            const std::uint64_t piece = next_++;
            if (piece >= n_) return;
            {
                std::unique_lock lock(pool_mutex_);
                pool_ready_.wait(lock, [&] { return piece < passed_ + window_ || stop_; });
            }
            if (stop_) return;
            Slot& slot = *slots_[piece % window_];
            {
                std::lock_guard lock(slot.mutex);
                slot.piece = piece;
                slot.findings.clear();
                slot.done = false;
                slot.outcome = {};
            }
            const double a = boundary(lo_, hi_, piece, n_), z = boundary(lo_, hi_, piece + 1, n_);
            Outcome outcome;
            if (z > a) {
                Queue queue(slot, stop_);
                outcome = detail::walk(e_, a, z, eps_, limits_, queue);
            }
            std::lock_guard lock(slot.mutex);
            slot.outcome = outcome;
            slot.done = true;
            slot.changed.notify_all();
        }
    }

    void pass_on(std::uint64_t piece) {
        Slot& slot = *slots_[piece % window_];
        std::deque<Finding> batch;
        for (;;) {
            bool done = false;
            Outcome outcome;
            {
                std::unique_lock lock(slot.mutex);
                slot.changed.wait(lock, [&] {
                    return slot.piece == piece && (!slot.findings.empty() || slot.done);
                });
                batch.swap(slot.findings);
                done = slot.done;
                outcome = slot.outcome;
                slot.changed.notify_all();
            }
            for (const Finding& finding : batch) {
                if (stitch_.stopped()) break;
                if (finding.is_root) {
                    stitch_.root(finding.root);
                } else {
                    stitch_.undecided(finding.lo, finding.hi);
                }
            }
            batch.clear();
            if (done) {
                stitch_.add(outcome, boundary(lo_, hi_, piece + 1, n_));
                return;
            }
            if (stitch_.stopped()) return;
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
    const double lo_, hi_;
    const std::uint64_t n_;
    const double eps_;
    const Limits& limits_;
    Stitch& stitch_;
    const std::uint64_t window_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::atomic<std::uint64_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex pool_mutex_;
    std::condition_variable pool_ready_;
    std::uint64_t passed_ = 0;  // pieces passed on
};

#endif

}  // namespace

std::uint64_t pieces(const Equation& equation, double lo, double hi) {
    const double half_periods = std::fabs(equation.d) * std::fabs(hi - lo) / pi;
    const double n = std::floor(half_periods / roots_per_piece);
    if (!(n >= 2)) return 1;  // NaN too
    return n >= static_cast<double>(max_pieces) ? max_pieces : static_cast<std::uint64_t>(n);
}

unsigned cores() {
#ifdef ROOTS_THREADS
    return std::max(1u, std::thread::hardware_concurrency());
#else
    return 1;
#endif
}

Outcome find_roots(const Equation& equation, double lo, double hi, double eps, const Limits& limits,
                   Sink& sink) {
    if (hi < lo) std::swap(lo, hi);
    const std::uint64_t n = pieces(equation, lo, hi);
    if (n == 1) return detail::walk(equation, lo, hi, eps, limits, sink);
    Stitch stitch(sink, limits);
#ifdef ROOTS_THREADS
    if (limits.jobs > 1 && !sink.needs_every_part()) {
        return Threads(equation, lo, hi, n, eps, limits, stitch).run();
    }
#endif
    return one_after_another(equation, lo, hi, n, eps, limits, stitch);
}

}  // namespace roots
