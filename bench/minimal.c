/* The least C program that does one solve's work: the same three reads, the
 * same evaluations of the residual at the same points, and one printf. It is
 * the yardstick for the whole-process cost of the real program. */
#include <math.h>
#include <stdio.h>

static double f(double a, double b, double c, double d, double x) {
    return a * x * x + b * x + c - cos(d * x);
}

int main(void) {
    double a, b, c, d, eps, lo, hi;
    if (scanf("%lf%lf%lf%lf", &a, &b, &c, &d) != 4) return 2;
    if (scanf("%lf", &eps) != 1) return 2;
    if (scanf("%lf%lf", &lo, &hi) != 2) return 2;
    double r_lo = f(a, b, c, d, lo);
    double r_hi = f(a, b, c, d, hi);
    while (fabs(hi - lo) > eps) {
        double mid = (lo + hi) / 2;
        double r_mid = f(a, b, c, d, mid);
        if (fabs(r_mid) < 1e-10) break;
        if ((r_lo < 0) != (r_mid < 0)) {
            hi = mid;
            r_hi = r_mid;
        } else {
            lo = mid;
            r_lo = r_mid;
        }
    }
    (void)r_hi;
    printf("%.5f\n", (lo + hi) / 2);
    return 0;
}
