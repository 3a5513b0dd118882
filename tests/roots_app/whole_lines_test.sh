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

# Killed by SIGTERM while it writes billions of roots.
"$program" -d 6 -n 100000000000 0 0 0 10000000 1e-6 0 1000 >"$work/killed" &
pid=$!
sleep 0.5
kill -TERM $pid
status=0
wait $pid || status=$?
[ $status -eq 143 ] || { echo "the killed run ended with status $status, not 143 (SIGTERM)"; exit 1; }
[ -s "$work/killed" ] || { echo "the killed run wrote nothing"; exit 1; }
[ "$(tail -c 1 "$work/killed" | od -An -c | tr -d ' ')" = '\n' ] ||
    { echo "the killed run's file ends in '$(tail -c 20 "$work/killed")', not a whole line"; exit 1; }
check_lines "$work/killed" "the killed run's file"

# The same with --steps, whose table goes out a line at a time.
"$program" -s -d 6 -n 100000000000 0 0 0 10000000 1e-6 0 1000 >"$work/steps" &
pid=$!
sleep 0.5
kill -TERM $pid
wait $pid || true
[ -s "$work/steps" ] || { echo "the killed run with --steps wrote nothing"; exit 1; }
[ "$(tail -c 1 "$work/steps" | od -An -c | tr -d ' ')" = '\n' ] ||
    { echo "the killed run's table ends in '$(tail -c 20 "$work/steps")', not a whole line"; exit 1; }
echo "whole lines: $lines from $copies copies on one pipe, $(wc -l <"$work/killed") before SIGTERM," \
     "$(wc -l <"$work/steps") of --steps"
