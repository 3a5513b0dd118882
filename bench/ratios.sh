#!/usr/bin/env bash
# Runs the per-solve benchmarks (interleaved, repeated, to tame a shared
# machine) and the whole-process count, and prints the ratios: our solve
# against the floor, GSL and Boost.Math by median CPU time, our cosine against
# the C library's per call, and the program against the least C program by
# instructions; then bisection-roots on threads (bench/threads.sh).
#   bench/ratios.sh [repetitions] [seconds per run]
# after cmake --preset bench && cmake --build --preset bench.
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${1:-15}
min_time=${2:-0.2}

# Runs one benchmark program, interleaved and repeated, and prints a line per
# benchmark: "name,argument,median CPU time,last counter". The argument follows
# `separator` in the benchmark's name ("ours/problem:0" with "/problem:").
medians() {  # program, separator
    "$1" --benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null |
        awk -F, -v separator="$2" '
            # One row per benchmark: the median of the repetitions, or the only run.
            NR > 1 && $1 !~ /_(mean|stddev|cv|min)"$/ {
                name = $1
                gsub(/"/, "", name)
                sub(/_median$/, "", name)
                split(name, part, separator)
                print part[1] "," part[2] "," $4 "," $NF
            }'
}

medians build/bench/bench/solve_benchmark /problem: |
    awk -F, '
        {
            time[$1 "," $2] = $3
            evaluations[$1 "," $2] = $4
        }
        END {
            for (p = 0; p < 3; ++p)
                if (!time["ours," p] || !time["floor," p] || !time["floor_chained," p] ||
                    !time["gsl," p] || !time["boost," p]) {
                    print "bench/ratios.sh: a benchmark is missing from the run" > "/dev/stderr"
                    exit 1
                }
            split("x - cos x to 1e-6|x^2 - 3 to 1e-9|x - cos x to 1e-15", problems, "|")
            printf "%-22s %9s %9s %11s %9s %10s %10s\n", "problem", "ours ns", "evals", \
                "ours/floor", "chained", "ours/GSL", "ours/Boost"
            for (p = 0; p < 3; ++p) {
                printf "%-22s %9.0f %9d %11.2f %9.2f %10.2f %10.2f\n", problems[p + 1],
                    time["ours," p], evaluations["ours," p],
                    time["ours," p] / time["floor," p], time["ours," p] / time["floor_chained," p],
                    time["ours," p] / time["gsl," p], time["ours," p] / time["boost," p]
            }
        }'
echo
# The cosine and the sine per call: ours against the C library's, by median CPU time, on
# arguments below π, below 10 and near 10^200 (the benchmark's ranges 2, 0 and 1).
medians build/bench/bench/cosine_benchmark /range: |
    awk -F, '
        { time[$1 "," $2] = $3 }
        END {
            split("cosine sine", functions, " ")
            for (f = 1; f <= 2; ++f)
                for (r = 0; r < 3; ++r)
                    if (!time[functions[f] "_ours," r] || !time[functions[f] "_library," r]) {
                        print "bench/ratios.sh: a cosine benchmark is missing from the run" > "/dev/stderr"
                        exit 1
                    }
            printf "%-22s %9s %12s %13s\n", "per call", "ours ns", "library ns", "ours/library"
            split("2 0 1", order, " ")
            split("|x| < 10,|x| near 1e200,|x| < pi", ranges, ",")
            for (f = 1; f <= 2; ++f)
                for (i = 1; i <= 3; ++i) {
                    r = order[i]
                    ours = time[functions[f] "_ours," r]
                    library = time[functions[f] "_library," r]
                    printf "%-22s %9.1f %12.1f %13.2f\n", functions[f] ", " ranges[r + 1], ours,
                        library, ours / library
                }
        }'
echo
# bisection-roots per root against its time floor (bench/roots_floor.c), on the million roots of
# cos(10⁶·x) = 0 on [0, π], output to /dev/null: CPU seconds on one thread, and wall seconds
# on two; the least of three runs each.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
least_of_three() {  # what to time: cpu|wall, command...
    local what=$1 best=""
    shift
    for _ in 1 2 3; do
        local started=$EPOCHREALTIME
        local times
        /usr/bin/time -o "$times_file" -f "%U %S" "$@" >/dev/null 2>&1 || true
        times=$(tail -n 1 "$times_file")
        local took
        if [[ $what == cpu ]]; then
            took=$(awk -v t="$times" 'BEGIN { split(t, p, " "); print p[1] + p[2] }')
        else
            took=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
        fi
        if [[ -z $best ]] || awk -v a="$took" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$took
        fi
    done
    echo "$best"
}
# Two floors: the roots anywhere in their brackets (the floor), and all at one place in them,
# where the processor foresees every pass (see bench/roots_floor.c).
printf "%-24s %9s %9s %9s %7s %13s\n" "10^6 roots, cos(1e6 x)" "aligned s" "floor s" "ours s" \
    "ratio" "-j 2 wall s"
for eps in 1e-6 1e-12; do
    aligned=$(least_of_three cpu build/bench/bench/roots_floor 1000000 "$eps" 3.14159 aligned)
    floor=$(least_of_three cpu build/bench/bench/roots_floor 1000000 "$eps" 3.14159)
    ours=$(least_of_three cpu build/bench/bisection-roots -j 1 0 0 0 1000000 "$eps" 0 3.14159)
    wall=$(least_of_three wall build/bench/bisection-roots -j 2 0 0 0 1000000 "$eps" 0 3.14159)
    awk -v e="$eps" -v a="$aligned" -v f="$floor" -v o="$ours" -v w="$wall" \
        'BEGIN { printf "%-24s %9.2f %9.2f %9.2f %7.2f %13.2f\n", "to a width of " e, a, f, o, o / f, w }'
done
echo
# Threads: the speed-up table for -j 1, 2, 4, 8 and all cores, and peak memory by -j.
bench/threads.sh build/bench/bisection-roots
echo
bench/process_instructions.sh build/bench
