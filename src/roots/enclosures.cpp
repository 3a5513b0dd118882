#include "roots/enclosures.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "roots/settle.hpp"
#include "solver/bisection.hpp"

namespace roots {
namespace {

using detail::PieceEnd;

// A point with the computed residual there.
struct Point {
    double x, r;
};

// The enclosures passed on, in order: stretches heard of as free of roots move coverage on,
// gaps between them are maybes, and maybes that touch or overlap are joined (see hold()).
// Invariant: every point of [lo_, covered_) lies in an enclosure passed on or held, or was
// proven free of roots of f.
class Joiner {
public:
    Joiner(const Equation& e, double lo, double hi, EnclosureSink& out)
        : e_(e), lo_(lo), hi_(hi), out_(&out), covered_(lo) {}

    // [lo, hi] holds no root of f: it only moves coverage on.
    void proven_free(double lo, double hi) {
        gap_before(lo);
        covered_ = std::max(covered_, std::min(hi, hi_));
    }
    void add(Enclosure e) {
        e.lo = std::max(e.lo, lo_);
        e.hi = std::min(e.hi, hi_);
        if (!(e.lo <= e.hi)) return;
        gap_before(e.lo);
        covered_ = std::max(covered_, e.hi);
        hold(e);
    }
    // The walk is over: what it did not reach is `maybe` (it stopped early) or a gap.
    void finish() {
        if (covered_ < hi_) add({covered_, hi_, Enclosed::maybe});
        if (held_) pass(*std::exchange(held_, std::nullopt));
    }
    bool stopped() const { return stopped_; }

    // A piece settled on its own (see detail::Settling): begins at `from` with nothing held;
    // `out` hears if its first enclosure is a point at `from`.
    void restart(double from, detail::TextOut& out) {
        covered_ = from;
        held_.reset();
        passed_hi_ = -INFINITY;
        piece_ = &out;
        piece_lo_ = from;
        first_ = true;
    }
    // Invariant: where this holds, a piece from `lo` joined on its own passes on what it would
    // here: its enclosures begin at lo or later, where the held one ends before lo, or is a
    // `one` ending at lo, which only a point at lo would join (see hold(); the piece says so).
    bool starts_clean(double lo) const {
        const bool apart =
            !held_ || held_->hi < lo || (held_->kind == Enclosed::one && held_->lo < held_->hi);
        return ahead_ == 0 && !stopped_ && covered_ == lo && apart;
    }
    // A point at lo would join the held enclosure.
    bool may_join(double lo) const { return held_ && held_->hi == lo; }
    // Passes the held enclosure on, keeping it held (the piece may come again as its parts);
    // returns how many went out.
    std::uint64_t pass_held() {
        if (!held_) return 0;
        pass(*held_);
        return 1;
    }
    bool text(const char* text, std::size_t size, std::uint64_t lines) {
        if (!stopped_ && !out_->lines(text, size, lines)) stopped_ = true;
        return !stopped_;
    }
    PieceEnd end(bool clean) const {
        return {clean, held_.has_value(), held_.value_or(Enclosure{}), covered_, passed_hi_};
    }
    void adopt(const PieceEnd& end) {
        held_.reset();
        if (end.holds) held_ = end.held;
        covered_ = end.covered;
        passed_hi_ = std::max(passed_hi_, end.passed_hi);
    }
    // The next `count` enclosures to pass on went out already.
    void skip(std::uint64_t count) { ahead_ += count; }

private:
    void gap_before(double lo) {
        if (lo > covered_) {
            const double from = covered_;
            covered_ = lo;
            hold({from, lo, Enclosed::maybe});
        }
    }
    // Joined to the held enclosure where both are maybes and touch, or where they overlap (a
    // `one` or `zero` that a maybe overlaps is a maybe: nothing is proven of the count then). A
    // `one` or `zero` and a maybe that share only an end stay apart: f's sign is proven at a
    // one's ends, and a zero is the root itself. A maybe [x, x] at a zero x is that zero.
    void hold(Enclosure e) {
        if (std::exchange(first_, false) && piece_ && e.lo == e.hi && e.lo == piece_lo_) {
            piece_->starts_with_point();
        }
        if (e.lo < passed_hi_) {  // out of order: what lies before is settled already
            e = {passed_hi_, e.hi, Enclosed::maybe, false};
        }
        if (!(e.lo <= e.hi)) return;
        if (held_ && e.lo <= held_->hi) {
            Enclosure& h = *held_;
            const bool maybes = h.kind == Enclosed::maybe && e.kind == Enclosed::maybe;
            const bool overlap = e.lo < h.hi || e.lo == e.hi || h.lo == h.hi;
            const auto is_point = [](const Enclosure& p) { return p.lo == p.hi; };
            if (h.kind == Enclosed::zero && e.kind == Enclosed::maybe && is_point(e) &&
                e.lo == h.lo) {
                return;
            }
            if (e.kind == Enclosed::zero && h.kind == Enclosed::maybe && is_point(h) &&
                h.lo == e.lo) {
                h = e;
                return;
            }
            if (maybes || overlap) {
                h = {std::min(h.lo, e.lo), std::max(h.hi, e.hi), Enclosed::maybe, false};
                return;
            }
        }
        if (held_) pass(*std::exchange(held_, std::nullopt));
        held_ = e;
    }
    void pass(Enclosure e) {
        if (e.kind == Enclosed::maybe && e.lo == e.hi && proven_zero(e_, e.lo)) {
            e.kind = Enclosed::zero;
        }
        passed_hi_ = std::max(passed_hi_, e.hi);
        if (ahead_ > 0) {
            --ahead_;
            return;
        }
        if (!stopped_ && !out_->take(e)) stopped_ = true;
    }

