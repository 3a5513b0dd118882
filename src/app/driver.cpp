/*
 * Chains read, solve and report, returning early on a read error so solve never sees a failed
 * read's problem.
 */
#include "app/driver.hpp"

namespace app {

int run(std::FILE* in, std::FILE* out, std::FILE* err) {
    const input::Input read = input::read_problem(in);
    if (read.error != input::InputError::none) return input::report_input_error(read, err);
    return input::report(input::solve(read.problem), out, err);
}

}  // namespace app
