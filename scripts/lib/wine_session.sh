# Sourced. A virtual X display and a private Wine prefix for one run, and their
# teardown: wine_session_start sets DISPLAY, WINEPREFIX and WINEDEBUG;
# wine_session_stop ends only what wine_session_start began.

wine_session_start() {
  export WINEDEBUG=-all
  local n=90
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
  Xvfb ":${n}" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  WINE_SESSION_XVFB_PID=$!
  export DISPLAY=":${n}"
  local tries=0
  until xdpyinfo >/dev/null 2>&1 || [ -e "/tmp/.X11-unix/X${n}" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then echo "Xvfb did not start" >&2; return 1; fi
    sleep 0.1
  done
  WINEPREFIX="$(mktemp -d /tmp/rimsetter-wine.XXXXXX)"
  export WINEPREFIX
  # No .NET or HTML engine: nothing to offer to download, nothing to wait for.
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
}

wine_session_stop() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
  fi
  if [ -n "${WINE_SESSION_XVFB_PID:-}" ]; then
    kill "$WINE_SESSION_XVFB_PID" 2>/dev/null || true
    wait "$WINE_SESSION_XVFB_PID" 2>/dev/null || true
    WINE_SESSION_XVFB_PID=
  fi
}