    const Equation e_;
    const double lo_, hi_;
    EnclosureSink* out_;
    double covered_;
    std::optional<Enclosure> held_;  // the last enclosure, which the next may join
    double passed_hi_ = -INFINITY;   // the end of the last enclosure passed on
    bool stopped_ = false;
    std::uint64_t ahead_ = 0;           // enclosures to come that went out already
    detail::TextOut* piece_ = nullptr;  // where a piece is settled on its own
    double piece_lo_ = 0;               // from here
    bool first_ = false;                // and nothing was held yet
};

template <class Base>
class Settler : public Base {
public:
    Settler(const Equation& e, double lo, double hi, double eps, EnclosureSink& out)
        : e_(e), eps_(eps), joiner_(e, lo, hi, out) {}

    void empty(double lo, double hi) override {
        end_isolated();
        joiner_.proven_free(lo, hi);
    }
    void zero_end(double lo, double hi) override {
        end_isolated();
        monotone_part(lo, hi);
    }
    void isolated(double lo, double hi) override {
        end_isolated();
        isolated_ = Point{lo, hi};  // the part, its root to come
    }
    void undecided(double lo, double hi) override {
        end_isolated();
        joiner_.add({lo, hi, Enclosed::maybe});
    }
    void merged(double x) override {
        end_isolated();
        joiner_.add({x, x, Enclosed::maybe});
    }
    bool root(const Root& root) override {
        if (isolated_ && root.kind == Kind::sign_change) {
            const Point part = *std::exchange(isolated_, std::nullopt);
            isolate(part.x, part.r, root.outcome);
        } else {
            end_isolated();
            const double lo = std::min(root.lo, root.x), hi = std::max(root.hi, root.x);
            joiner_.add(
                {std::isnan(lo) ? root.x : lo, std::isnan(hi) ? root.x : hi, Enclosed::maybe});
        }
        return !joiner_.stopped();
    }
    bool needs_every_part() const override { return true; }
    bool needs_root_details() const override { return true; }

protected:
    double residual(double x) const { return solver::f(e_.a, e_.b, e_.c, e_.d, x); }
    bool resolved(const Point& p) const {
        return std::fabs(p.r) > rounding_error(e_, p.x);  // false for NaN
    }
    Point at(double x) const { return {x, residual(x)}; }

    // An isolated part whose root never came (the stitch of pieces dropped it as one found
    // before): nothing is proven of it.
    void end_isolated() {
        if (isolated_) {
            const Point part = *std::exchange(isolated_, std::nullopt);
            joiner_.add({part.x, part.r, Enclosed::maybe});
        }
    }

    // f monotone on [lo, hi] (the walk's bound proves f′ ≠ 0 there), its root narrowed to the
    // bracket of `o`. The bracket's ends are taken where their signs are proven (an end the
    // narrowing skipped is evaluated), else the part's own ends.
    void isolate(double lo, double hi, const solver::Outcome& o) {
        if (o.found() && o.lo >= lo && o.hi <= hi && o.lo <= o.hi) {
            const Point l{o.lo, std::isnan(o.r_lo) ? residual(o.lo) : o.r_lo};
            const Point h{o.hi, std::isnan(o.r_hi) ? residual(o.hi) : o.r_hi};
            if (opposite_proven(l, h)) {
                one_in_monotone(lo, hi, l, h);
                return;
            }
        }
        monotone_part(lo, hi);
    }

    static bool opposite(const Point& l, const Point& h) { return solver::sign_change(l.r, h.r); }
    bool opposite_proven(const Point& l, const Point& h) const {
        return resolved(l) && resolved(h) && opposite(l, h);
    }

