// A long interval in pieces: fixed by the problem, walked one after another or on several
// threads, and stitched together in order, so that the answer is the same either way.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "roots/roots.hpp"
#include "roots/settle.hpp"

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
#include <chrono>
#include <climits>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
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
//
// Where a cluster (see Kind) reaches a common end from both sides, each piece closes its half
// of it alone: a touching root there came out twice, a few doubles apart, where one walk finds
// it once. So a root or undecided interval of a cluster that ends where the piece does is held
// back until the next piece's first finding: where that is a cluster from the same end, one of
// them a root, the two are one cluster, and the walk of the two together stands for both.
// A root or an undecided interval, as the stitch may hold it back.
struct Held {
    Root root;
    bool undecided;  // [root.lo, root.hi] may hold roots; else a root
    bool of_cluster() const { return undecided || root.kind != Kind::sign_change; }
    // Held back at the end of piece [.., piece_hi]: a finding of a cluster that reaches the end
    // of a piece with another after it (not `last`).
    static bool held_back(bool of_cluster, double hi, double piece_hi, bool last) {
        return of_cluster && hi == piece_hi && !last;
    }
    bool held_back(double piece_hi, bool last) const {
        return held_back(of_cluster(), root.hi, piece_hi, last);
    }
};

class Stitch : public Sink {
public:
    Stitch(Sink& out, const Limits& limits, const Equation& e, double eps)
        : out_(out), limits_(limits), e_(e), eps_(eps) {}

    void empty(double lo, double hi) override {
        release();
        out_.empty(lo, hi);
    }
    void isolated(double lo, double hi) override {
        release();
        out_.isolated(lo, hi);
    }
    void zero_end(double lo, double hi) override {
        release();
        out_.zero_end(lo, hi);
    }
    // Counted as they come, as roots are, rather than from each piece's outcome: the piece in
    // which the stitched walk stops counts only those before, on threads too, where it was
    // walked to its end.
    void undecided(double lo, double hi) override {
        if (stopped_) return;
        Held finding{};
        finding.undecided = true;
        finding.root.lo = lo;
        finding.root.hi = hi;
        take(finding);
    }
    void merged(double x) override {
        release();
        ++total_.merged;
        out_.merged(x);
    }
    bool root(const Root& root) override {
        if (stopped_) return false;
        if (!held_ && !bridging_ &&
            !Held::held_back(root.kind != Kind::sign_change, root.hi, piece_hi_, last_piece_)) {
            first_ = false;  // the usual root, passed on at once
            pass_root(root);
        } else {
            take({root, false});
        }
        return !stopped_;
    }
    bool needs_every_part() const override { return out_.needs_every_part(); }
    bool needs_root_details() const override { return out_.needs_root_details(); }
    bool takes_lines() const override { return out_.takes_lines(); }
    std::size_t line(double x, char* out) const override { return out_.line(x, out); }

    // Sign changes of a piece walked on a thread, as their lines, ascending: passed on as
    // root() passes each, or, where they cannot go on as one, nothing passed on and false
    // (the root cap falls among them, or the first is not above the root before: the caller
    // then walks their piece again). Held findings are never among those before them: the
    // first root of a piece comes to root().
    bool pass_lines(const Lines& lines) {
        if (stopped_) return true;
        if (held_ || bridging_ || (total_.roots > 0 && !(lines.first > last_)) ||
            lines.count > limits_.max_roots - total_.roots) {
            return false;
        }
        first_ = false;
        total_.roots += lines.count;
        last_ = lines.last;
        if (!out_.lines(lines)) {
            total_.sink_stopped = true;
            stopped_ = true;
        }
        return true;
    }

    // A piece [lo, hi] begins; `last`: the interval's last.
    void begin(double lo, double hi, bool last) {
        piece_lo_ = lo;
        piece_hi_ = hi;
        last_piece_ = last;
        first_ = true;
    }
    // A piece ending at `end` is done (or the walk of a cluster two pieces share). Its own
    // stops end the walk: its root cap (only ever after the stitched one) or the work limit,
    // which it was walked with what was left of (see budget()); so does the work of all where
    // a walk of a shared cluster took the rest.
    void add(const Outcome& piece, double end) {
        total_.evaluations += piece.evaluations;
        total_.parts += piece.parts;
        total_.work += piece.work;
        if (stopped_) return;
        if (piece.sink_stopped) {  // the caller's sink cancelled the walk (see cancelled())
            total_.sink_stopped = true;
            stopped_ = true;
        } else if (piece.capped) {
            release();
            if (stopped_) return;
            total_.capped = true;
            total_.work_capped = piece.work_capped;
            total_.stopped_at = piece.stopped_at;
            stopped_ = true;
        } else if (total_.work >= limits_.max_undecided_parts) {
            release();
            if (stopped_) return;
            total_.capped = true;
            total_.work_capped = true;
            total_.stopped_at = end;
            stopped_ = true;
        }
    }
    double piece_end() const { return piece_hi_; }
    // The pieces are done: what was held back goes on.
    void finish() { release(); }
    // The limits for the next piece: the work limit is the walk's, of which the pieces before
    // have done their part. At least 1, for the walk stops once the pieces reach it.
    // Invariant: a piece walked with these stops exactly where the pieces' work, in order,
    // reaches the limit, as one walk would; with more left it does the same until then.
    Limits budget() const {
        Limits piece = limits_;
        piece.max_undecided_parts = limits_.max_undecided_parts - total_.work;
        return piece;
    }

    // The walk of a piece asks the caller's sink, as a walk in one piece does.
    bool cancelled() const override { return out_.cancelled(); }
    // The caller's sink cancelled the walk while no piece was walked on this thread.
    void cancel() {
        total_.sink_stopped = true;
        stopped_ = true;
    }
    bool stopped() const { return stopped_; }
    const Outcome& outcome() const { return total_; }

