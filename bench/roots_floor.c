/* The time floor of bisection-roots on cos(d·x) = 0 over [0, hi]: the least C loop that knows
 * where the roots are, bisects each one alone from a bracket about as wide as their spacing, with
 * the same stopping rules, and writes it with the same digits. Neighbouring brackets share their
 * ends' evaluations.
 *
 * Where each root lies in its bracket decides the signs its passes see. Set at the same place in
 * every bracket ("aligned": each end 0.7 of the way from one root to the next, off centre so that
 * no first midpoint lands on a root), every root takes the same turns, which the processor learns
 * and foresees: no finder that has to look for the roots can have that. So by default
 * ("scattered") each end lies at a fixed pseudo-random place from 0.25 to 0.75 of the way.
 *   roots_floor d eps hi [scattered|aligned] > /dev/null */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static double f(double d, double x) {
    return 0 * x * x + 0 * x + 0 - cos(d * x);
}

/* Where the next end lies, as a fraction of the way from one root to the next. */
static double end_offset(int aligned, uint64_t* state) {
    if (aligned) return 0.7;
    *state = *state * 6364136223846793005u + 1442695040888963407u; /* Knuth's MMIX LCG */
    return 0.25 + 0.5 * (double)(*state >> 11) * 0x1p-53;
}

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) return 2;
    const double d = atof(argv[1]), eps = atof(argv[2]), hi = atof(argv[3]);
    const int aligned = argc == 5 && strcmp(argv[4], "aligned") == 0;
    if (argc == 5 && !aligned && strcmp(argv[4], "scattered") != 0) return 2;
    const double spacing = M_PI / d;
    const long count = (long)(hi / spacing - 0.5) + 1;
    uint64_t state = 1;
    /* Root k is at (k + 1/2)·spacing, the end before it at (k − 1/2 + offset)·spacing. */
    double lo_k = (end_offset(aligned, &state) - 0.5) * spacing, r_lo_k = f(d, lo_k);
    for (long k = 0; k < count; ++k) {
        double lo = lo_k, r_lo = r_lo_k;
        const double hi_k = ((double)k + 0.5 + end_offset(aligned, &state)) * spacing;
        const double r_hi_k = f(d, hi_k);
        double h = hi_k;
        while (fabs(h - lo) > eps) {
            const double mid = (lo + h) / 2;
            const double r_mid = f(d, mid);
            if (fabs(r_mid) < 1e-10) {
                lo = h = mid;
                break;
            }
            if ((r_lo < 0) != (r_mid < 0)) {
                h = mid;
            } else {
                lo = mid;
                r_lo = r_mid;
            }
        }
        printf("%.5f\n", (lo + h) / 2);
        lo_k = hi_k;
        r_lo_k = r_hi_k;
    }
    return 0;
}
