#!/usr/bin/env bash
# Guards make_demo's command line: --help prints the usage and writes nothing (it once
# made a folder named "--help"), an unknown option or a wrong count is refused with
# status 2, and a folder that looks like an option goes after "--".
# Usage: make_demo_usage.sh WORK_DIR MAKE_DEMO_COMMAND...
set -euo pipefail
work=$1
shift
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "make_demo_usage: $*" >&2; exit 1; }

# status, arguments
while read -r status args; do
  set +e
  # shellcheck disable=SC2086  # the arguments are split on purpose
  out=$("$@" $args 2>err.txt)
  got=$?
  set -e
  [ "$got" = "$status" ] || fail "make_demo $args: status $got, not $status"
  [ -z "$(ls -A | grep -v '^err.txt$')" ] || fail "make_demo $args wrote $(ls -A | tr '\n' ' ')"
  if [ "$status" = 0 ]; then
    grep -q '^usage: make_demo OUTPUT_DIR \[SEED\]' <<<"$out" || fail "make_demo $args: no usage on standard output"
  else
    grep -q 'usage: make_demo\|seed must be' err.txt || fail "make_demo $args: no usage on standard error"
  fi
done <<'CASES'
0 --help
2 --frobnicate
2 --seed 3
2
2 out -1
2 out 4294967296
CASES

"$@" -- -odd 2 || fail "make_demo -- -odd 2 failed"
[ -f -odd/game/GLOBAL/GlobalB.lzc ] || fail "make_demo -- -odd wrote no game"
echo "make_demo: usage, refusals and \"--\" as expected"
