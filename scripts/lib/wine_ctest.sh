#!/usr/bin/env bash
# Runs a Windows build's tests side by side in a virtual display and Wine prefix of their
# own (each window test starts one more of its own), and keeps ctest's output in
# BUILD_DIR/ctest.log.
# Usage: wine_ctest.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: wine_ctest.sh BUILD_DIR}
source "$(dirname "$0")/wine_session.sh"
trap wine_session_stop EXIT
wine_session_start
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" | tee "$build/ctest.log"
