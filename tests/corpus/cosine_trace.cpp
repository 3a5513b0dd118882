// Solves one problem from standard input as the program does, and prints
// every evaluation of the residual exactly (hex floats): the point x, the
// cosine's argument d·x, the cosine f used, and the residual. Two builds' traces
// of one problem show where, if anywhere, their cosines part.
#include <cstdio>

#include "input/input.hpp"
#include "solver/bisection.hpp"

int main() {
    const input::Input input = input::read_problem(stdin);
    if (input.error != input::InputError::none) return input::report_input_error(input, stderr);
    const input::Problem& p = input.problem;
    const solver::Outcome outcome = solver::solve_with(
        [&](double x) {
            const double residual = solver::f(p.a, p.b, p.c, p.d, x);
            std::printf("x %a d*x %a cos %a residual %a\n", x, p.d * x, solver::cosine_of(p.d * x),
                        residual);
            return residual;
        },
        p.lo, p.hi, p.eps);
    std::printf("root %a after %llu passes\n", outcome.root,
                static_cast<unsigned long long>(outcome.passes));
    return 0;
}
