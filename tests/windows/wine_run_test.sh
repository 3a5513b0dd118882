#!/bin/sh
# Checks cmake/wine-run.sh with a stand-in for Wine that fails on its first
# runs, in silence or with a line of Wine's own: which runs are run again,
# what reaches the caller, what is logged.
#
#   wine_run_test.sh path/to/wine-run.sh
set -u
wine_run=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# fake FAILING_RUNS LAST_STATUS LAST_MESSAGE: ends with status 1 on its
# first FAILING_RUNS runs, having written nothing but FAKE_WINE_LINE (if
# any) on standard error; then echoes its input to standard output and
# LAST_MESSAGE (if any, \n for a newline) to standard error, and ends with
# LAST_STATUS.
cat >"$dir/fake" <<'EOF'
#!/bin/sh
runs=$(($(cat "$FAKE_COUNT" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$FAKE_COUNT"
if [ "$runs" -le "$1" ]; then
    [ -z "$FAKE_WINE_LINE" ] || echo "$FAKE_WINE_LINE" >&2
    exit 1
fi
cat
[ -z "$3" ] || printf '%b\n' "$3" >&2
exit "$2"
EOF
chmod +x "$dir/fake"

failures=0
# name | input | failing runs | Wine's line on those | last status |
# last message | expected: runs, status, stdout, stderr, lines logged
check() {
    name=$1 input=$2 failing=$3 wine_line=$4 last_status=$5 message=$6
    want_runs=$7 want_status=$8 want_out=$9 want_err=${10} want_logged=${11}
    rm -f "$dir/count" "$dir/log"
    out=$(printf '%s' "$input" | FAKE_COUNT="$dir/count" FAKE_WINE_LINE="$wine_line" \
        "$wine_run" "$dir/log" "$dir/fake" "$failing" "$last_status" "$message" 2>"$dir/err")
    status=$?
    runs=$(cat "$dir/count")
    err=$(cat "$dir/err")
    logged=$(cat "$dir/log" 2>/dev/null | wc -l)
    # Every line names the run, the command, its status and Wine's line.
    if [ "$logged" -ne 0 ] && grep -qv "run [1-3] of .*/fake .* ended with status 1, having written nothing of its own${wine_line:+; Wine wrote: $wine_line}$" "$dir/log"; then
        logged="$logged, not all of them [$(cat "$dir/log")]"
    fi
    got="runs $runs, status $status, out [$out], err [$err], logged $logged"
    want="runs $want_runs, status $want_status, out [$want_out], err [$want_err], logged $want_logged"
    if [ "$got" != "$want" ]; then
        echo "FAIL $name: $got; expected $want"
        failures=$((failures + 1))
    fi
}

wine_error="wine client error:0: write: Bad file descriptor"
check "once silent, then a result"   "the input" 1 ""            0 ""              2 0 "the input" ""              1
check "twice silent, then a message" "the input" 2 ""            1 "bisection: no" 3 1 "the input" "bisection: no" 2
check "always silent"                "the input" 9 ""            0 ""              3 1 ""          ""              3
check "Wine's line, then a result"   "the input" 1 "$wine_error" 0 ""              2 0 "the input" ""              1
check "always Wine's line"           "the input" 9 "$wine_error" 0 ""              3 1 ""          "$wine_error"   3
check "a message at once"            "the input" 0 ""            2 "bisection: bad" 1 2 "the input" "bisection: bad" 0
check "success in silence"           ""          0 ""            0 ""              1 0 ""          ""              0
check "a message alone"              ""          0 ""            2 "bisection: bad" 1 2 ""          "bisection: bad" 0
check "Wine's line and a message"    ""          0 ""            2 "wine: updated\nbisection: bad" \
                                                                                   1 2 "" "wine: updated
bisection: bad" 0

[ "$failures" -eq 0 ] || exit 1
echo "wine-run: every case passed"
