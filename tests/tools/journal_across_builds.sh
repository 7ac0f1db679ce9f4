#!/usr/bin/env bash
# Guards the history across builds: a journal that this build's rimsetter-cli writes (a
# Windows one under Wine) is read by the reference one (the native Linux build), which
# names the installed mod and takes the change back.
# Usage: journal_across_builds.sh WORK_DIR REFERENCE_CLI CLI_COMMAND...
set -euo pipefail
work=$1
reference=$2
shift 2
[ -x "$reference" ] || { echo "no reference rimsetter-cli at $reference (build the native preset first)" >&2; exit 1; }

# The Windows program wants Windows paths: Wine shows the Unix root as drive Z.
native_path() { if [[ "$*" == *wine* ]]; then echo "Z:${1//\//\\}"; else echo "$1"; fi; }

rm -rf "$work"
mkdir -p "$work"
"$reference" demo "$work/demo" > /dev/null
game=$(native_path "$work/demo/game" "$@")
sample=$(native_path "$work/demo/samples/slot03.u2car" "$@")
"$@" install "$sample" "$game"

listed=$("$reference" list --json "$work/demo/game")
grep -q '"state": "installed"' <<< "$listed" || { echo "the installed car is not named: $listed" >&2; exit 1; }
grep -q '"file": "slot03.u2car"' <<< "$listed" || { echo "the mod file is not named: $listed" >&2; exit 1; }
"$reference" undo "$work/demo/game"
"$reference" list --json "$work/demo/game" | grep -q '"state": "installed"' && { echo "undo left the car" >&2; exit 1; }
echo "a journal of this build read, named and undone by the reference build"
