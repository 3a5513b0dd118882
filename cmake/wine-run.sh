#!/bin/sh
# Runs a Windows program under Wine for the tests and scripts of a build:
#
#   wine-run.sh LOG COMMAND...
#
# COMMAND is Wine's loader with its environment, then the program.
#
# Now and then Wine ends with a failing status before the program has
# started, having written nothing at all (seen here about once in 3,000
# runs of the 64-bit loader), or only a line of its own such as "wine client
# error:..." on standard error. None of the programs built here can end that
# way: each one writes its result, a message of its own (which starts with
# the program's name) or its console prompt. So a failing run that wrote
# nothing but Wine's own lines, which start with "wine", is run again on the
# same input, at most twice. Each such run gets a line in LOG, with Wine's
# first line if there was one, which keeps reruns on record; a program that
# really fails in silence still fails after the third run.
#
# With a terminal on standard input the command runs as it is, for a user
# to type at.
set -u
log=$1
shift
[ -t 0 ] && exec "$@"

dir=$(mktemp -d) || exit 125
trap 'rm -rf "$dir"' EXIT
cat >"$dir/in"
attempt=1
while :; do
    "$@" <"$dir/in" >"$dir/out" 2>"$dir/err"
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$dir/out" ] || grep -qv '^wine' "$dir/err"; then
        break
    fi
    printf '%s: run %d of %s ended with status %d, having written nothing of its own%s\n' \
        "$(date -u +%FT%TZ)" "$attempt" "$*" "$status" \
        "$(sed -n '1s/^/; Wine wrote: /p' "$dir/err")" >>"$log"
    [ "$attempt" -lt 3 ] || break
    attempt=$((attempt + 1))
done
cat "$dir/out"
cat "$dir/err" >&2
exit "$status"
