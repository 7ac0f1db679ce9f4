#!/usr/bin/env bash
# Every test: the core natively with sanitizers, the fuzzers for a bounded time, the
# Windows build under wine64 in a virtual display (core tests and the real window), and
# the shipped 32-bit build: its files checked, then the same tests run on them under the
# emulated 32-bit Wine of scripts/wine32.sh (prepared on first use, then cached), and the
# release packages.
# FUZZ_SECONDS (default 60) sets each fuzzer's time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

echo "== native tests (ASan, UBSan)"
cmake --preset native >/dev/null
cmake --build build/native -j "$jobs"
ctest --test-dir build/native --output-on-failure -j "$jobs" | tee build/native/ctest.log

echo "== fuzzers (${FUZZ_SECONDS:-60} s each)"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$jobs"
bash scripts/run_fuzzers.sh build/fuzz "${FUZZ_SECONDS:-60}"

echo "== Windows x86_64 under wine64"
cmake --preset win64 >/dev/null
cmake --build build/win64 -j "$jobs"
bash scripts/lib/wine_ctest.sh build/win64

echo "== Windows i686 (shipped build)"
cmake --preset win32 >/dev/null
cmake --build build/win32 -j "$jobs"
bash scripts/check_pe.sh build/win32/app/rimsetter.exe
bash scripts/check_pe.sh build/win32/garage/rimsetter-garage.exe

echo "== rimsetter-cli.exe (i686): a 32-bit console program that needs no MinGW DLL"
cli_headers=$(i686-w64-mingw32-objdump -p build/win32/cli/rimsetter-cli.exe)
grep -q '^Magic.*(PE32)' <<<"$cli_headers" || { echo "not a PE32 executable" >&2; exit 1; }
grep -q '^Subsystem.*(Windows CUI)' <<<"$cli_headers" || { echo "not a console program" >&2; exit 1; }
cli_dlls=$(grep 'DLL Name:' <<<"$cli_headers" | awk '{print $3}' | LC_ALL=C sort | tr '\n' ' ')
[ "$cli_dlls" = "KERNEL32.dll msvcrt.dll " ] || { echo "unexpected DLLs: $cli_dlls" >&2; exit 1; }

echo "== Windows i686 under emulated 32-bit Wine: these very rimsetter.exe and rimsetter-cli.exe"
bash scripts/wine32.sh bash scripts/lib/wine_ctest.sh build/win32

# ---- release packages (begin) ----
# The zip and the .deb of this tree, packaged twice: reproducible, complete, the zip's
# programs the ones tested above, the .deb's rimsetter-cli working and lintian-clean.
echo "== release packages"
bash scripts/check_packages.sh
package_checks=1
# ---- release packages (end) ----

# One closing line for the whole run: the three test suites, the two fuzzers, the two
# checks of the shipped executables and the package check (a failure above has already
# stopped the run).
suite() { sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$1" | tail -n 1; }
suites=$(($(suite build/native/ctest.log) + $(suite build/win64/ctest.log) + $(suite build/win32/ctest.log)))
echo "rimsetter: $((suites + 4 + package_checks)) passed, 0 failed"