    // For a piece settled on a worker (see detail::Settling). Invariant: where clean(), the
    // stitch passes a piece's findings on as they come, but for a first root not above the
    // root before it, the root cap, and a cluster reaching the piece's end; the piece's
    // settler sees to the last, the caller to the others.
    bool clean() const { return !held_ && !bridging_ && !stopped_; }
    std::uint64_t roots() const { return total_.roots; }
    double last_root() const { return last_; }
    // A piece's findings passed on without this stitch: counted as if they had come here.
    void adopt(std::uint64_t roots, double last_root, std::uint64_t undecided,
               std::uint64_t merged) {
        if (roots > 0) last_ = last_root;
        total_.roots += roots;
        total_.undecided += undecided;
        total_.merged += merged;
        if (roots + undecided > 0) first_ = false;
    }

private:
    void take(const Held& finding) {
        const bool first = std::exchange(first_, false);
        if (bridging_) {
            pass(finding);
            return;
        }
        if (held_ && first && finding.of_cluster() && finding.root.lo == piece_lo_ &&
            !(held_->undecided && finding.undecided)) {
            // Invariant: the held finding's cluster ends at this piece's start, where this one
            // begins. Undecided intervals next to each other need no walk: they are told as one.
            const double lo = held_->root.lo, hi = finding.root.hi;
            held_.reset();
            bridging_ = true;
            const Outcome bridge = detail::walk(e_, lo, hi, eps_, budget(), *this);
            bridging_ = false;
            add(bridge, hi);
            return;
        }
        release();
        if (stopped_) return;
        if (finding.held_back(piece_hi_, last_piece_)) {
            held_ = finding;
        } else {
            pass(finding);
        }
    }

    void release() {
        if (held_) pass(*std::exchange(held_, std::nullopt));
    }

    void pass(const Held& finding) {
        if (finding.undecided) {
            if (stopped_) return;
            ++total_.undecided;
            out_.undecided(finding.root.lo, finding.root.hi);
        } else {
            pass_root(finding.root);
        }
    }
    void pass_root(const Root& root) {
        if (stopped_) return;
        if (total_.roots > 0 && !(root.x > last_)) return;
        if (total_.roots == limits_.max_roots) {
            total_.capped = true;
            total_.stopped_at = root.lo;
            stopped_ = true;
            return;
        }
        ++total_.roots;
        last_ = root.x;
        if (!out_.root(root)) {
            total_.sink_stopped = true;
            stopped_ = true;
        }
    }

    Sink& out_;
    const Limits& limits_;
    const Equation& e_;
    const double eps_;
    Outcome total_;
    double last_ = -INFINITY;
    bool stopped_ = false;
    double piece_lo_ = 0, piece_hi_ = 0;
    bool last_piece_ = true, first_ = false;
    std::optional<Held> held_;
    bool bridging_ = false;  // the walk of a cluster two pieces share: its findings go on
};

Outcome one_after_another(const Equation& e, const Cut& cut, double eps, Stitch& stitch) {
    for (std::uint64_t i = 0; i < cut.count() && !stitch.stopped(); ++i) {
        const double a = cut.start(i), z = cut.end(i);
        if (!(z > a)) continue;  // a piece too narrow to exist
        stitch.begin(a, z, i + 1 == cut.count());
        stitch.add(detail::walk(e, a, z, eps, stitch.budget(), stitch), z);
    }
    stitch.finish();
    return stitch.outcome();
}

#ifdef ROOTS_THREADS

// Tests only: threads past this many fail to start, as where the system refuses them.
std::atomic<unsigned> startable_threads{UINT_MAX};

// Pieces walked on threads. Each worker claims a run of pieces next to each other, the next
// ones (at most `window` runs ahead of the one being passed on), and writes what its walks
// find into chunks; this thread passes the runs on in order, chunk by chunk, as they come.
// The chunks are one pool of a fixed size, shared by all workers, a few chunks for each made
// before they start and the rest as they find none free: a worker that finds none free once
// the pool is whole waits, but the one walking the run being passed on may take the last
// `head_reserve` too, so that it never waits on the others and the walk always goes on.
// Memory is the pool's, whatever the threads and the input. A run is one piece while pieces
// take work; where they take little (noise, beyond resolution: a few parts each), runs grow,
// so that handing each piece over does not come to cost more than its walk.
//
// Each piece is walked with what the pieces before it leave of the work limit (see
// Stitch::budget), which a worker knows only where those have been passed on. It takes the
// pieces not passed on yet to have done no such work (true of most), and says so before the
// piece's findings; where they did some after all, the findings stand if the piece did less
// work than is left, and else this thread walks the piece again itself, with the limit that
// is left, and drops the worker's findings of it.
class Threads {
public:
    Threads(const Equation& e, const Cut& cut, double eps, const Limits& limits, Stitch& stitch,
            bool root_details, detail::Settling* settling = nullptr)
        : e_(e),
          cut_(cut),
          n_(cut.count()),
          eps_(eps),
          limits_(limits),
          stitch_(stitch),
          root_details_(root_details && !settling),
          lines_(!settling && stitch.takes_lines()),
          settling_(settling),
          // No more workers than cores: one more only waits for a core, and every wake-up
          // of the workers then costs a switch of threads (a noise problem of 10^5 pieces
          // took 3.8 s on 256 threads of 15 cores, against 0.17 s on one).
          workers_(static_cast<unsigned>(std::min<std::uint64_t>({limits.jobs, n_, cores()}))),
          window_(2 * std::uint64_t{workers_}) {}

