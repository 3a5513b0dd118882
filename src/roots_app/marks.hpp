// What the picture says of the walk's findings, for bisection-roots and the explorer page alike.
#pragma once

#include "plot.hpp"
#include "roots.hpp"

namespace roots_app {

// How the picture marks a root of the walk's kind: as --steps says it.
inline show::RootKind root_kind(roots::Kind kind) {
    switch (kind) {
        case roots::Kind::sign_change:
            return show::RootKind::sign_change;
        case roots::Kind::at_boundary:
            return show::RootKind::exact_zero;
        case roots::Kind::touching:
            return show::RootKind::touching;
    }
    return show::RootKind::sign_change;
}

// What the picture concludes from a walk that ran.
inline show::Verdict verdict_of(const roots::Outcome& found) {
    return !found.complete()  ? show::Verdict::incomplete
           : found.roots == 0 ? show::Verdict::no_root
                              : show::Verdict::complete;
}

}  // namespace roots_app
