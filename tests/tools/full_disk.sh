#!/usr/bin/env bash
# Guards the cause of a failed write on a full disk: the install refuses with "The disk
# is full" in the system's words (the Windows build once said only "could not change
# the file": msvcrt leaves no Windows error for a write that stops short), and leaves the game as it
# was, with no backup or temporary file behind. Needs root for a small tmpfs, mounted in
# the work folder and unmounted afterwards; skipped (77) without one.
# Usage: full_disk.sh WORK_DIR CLI_COMMAND...
set -euo pipefail
work=$1
shift
fail() { echo "full_disk: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || { echo "full_disk: not root, no tmpfs: skipped"; exit 77; }
if mountpoint -q "$work/full" 2>/dev/null; then umount "$work/full"; fi
rm -rf "$work" && mkdir -p "$work/full"
cd "$work"
# The Windows program under Wine takes Windows paths.
windows=false
[[ "$(basename "$1")" == wine* ]] && windows=true
path() { if $windows; then local unix=$1; echo "Z:${unix//\//\\}"; else echo "$1"; fi; }

"$@" demo "$(path "$work/demo")" >/dev/null || fail "demo"
mount -t tmpfs -o size=8m tmpfs full || { echo "full_disk: no tmpfs here: skipped"; exit 77; }
trap 'umount "$work/full"' EXIT
cp -r demo/game full/game
# Room for the packed file and its backup, not for the unpacked one beside them.
set +e
"$@" install "$(path "$work/demo/samples/slot03.u2car")" "$(path "$work/full/game")" >out.txt 2>err.txt
status=$?
set -e
[ "$status" = 1 ] || fail "install: status $status, not 1: $(cat err.txt)"
grep -q '^ERROR: Unable to process the file: ' err.txt || fail "install: first line: $(head -n 1 err.txt)"
grep -q '^The disk is full (the system says: ' err.txt || fail "install: no cause: $(cat err.txt)"
cmp -s demo/game/GLOBAL/GlobalB.lzc full/game/GLOBAL/GlobalB.lzc || fail "the game file changed"
left=$(ls -A full/game/GLOBAL | grep -v '^GlobalB.lzc$\|^GlobalB.lzc.lock$' || true)
[ -z "$left" ] || fail "left behind: $left"
echo "full_disk: refused with the cause, nothing changed"
