#!/usr/bin/env bash
# Whole-process cost of one solve: instructions counted by callgrind for the
# program and for the least C program doing the same reads, evaluations and
# printf, on the same input. Counts, not seconds: the same on every run.
# Most of a run this short is the dynamic loader, whose tunables are parsed
# from every variable of the environment: each pair is counted in this
# shell's environment and in an empty one (env -i).
#   bench/process_instructions.sh [build dir]   (default: build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
valgrind=$(command -v valgrind)

instructions() {  # program, input, [env -i]
    printf '%s\n' "$2" |
        ${3:+env -i} "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'
}

printf '%-20s %29s   %29s\n' "" "this shell's environment" "empty environment (env -i)"
printf '%-20s %10s %10s %6s   %10s %10s %6s\n' input program minimal_c ratio program minimal_c ratio
for input in "0 1 0 1 1e-6 0 1" "1 0 -2 0 1e-9 0 3" "0 1 0 1 1e-15 0 1"; do
    ours=$(instructions "$build/bisection" "$input")
    least=$(instructions "$build/bench/minimal_bisection" "$input")
    ours_bare=$(instructions "$build/bisection" "$input" empty)
    least_bare=$(instructions "$build/bench/minimal_bisection" "$input" empty)
    printf '%-20s %10d %10d %6s   %10d %10d %6s\n' "$input" "$ours" "$least" "$(ratio "$ours" "$least")" \
        "$ours_bare" "$least_bare" "$(ratio "$ours_bare" "$least_bare")"
done
