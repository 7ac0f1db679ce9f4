#!/usr/bin/env bash
# Every test, in five stages that run in this order:
#   native    the core natively with ASan and UBSan: every suite (under a minute)
#   fuzz      the fuzzers for a bounded time (FUZZ_SECONDS, default 60, each)
#   win64     the Windows x86_64 build under wine64 in a virtual display: core tests,
#             the real window, end to end, command line
#   win32     the shipped 32-bit build: its files checked, then the same tests run on
#             them under the emulated 32-bit Wine of scripts/wine32.sh (prepared on
#             first use, then cached)
#   packages  the release packages, made twice: reproducible, complete, working
# With no STAGE every stage runs; the closing line counts what the stages that ran
# passed. A stage builds what it needs of the other presets.
# usage: test.sh [STAGE...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/script_options.sh
script_options scripts/test.sh "$@"
all_stages=(native fuzz win64 win32 packages)
for stage in "$@"; do
  [[ " ${all_stages[*]} " == *" $stage "* ]] || { echo "test.sh: unknown stage: $stage (see --help)" >&2; exit 2; }
done
runs() { (($# == 0)) || [[ " $* " == *" $stage "* ]]; }
bash scripts/deps.sh
jobs=$(nproc)
passed=0
# The number of tests in a ctest log.
suite() { sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$1" | tail -n 1; }

# Configures and builds one preset (all of it, or the targets given after it).
build() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j "$jobs" "$@"
}

# The Windows builds compare their make_demo with the native one; the package check
# runs the native rimsetter-cli and make_demo.
native_tools() { build native --target make_demo rimsetter-cli; }

stage=native
if runs "$@"; then
  echo "== native tests (ASan, UBSan)"
  build native
  ctest --test-dir build/native --output-on-failure -j "$jobs" | tee build/native/ctest.log
  passed=$((passed + $(suite build/native/ctest.log)))
fi

stage=fuzz
if runs "$@"; then
  echo "== fuzzers (${FUZZ_SECONDS:-60} s each)"
  build fuzz
  bash scripts/run_fuzzers.sh build/fuzz "${FUZZ_SECONDS:-60}"
  passed=$((passed + 6))
fi

stage=win64
if runs "$@"; then
  echo "== Windows x86_64 under wine64"
  native_tools
  build win64
  bash scripts/lib/wine_ctest.sh build/win64
  passed=$((passed + $(suite build/win64/ctest.log)))
fi

stage=win32
if runs "$@"; then
  echo "== Windows i686 (shipped build)"
  native_tools
  build win32
  bash scripts/check_pe.sh build/win32/app/rimsetter.exe
  bash scripts/check_pe.sh build/win32/garage/rimsetter-garage.exe

  echo "== rimsetter-cli.exe (i686): a 32-bit console program that needs no MinGW DLL"
  cli_headers=$(i686-w64-mingw32-objdump -p build/win32/cli/rimsetter-cli.exe)
  grep -q '^Magic.*(PE32)' <<<"$cli_headers" || { echo "not a PE32 executable" >&2; exit 1; }
  grep -q '^Subsystem.*(Windows CUI)' <<<"$cli_headers" || { echo "not a console program" >&2; exit 1; }
  cli_dlls=$(grep 'DLL Name:' <<<"$cli_headers" | awk '{print $3}' | LC_ALL=C sort | tr '\n' ' ')
  [ "$cli_dlls" = "KERNEL32.dll msvcrt.dll " ] || { echo "unexpected DLLs: $cli_dlls" >&2; exit 1; }

  echo "== Windows i686 under emulated 32-bit Wine: these very rimsetter.exe, rimsetter-garage.exe and rimsetter-cli.exe"
  bash scripts/wine32.sh bash scripts/lib/wine_ctest.sh build/win32
  # The suites, and the three checks of the shipped executables above.
  passed=$((passed + $(suite build/win32/ctest.log) + 3))
fi

stage=packages
if runs "$@"; then
  # The zip, the .deb and the Linux archive of this tree, packaged twice: reproducible,
  # complete, the zip's programs the ones of build/win32, the Linux programs working.
  echo "== release packages"
  native_tools
  build win32
  bash scripts/check_packages.sh
  passed=$((passed + 1))
fi

# A failure above has already stopped the run.
echo "rimsetter: $passed passed, 0 failed"
