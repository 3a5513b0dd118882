# Writes the corpus of problems that every build must answer alike: one
# problem of seven numbers a line. A fixed seed and a generator of its own
# make it the same from every awk:
#   awk -f tests/corpus/generate.awk > tests/corpus/problems.txt
BEGIN {
    state = 20261214  # the seed
    count = 800
    for (i = 0; i < count; i++) print problem(i)
}

# Linear congruential generator mod 2^32; every product stays below 2^53,
# so awk's doubles compute it exactly.
function next_uint() {
    state = (1664525 * state + 1013904223) % 4294967296
    return state
}
function uniform() { return next_uint() / 4294967296 }
function pick(n) { return int(uniform() * n) }

# A number of any scale, in the notations a user types.
function wide(    kind, mantissa, exponent) {
    kind = pick(6)
    if (kind == 0) return 0
    if (kind == 1) return pick(11) - 5
    if (kind == 2) return sprintf("%.3f", (uniform() - 0.5) * 20)
    mantissa = (uniform() * 9 + 1) * (pick(2) ? -1 : 1)
    exponent = kind == 3 ? pick(13) - 6 : pick(601) - 300
    return sprintf("%.6ge%d", mantissa, exponent)
}

function tolerance(    kind) {
    kind = pick(10)
    if (kind == 0) return 0
    if (kind == 1) return sprintf("-%.3g", uniform())
    if (kind == 2) return "4.9e-324"
    if (kind == 3) return sprintf("%.3g", uniform() * 4)
    return sprintf("1e-%d", pick(17))
}

function ends(scale,    lo, hi) {
    if (scale < 0) scale = pick(4)
    if (scale == 0) { lo = sprintf("%.4f", -uniform() * 3); hi = sprintf("%.4f", uniform() * 3) }
    else if (scale == 1) { lo = 0; hi = sprintf("%.4g", uniform() * 10) }
    else if (scale == 2) { lo = sprintf("%.6ge%d", -uniform() * 9 - 1, pick(20)); hi = sprintf("%.6ge%d", uniform() * 9 + 1, pick(20)) }
    else { lo = sprintf("%.6ge%d", uniform() * 9 + 1, pick(609) - 300); hi = sprintf("%.6ge%d", -uniform() * 9 - 1, pick(609) - 300) }
    # Both orders.
    return pick(2) ? lo " " hi : hi " " lo
}

function problem(i,    kind, a, b, c, d) {
    kind = i % 10
    if (kind == 0) {
        # A quadratic with two real roots somewhere in [-3, 3].
        a = sprintf("%.3f", uniform() * 4 + 0.1); b = sprintf("%.3f", (uniform() - 0.5) * 4)
        c = sprintf("%.3f", 1 - uniform() * 3); d = 0
    } else if (kind == 1) {
        # No sign change: a·x² + b·x + c − cos(d·x) > 0 everywhere.
        a = sprintf("%.3f", uniform() * 3); b = 0; c = sprintf("%.3f", 2.5 + uniform() * 5)
        d = sprintf("%.3f", uniform() * 5)
    } else if (kind == 2) {
        # No value: the terms overflow a double to infinities of both signs
        # everywhere between the ends.
        a = sprintf("%.3ge300", uniform() * 9 + 1); b = sprintf("-%.3ge300", uniform() * 9 + 1)
        c = 0; d = 0
        return a " " b " " c " " d " " tolerance() (pick(2) ? " 1e200 3e200" : " 3e200 1e200")
    } else if (kind == 3) {
        # x = cos(d·x) and its relatives, the cosine doing the work.
        a = 0; b = sprintf("%.4f", uniform() * 3 + 0.01); c = sprintf("%.3f", uniform() - 0.5)
        d = sprintf("%.4g", uniform() * 50)
    } else if (kind >= 4 && kind <= 6) {
        # Below the cosine at 0 and above it far out, at any scale: a root
        # on each side of 0 when the ends are far enough apart.
        a = sprintf("%.4ge%d", uniform() * 9 + 1, pick(401) - 200); b = wide()
        c = sprintf("-%.4ge%d", uniform() * 9 + 1, pick(41) - 20); d = pick(2) ? 0 : wide()
    } else {
        a = wide(); b = wide(); c = wide(); d = wide()
    }
    return a " " b " " c " " d " " tolerance() " " ends(-1)
}
