#!/usr/bin/env bash
# Runs every problem of tests/corpus/problems.txt through the program of each
# build and checks that all of them print the same standard output, write the
# same messages and exit with the same status, with no exception. A Windows
# build counts up to where its console hold ("pause") begins, with CR LF read
# as a newline. Then checks that every build's cosine gives the same bits on a
# fixed list of arguments (tests/cosine/arguments.hpp), as printed by each
# build's cosine_bits.
#
#   tests/corpus/compare.sh [build dir ...]
#       (default: build/test build/windows-x64 build/windows-x86)
#
# Each build must have been configured with tests (it then has run-bisection
# and run-cosine_bits). Each build's answers go to <build dir>/corpus-answers.txt,
# one line a problem: its line number, the exit status, the output and the
# messages.
set -euo pipefail
cd "$(dirname "$0")/../.."

problems=tests/corpus/problems.txt
builds=("$@")
((${#builds[@]})) || builds=(build/test build/windows-x64 build/windows-x86)
# Four programs a core: under Wine each waits on its server more than it computes (8 at a
# time on 2 cores answered the 32-bit build's problems in 0.73 of the time 2 took).
jobs=${CORPUS_JOBS:-$((4 * $(nproc)))}

# One problem through one program: "<line> <status> <output>", then a tab and
# what it wrote on standard error. Newlines are written as \n, and CR LF is
# read as a newline.
answer() {
    local launcher=$1 number=$2 problem=$3 output status message errors
    errors=$(mktemp)
    # The status goes after a final dot, which also keeps trailing newlines.
    output=$(printf '%s\n' "$problem" | "$launcher" 2>"$errors"; printf '.%d' $?)
    status=${output##*.}
    output=${output%.*}
    output=${output//$'\r\n'/$'\n'}
    output=${output%%Press any key to continue*}
    output=${output//$'\n'/\\n}
    message=$(tr -d '\r' <"$errors"; rm -f "$errors")
    message=${message//$'\n'/\\n}
    printf '%s %s %s\t%s\n' "$number" "$status" "$output" "$message"
}
export -f answer

for build in "${builds[@]}"; do
    launcher=$build/run-bisection
    [[ -x $launcher ]] || { echo "compare: no $launcher (configure $build with tests)" >&2; exit 2; }
    echo "compare: $build ($(wc -l <"$problems") problems)"
    started=$SECONDS
    # Pipes of problems, several programs at a time; sorted back by line.
    awk '{ printf "%d\t%s\n", NR, $0 }' "$problems" |
        xargs -d '\n' -P "$jobs" -n 1 bash -c \
            'IFS=$'"'\t'"' read -r number problem <<<"$1"; answer "$0" "$number" "$problem"' \
            "$launcher" |
        sort -n >"$build/corpus-answers.txt"
    echo "compare: $build answered in $((SECONDS - started)) s"
done

# Where two builds answer a problem differently, their traces of the solve
# show why: the first evaluation that differs, and whether it differs only in
# the cosine of the same argument.
first_difference() {  # build, other build, problem
    local ours theirs line
    ours=$(printf '%s\n' "$3" | "$1/run-cosine_trace" | tr -d '\r')
    theirs=$(printf '%s\n' "$3" | "$2/run-cosine_trace" | tr -d '\r')
    line=$(cmp <(echo "$ours") <(echo "$theirs") 2>/dev/null |
           sed -n 's/.* line \([0-9]*\)$/\1/p' || true)
    [[ -n $line ]] || { echo "the traces agree"; return; }
    ours=$(sed -n "${line}p" <<<"$ours")
    theirs=$(sed -n "${line}p" <<<"$theirs")
    read -r _ x _ argument _ our_cosine _ <<<"$ours"
    read -r _ x2 _ argument2 _ their_cosine _ <<<"$theirs"
    if [[ $x == "$x2" && $argument == "$argument2" && $our_cosine != "$their_cosine" ]]; then
        echo "cosine at evaluation $line: cos($argument) = $our_cosine, but $their_cosine"
    else
        echo "other at evaluation $line: [$ours] but [$theirs]"
    fi
}

show_answer() {  # build, its answers line
    local answer=${2#* }
    printf '  %s: status and output %s; messages [%s]\n' "$1" "${answer%%$'\t'*}" "${answer#*$'\t'}"
}

failed=0
compare_pair() {  # build, other build
    local number problem differing=0
    while IFS= read -r ours <&3 && IFS= read -r theirs <&4; do
        [[ $ours == "$theirs" ]] && continue
        number=${ours%% *}
        differing=$((differing + 1))
        problem=$(sed -n "${number}p" "$problems")
        printf 'difference, problem %d [%s]\n' "$number" "$problem"
        show_answer "$1" "$ours"
        show_answer "$2" "$theirs"
        printf '  %s\n' "$(first_difference "$1" "$2" "$problem")"
    done 3<"$1/corpus-answers.txt" 4<"$2/corpus-answers.txt"
    ((differing == 0)) || failed=1
    echo "compare: $1 and $2 differ on $differing of $(wc -l <"$problems") problems"
}
for ((i = 0; i < ${#builds[@]}; i++)); do
    for ((j = i + 1; j < ${#builds[@]}; j++)); do
        compare_pair "${builds[i]}" "${builds[j]}"
    done
done

# The cosine itself, bit for bit, on the fixed list of arguments.
for build in "${builds[@]}"; do
    [[ -x $build/run-cosine_bits ]] || { echo "compare: no $build/run-cosine_bits" >&2; exit 2; }
    "$build/run-cosine_bits" | tr -d '\r' >"$build/cosine-bits.txt" ||
        { echo "compare: $build's cosine_bits failed"; failed=1; }
    (($(wc -l <"$build/cosine-bits.txt") >= 100000)) ||
        { echo "compare: $build's cosine_bits printed too little"; failed=1; }
done
for build in "${builds[@]:1}"; do
    if cmp -s "${builds[0]}/cosine-bits.txt" "$build/cosine-bits.txt"; then
        echo "compare: $build's cosine gives ${builds[0]}'s bits on all" \
             "$(wc -l <"$build/cosine-bits.txt") arguments"
    else
        echo "compare: $build's cosine differs from ${builds[0]}'s; first differences:"
        diff "${builds[0]}/cosine-bits.txt" "$build/cosine-bits.txt" | head -n 10 || true
        failed=1
    fi
done

((failed == 0)) || { echo "compare: the builds differ"; exit 1; }
echo "compare: ${builds[*]} print the same output and messages with the same status for every problem," \
     "and their cosines give the same bits"