    // [l, h] within the monotone part [lo, hi], with opposite proven signs at its ends: the
    // part's one root lies in it, and the rest of the part holds none.
    void one_in_monotone(double lo, double hi, Point l, Point h) {
        Enclosure one{0, 0, Enclosed::zero};  // the one root is that exact zero
        if (!(proven_zero(e_, 0) && l.x <= 0 && 0 <= h.x)) one = narrow(l, h);
        joiner_.proven_free(lo, one.lo);
        joiner_.add(one);
        joiner_.proven_free(one.hi, hi);
    }

    // A part where f is monotone: at most one root, settled from the signs at its ends. Where
    // one end's sign is not proven (f̃ within rounding of 0 there, or exactly 0), the root may lie
    // anywhere f is that small: bisection from the other end finds the last point of its sign
    // (the stretch beyond holds no root) or a point of the other sign (a proven `one`).
    void monotone_part(double lo, double hi) {
        const Point l = at(lo), h = at(hi);
        if (proven_zero(e_, 0) && lo <= 0 && 0 <= hi) {
            joiner_.proven_free(lo, 0);
            joiner_.add({0, 0, Enclosed::zero});  // monotone: no other root in the part
            joiner_.proven_free(0, hi);
            return;
        }
        const bool lo_known = resolved(l), hi_known = resolved(h);
        if (lo_known && hi_known) {
            if (opposite(l, h)) {
                one_in_monotone(lo, hi, l, h);
            } else {
                joiner_.proven_free(lo, hi);  // one sign at both ends, monotone between
            }
            return;
        }
        if (!lo_known && !hi_known) {
            joiner_.add({lo, hi, Enclosed::maybe});
            return;
        }
        // From the known end k toward the unknown u.
        Point known = lo_known ? l : h;
        double unknown = lo_known ? hi : lo;
        for (;;) {
            const double q = solver::midpoint(known.x, unknown);
            if (q == known.x || q == unknown) break;
            const Point p = at(q);
            if (!resolved(p)) {
                unknown = q;
            } else if (opposite(p, known)) {
                // A sign change proven between p and `known`: the part's root is there.
                if (lo_known) {
                    one_in_monotone(lo, hi, known, p);
                } else {
                    one_in_monotone(lo, hi, p, known);
                }
                return;
            } else {
                known = p;  // the stretch from here to the known end has this sign
            }
        }
        // f's sign is proven, and the same, from `known` to the known end.
        if (lo_known) {
            joiner_.proven_free(lo, known.x);
            joiner_.add({known.x, hi, Enclosed::maybe});
        } else {
            joiner_.add({lo, known.x, Enclosed::maybe});
            joiner_.proven_free(known.x, hi);
        }
    }

    // Bisection of [l, h] (f(l), f(h) of opposite proven signs, one root between) on proven
    // signs. A point whose sign is not proven lies where |f| ≤ 2R: once one is found, the
    // gaps between it (the innermost such points on each side) and the ends are bisected, the
    // wider first, each point of proven sign moving the end of its sign, until the width is at
    // most eps, the ends are adjacent, or both gaps close (the doubles next to the ends inside
    // are unresolved).
    Enclosure narrow(Point l, Point h) const {
        double left_unknown = NAN, right_unknown = NAN;  // innermost unresolved points, if any
        const auto adjacent = [](double a, double b) { return std::nextafter(a, b) == b; };
        while (solver::wider_than(l.x, h.x, eps_) && !adjacent(l.x, h.x)) {
            double q = 0;
            if (std::isnan(left_unknown)) {
                q = solver::midpoint(l.x, h.x);
            } else {
                const bool left_open = !adjacent(l.x, left_unknown);
                const bool right_open = !adjacent(right_unknown, h.x);
                if (!left_open && !right_open) return {l.x, h.x, Enclosed::one, true};
                const bool left =
                    left_open && (!right_open || left_unknown - l.x >= h.x - right_unknown);
                q = left ? solver::midpoint(l.x, left_unknown)
                         : solver::midpoint(right_unknown, h.x);
                const double a = left ? l.x : right_unknown, b = left ? left_unknown : h.x;
                if (!(q > a && q < b)) q = std::nextafter(a, b);
            }
            if (!(q > l.x && q < h.x)) q = std::nextafter(l.x, h.x);
            const Point p = at(q);
            if (!resolved(p)) {
                if (std::isnan(left_unknown)) {
                    left_unknown = right_unknown = q;
                } else if (q < left_unknown) {
                    left_unknown = q;
                } else {
                    right_unknown = q;
                }
                continue;
            }
            if (opposite(p, h)) {
                l = p;
            } else {
                h = p;
            }
            // An unresolved point left outside the bracket no longer says where the root is not.
            if (!std::isnan(left_unknown) && !(left_unknown > l.x && right_unknown < h.x)) {
                left_unknown = right_unknown = NAN;
            }
        }
        return {l.x, h.x, Enclosed::one, false};
    }

