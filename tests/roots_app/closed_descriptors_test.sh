#!/bin/sh
# bisection-roots with standard output or error closed: the picture's file never takes its
# number, so neither the roots nor the messages go into the picture, and a run whose standard
# output is closed fails with status 3, with or without --plot.
#   closed_descriptors_test.sh BISECTION_ROOTS
set -eu
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

status_of() { "$@" && echo 0 || echo $?; }

# Standard output closed: status 3, and no roots in a picture.
for plot in "" "-p x.svg"; do
    rm -f x.svg
    # shellcheck disable=SC2086
    got=$(status_of sh -c 'exec "$@" >&-' sh "$program" $plot 1 0 0 1 1e-6 -2 2 2>err)
    [ "$got" -eq 3 ] || { echo "standard output closed ($plot): status $got, not 3"; exit 1; }
    grep -q "cannot write the result" err || { echo "standard output closed ($plot): no message"; cat err; exit 1; }
    if [ -e x.svg ]; then
        head -c 4 x.svg | grep -q '^<svg' || { echo "standard output closed: x.svg starts '$(head -c 20 x.svg)'"; exit 1; }
    fi
done

# Standard error closed: the picture is the picture alone, though the run tells undecided
# intervals as it goes.
got=$(status_of sh -c 'exec "$@" >/dev/null 2>&-' sh "$program" -n 30 -p y.svg 0 0 0 1e300 0 -1 1)
[ "$got" -eq 4 ] || { echo "standard error closed: status $got, not 4"; exit 1; }
head -c 4 y.svg | grep -q '^<svg' || { echo "standard error closed: y.svg starts '$(head -c 20 y.svg)'"; exit 1; }
! grep -q 'bisection-roots:' y.svg || { echo "standard error closed: the messages went into y.svg"; exit 1; }
[ "$(tail -n 1 y.svg)" = '</svg>' ] || { echo "y.svg ends '$(tail -n 1 y.svg)', not the picture's end"; exit 1; }
echo "closed descriptors: status 3 without standard output, and the pictures hold only themselves"
