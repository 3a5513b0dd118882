#!/usr/bin/env bash
# Makes this Debian machine able to run the 32-bit Windows build under Wine.
# Installs only what is missing; needs root.
#
#   tests/windows/setup-wine32.sh          set up; stays for later runs
#   tests/windows/setup-wine32.sh --undo   drop the i386 emulation this script
#                                          registered, and binfmt_misc if it
#                                          mounted it
#
# Wine's 32-bit side (wine32:i386) runs 32-bit programs directly where the
# kernel runs 32-bit code. Some kernels run none ("Exec format error"); there
# the script registers qemu-user's i386 emulator for i386 ELF binaries with
# binfmt_misc, with the F flag so that Wine's re-exec of its own loader is
# emulated too. qemu-user must be 10 or later: 7.2, bookworm's own, ignores
# MAP_FIXED_NOREPLACE and Wine stops with "failed to map the shared user
# data". It comes from bookworm-backports, that one package only, through a
# package list of the script's own: the machine's apt sources stay as they are.
set -euo pipefail

loader=/usr/lib/wine/wine
binfmt=/proc/sys/fs/binfmt_misc
entry_name=bisection-qemu-i386
state=/run/bisection-wine32
qemu=/usr/bin/qemu-i386

say() { echo "setup-wine32: $*"; }

as_root=()
((EUID == 0)) || as_root=(sudo)

if [[ ${1:-} == --undo ]]; then
    if [[ -e $binfmt/$entry_name ]]; then
        echo -1 | "${as_root[@]}" tee "$binfmt/$entry_name" >/dev/null
        say "removed the i386 emulation"
    fi
    if [[ -e $state/mounted-binfmt ]] && mountpoint -q "$binfmt"; then
        "${as_root[@]}" umount "$binfmt" && say "unmounted $binfmt"
    fi
    "${as_root[@]}" rm -rf "$state"
    exit 0
fi

apt_install() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "$@"
}

if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "ok installed"; then
    say "installing Wine's 32-bit side"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${as_root[@]}" dpkg --add-architecture i386
    fi
    "${as_root[@]}" apt-get update
    apt_install wine32:i386
fi

runs_32_bit() { "$loader" --version >/dev/null 2>&1; }

if runs_32_bit; then
    say "32-bit programs run: $("$loader" --version)"
    exit 0
fi
say "this kernel runs no 32-bit code; emulating i386 with qemu-user"

qemu_major() { "$qemu" --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9]*\).*/\1/p'; }
major=$(qemu_major || true)
if [[ -z $major || $major -lt 10 ]]; then
    say "installing qemu-user from bookworm-backports"
    lists=$(mktemp -d)
    trap 'rm -rf "$lists"' EXIT
    mkdir -p "$lists/lists/partial"
    echo "deb http://deb.debian.org/debian bookworm-backports main" >"$lists/sources.list"
    backports=(-o Dir::State::Lists="$lists/lists" -o Dir::Etc::SourceList="$lists/sources.list"
               -o Dir::Etc::SourceParts=/dev/null)
    # apt checks the download against the suite's signed index.
    "${as_root[@]}" apt-get "${backports[@]}" update
    (cd "$lists" && "${as_root[@]}" apt-get "${backports[@]}" download qemu-user)
    apt_install "$lists"/qemu-user_*.deb
    [[ $(qemu_major) -ge 10 ]] || { say "qemu-user is $("$qemu" --version | head -n 1), not 10 or later"; exit 1; }
fi

"${as_root[@]}" mkdir -p "$state"
if ! mountpoint -q "$binfmt"; then
    "${as_root[@]}" mount -t binfmt_misc binfmt_misc "$binfmt"
    "${as_root[@]}" touch "$state/mounted-binfmt"
fi
if [[ ! -e $binfmt/$entry_name ]]; then
    # i386 ELF executables and shared objects, as qemu's own binfmt table
    # gives them.
    magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    printf '%s' ":$entry_name:M::$magic:$mask:$qemu:F" |
        "${as_root[@]}" tee "$binfmt/register" >/dev/null
fi

runs_32_bit || { say "Wine's 32-bit loader still does not run"; exit 1; }
say "32-bit programs run under emulation: $("$loader" --version)"
