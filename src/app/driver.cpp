#include "driver.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace app {
namespace {

constexpr const char* value_names[] = {
    "the coefficient a", "the coefficient b", "the coefficient c", "the coefficient d",
    "the tolerance",     "the first end",     "the second end",
};

// Shortest "%g" form that reads back as the same double, so a message shows
// the values the solver really used without a tail of noise digits.
struct Shortest {
    char text[32];
    explicit Shortest(double value) {
        for (int digits = 6; digits <= 17; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, value);
            if (std::isnan(value) || std::strtod(text, nullptr) == value) return;
        }
    }
};

// Checks one formatted read that asked for values[first .. first + count)
// and converted `converted` of them (EOF when none); returns the refusal, if
// any, of the first value that did not come through as a finite number.
std::optional<Input> refusal(std::FILE* in, int converted, int first, int count,
                             const double* values) {
    if (converted < count) {
        const InputError error = std::ferror(in) ? InputError::unreadable
                                 : std::feof(in) ? InputError::missing
                                                 : InputError::malformed;
        return Input{{}, error, first + (converted > 0 ? converted : 0), errno};
    }
    for (int i = first; i < first + count; ++i) {
        if (!std::isfinite(values[i])) return Input{{}, InputError::not_finite, i, 0};
    }
    return std::nullopt;
}

}  // namespace

Input read_problem(std::FILE* in) {
    double v[7] = {};  // a, b, c, d, eps, lo, hi
    errno = 0;
    // The coefficients, the tolerance, then the ends: three formatted reads,
    // each checked before the next so that nothing is read past a bad value.
    if (auto refused =
            refusal(in, std::fscanf(in, "%lf%lf%lf%lf", &v[0], &v[1], &v[2], &v[3]), 0, 4, v)) {
        return *refused;
    }
    if (auto refused = refusal(in, std::fscanf(in, "%lf", &v[4]), 4, 1, v)) {
        return *refused;
    }
    if (auto refused = refusal(in, std::fscanf(in, "%lf%lf", &v[5], &v[6]), 5, 2, v)) {
        return *refused;
    }
    return {{v[0], v[1], v[2], v[3], v[4], v[5], v[6]}, InputError::none, 0, 0};
}

int report_input_error(const Input& input, std::FILE* err) {
    const char* name = value_names[input.bad_value];
    switch (input.error) {
        case InputError::missing:
            std::fprintf(err,
                         "bisection: the input ended before %s (expected seven numbers: "
                         "a b c d, the tolerance, the first and the second end)\n",
                         name);
            break;
        case InputError::malformed:
            std::fprintf(err, "bisection: %s is not a number\n", name);
            break;
        case InputError::unreadable:
            std::fprintf(err, "bisection: cannot read the input: %s\n",
                         std::strerror(input.read_errno));
            break;
        case InputError::not_finite:
            std::fprintf(err,
                         "bisection: %s must be a finite number (NaN, infinity and "
                         "values beyond the range of a double are refused)\n",
                         name);
            break;
        case InputError::none:
            return exit_root;
    }
    return exit_bad_input;
}

solver::Outcome solve(const Problem& problem) {
    return solver::solve(problem.a, problem.b, problem.c, problem.d, problem.lo, problem.hi,
                         problem.eps);
}

int report(const solver::Outcome& outcome, std::FILE* out, std::FILE* err) {
    switch (outcome.ending) {
        case solver::Ending::no_value:
            std::fprintf(err,
                         "bisection: the equation has no value at x = %s "
                         "(its terms overflow a double there)\n",
                         Shortest(outcome.no_value_at).text);
            return exit_no_root;
        case solver::Ending::no_sign_change:
            std::fprintf(err,
                         "bisection: no root can be bracketed: the residual has the same sign "
                         "at x = %s (%s) and at x = %s (%s)\n",
                         Shortest(outcome.lo).text, Shortest(outcome.r_lo).text,
                         Shortest(outcome.hi).text, Shortest(outcome.r_hi).text);
            return exit_no_root;
        default:
            break;
    }
    const bool written = std::fprintf(out, "%.5f\n", outcome.root) > 0;
    if (!written || std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "bisection: cannot write the result: %s\n", std::strerror(errno));
        return exit_write_failed;
    }
    return exit_root;
}

int run(std::FILE* in, std::FILE* out, std::FILE* err) {
    const Input input = read_problem(in);
    if (input.error != InputError::none) return report_input_error(input, err);
    return report(solve(input.problem), out, err);
}

}  // namespace app
