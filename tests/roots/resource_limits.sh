#!/usr/bin/env bash
# bisection-roots where threads cannot be had: under a small address space (each thread's
# stack and the findings' pool are refused in part or in whole) and, where this runs as root
# and setpriv can drop to another user, under a process limit that refuses every thread. Each
# run must print the same bytes, messages and status as one thread with no limit, the roots
# and the proven intervals.
#   tests/roots/resource_limits.sh PROGRAM
set -uo pipefail
program=$1
failed=0
problems=(
    "0 0 0 1000000 1e-6 0 3.14159"
    "-n 20000 0 0 0 200000 1e-6 0 3.14159"
    "0 0 1 3000 1e-6 0 35.604716740684324"
    "-e 0 0 0 1000000 1e-12 0 3.14159"
    "-e -n 20000 0 0 0 200000 1e-6 0 3.14159"
)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# What one run prints (output, messages, status), under the limit given as a command that
# runs its words (the limit binds the program alone, not this shell).
answer() {
    local status
    "$@" >"$scratch/out" 2>"$scratch/err"
    status=$?
    { cat "$scratch/out"; echo --; cat "$scratch/err"; echo "-- $status"; } | md5sum
}
under_ulimit() {  # KiB, command...
    local limit=$1
    shift
    bash -c 'ulimit -v "$0" && exec "$@"' "$limit" "$@"
}
for problem in "${problems[@]}"; do
    # shellcheck disable=SC2086
    expected=$(answer "$program" -j 1 $problem)
    for limit in 65536 32768 16384; do
        # shellcheck disable=SC2086
        got=$(answer under_ulimit "$limit" "$program" -j 15 $problem)
        if [[ $got != "$expected" ]]; then
            echo "FAIL: ulimit -v $limit, -j 15 $problem"
            failed=1
        fi
    done
    if [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null && command -v prlimit >/dev/null &&
        setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$program"; then
        # shellcheck disable=SC2086
        got=$(answer setpriv --reuid=65534 --regid=65534 --clear-groups prlimit --nproc=1 \
            "$program" -j 8 $problem)
        if [[ $got != "$expected" ]]; then
            echo "FAIL: prlimit --nproc=1, -j 8 $problem"
            failed=1
        fi
    fi
done
exit "$failed"
