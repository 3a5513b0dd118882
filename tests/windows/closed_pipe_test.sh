#!/bin/sh
# bisection-roots under Wine, its output piped to a reader that leaves after one line: status 3
# and a message that says the reader closed the pipe (the C library calls it EINVAL).
#   closed_pipe_test.sh PROGRAM WINE-COMMAND...
set -eu
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ "$@" "$program" 0 0 0 1 1e-6 0 1e6 2>"$work/err" && echo 0 >"$work/status" ||
    echo $? >"$work/status"; } | head -n 1 >"$work/out"
status=$(cat "$work/status")
message=$(tr -d '\r' <"$work/err")
[ "$(tr -d '\r' <"$work/out")" = 1.57080 ] || { echo "first line: '$(cat "$work/out")'"; exit 1; }
[ "$status" -eq 3 ] || { echo "status $status, not 3 ($message)"; exit 1; }
[ "$message" = "bisection-roots: cannot write the result: the reader closed the pipe" ] ||
    { echo "message: '$message'"; exit 1; }
echo "a closed pipe: status 3, \"$message\""
