#!/usr/bin/env bash
# Runs one test program in a virtual display and Wine prefix of its own, so that tests
# which click, type and take the focus can run side by side, then checks that nothing
# of that session is left running.
# Usage: own_wine_session.sh WINE PROGRAM [ARG...]
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/wine_session.sh"

wine_session_start || exit 1
prefix=$WINEPREFIX
xvfb=$WINE_SESSION_XVFB_PID
"$@"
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
exit "$status"
