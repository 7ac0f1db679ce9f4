#!/usr/bin/env bash
# The main job. For now it builds everything; the window program follows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
for preset in native win64 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j "$(nproc)"
done
# The demo game folder and sample configurations, made once.
[ -e demo/game/GLOBAL/GlobalB.lzc ] || build/native/tools/make_demo demo
