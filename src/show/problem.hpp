// A problem as input reads it, as the walk and the picture take it: its equation.
#pragma once

#include "input/input.hpp"
#include "roots/roots.hpp"

namespace show {

inline roots::Equation equation_of(const input::Problem& p) {
    return {p.a, p.b, p.c, p.d};
}

}  // namespace show
