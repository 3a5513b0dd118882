#!/usr/bin/env bash
# Builds the fuzz preset and runs one fuzz target for a while.
#   fuzz/run.sh fuzz_input|fuzz_solver|fuzz_roots [seconds] [more libFuzzer flags]
# The corpus grows in build/fuzz/corpus/<target>; any finding is written to
# build/fuzz/findings/ and makes this script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?usage: fuzz/run.sh fuzz_input|fuzz_solver|fuzz_roots [seconds]}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))

case $target in
    fuzz_input) seeds=tests/e2e/inputs; extra=(-dict=fuzz/input.dict) ;;
    fuzz_solver) seeds=fuzz/seeds/solver; extra=(-max_len=56) ;;
    fuzz_roots) seeds=fuzz/seeds/roots; extra=(-max_len=56) ;;
    *) echo "fuzz/run.sh: no fuzz target '$target'" >&2; exit 2 ;;
esac

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "$target"

corpus=build/fuzz/corpus/$target
mkdir -p "$corpus" build/fuzz/findings
build/fuzz/fuzz/"$target" "${extra[@]}" -max_total_time="$seconds" -timeout=10 \
    -print_final_stats=1 -artifact_prefix=build/fuzz/findings/"$target"- \
    "$@" "$corpus" "$seeds"
