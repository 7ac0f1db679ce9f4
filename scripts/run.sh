#!/usr/bin/env bash
# The main job: builds the program, makes the demo game folder and sample
# configurations once (demo/), and starts Rimsetter under Wine so that a sample can be
# opened and installed into the demo game at once.
# With no X display ($DISPLAY unset) it runs the scripted tour in a virtual display
# instead and leaves a screenshot of every step.
# It builds only what it runs: the two programs, the demo generator and the tour's
# drivers, with the command line that the garage tour changes the game with (the test
# suites are scripts/test.sh's).
# usage: run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/script_options.sh
script_options scripts/run.sh "$@"
(($# == 0)) || { echo "run.sh takes no arguments (see --help)" >&2; exit 2; }
bash scripts/deps.sh
jobs=$(nproc)

program=build/win64/app/rimsetter.exe
driver=build/win64/tests/e2e_open_install_test.exe
cmake --preset native >/dev/null
cmake --build build/native -j "$jobs" --target make_demo
cmake --preset win64 >/dev/null
if [ -z "${DISPLAY:-}" ]; then
  cmake --build build/win64 -j "$jobs" --target rimsetter rimsetter-garage rimsetter-cli e2e_open_install_test \
    e2e_garage_test
else
  cmake --build build/win64 -j "$jobs" --target rimsetter rimsetter-garage
fi
[ -e demo/game/GLOBAL/GlobalB.lzc ] || build/native/tools/make_demo demo

root=$(pwd)
winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }

if [ -z "${DISPLAY:-}" ]; then
  echo "No X display here: running the scripted tour in a virtual one (about a minute)."
  bash tests/e2e/run_e2e.sh "$driver" "$program" "$root/build/tour"
  RIMSETTER_CLI=$root/build/win64/cli/rimsetter-cli.exe \
    bash tests/e2e/run_e2e.sh build/win64/tests/e2e_garage_test.exe build/win64/garage/rimsetter-garage.exe \
    "$root/build/tour"
  echo "The tour's screenshots, one per step: $root/build/tour/shots/"
  echo "To use the program yourself, run this again where there is a display (for example"
  echo "ssh -X, or a desktop session)."
  exit 0
fi

cat <<EOF2
Starting Rimsetter under Wine.
  1. "Select configuration file", then open $(winpath "$root/demo/samples/slot03.u2car")
     (or any file in demo/samples: slot07.u2cfg installs too, other_car.u2car is refused,
     broken.u2car is corrupted).
  2. "Install", then choose the folder $root/demo/game
     (in the folder tree: "/", then each folder of that path).
  3. "Installation successful": slot 3 of demo/game/GLOBAL/GlobalB.lzc now holds the car.
A fresh demo folder: rm -rf demo && bash scripts/run.sh
To see what is installed and take it out again, start the garage:
  WINEDEBUG=-all wine build/win64/garage/rimsetter-garage.exe $(winpath "$root/demo/game")
EOF2
WINEDEBUG=-all wine "$program"
