#!/bin/sh
# Past a file-size limit (ulimit -f), both programs report the failed write with status 3,
# rather than being ended by SIGXFSZ.
#   file_size_limit_test.sh BISECTION BISECTION_ROOTS
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect() {  # status, message, what it is, command...
    status=$1 message=$2 what=$3
    shift 3
    # Standard error through a pipe, which the limit does not reach.
    { (ulimit -f 0; "$@" 2>&1 >"$work/out") && echo 0 >"$work/status" || echo $? >"$work/status"; } |
        cat >"$work/err"
    got=$(cat "$work/status")
    [ $got -eq "$status" ] || { echo "$what: status $got, not $status"; cat "$work/err"; exit 1; }
    grep -qF "$message" "$work/err" || { echo "$what: no '$message' in:"; cat "$work/err"; exit 1; }
}

echo "0 1 0 1 1e-6 0 1" >"$work/problem"
expect 3 "bisection: cannot write the result: File too large" "bisection" \
    sh -c '"$0" <"$1"' "$1" "$work/problem"
expect 3 "bisection-roots: cannot write the result: File too large" "bisection-roots" \
    "$2" 1 0 0 1 1e-6 -1 1
expect 3 "bisection-roots: cannot write the result: File too large" "bisection-roots --first" \
    "$2" --first 1 0 0 1 1e-6 -1 1
expect 3 "bisection-roots: cannot write the picture to" "bisection-roots -p" \
    sh -c '"$0" -p "$1" 1 0 0 1 1e-6 -1 1 >/dev/null' "$2" "$work/picture.svg"
echo "file-size limit: both programs report it with status 3"
