#!/usr/bin/env bash
# Guards the demo folder across builds: this build's make_demo writes the same bytes as
# the reference make_demo (the native one) for the same seeds. An i686 build computing
# floats on the x87 is where they once parted.
# Usage: make_demo_matches.sh WORK_DIR REFERENCE_MAKE_DEMO MAKE_DEMO_COMMAND...
set -euo pipefail
work=$1
reference=$2
shift 2
[ -x "$reference" ] || { echo "no reference make_demo at $reference (build the native preset first)" >&2; exit 1; }

rm -rf "$work"
for seed in 1 2026; do
  "$reference" "$work/reference_$seed" "$seed"
  "$@" "$work/this_build_$seed" "$seed"
  diff -r "$work/reference_$seed" "$work/this_build_$seed"
  echo "seed $seed: $(find "$work/this_build_$seed" -type f | wc -l) files, the same bytes"
done