    const Equation e_;
    const double eps_;
    Joiner joiner_;
    std::optional<Point> isolated_;  // a part heard of as isolated(), as (lo, hi)
};

// The caller's sink of the whole walk.
class Encloser final : public Settler<detail::Settling> {
public:
    Encloser(const Equation& e, double lo, double hi, double eps, EnclosureSink& out)
        : Settler(e, lo, hi, eps, out), lo_(lo), hi_(hi), out_(out) {}

    bool cancelled() const override { return joiner_.stopped() || out_.cancelled(); }

    // The walk is over.
    void finish() {
        end_isolated();
        joiner_.finish();
    }

    std::unique_ptr<detail::PieceSettler> settler() const override;
    bool starts_clean(double lo) const override { return !isolated_ && joiner_.starts_clean(lo); }
    // The interval held goes out before the piece's first line, or at its end: not at once,
    // for a point at the piece's start would join a `one` ending there.
    void open_piece() override {
        written_ = 0;
        held_out_ = false;
    }
    bool may_join(double lo) const override { return joiner_.may_join(lo); }
    bool text(const char* text, std::size_t size, std::uint64_t lines) override {
        pass_held();
        written_ += lines;
        return joiner_.text(text, size, lines);
    }
    void close_piece(const detail::PieceEnd& end) override {
        pass_held();
        joiner_.adopt(end);
        isolated_.reset();
        written_ = 0;
    }
    void walked_again() override { joiner_.skip(std::exchange(written_, 0)); }

private:
    void pass_held() {
        if (!std::exchange(held_out_, true)) written_ += joiner_.pass_held();
    }

    const double lo_, hi_;
    EnclosureSink& out_;
    std::uint64_t written_ = 0;  // of the settled piece in hand
    bool held_out_ = false;      // and the interval held before it went out
};

// Lines of enclosures, written where a worker's settler says.
class LineWriter final : public EnclosureSink {
public:
    explicit LineWriter(const EnclosureSink& lines) : lines_(lines) {}
    bool take(const Enclosure& e) override {
        char* const room = out_->room();
        out_->done(lines_.line(e, room));
        return true;
    }
    detail::TextOut* out_ = nullptr;

private:
    const EnclosureSink& lines_;
};

// A worker's settler: the same as the caller's, on one piece at a time, its enclosures as text.
class PieceEncloser final : public Settler<detail::PieceSettler> {
public:
    PieceEncloser(const Equation& e, double lo, double hi, double eps,
                  std::unique_ptr<LineWriter> writer)
        : Settler(e, lo, hi, eps, *writer), writer_(std::move(writer)) {}

    void begin(double lo, double /*hi*/, detail::TextOut& out) override {
        writer_->out_ = &out;
        joiner_.restart(lo, out);
        isolated_.reset();
    }
    detail::PieceEnd end() override { return joiner_.end(!isolated_); }

private:
    std::unique_ptr<LineWriter> writer_;
};

std::unique_ptr<detail::PieceSettler> Encloser::settler() const {
    return std::make_unique<PieceEncloser>(e_, lo_, hi_, eps_, std::make_unique<LineWriter>(out_));
}

class Gather : public EnclosureSink {
public:
    explicit Gather(std::vector<Enclosure>& to) : to_(to) {}
    bool take(const Enclosure& e) override {
        to_.push_back(e);
        return true;
    }

private:
    std::vector<Enclosure>& to_;
};

}  // namespace

Outcome enclose_roots(const Equation& equation, double lo, double hi, double eps,
                      const Limits& limits, EnclosureSink& sink) {
    if (hi < lo) std::swap(lo, hi);
    Encloser encloser(equation, lo, hi, eps, sink);
    Limits walk = limits;
    if (!sink.takes_lines()) walk.jobs = 1;  // its own work on every part is on this thread
    const Outcome o = detail::find_settled(equation, lo, hi, eps, walk, encloser);
    encloser.finish();
    return o;
}

Enclosures enclose_roots(const Equation& equation, double lo, double hi, double eps,
                         const Limits& limits) {
    Enclosures found;
    Gather gather(found.intervals);
    found.outcome = enclose_roots(equation, lo, hi, eps, limits, gather);
    return found;
}

}  // namespace roots
