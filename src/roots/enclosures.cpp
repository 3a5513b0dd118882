#include "roots/enclosures.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "solver/bisection.hpp"

namespace roots {
namespace {

// A point with the computed residual there.
struct Point {
    double x, r;
};

// The walk's findings turned into enclosures (see enclose_roots in enclosures.hpp).
// Invariant: every point of [lo_, covered_) lies in an enclosure passed on or held, or was
// proven free of roots of f.
class Encloser : public Sink {
public:
    Encloser(const Equation& e, double lo, double hi, double eps, EnclosureSink& out)
        : e_(e), lo_(lo), hi_(hi), eps_(eps), out_(out), covered_(lo) {}

    void empty(double lo, double hi) override {
        end_isolated();
        proven_free(lo, hi);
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
        add({lo, hi, Enclosed::maybe});
    }
    void merged(double x) override {
        end_isolated();
        add({x, x, Enclosed::maybe});
    }
    bool root(const Root& root) override {
        if (isolated_ && root.kind == Kind::sign_change) {
            const Point part = *std::exchange(isolated_, std::nullopt);
            isolate(part.x, part.r, root.outcome);
        } else {
            end_isolated();
            const double lo = std::min(root.lo, root.x), hi = std::max(root.hi, root.x);
            add({std::isnan(lo) ? root.x : lo, std::isnan(hi) ? root.x : hi, Enclosed::maybe});
        }
        return !stopped_;
    }
    bool needs_every_part() const override { return true; }
    bool needs_root_details() const override { return true; }
    bool cancelled() const override { return stopped_ || out_.cancelled(); }

    // The walk is over: what it did not reach is `maybe` (it stopped early) or a gap.
    void finish() {
        end_isolated();
        if (covered_ < hi_) add({covered_, hi_, Enclosed::maybe});
        if (held_) pass(*std::exchange(held_, std::nullopt));
    }

private:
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
            add({part.x, part.r, Enclosed::maybe});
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
        proven_free(lo, one.lo);
        add(one);
        proven_free(one.hi, hi);
    }

    // A part where f is monotone: at most one root, settled from the signs at its ends. Where
    // one end's sign is not proven (f̃ within rounding of 0 there, or exactly 0), the root may lie
    // anywhere f is that small: bisection from the other end finds the last point of its sign
    // (the stretch beyond holds no root) or a point of the other sign (a proven `one`).
    void monotone_part(double lo, double hi) {
        const Point l = at(lo), h = at(hi);
        if (proven_zero(e_, 0) && lo <= 0 && 0 <= hi) {
            proven_free(lo, 0);
            add({0, 0, Enclosed::zero});  // monotone: no other root in the part
            proven_free(0, hi);
            return;
        }
        const bool lo_known = resolved(l), hi_known = resolved(h);
        if (lo_known && hi_known) {
            if (opposite(l, h)) {
                one_in_monotone(lo, hi, l, h);
            } else {
                proven_free(lo, hi);  // one sign at both ends, monotone between
            }
            return;
        }
        if (!lo_known && !hi_known) {
            add({lo, hi, Enclosed::maybe});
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
            proven_free(lo, known.x);
            add({known.x, hi, Enclosed::maybe});
        } else {
            add({lo, known.x, Enclosed::maybe});
            proven_free(known.x, hi);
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

    // [lo, hi] holds no root of f: it only moves coverage on.
    void proven_free(double lo, double hi) {
        gap_before(lo);
        covered_ = std::max(covered_, std::min(hi, hi_));
    }
    void gap_before(double lo) {
        if (lo > covered_) {
            const double from = covered_;
            covered_ = lo;
            hold({from, lo, Enclosed::maybe});
        }
    }
    void add(Enclosure e) {
        e.lo = std::max(e.lo, lo_);
        e.hi = std::min(e.hi, hi_);
        if (!(e.lo <= e.hi)) return;
        gap_before(e.lo);
        covered_ = std::max(covered_, e.hi);
        hold(e);
    }
    // Joined to the held enclosure where both are maybes and touch, or where they overlap (a
    // `one` or `zero` that a maybe overlaps is a maybe: nothing is proven of the count then). A
    // `one` or `zero` and a maybe that share only an end stay apart: f's sign is proven at a
    // one's ends, and a zero is the root itself. A maybe [x, x] at a zero x is that zero.
    void hold(Enclosure e) {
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
        if (!stopped_ && !out_.take(e)) stopped_ = true;
    }

    const Equation e_;
    const double lo_, hi_, eps_;
    EnclosureSink& out_;
    double covered_;
    std::optional<Point> isolated_;  // a part heard of as isolated(), as (lo, hi)
    std::optional<Enclosure> held_;  // the last enclosure, which the next may join
    double passed_hi_ = -INFINITY;   // the end of the last enclosure passed on
    bool stopped_ = false;
};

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
    Outcome o = find_roots(equation, lo, hi, eps, limits, encloser);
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
