#include "oracle.hpp"

#include <arb.h>
#include <arb_calc.h>
#include <mpfr.h>

#include <cmath>

namespace oracle {
namespace {

// Arb has no operations with a double; each double is exact as a ball, though.
void mul_d(arb_t out, const arb_t x, double y, slong prec) {
    arb_t t;
    arb_init(t);
    arb_set_d(t, y);
    arb_mul(out, x, t, prec);
    arb_clear(t);
}
void add_d(arb_t out, const arb_t x, double y, slong prec) {
    arb_t t;
    arb_init(t);
    arb_set_d(t, y);
    arb_add(out, x, t, prec);
    arb_clear(t);
}

// f, and f′ when asked for two coefficients, over the ball `x`.
int residual_series(arb_ptr out, const arb_t x, void* param, slong order, slong prec) {
    const auto& e = *static_cast<const roots::Equation*>(param);
    arb_t t, dx, s, c;
    arb_init(t);
    arb_init(dx);
    arb_init(s);
    arb_init(c);
    mul_d(dx, x, e.d, prec);
    arb_sin_cos(s, c, dx, prec);
    // f = (a·x + b)·x + c − cos(d·x)
    mul_d(t, x, e.a, prec);
    add_d(t, t, e.b, prec);
    arb_mul(t, t, x, prec);
    add_d(t, t, e.c, prec);
    arb_sub(out, t, c, prec);
    if (order > 1) {
        // f′ = 2a·x + b + d·sin(d·x)
        mul_d(t, x, 2 * e.a, prec);
        add_d(t, t, e.b, prec);
        mul_d(s, s, e.d, prec);
        arb_add(out + 1, t, s, prec);
    }
    for (slong i = 2; i < order; ++i) arb_indeterminate(out + i);
    arb_clear(t);
    arb_clear(dx);
    arb_clear(s);
    arb_clear(c);
    return 0;
}

long calls = 0;
int counted_series(arb_ptr out, const arb_t x, void* param, slong order, slong prec) {
    ++calls;
    return residual_series(out, x, param, order, prec);
}

}  // namespace

Isolation isolate(const roots::Equation& equation, double lo, double hi, long max_evaluations,
                  long bits) {
    // Arb cannot settle a block whose end is a root, so it isolates a slightly wider interval.
    const double margin = (hi - lo) / 1000;
    return isolate(equation, lo, hi, margin, margin, max_evaluations, bits);
}

Isolation isolate(const roots::Equation& equation, double lo, double hi, double lo_margin,
                  double hi_margin, long max_evaluations, long bits) {
    roots::Equation e = equation;
    // Blocks wholly outside [lo, hi] are dropped.
    arf_interval_t whole;
    arf_interval_init(whole);
    arf_set_d(&whole->a, lo - lo_margin);
    arf_set_d(&whole->b, hi + hi_margin);
    arf_interval_ptr blocks = nullptr;
    int* flags = nullptr;
    calls = 0;
    const slong count = arb_calc_isolate_roots(&blocks, &flags, counted_series, &e, whole, 200,
                                               max_evaluations, 10'000'000, bits);
    Isolation result{{}, {}, calls};
    arf_interval_t root;
    arf_interval_init(root);
    arb_t point;
    arb_init(point);
    arb_ptr value = _arb_vec_init(2);
    for (slong i = 0; i < count; ++i) {
        Block block{arf_get_d(&blocks[i].a, ARF_RND_FLOOR), arf_get_d(&blocks[i].b, ARF_RND_CEIL),
                    flags[i] == 1, NAN, NAN};
        if (block.hi < lo || block.lo > hi) continue;
        if (block.simple) {
            arb_calc_refine_root_bisect(root, residual_series, &e, blocks + i, 120, bits);
            arf_interval_get_arb(point, root, bits);
            block.root = arf_get_d(arb_midref(point), ARF_RND_NEAR);
            residual_series(value, point, &e, 2, bits);
            block.slope = std::fabs(arf_get_d(arb_midref(value + 1), ARF_RND_NEAR));
            if (block.root < lo || block.root > hi) {
                result.beside.push_back(block);
                continue;
            }
        }
        result.blocks.push_back(block);
    }
    _arb_vec_clear(value, 2);
    arb_clear(point);
    arf_interval_clear(root);
    _arf_interval_vec_clear(blocks, count);
    flint_free(flags);
    arf_interval_clear(whole);
    return result;
}

std::vector<Block> isolate_to_width(const roots::Equation& equation, double lo, double hi,
                                    double width, long max_evaluations, long bits) {
    roots::Equation e = equation;
    arf_interval_t whole, refined;
    arf_interval_init(whole);
    arf_interval_init(refined);
    arf_set_d(&whole->a, lo);
    arf_set_d(&whole->b, hi);
    arf_interval_ptr blocks = nullptr;
    int* flags = nullptr;
    const slong count = arb_calc_isolate_roots(&blocks, &flags, residual_series, &e, whole, 200,
                                               max_evaluations, 10'000'000, bits);
    std::vector<Block> found;
    for (slong i = 0; i < count; ++i) {
        const double a = arf_get_d(&blocks[i].a, ARF_RND_FLOOR);
        const double b = arf_get_d(&blocks[i].b, ARF_RND_CEIL);
        Block block{a, b, flags[i] == 1, NAN, NAN};
        if (block.simple && b - a > width) {
            // Each bisection halves the block: as many as bring it down to the width.
            const auto steps = static_cast<slong>(std::ceil(std::log2((b - a) / width)));
            arb_calc_refine_root_bisect(refined, residual_series, &e, blocks + i, steps, bits);
            block.lo = arf_get_d(&refined->a, ARF_RND_FLOOR);
            block.hi = arf_get_d(&refined->b, ARF_RND_CEIL);
        }
        found.push_back(block);
    }
    _arf_interval_vec_clear(blocks, count);
    flint_free(flags);
    arf_interval_clear(refined);
    arf_interval_clear(whole);
    return found;
}

namespace {
// The exact residual at x, to `bits` bits.
// The polynomial is exact; the cosine is good to 2^-300, far below any double's spacing that
// a comparison could hinge on.
void exact_residual(mpfr_t f, const roots::Equation& e, double x) {
    mpfr_t t, u;
    mpfr_init2(t, 2200);
    mpfr_init2(u, 320);
    mpfr_set_d(t, x, MPFR_RNDN);
    mpfr_mul_d(t, t, e.d, MPFR_RNDN);  // exact: 2200 bits hold the product of any two doubles
    mpfr_cos(u, t, MPFR_RNDN);
    mpfr_set_d(f, x, MPFR_RNDN);
    mpfr_mul_d(f, f, e.a, MPFR_RNDN);
    mpfr_add_d(f, f, e.b, MPFR_RNDN);
    mpfr_mul_d(f, f, x, MPFR_RNDN);
    mpfr_add_d(f, f, e.c, MPFR_RNDN);
    mpfr_sub(f, f, u, MPFR_RNDN);
    mpfr_clear(t);
    mpfr_clear(u);
}
// Enough for the polynomial's terms exactly across the whole exponent range of doubles.
constexpr mpfr_prec_t exact_bits = 4400;
}  // namespace

int compare_residual(const roots::Equation& e, double x, double y) {
    mpfr_t f;
    mpfr_init2(f, exact_bits);
    exact_residual(f, e, x);
    const int sign = mpfr_cmp_d(f, y);
    mpfr_clear(f);
    return sign < 0 ? -1 : sign > 0 ? 1 : 0;
}

double residual(const roots::Equation& e, double x) {
    mpfr_t f;
    mpfr_init2(f, exact_bits);
    exact_residual(f, e, x);
    const double value = mpfr_get_d(f, MPFR_RNDN);
    mpfr_clear(f);
    return value;
}

}  // namespace oracle
