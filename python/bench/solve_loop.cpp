// The floor for bisection.solve on arrays: solver::solve called in a plain C++ loop over the
// same problems, read from a file of rows of seven doubles (a, b, c, d, eps, lo, hi).
//   solve_loop PROBLEMS ROOTS  writes the roots as doubles to ROOTS and prints the CPU seconds.
#include <cstdio>
#include <ctime>
#include <vector>

#include "solver/bisection.hpp"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: solve_loop PROBLEMS ROOTS\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) return 1;
    std::vector<double> v;
    double row[7];
    while (std::fread(row, sizeof row, 1, in) == 1) v.insert(v.end(), row, row + 7);
    std::fclose(in);
    const std::size_t n = v.size() / 7;
    std::vector<double> roots(n);
    const std::clock_t start = std::clock();
    for (std::size_t i = 0; i < n; ++i) {
        const double* p = &v[7 * i];
        roots[i] = solver::solve(p[0], p[1], p[2], p[3], p[5], p[6], p[4]).root;
    }
    const double took = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(roots.data(), sizeof(double), n, out) != n || std::fclose(out) != 0) {
        return 1;
    }
    std::printf("%.6f\n", took);
    return 0;
}
