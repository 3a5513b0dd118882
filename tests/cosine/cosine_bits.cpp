// Prints, for every argument of the cross-build comparison list, the bits of
// the argument, of cosine::cos, cosine::sin and cosine::sin_bounded of it,
// four a line in hex. Every build must print the same lines.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "arguments.hpp"
#include "cosine/cosine.hpp"

namespace {
std::uint64_t bits_of(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}
}  // namespace

int main() {
    for (const double x : cosine_arguments::comparison_list())
        std::printf("%016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64 "\n", bits_of(x),
                    bits_of(cosine::cos(x)), bits_of(cosine::sin(x)),
                    bits_of(cosine::sin_bounded(x)));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
