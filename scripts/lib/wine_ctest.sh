#!/usr/bin/env bash
# Runs a Windows build's tests in a virtual display and Wine prefix of their own, and
# keeps ctest's output in BUILD_DIR/ctest.log for the closing count.
# Usage: wine_ctest.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: wine_ctest.sh BUILD_DIR}
source "$(dirname "$0")/wine_session.sh"
trap wine_session_stop EXIT
wine_session_start
ctest --test-dir "$build" --output-on-failure | tee "$build/ctest.log"
