/* The time floor of bisection-roots on cos(d·x) = 0 over [0, hi]: the least C loop that knows
 * where the roots are, bisects each one alone from a bracket as wide as their spacing (set off
 * centre, so that no first midpoint lands on a root), with the same stopping rules, and writes
 * it with the same digits. Neighbouring brackets share their ends' evaluations.
 *   roots_floor d eps hi > /dev/null */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

static double f(double d, double x) {
    return 0 * x * x + 0 * x + 0 - cos(d * x);
}

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const double d = atof(argv[1]), eps = atof(argv[2]), hi = atof(argv[3]);
    const double spacing = M_PI / d;
    const long count = (long)(hi / spacing - 0.5) + 1;
    double lo_k = 0.2 * spacing, r_lo_k = f(d, lo_k);
    for (long k = 0; k < count; ++k) {
        double lo = lo_k, hi_k = lo_k + spacing, r_lo = r_lo_k;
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
