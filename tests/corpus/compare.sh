#!/usr/bin/env bash
# Runs every problem of tests/corpus/problems.txt through the program of each
# build and checks that all of them print the same standard output and exit
# with the same status. A Windows build counts up to where its console hold
# ("pause") begins, with CR LF read as a newline.
#
#   tests/corpus/compare.sh [build dir ...]
#       (default: build/test build/windows-x64 build/windows-x86)
#
# Each build must have been configured with tests (it then has
# run-bisection). Each build's answers go to <build dir>/corpus-answers.txt,
# one line a problem: its line number, the exit status and the output.
set -euo pipefail
cd "$(dirname "$0")/../.."

problems=tests/corpus/problems.txt
builds=("$@")
((${#builds[@]})) || builds=(build/test build/windows-x64 build/windows-x86)
jobs=${CORPUS_JOBS:-$(nproc)}

# One problem through one program: "<line> <status> <output>", the output's
# newlines written as \n.
answer() {
    local launcher=$1 number=$2 problem=$3 output status
    # The status goes after a final dot, which also keeps trailing newlines.
    output=$(printf '%s\n' "$problem" | "$launcher" 2>/dev/null; printf '.%d' $?)
    status=${output##*.}
    output=${output%.*}
    output=${output//$'\r\n'/$'\n'}
    output=${output%%Press any key to continue*}
    output=${output//$'\n'/\\n}
    printf '%s %s %s\n' "$number" "$status" "$output"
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
# show why: the first evaluation that differs. When it differs only in the
# cosine of the same argument, the platforms' cosines part there.
# Prints "cosine" or "other", then the evaluation's number and both lines.
first_difference() {  # build, other build, problem
    local ours theirs line
    ours=$(printf '%s\n' "$3" | "$1/run-cosine_trace" | tr -d '\r')
    theirs=$(printf '%s\n' "$3" | "$2/run-cosine_trace" | tr -d '\r')
    line=$(cmp <(echo "$ours") <(echo "$theirs") 2>/dev/null |
           sed -n 's/.* line \([0-9]*\)$/\1/p' || true)
    [[ -n $line ]] || { echo "other (the traces agree)"; return; }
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

# Differences known to come from the platforms' cosines, one a line:
# "<build> <other build> <problem>", builds named by their folders. Each must
# still differ, and in the cosine; every other pair of answers must match.
known=tests/corpus/cosine-differences.txt
failed=0
compare_pair() {  # build, other build
    local name other_name number problem why verdict ours theirs differing=()
    name=$(basename "$1")
    other_name=$(basename "$2")
    while IFS= read -r ours <&3 && IFS= read -r theirs <&4; do
        [[ $ours == "$theirs" ]] && continue
        number=${ours%% *}
        differing+=("$number")
        problem=$(sed -n "${number}p" "$problems")
        why=$(first_difference "$1" "$2" "$problem")
        if [[ $why == cosine* ]] && grep -qx "$name $other_name $number" "$known"; then
            verdict="known platform cosine difference"
        else
            verdict="UNEXPECTED difference"
            failed=1
        fi
        printf '%s, problem %d [%s]\n  %s: status and output %s\n  %s: status and output %s\n  %s\n' \
            "$verdict" "$number" "$problem" "$1" "${ours#* }" "$2" "${theirs#* }" "$why"
    done 3<"$1/corpus-answers.txt" 4<"$2/corpus-answers.txt"
    while read -r listed listed_other number; do
        if [[ $listed == "$name" && $listed_other == "$other_name" &&
              " ${differing[*]} " != *" $number "* ]]; then
            echo "listed in $known but no longer different: $name $other_name problem $number"
            failed=1
        fi
    done < <(grep -v '^#' "$known")
    echo "compare: $1 and $2 differ on ${#differing[@]} of $(wc -l <"$problems") problems"
}
for ((i = 0; i < ${#builds[@]}; i++)); do
    for ((j = i + 1; j < ${#builds[@]}; j++)); do
        compare_pair "${builds[i]}" "${builds[j]}"
    done
done
((failed == 0)) || { echo "compare: the builds differ"; exit 1; }
echo "compare: ${builds[*]} print the same output with the same status for every problem," \
     "but for the known cosine differences above"
