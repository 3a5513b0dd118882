#!/bin/sh
# A Windows build under Wine with a console, as a person runs it: Wine in a
# pseudo-terminal (through `script`) gives the program a console for its
# standard input. After the result the program must wait for a key, with
# "pause"'s prompt on the console and not in a redirected standard output,
# and end once a key is pressed.
#
#   console_hold_test.sh PROGRAM WINE_COMMAND...
set -u
program=$1
shift
dir=$(mktemp -d)
script_pid=
cleanup() {
    [ -z "$script_pid" ] || kill "$script_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

command=
for word in "$@" "$program"; do command="$command '$word'"; done

# wait_for SECONDS TEST...: true once TEST holds, false after SECONDS.
wait_for() {
    tenths=$(($1 * 10))
    shift
    while ! "$@"; do
        tenths=$((tenths - 1))
        [ "$tenths" -gt 0 ] || return 1
        sleep 0.1
    done
}
# Wine's console takes keys once it has put the terminal in raw mode; keys
# typed before that are taken as a line in the terminal's own mode.
console_ready() {
    [ -s "$dir/tty" ] && stty -a -F "$(cat "$dir/tty")" 2>/dev/null | grep -q -- -icanon
}
# The terminal's text without the console's cursor controls.
shown() { sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$dir/screen"; }
prompt_shown() { shown | grep -q 'Press any key to continue'; }
ended() { ! kill -0 "$script_pid" 2>/dev/null; }

failures=0
fail() {
    echo "FAIL $case: $*"
    echo "the terminal showed:"
    shown | cat -v
    failures=$((failures + 1))
}

# case: where standard output goes
for case in console file; do
    redirect=
    [ "$case" = file ] && redirect=" >'$dir/stdout'"
    rm -f "$dir/keys" "$dir/stdout" "$dir/screen" "$dir/status" "$dir/tty"
    mkfifo "$dir/keys"
    # The keys come through a pipe that stays open until the end.
    (
        script -q -e -c "tty >'$dir/tty'; exec$command$redirect" /dev/null \
            <"$dir/keys" >"$dir/screen"
        echo $? >"$dir/status"
    ) &
    script_pid=$!
    exec 3>"$dir/keys"
    # Wine's first start in a prefix, or 32-bit Wine under emulation, is slow.
    if ! wait_for 120 console_ready; then
        fail "Wine's console never took the terminal"
    elif ! printf '0 1 0 1 1e-6 0 1\r' >&3 || ! wait_for 60 prompt_shown; then
        fail "no prompt"
    elif [ "$case" = file ] && [ "$(tr -d '\r' <"$dir/stdout")" != 0.73908 ]; then
        fail "standard output holds [$(cat -v "$dir/stdout")], not the result alone"
    elif [ "$case" = console ] && ! shown | grep -q 0.73908; then
        fail "no result on the terminal"
    else
        sleep 1
        if ended; then
            fail "ended without a key"
        else
            printf k >&3
            if ! wait_for 60 ended; then
                fail "a key did not end it"
            else
                wait "$script_pid"
                [ "$(cat "$dir/status")" = 0 ] || fail "exit status $(cat "$dir/status")"
            fi
        fi
    fi
    exec 3>&-
    kill "$script_pid" 2>/dev/null
    wait "$script_pid" 2>/dev/null
    script_pid=
done
[ "$failures" -eq 0 ] && echo "console and file: held for a key, prompt on the console only"
exit "$((failures > 0))"