    // Walks the pieces and passes them on; false where neither the pool nor a worker could be
    // had, with nothing passed on: the caller then walks them one after another.
    bool run() {
        if (!allocate()) return false;
        std::vector<std::thread> threads;
        try {
            threads.reserve(workers_);
            // Each worker's settler is made before any worker starts; as many workers as
            // settlers could be had.
            if (settling_) {
                try {
                    settlers_.reserve(workers_);
                    while (settlers_.size() < workers_) settlers_.push_back(settling_->settler());
                } catch (const std::bad_alloc&) {
                }
            }
            for (unsigned t = 0; t < workers_; ++t) {
                if (t >= startable_threads || (settling_ && t >= settlers_.size())) break;
                threads.emplace_back([this, t] { work(t); });
            }
        } catch (const std::exception&) {
            // Threads are a resource: the walk goes on with those it has (std::system_error
            // where the system has no more; std::bad_alloc).
        }
        if (threads.empty()) return false;
        // The workers end and are joined however this thread leaves (std::bad_alloc from a
        // walk of its own, or from the sink), never left running to std::terminate.
        struct Joined {
            Threads& t;
            std::vector<std::thread>& threads;
            ~Joined() {
                t.stop();
                for (std::thread& thread : threads) thread.join();
            }
        };
        {
            const Joined joined{*this, threads};
            pass_on();
            stitch_.finish();
        }
        if (error_) std::rethrow_exception(error_);
        return true;
    }

private:
    enum class Type : unsigned char {
        root,
        cluster_hi,
        undecided,
        merged,
        piece_start,
        piece_end,
        lines,
        settled,
        first_root,
        first_point
    };
    // root: x and the bracket's lo, after a cluster_hi with the hi of a cluster's root in x;
    // or, with every detail, Chunk::roots' index in y. undecided: lo and hi; merged: x;
    // piece_start: the piece in x, the work limit it is walked with in y; piece_end:
    // Chunk::ends' index in y. Indexes and limits are kept in the bits of y. lines: sign
    // changes from x to y, as their lines, Chunk::blocks' index in n. settled: a settled
    // piece's lines, Chunk::blocks' index in n, the piece's roots heard of by then in y's bits.
    // first_root: the piece's first root is at x (the settler is told of it after this).
    // first_point: the settler's first enclosure is a point at the piece's start.
    struct Finding {
        Type type;
        Kind kind;
        std::uint32_t n;
        double x, y;
    };
    // The lines of sign changes that follow one another in a piece: Chunk::text from begin
    // to end, `count` roots, `repeats` of them the same line as the one before.
    struct Block {
        std::uint32_t begin, end, count, repeats;
    };
    static double bits(std::uint64_t n) { return std::bit_cast<double>(n); }
    static std::uint64_t number(double y) { return std::bit_cast<std::uint64_t>(y); }
    // A fixed number of findings (and of roots in full, and of pieces' outcomes): its vectors
    // never grow, so that a worker allocates nothing once the pool is had.
    // A settled piece's end (see SettleLane), beside its Outcome in Chunk::ends.
    struct Settled {
        detail::PieceEnd end;
        std::uint64_t roots, undecided, merged;
        double last_root;
        bool clean;  // no finding of a cluster held back at the end, and end.clean
    };
    struct Chunk {
        std::vector<Finding> findings;
        std::vector<Root> roots;
        std::vector<Outcome> ends;
        std::vector<Settled> settled;  // where the pieces are settled, one for each end
        std::vector<Block> blocks;     // where the sink takes lines
        std::unique_ptr<char[]> text;  // and their bytes
        std::size_t text_size = 0, text_capacity = 0;
        std::size_t longest_line = 0;  // the room a line needs
        bool full() const {
            return findings.size() == findings.capacity() ||
                   (roots.capacity() > 0 && roots.size() == roots.capacity()) ||
                   ends.size() == ends.capacity() ||
                   (blocks.capacity() > 0 && blocks.size() == blocks.capacity()) ||
                   (text && text_capacity - text_size < longest_line);
        }
        void clear() {
            findings.clear();
            roots.clear();
            ends.clear();
            settled.clear();
            blocks.clear();
            text_size = 0;
        }
    };
    struct Slot {
        std::uint64_t run = UINT64_MAX;  // the run it holds
        std::uint64_t last = 0;          // one past the run's last piece
        std::vector<Chunk*> chunks;      // handed over, not yet passed on
        bool done = false;               // the run's last chunk is among them
    };

    // 2,048 findings a chunk: each hand-over may wake this thread, which then takes a core
    // from the walk (batches of 2,048 took a tenth off the wall time of a million roots on two
    // cores, against 256). The pool, about 8 MB, holds some 300,000 roots at 24 bytes: about
    // twenty pieces of 16,384 ahead of the one being passed on, so that workers seldom wait.
    static constexpr std::size_t chunk_findings = 2048;
    static constexpr std::size_t chunk_roots = 512;  // with every detail (Sink::needs_root_details)
    static constexpr std::size_t chunk_ends = 64;
    // Where the sink takes lines, a sign change is a few bytes of text: fewer findings a
    // chunk, and about 3,000 lines of 10 bytes.
    static constexpr std::size_t chunk_line_findings = 1024;
    static constexpr std::size_t chunk_blocks = 512;
    static constexpr std::size_t chunk_text = 32768;
    // A settled piece's lines are longer (two numbers and a word) and come with few findings:
    // chunks four times as large, so that handing them over costs less than writing them out
    // (10^6 intervals on 15 threads: 0.07 s with 32 KB chunks, 0.05 s with 128 KB; on 256,
    // 0.19 and 0.08 s; peak memory 10 to 11 MB).
    static constexpr std::size_t settled_chunk_text = 131072;
    std::size_t text_bytes() const { return settling_ ? settled_chunk_text : chunk_text; }
    static constexpr std::size_t pool_bytes = std::size_t{8} << 20;
    static constexpr std::size_t head_reserve = 2;
    // A run's pieces took fewer parts than this each: the next run is twice as long, up to
    // longest_run pieces. A run whose pieces took more is one piece long again.
    static constexpr std::uint64_t cheap_piece_parts = 64;
    static constexpr std::uint64_t longest_run = 256;
    // How often the passing thread, waiting for findings, asks whether the walk is cancelled.
    static constexpr std::chrono::milliseconds cancel_look{20};

