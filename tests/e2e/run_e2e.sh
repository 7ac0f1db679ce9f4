#!/usr/bin/env bash
# Runs the end-to-end driver against the program in a display and Wine prefix of its
# own, and says where its screenshots went.
# Usage: run_e2e.sh DRIVER_EXE PROGRAM_EXE WORK_DIR
set -uo pipefail
driver=$1
program=$2
work=$3

mkdir -p "$work"
bash "$(dirname "$0")/../support/own_wine_session.sh" wine "$driver" "$program" "$work"
status=$?
echo "screenshots: $work/shots"
exit "$status"
