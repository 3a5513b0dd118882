#!/bin/sh
# bisection-roots writes whole lines only: many copies writing one pipe never splice their
# lines, and a run killed while it writes leaves a file that ends with a whole line.
#   whole_lines_test.sh PROGRAM
set -eu
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every line a root with six decimals.
check_lines() {  # file, what it is
    bad=$(grep -cvE '^[0-9]+\.[0-9]{6}$' "$1" || true)
    [ "$bad" -eq 0 ] || { echo "$2: $bad lines are not roots:"; grep -vE '^[0-9]+\.[0-9]{6}$' "$1" | head -5; exit 1; }
}

# 20 copies of 100,000 roots each, into one pipe.
copies=20
(
    i=0
    while [ $i -lt $copies ]; do
        "$program" -j 1 -d 6 0 0 0 100000 1e-6 0 3.14159 &
        i=$((i + 1))
    done
    wait
) | cat >"$work/shared"
check_lines "$work/shared" "$copies copies writing one pipe"
lines=$(wc -l <"$work/shared")
one=$("$program" -j 1 -d 6 0 0 0 100000 1e-6 0 3.14159 | wc -l)
[ "$lines" -eq $((copies * one)) ] || { echo "the pipe got $lines lines, not $((copies * one))"; exit 1; }

# Killed by SIGTERM while it writes billions of roots, at ten moments each: the roots, the
# intervals, and the steps' table (whose lines the table writes through a stream). A write to a
# file is cut at a page where the signal comes within it: few kills land there, so several.
killed_at() {  # delay, what it is, arguments...
    delay=$1 what=$2
    shift 2
    "$program" "$@" >"$work/killed" &
    pid=$!
    sleep "$delay"
    kill -TERM $pid
    status=0
    wait $pid || status=$?
    [ $status -eq 143 ] || { echo "$what ended with status $status, not 143 (SIGTERM)"; exit 1; }
    # A loaded machine may not have started writing by then: such a run proves nothing.
    [ -s "$work/killed" ] || return 0
    wrote=$((wrote + 1))
    [ "$(tail -c 1 "$work/killed" | od -An -c | tr -d ' ')" = '\n' ] ||
        { echo "$what, killed after $delay s, ends in '$(tail -c 20 "$work/killed")', not a whole line"; exit 1; }
}
killed=0 wrote=0
for delay in 0.05 0.07 0.1 0.13 0.17 0.2 0.23 0.27 0.3 0.5; do
    killed_at $delay "a run of the roots" -d 6 -n 100000000000 0 0 0 10000000 1e-6 0 1000
    check_lines "$work/killed" "the killed run's file"
    killed=$((killed + $(wc -l <"$work/killed")))
    killed_at $delay "a run of the intervals" -e -d 6 -n 100000000000 0 0 0 1000000 1e-9 0 1000
    bad=$(grep -cvE '^[0-9]+\.[0-9]{6} [0-9]+\.[0-9]{6} (one|maybe)$' "$work/killed" || true)
    [ "$bad" -eq 0 ] || { echo "the killed intervals: $bad lines are not intervals"; exit 1; }
    killed_at $delay "a run with --steps" -s -d 6 -n 100000000000 0 0 0 10000000 1e-6 0 1000
done
[ $wrote -ge 10 ] || { echo "only $wrote of 30 killed runs had written anything"; exit 1; }
echo "whole lines: $lines from $copies copies on one pipe, $killed from ten runs killed by SIGTERM," \
     "$wrote of 30 killed runs wrote"