    // The pool and the slots; false where not even a few chunks could be had. A few chunks
    // for each worker are made now, the rest as workers find none free (see take()): the
    // first worker starts sooner (10^6 roots on 15 threads, median wall time: 0.6 to 1.2 ms
    // less of 17 to 28; on 8, 2.4 of 28). Not so for settled pieces: each of their texts is
    // a mapping of its own, and mapping memory while the workers run holds up their page
    // faults (0.5 ms more).
    bool allocate() {
        const bool text = lines_ || settling_;
        const std::size_t chunk_bytes =
            (text ? chunk_line_findings : chunk_findings) * sizeof(Finding) +
            (root_details_ ? chunk_roots * sizeof(Root) : 0) +
            chunk_ends * (sizeof(Outcome) + (settling_ ? sizeof(Settled) : 0)) +
            (text ? chunk_blocks * sizeof(Block) + text_bytes() : 0);
        most_chunks_ = std::max(head_reserve + 2, pool_bytes / chunk_bytes);
        const std::size_t first =
            settling_
                ? most_chunks_
                : std::min<std::size_t>(most_chunks_, 2 * std::size_t{workers_} + head_reserve + 2);
        try {
            pool_.reserve(most_chunks_);
            free_.reserve(most_chunks_);
            while (pool_.size() < first) {
                pool_.push_back(new_chunk());
                free_.push_back(pool_.back().get());
            }
        } catch (const std::bad_alloc&) {
            most_chunks_ = pool_.size();  // fewer chunks: the walk goes on with those it has
        }
        if (free_.size() < head_reserve + 1) return false;
        try {
            slots_.resize(window_);
            for (Slot& slot : slots_) slot.chunks.reserve(most_chunks_);
            pending_.reserve(most_chunks_);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    // A chunk for the pool; throws std::bad_alloc.
    std::unique_ptr<Chunk> new_chunk() const {
        const bool text = lines_ || settling_;
        auto chunk = std::make_unique<Chunk>();
        chunk->findings.reserve(text ? chunk_line_findings : chunk_findings);
        if (root_details_) chunk->roots.reserve(chunk_roots);
        chunk->ends.reserve(chunk_ends);
        if (settling_) chunk->settled.reserve(chunk_ends);
        if (text) {
            chunk->blocks.reserve(chunk_blocks);
            chunk->text.reset(new char[text_bytes()]);  // left unwritten: not yet memory
            chunk->text_capacity = text_bytes();
            chunk->longest_line = settling_ ? EnclosureSink::longest_line : Sink::longest_line;
        }
        return chunk;
    }

    // Fills chunks of the pool for run `run_` and hands them to the run's slot.
    class Writer {
    protected:
        Writer(Threads& threads, std::uint64_t run) : t_(threads), run_(run) {}
        // The chunk being filled, taken from the pool where there is none; nullptr once the
        // walk is stopping.
        Chunk* chunk() {
            if (!chunk_) chunk_ = t_.take(run_);
            return chunk_;
        }
        // Hands the chunk over; `done`: the run's last.
        void hand_over(bool done) {
            std::unique_lock lock(t_.mutex_);
            Slot& slot = t_.slot(run_);
            if (chunk_) slot.chunks.push_back(std::exchange(chunk_, nullptr));
            slot.done = done;
            if (run_ == t_.head_) t_.stitch_ready_.notify_one();
        }
        static std::uint32_t index(std::size_t n) { return static_cast<std::uint32_t>(n); }

        Threads& t_;
        const std::uint64_t run_;
        Chunk* chunk_ = nullptr;
    };

    // The sink of a worker's walks: findings go into a chunk of the pool, and the chunk to
    // the run's slot once full.
    class Lane : public Sink, Writer {
    public:
        Lane(Threads& threads, std::uint64_t run) : Writer(threads, run) {}
        bool root(const Root& root) override {
            const bool follows = after_root_ && root.x > last_x_;
            after_root_ = true;
            last_x_ = root.x;
            if (t_.lines_ && follows && root.kind == Kind::sign_change) {
                add_line(root.x);
            } else if (t_.root_details_) {
                if (Chunk* c = chunk()) {
                    c->roots.push_back(root);
                    add({Type::root, root.kind, 0, root.x, bits(c->roots.size() - 1)});
                }
            } else {
                // Only a cluster's hi is read: a cluster's root may be held back (see Stitch).
                if (root.kind != Kind::sign_change) {
                    add({Type::cluster_hi, Kind{}, 0, root.hi, 0});
                }
                add({Type::root, root.kind, 0, root.x, root.lo});
            }
            return !t_.stop_;
        }
        void undecided(double lo, double hi) override {
            add({Type::undecided, Kind{}, 0, lo, hi});
            after_root_ = false;
        }
        void merged(double x) override { add({Type::merged, Kind{}, 0, x, 0}); }
        bool needs_every_part() const override { return false; }
        bool cancelled() const override { return t_.stop_; }

        void start(std::uint64_t piece, std::uint64_t limit) {
            add({Type::piece_start, Kind{}, 0, static_cast<double>(piece), bits(limit)});
            after_root_ = false;
        }
        void end(const Outcome& outcome) {
            if (Chunk* c = chunk()) {
                c->ends.push_back(outcome);
                add({Type::piece_end, Kind{}, 0, 0, bits(c->ends.size() - 1)});
            }
        }
        // Hands the chunk over; `done`: the run's last.
        void flush(bool done) {
            close_block();
            hand_over(done);
        }

    private:
        void add(const Finding& finding) {
            Chunk* c = chunk();
            if (!c) return;
            close_block();  // the lines after it are a block of their own
            c->findings.push_back(finding);
            if (c->full()) flush(false);
        }
        // The line of a sign change after a root of the piece, in the block being filled.
        void add_line(double x) {
            Chunk* c = chunk();
            if (!c) return;
            const std::size_t at = c->text_size;
            if (!block_) {
                c->blocks.push_back({index(at), index(at), 0, 0});
                c->findings.push_back(
                    {Type::lines, Kind::sign_change, index(c->blocks.size() - 1), x, x});
                block_ = &c->blocks.back();
                block_finding_ = &c->findings.back();
            } else {
                compare_last();
            }
            const std::size_t size = t_.stitch_.line(x, c->text.get() + at);
            before_size_ = last_size_;
            last_size_ = size;
            c->text_size += size;
            block_->end = index(c->text_size);
            ++block_->count;
            block_finding_->y = x;
            if (c->full()) flush(false);
        }
        // Counts the block's last line where it repeats the one before. Each line is compared
        // once the next is written, or the block closes: a line read back at once, before its
        // bytes are stored, cost a stall of the processor that was half this lane's time.
        void compare_last() {
            if (block_->count < 2 || last_size_ != before_size_) return;
            const char* const last = chunk_->text.get() + block_->end - last_size_;
            if (same(last, last - last_size_, last_size_)) ++block_->repeats;
        }
        void close_block() {
            if (block_) compare_last();
            block_ = nullptr;
        }
        // memcmp(a, b, size) == 0, the usual line of 8 to 16 bytes as two words that may
        // overlap: as a call for a size not known here, memcmp costs more than the comparison.
        static bool same(const char* a, const char* b, std::size_t size) {
            if (size < 8 || size > 16) return std::memcmp(a, b, size) == 0;
            std::uint64_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
            std::memcpy(&a0, a, 8);
            std::memcpy(&b0, b, 8);
            std::memcpy(&a1, a + size - 8, 8);
            std::memcpy(&b1, b + size - 8, 8);
            return ((a0 ^ b0) | (a1 ^ b1)) == 0;
        }

        // The piece's last finding was a root, at last_x_: a sign change after it may go
        // with the lines of those before it.
        bool after_root_ = false;
        double last_x_ = 0;
        Block* block_ = nullptr;  // the block being filled, the chunk's last finding
        Finding* block_finding_ = nullptr;
        std::size_t last_size_ = 0, before_size_ = 0;  // of the block's last two lines
    };

    // The sink of a worker's walks where the pieces are settled on the workers (see
    // detail::Settling): every part goes to the worker's settler, whose lines go into the
    // chunk, between the piece's start and its end (with what the settler leaves). It stands
    // in for the stitch as one piece's walk meets it: a root not above the one before is
    // dropped, and a finding of a cluster reaching the piece's end is held back, as there;
    // held back at the end, it leaves the piece to the calling thread. The piece's first root
    // is told before the settler hears of it, for the calling thread to match against the
    // root before, and each block of lines carries how many roots the settler had by then.
    class SettleLane : public Sink, Writer, public detail::TextOut {
    public:
        SettleLane(Threads& threads, std::uint64_t run, detail::PieceSettler& settler)
            : Writer(threads, run), s_(settler) {}

        void start(std::uint64_t piece, std::uint64_t limit) {
            add({Type::piece_start, Kind{}, 0, static_cast<double>(piece), bits(limit)});
            lo_ = t_.cut_.start(piece);
            hi_ = t_.cut_.end(piece);
            last_piece_ = piece + 1 == t_.n_;
            held_.reset();
            roots_ = undecided_ = merged_ = 0;
            last_root_ = -INFINITY;
            s_.begin(lo_, hi_, *this);
        }
        void end(const Outcome& outcome) {
            const detail::PieceEnd end = s_.end();
            const Settled settled{end,     roots_,     undecided_,
                                  merged_, last_root_, end.clean && !held_};
            if (Chunk* c = chunk()) {
                c->ends.push_back(outcome);
                c->settled.push_back(settled);
                add({Type::piece_end, Kind{}, 0, 0, bits(c->ends.size() - 1)});
            }
        }
        void flush(bool done) {
            block_ = nullptr;
            hand_over(done);
        }

        void empty(double lo, double hi) override {
            release();
            s_.empty(lo, hi);
        }
        void isolated(double lo, double hi) override {
            release();
            s_.isolated(lo, hi);
        }
        void zero_end(double lo, double hi) override {
            release();
            s_.zero_end(lo, hi);
        }
        void undecided(double lo, double hi) override {
            Root finding{};
            finding.lo = lo;
            finding.hi = hi;
            take(finding, true);
        }
        void merged(double x) override {
            release();
            ++merged_;
            s_.merged(x);
        }
        bool root(const Root& root) override {
            take(root, false);
            return !t_.stop_;
        }
        bool needs_every_part() const override { return true; }
        bool needs_root_details() const override { return true; }
        bool cancelled() const override { return t_.stop_; }

        char* room() override {
            Chunk* c = chunk();
            if (!c) return spare_;  // stopping: the line goes nowhere
            if (!block_) {
                const std::uint32_t at = index(c->text_size);
                c->blocks.push_back({at, at, 0, 0});
                c->findings.push_back(
                    {Type::settled, Kind{}, index(c->blocks.size() - 1), 0, bits(roots_)});
                block_ = &c->blocks.back();
                block_finding_ = &c->findings.back();
            }
            return c->text.get() + c->text_size;
        }
        void starts_with_point() override { add({Type::first_point, Kind{}, 0, 0, 0}); }
        void done(std::size_t size) override {
            if (!block_) return;
            chunk_->text_size += size;
            block_->end = index(chunk_->text_size);
            ++block_->count;
            block_finding_->y = bits(roots_);
            if (chunk_->full()) flush(false);
        }

    private:
        void add(const Finding& finding) {
            Chunk* c = chunk();
            if (!c) return;
            block_ = nullptr;  // the lines after it are a block of their own
            c->findings.push_back(finding);
            if (c->full()) flush(false);
        }
        // As the stitch takes a finding: what it held back goes on first.
        void take(const Root& finding, bool undecided) {
            release();
            const bool of_cluster = undecided || finding.kind != Kind::sign_change;
            if (Held::held_back(of_cluster, finding.hi, hi_, last_piece_)) {
                held_ = Held{finding, undecided};
            } else {
                pass(finding, undecided);
            }
        }
        void release() {
            if (held_) {
                const Held h = *std::exchange(held_, std::nullopt);
                pass(h.root, h.undecided);
            }
        }
        void pass(const Root& finding, bool undecided) {
            if (undecided) {
                ++undecided_;
                s_.undecided(finding.lo, finding.hi);
                return;
            }
            if (roots_ > 0 && !(finding.x > last_root_)) return;
            if (roots_ == 0) add({Type::first_root, Kind{}, 0, finding.x, 0});
            ++roots_;
            last_root_ = finding.x;
            s_.root(finding);
        }

        detail::PieceSettler& s_;
        double lo_ = 0, hi_ = 0;
        bool last_piece_ = false;
        std::optional<Held> held_;
        std::uint64_t roots_ = 0, undecided_ = 0, merged_ = 0;
        double last_root_ = -INFINITY;
        Block* block_ = nullptr;  // the block being filled, the chunk's last finding
        Finding* block_finding_ = nullptr;
        char spare_[EnclosureSink::longest_line];
    };

    Slot& slot(std::uint64_t run) { return slots_[run % window_]; }

    // A free chunk for run `run`: a new one, made without the lock, where none is free and
    // the pool is not whole yet, else waiting for one; nullptr once the walk is stopping.
    Chunk* take(std::uint64_t run) {
        std::unique_lock lock(mutex_);
        const auto ready = [&] {
            return stop_ || free_.size() > head_reserve || (run == head_ && !free_.empty());
        };
        if (!ready() && pool_.size() + making_ < most_chunks_) {
            ++making_;
            lock.unlock();
            std::unique_ptr<Chunk> made;
            try {
                made = new_chunk();
            } catch (const std::bad_alloc&) {
                // The pool is what it is: wait for a chunk.
            }
            lock.lock();
            --making_;
            if (made) {
                pool_.push_back(std::move(made));  // within its capacity: never reallocates
                return pool_.back().get();
            }
            most_chunks_ = pool_.size() + making_;
        }
        workers_ready_.wait(lock, ready);
        if (stop_) return nullptr;
        Chunk* c = free_.back();
        free_.pop_back();
        return c;
    }

    struct Claim {
        std::uint64_t run, first, last;
    };
    // The next run, of `length` pieces or what is left; false where none is left.
    bool claim(std::uint64_t length, Claim& c) {
        std::unique_lock lock(mutex_);
        if (next_piece_ >= n_ || stop_) return false;
        c.run = next_run_++;
        c.first = next_piece_;
        c.last = c.first + std::min(length, n_ - c.first);
        next_piece_ = c.last;
        workers_ready_.wait(lock, [&] { return c.run < head_ + window_ || stop_; });
        if (stop_) return false;
        Slot& s = slot(c.run);
        s.run = c.run;
        s.last = c.last;
        s.done = false;
        return true;
    }

    // The work limit for `piece` of run c, whose pieces before it did works[k] each: as the
    // pieces passed on leave it (some of them the run's own), the others taken to have done
    // none.
    std::uint64_t limit_for(const Claim& c, std::uint64_t piece, const std::uint64_t* works) {
        std::lock_guard lock(mutex_);
        std::uint64_t done = passed_work_;
        for (std::uint64_t k = std::max(passed_pieces_, c.first); k < piece; ++k) {
            done += works[k - c.first];
        }
        const std::uint64_t all = limits_.max_undecided_parts;
        return done < all ? all - done : 1;
    }

    // Worker `t`'s walks.
    void work(unsigned t) {
        try {
            std::uint64_t length = 1;
            Claim c{};
            while (claim(length, c)) {
                std::uint64_t parts = 0;
                if (settling_) {
                    SettleLane lane(*this, c.run, *settlers_[t]);
                    parts = walk_run(c, lane);
                } else {
                    Lane lane(*this, c.run);
                    parts = walk_run(c, lane);
                }
                const bool cheap = parts < cheap_piece_parts * (c.last - c.first);
                length = cheap ? std::min(2 * length, longest_run) : 1;
            }
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!error_) error_ = std::current_exception();
            stop_ = true;
            workers_ready_.notify_all();
            stitch_ready_.notify_all();
        }
    }

    // Walks the pieces of run c into `lane`; returns the parts they took.
    template <class L>
    std::uint64_t walk_run(const Claim& c, L& lane) {
        std::uint64_t parts = 0;
        std::array<std::uint64_t, longest_run> works{};
        for (std::uint64_t piece = c.first; piece < c.last && !stop_; ++piece) {
            const double a = cut_.start(piece), z = cut_.end(piece);
            Limits limits = limits_;
            limits.max_undecided_parts = limit_for(c, piece, works.data());
            lane.start(piece, limits.max_undecided_parts);
            Outcome outcome;
            if (z > a) outcome = detail::walk(e_, a, z, eps_, limits, lane);
            parts += outcome.parts;
            works[piece - c.first] = outcome.work;
            lane.end(outcome);
        }
        lane.flush(true);
        return parts;
    }

    // Passes the runs on, in order, until the last piece or until the stitched walk stops.
    // Runs are claimed in order and cover the pieces one after another, so that run `run`
    // comes while pieces are left.
    void pass_on() {
        for (std::uint64_t run = 0;; ++run) {
            for (;;) {
                bool done = false;
                std::uint64_t last = 0;
                {
                    std::unique_lock lock(mutex_);
                    Slot& s = slot(run);
                    const auto ready = [&] {
                        return error_ || (s.run == run && (!s.chunks.empty() || s.done));
                    };
                    // Waiting, it asks the caller's sink now and then whether the walk is
                    // cancelled, as a walk on this thread would (see Sink::cancelled()).
                    while (!stitch_ready_.wait_for(lock, cancel_look, ready)) {
                        lock.unlock();
                        const bool cancelled = stitch_.cancelled();
                        lock.lock();
                        if (cancelled) {
                            stitch_.cancel();
                            return;
                        }
                    }
                    if (error_) return;
                    pending_.insert(pending_.end(), s.chunks.begin(), s.chunks.end());
                    s.chunks.clear();
                    done = s.done;
                    last = s.last;
                }
                // As a walk asks every so many parts, this thread asks at each chunk.
                if (stitch_.cancelled()) {
                    stitch_.cancel();
                    return;
                }
                const bool whole = pass(done);
                {
                    std::lock_guard lock(mutex_);
                    // Workers wait for a chunk only while no more than the reserve is free,
                    // and for a claim only until the head moves: wake them only then.
                    const bool waited = free_.size() <= head_reserve;
                    const auto passed =
                        static_cast<std::ptrdiff_t>(whole ? pending_.size() : at_chunk_);
                    for (auto c = pending_.begin(); c != pending_.begin() + passed; ++c) {
                        (*c)->clear();
                        free_.push_back(*c);
                    }
                    pending_.erase(pending_.begin(), pending_.begin() + passed);
                    at_chunk_ -= whole ? at_chunk_ : static_cast<std::size_t>(passed);
                    passed_work_ = stitch_.outcome().work;
                    passed_pieces_ = pieces_passed_;
                    if (done && whole) ++head_;
                    if ((done && whole) || waited) workers_ready_.notify_all();
                }
                if (stitch_.stopped()) return;
                if (done && whole) {
                    if (last >= n_) return;
                    break;
                }
            }
        }
    }

    // Passes on the findings of the chunks in hand from where it stopped; false where it
    // waits for more of the run, at a piece walked with another limit than the one left.
    bool pass(bool done) {
        for (; at_chunk_ < pending_.size(); ++at_chunk_, at_finding_ = 0) {
            const Chunk& c = *pending_[at_chunk_];
            for (; at_finding_ < c.findings.size(); ++at_finding_) {
                if (stitch_.stopped()) return true;
                const Finding& f = c.findings[at_finding_];
                if (f.type == Type::piece_start) {
                    if (!start_piece(f, done)) return false;
                    continue;
                }
                if (f.type == Type::piece_end) ++pieces_passed_;
                if (dropping_) {
                    if (f.type == Type::piece_end) dropping_ = false;
                    continue;
                }
                if (settling_) {
                    pass_settled(c, f);
                } else {
                    pass_finding(c, f);
                }
            }
        }
        return true;
    }

    // A piece's start: its findings stand, or it is walked again here (dropping_ then); false
    // where it waits for more of the run to tell.
    // Invariant: a piece walked with more than the work limit that is left, and doing less
    // work than that, found what a walk with that limit finds (which never reaches it).
    bool start_piece(const Finding& f, bool done) {
        const auto piece = static_cast<std::uint64_t>(f.x);
        const double a = cut_.start(piece), z = cut_.end(piece);
        const Limits budget = stitch_.budget();
        dropping_ = false;
        piece_ = piece;
        piece_limit_ = number(f.y);
        events_ = 0;
        if (number(f.y) != budget.max_undecided_parts) {
            // Its findings stand where its end shows less work than is left. The end is looked
            // for in the chunks in hand, waiting for the run's worker while it has fewer than
            // the reserve it never waits for.
            const Outcome* end = piece_end();
            if (!end && !done && pending_.size() - at_chunk_ < head_reserve) return false;
            // The walk stopped at its own limit where it did that much work.
            const std::uint64_t limit = std::min(number(f.y), budget.max_undecided_parts);
            dropping_ = !end || end->work >= limit;
        }
        stitch_.begin(a, z, piece + 1 == n_);
        // A settled piece stands where nothing before waits for what it holds.
        if (settling_ && !dropping_ && !(z > a && stitch_.clean() && settling_->starts_clean(a))) {
            dropping_ = true;
        }
        if (dropping_ && z > a) {  // walked with too much left: again, as it is
            stitch_.add(detail::walk(e_, a, z, eps_, budget, stitch_), z);
        } else if (settling_ && !dropping_) {
            settling_->open_piece();
            roots_left_ = limits_.max_roots - stitch_.roots();
        }
        return true;
    }

    // One finding of a piece whose findings stand.
    void pass_finding(const Chunk& c, const Finding& f) {
        switch (f.type) {
            case Type::lines: {
                const Block& b = c.blocks[f.n];
                const Lines lines{
                    c.text.get() + b.begin, b.end - b.begin, b.count, b.repeats, f.x, f.y};
                if (!stitch_.pass_lines(lines)) walk_again();
                events_ += b.count;
                break;
            }
            case Type::root:
                ++events_;
                if (root_details_) {
                    stitch_.root(c.roots[number(f.y)]);
                } else {
                    // One root filled in again and again: building one costs more (its
                    // solver::Outcome zeroed each time) than passing it on.
                    compact_.x = f.x;
                    compact_.kind = f.kind;
                    compact_.lo = f.y;
                    compact_.hi = std::exchange(cluster_hi_, NAN);
                    stitch_.root(compact_);
                }
                break;
            case Type::cluster_hi:
                cluster_hi_ = f.x;
                break;
            case Type::undecided:
                ++events_;
                stitch_.undecided(f.x, f.y);
                break;
            case Type::merged:
                ++events_;
                stitch_.merged(f.x);
                break;
            case Type::piece_end:
                stitch_.add(c.ends[number(f.y)], stitch_.piece_end());
                break;
            default:
                break;
        }
    }

    // One finding of a settled piece that stands so far: where the stitch would not pass its
    // lines on as they are, the piece is walked again here.
    void pass_settled(const Chunk& c, const Finding& f) {
        switch (f.type) {
            case Type::settled: {
                // Lines the stitch passes on whole where the root cap comes later.
                const Block& b = c.blocks[f.n];
                if (number(f.y) > roots_left_) {
                    settle_again();
                } else if (!settling_->text(c.text.get() + b.begin, b.end - b.begin, b.count)) {
                    stitch_.cancel();
                }
                break;
            }
            case Type::first_point:
                if (settling_->may_join(cut_.start(piece_))) settle_again();
                break;
            case Type::first_root:
                // The stitch drops a first root not above the one before.
                if (stitch_.roots() > 0 && !(f.x > stitch_.last_root())) settle_again();
                break;
            case Type::piece_end:
                end_settled(c, number(f.y));
                break;
            default:
                break;
        }
    }

    // The end of the settled piece in hand, from Chunk::settled[i]: it stands where the stitch
    // would have passed it on as it came (nothing held back at its end, the root cap not
    // reached, its walk not cancelled), else the piece is walked again on this thread. A walk
    // that stopped at the work limit stands: it had the limit that is left (see pass()), and
    // stops the stitch as the same walk on this thread would.
    void end_settled(const Chunk& c, std::uint64_t i) {
        const Settled& s = c.settled[i];
        const Outcome& o = c.ends[i];
        if (s.clean && s.roots <= roots_left_ && !o.sink_stopped) {
            stitch_.adopt(s.roots, s.last_root, s.undecided, s.merged);
            settling_->close_piece(s.end);
            stitch_.add(o, stitch_.piece_end());
        } else {
            settle_again();
            dropping_ = false;
        }
    }

    // Walks the settled piece in hand again, as one thread would, with the limit that is left;
    // the sink skips what of it went out already. Invariant: what went out is what the walk
    // passes on first (the settler heard of the same parts, up to where the stitch would
    // differ, and no line past that went out).
    void settle_again() {
        const double a = cut_.start(piece_), z = cut_.end(piece_);
        settling_->walked_again();
        stitch_.add(detail::walk(e_, a, z, eps_, stitch_.budget(), stitch_), z);
        dropping_ = true;
    }

    // What a walk tells after its first `skip` findings (roots, undecided intervals and
    // merges), to `to`.
    class After : public Sink {
    public:
        After(Sink& to, std::uint64_t skip) : to_(to), skip_(skip) {}
        bool root(const Root& root) override { return skipped() || to_.root(root); }
        void undecided(double lo, double hi) override {
            if (!skipped()) to_.undecided(lo, hi);
        }
        void merged(double x) override {
            if (!skipped()) to_.merged(x);
        }
        bool needs_every_part() const override { return false; }

    private:
        bool skipped() { return skip_ > 0 && (--skip_, true); }
        Sink& to_;
        std::uint64_t skip_;
    };

    // Walks the piece in hand again, with the limit its thread had, and passes on what comes
    // after the findings of it passed on so far; its thread's other findings are dropped.
    // Invariant: the walk finds what the thread's did, in the same order (it is the same
    // walk), and what stands of those findings is what a walk with the limit left finds.
    void walk_again() {
        const double a = cut_.start(piece_), z = cut_.end(piece_);
        Limits limits = limits_;
        limits.max_undecided_parts = piece_limit_;
        After after(stitch_, events_);
        stitch_.add(detail::walk(e_, a, z, eps_, limits, after), z);
        dropping_ = true;
    }

    // The outcome of the piece whose start is the finding in hand, where its end is in the
    // chunks in hand too.
    const Outcome* piece_end() const {
        std::size_t from = at_finding_ + 1;
        for (std::size_t k = at_chunk_; k < pending_.size(); ++k, from = 0) {
            const Chunk& c = *pending_[k];
            for (std::size_t i = from; i < c.findings.size(); ++i) {
                if (c.findings[i].type == Type::piece_end) return &c.ends[number(c.findings[i].y)];
            }
        }
        return nullptr;
    }

    void stop() {
        std::lock_guard lock(mutex_);
        stop_ = true;
        workers_ready_.notify_all();
    }

    const Equation& e_;
    const Cut& cut_;
    const std::uint64_t n_;  // pieces
    const double eps_;
    const Limits& limits_;
    Stitch& stitch_;
    const bool root_details_;
    const bool lines_;  // the sink takes its sign changes as lines, made by the workers
    detail::Settling* const settling_;  // or it settles the pieces on the workers
    std::vector<std::unique_ptr<detail::PieceSettler>> settlers_;  // one for each worker
    const unsigned workers_;
    const std::uint64_t window_;
    std::vector<std::unique_ptr<Chunk>> pool_;
    std::size_t most_chunks_ = 0;  // that the pool may hold; under mutex_ once workers run
    std::size_t making_ = 0;       // chunks being made
    std::vector<Slot> slots_;
    std::vector<Chunk*> pending_;  // the head run's chunks taken from its slot, not yet passed
    std::size_t at_chunk_ = 0, at_finding_ = 0;  // where passing them on goes on
    bool dropping_ = false;                      // a piece's findings that this thread walks again
    std::uint64_t piece_ = 0, piece_limit_ = 0;  // the piece being passed on, its work limit
    std::uint64_t events_ = 0;                   // and its findings passed on so far
    std::uint64_t roots_left_ = 0;               // roots the settled piece may pass on
    double cluster_hi_ = NAN;                    // of the root that comes next
    std::uint64_t pieces_passed_ = 0;            // pieces whose end was passed on (or walked again)
    Root compact_{0, Kind::sign_change, NAN, NAN, NAN, {}};  // with x, kind, lo and hi alone
    std::atomic<bool> stop_{false};
    std::mutex mutex_;  // for what follows
    std::condition_variable workers_ready_, stitch_ready_;
    std::vector<Chunk*> free_;
    std::uint64_t next_run_ = 0, next_piece_ = 0;  // the claims made
    std::uint64_t head_ = 0;                       // the run being passed on
    std::uint64_t passed_work_ = 0;                // the work of the pieces passed on
    std::uint64_t passed_pieces_ = 0;              // and how many they are
    std::exception_ptr error_;
};

#endif

}  // namespace

