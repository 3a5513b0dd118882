#!/bin/bash
# bisection-roots -p leaves no temporary file beside the picture, whichever way it ends: by
# SIGINT, SIGTERM, SIGHUP or SIGQUIT while it works, by SIGPIPE when the reader of its roots
# leaves, or past a file-size limit. It still ends by the signal.
#   picture_signals_test.sh BISECTION_ROOTS
set -eu
ulimit -c 0  # SIGQUIT dumps no core
set -m  # job control: a job in the background gets SIGINT as one in the foreground would
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
long_walk=(-n 1000000000000 0 0 0 1 1e-6 0 1e15)

left_behind() {  # what it is
    local left
    left=$(cd "$work" && ls -A | grep '^kill\.svg' || true)
    [[ -z $left ]] || { echo "$1: left behind: $left"; exit 1; }
}

for signal in INT TERM HUP QUIT; do
    "$program" -p "$work/kill.svg" "${long_walk[@]}" >/dev/null 2>&1 &
    pid=$!
    for ((tries = 0; tries < 200; tries++)); do
        compgen -G "$work/kill.svg.*" >/dev/null && break
        sleep 0.05
    done
    compgen -G "$work/kill.svg.*" >/dev/null || { echo "SIG$signal: no temporary file came"; exit 1; }
    kill -"$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    expected=$((128 + $(kill -l "$signal")))
    ((status == expected)) || { echo "SIG$signal: status $status, not $expected"; exit 1; }
    left_behind "SIG$signal"
done

# The reader of the roots leaves.
set +o pipefail
"$program" -p "$work/kill.svg" "${long_walk[@]}" 2>/dev/null | head -n 1 >/dev/null
statuses=("${PIPESTATUS[@]}")
((statuses[0] == 128 + $(kill -l PIPE))) || { echo "SIGPIPE: status ${statuses[0]}"; exit 1; }
left_behind "SIGPIPE"

# Past a file-size limit of 512 bytes, as the roots are written to a file.
status=0
(ulimit -f 1; exec "$program" -p "$work/kill.svg" 0 0 0 1 1e-6 0 100000 >"$work/roots" 2>/dev/null) ||
    status=$?
((status == 3)) || { echo "file-size limit: status $status, not 3"; exit 1; }
left_behind "file-size limit"
echo "picture: no temporary file left after SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE or a file-size limit"
