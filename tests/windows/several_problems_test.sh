#!/bin/sh
# The README's several problems from one input, on a Windows build under
# Wine: three runs one after another share a pipe, then a file. Each run
# must take its own seven numbers and nothing more (no console hold from a
# pipe or a file), so the three roots come out as on Linux and the line
# after them is still there for the next reader.
#
#   several_problems_test.sh PROGRAM WINE_COMMAND...
#
# WINE_COMMAND is Wine's loader with its environment, run directly: the
# rerunning wrapper the other tests use reads all of its standard input.
set -u
program=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

printf '0 1 0 1 1e-6 0 1\n1 0 -1 0 1e-9 0 2\n0 0 0 1 1e-9 0 3\nleft for the next reader\n' \
    >"$dir/input"
expected='0.73908
1.41421
1.57080
left for the next reader'

# Three runs on the same standard input, then `cat` for what they left;
# each run's exit status goes to $dir/status.
three_runs() {
    for _ in 1 2 3; do
        "$@" "$program" 2>>"$dir/err"
        echo $? >>"$dir/status"
    done
    cat
}

failures=0
for source in pipe file; do
    # Now and then Wine ends before the program starts, in silence (see
    # cmake/wine-run.sh): such an attempt is made again, twice at most.
    attempt=1
    while :; do
        : >"$dir/status"
        : >"$dir/err"
        if [ "$source" = pipe ]; then
            cat "$dir/input" | three_runs "$@" >"$dir/out"
        else
            three_runs "$@" <"$dir/input" >"$dir/out"
        fi
        out=$(tr -d '\r' <"$dir/out")
        statuses=$(tr '\n' ' ' <"$dir/status")
        if [ "$out" = "$expected" ] && [ "$statuses" = "0 0 0 " ]; then
            break
        fi
        if [ "$attempt" -lt 3 ] && [ ! -s "$dir/err" ] && [ "$statuses" != "0 0 0 " ]; then
            echo "$source: attempt $attempt: statuses $statuses with nothing on standard error; again"
            attempt=$((attempt + 1))
            continue
        fi
        echo "FAIL $source: statuses [$statuses], standard output:"
        cat "$dir/out"
        echo "standard error:"
        cat "$dir/err"
        failures=$((failures + 1))
        break
    done
done
[ "$failures" -eq 0 ] && echo "pipe and file: the three roots, and the rest left unread"
exit "$((failures > 0))"