namespace detail {
void fail_threads_after(unsigned n) {
#ifdef ROOTS_THREADS
    startable_threads = n;
#else
    (void)n;
#endif
}
}  // namespace detail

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

namespace detail {
Outcome find_settled(const Equation& equation, double lo, double hi, double eps,
                     const Limits& limits, Settling& sink) {
    if (hi < lo) std::swap(lo, hi);
    const Cut pieces = cut(equation, lo, hi, eps);
    if (pieces.count() == 1) return walk(equation, lo, hi, eps, limits, sink);
    Stitch stitch(sink, limits, equation, eps);
#ifdef ROOTS_THREADS
    if (limits.jobs > 1 && Threads(equation, pieces, eps, limits, stitch, false, &sink).run()) {
        return stitch.outcome();
    }
#endif
    return one_after_another(equation, pieces, eps, stitch);
}
}  // namespace detail

Outcome find_roots(const Equation& equation, double lo, double hi, double eps, const Limits& limits,
                   Sink& sink) {
    if (hi < lo) std::swap(lo, hi);
    const Cut pieces = cut(equation, lo, hi, eps);
    if (pieces.count() == 1) return detail::walk(equation, lo, hi, eps, limits, sink);
    Stitch stitch(sink, limits, equation, eps);
#ifdef ROOTS_THREADS
    if (limits.jobs > 1 && !sink.needs_every_part() &&
        Threads(equation, pieces, eps, limits, stitch, sink.needs_root_details()).run()) {
        return stitch.outcome();
    }
#endif
    return one_after_another(equation, pieces, eps, stitch);
}

}  // namespace roots
