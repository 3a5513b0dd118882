#!/usr/bin/env bash
# bisection-roots on threads: the wall time of the roots of cos(10^6 x) = 0 on [0, 3.14159]
# and on [0, 31.4159] (10^6 and 10^7 of them, to widths 1e-6 and 1e-12, output to /dev/null,
# no root cap) for -j 1, 2, 4, 8
# and all the cores this process may run on, the least of a few runs each, with the speed-up
# against -j 1 and its share of the number of threads; then the peak memory (maximum
# resident set) by -j, on those problems and on one full of undecided parts.
#   bench/threads.sh [program] [runs] [every]
# (default: build/bench/bisection-roots, 5 runs; "every": each -j from 1 to all the cores).
# bench/ratios.sh runs it too.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bench/bisection-roots}
runs=${2:-5}
cores=$(nproc)
jobs=(1 2 4 8)
((cores > 8)) && jobs+=("$cores")
if [[ ${3:-} == every ]]; then
    jobs=()
    for ((j = 1; j <= cores; ++j)); do jobs+=("$j"); done
fi
usage=$(mktemp)
trap 'rm -f "$usage"' EXIT

# The least wall time of `runs` runs, in seconds.
least_wall() {
    local best="" started took
    for ((run = 0; run < runs; ++run)); do
        started=$EPOCHREALTIME
        "$@" >/dev/null 2>&1 || true
        took=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }')
        if [[ -z $best ]] || awk -v a="$took" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$took
        fi
    done
    echo "$best"
}

# The peak resident memory of one run, in MB.
peak_mb() {
    /usr/bin/time -o "$usage" -f "%M" "$@" >/dev/null 2>&1 || true
    awk '{ v = $1 } END { printf "%.1f", v / 1024 }' "$usage"
}

echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $cores cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-26s" "wall s (speed-up, share)"
for j in "${jobs[@]}"; do printf "%22s" "-j $j"; done
echo
for hi in 3.14159 31.4159; do
    for eps in 1e-6 1e-12; do
        printf "%-26s" "$([[ $hi == 3.14159 ]] && echo 10^6 || echo 10^7) roots, $eps"
        one=""
        for j in "${jobs[@]}"; do
            t=$(least_wall "$program" -n 20000000 -j "$j" 0 0 0 1000000 "$eps" 0 "$hi")
            [[ -z $one ]] && one=$t
            awk -v t="$t" -v o="$one" -v j="$j" \
                'BEGIN { printf "%22s", sprintf("%.3f (%.1fx, %.2f)", t, o / t, o / t / j) }'
        done
        echo
    done
done
echo
# Peak memory: the 10^7 roots, and problems of the corpus that are mostly noise and undecided
# parts in a million pieces, which the work limit ends.
memory_jobs=("${jobs[@]}" 256)
printf "%-42s" "peak MB by -j"
for j in "${memory_jobs[@]}"; do printf "%8s" "-j $j"; done
echo
for problem in "-n 20000000 0 0 0 1000000 1e-12 0 31.4159" "0 0 1 100000 1e-6 -1 2000" \
    "6.688e-85 0 -6.116e-15 -5.61989e-6 1e-12 -3.24421e128 9.59237e52" \
    "0 0 0 5.112 2.97 -1.48171e11 2.85403e12"; do
    printf "%-42s" "${problem:0:40}"
    for j in "${memory_jobs[@]}"; do
        # shellcheck disable=SC2086
        printf "%8s" "$(peak_mb "$program" -j "$j" $problem)"
    done
    echo
done
