#!/usr/bin/env bash
# Whole-process cost of one solve: instructions counted by callgrind for the
# program and for the least C program doing the same reads, evaluations and
# printf, on the same input. Counts, not seconds: the same on every run.
#   bench/process_instructions.sh [build dir]   (default: build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}

instructions() {  # program, input
    printf '%s\n' "$2" |
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

printf '%-26s %12s %12s %7s\n' input program minimal_c ratio
for input in "0 1 0 1 1e-6 0 1" "1 0 -2 0 1e-9 0 3" "0 1 0 1 1e-15 0 1"; do
    ours=$(instructions "$build/bisection" "$input")
    least=$(instructions "$build/bench/minimal_bisection" "$input")
    printf '%-26s %12d %12d %7.3f\n' "$input" "$ours" "$least" \
        "$(awk -v a="$ours" -v b="$least" 'BEGIN { print a / b }')"
done
