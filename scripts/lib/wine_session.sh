# Sourced. A virtual X display and a private Wine prefix for one run, and their
# teardown: wine_session_start sets DISPLAY, WINEPREFIX and WINEDEBUG;
# wine_session_stop ends only what wine_session_start began.

wine_session_start() {
  export WINEDEBUG=-all
  # Xvfb picks a free display itself and writes its number to fd 3, so that sessions
  # started at the same moment never share one.
  local number_file
  number_file=$(mktemp /tmp/rimsetter-display.XXXXXX)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  WINE_SESSION_XVFB_PID=$!
  local tries=0
  until [ -s "$number_file" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$WINE_SESSION_XVFB_PID" 2>/dev/null; then
      echo "Xvfb did not start" >&2
      rm -f "$number_file"
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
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
