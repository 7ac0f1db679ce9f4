#!/usr/bin/env bash
# Runs the end-to-end driver in a virtual display and Wine prefix of its own, then
# checks that nothing of that session is left running.
# Usage: run_e2e.sh DRIVER_EXE PROGRAM_EXE WORK_DIR
set -uo pipefail
driver=$1
program=$2
work=$3
source "$(dirname "$0")/../../scripts/lib/wine_session.sh"

mkdir -p "$work"
wine_session_start || exit 1
prefix=$WINEPREFIX
xvfb=$WINE_SESSION_XVFB_PID
wine "$driver" "$program" "$work"
status=$?
wine_session_stop

# Every process of the session has ended: the X server, and anything of the prefix.
leftovers=()
kill -0 "$xvfb" 2>/dev/null && leftovers+=("Xvfb $xvfb")
for environ in /proc/[0-9]*/environ; do
  if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"; then
    pid=${environ#/proc/}
    leftovers+=("${pid%/environ} $({ tr '\0' ' ' <"/proc/${pid%/environ}/cmdline"; } 2>/dev/null)")
  fi
done
if ((${#leftovers[@]})); then
  printf 'left running after the session: %s\n' "${leftovers[@]}" >&2
  exit 1
fi
echo "screenshots: $work/shots"
exit "$status"
