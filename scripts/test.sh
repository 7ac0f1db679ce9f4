#!/usr/bin/env bash
# Every test, in five stages:
#   native    the core natively with ASan and UBSan: every suite
#   fuzz      the fuzzers for a bounded time (FUZZ_SECONDS, default 60, each), as many at
#             once as there are cores
#   win64     the Windows x86_64 build under wine64 in a virtual display: core tests,
#             the real window, end to end, command line
#   win32     the shipped 32-bit build: its files checked, then the same tests run on
#             them under the emulated 32-bit Wine of scripts/wine32.sh (prepared on
#             first use, then cached)
#   packages  the release packages, made twice: reproducible, complete, working
# The native build comes first (the others use its make_demo and rimsetter-cli); then
# the stages run at once, each building only what it needs, the suites of each side by
# side (every window test in a display and Wine prefix of its own). Each stage's output
# goes to build/test-logs/STAGE.log and is shown when the stage ends. With no STAGE
# every stage runs; the closing line counts the suites, fuzzers and checks that ran.
# usage: test.sh [STAGE...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/script_options.sh
script_options scripts/test.sh "$@"
all_stages=(native fuzz win64 win32 packages)
for stage in "$@"; do
  [[ " ${all_stages[*]} " == *" $stage "* ]] || { echo "test.sh: unknown stage: $stage (see --help)" >&2; exit 2; }
done
chosen=("$@")
((${#chosen[@]})) || chosen=("${all_stages[@]}")
runs() { [[ " ${chosen[*]} " == *" $1 "* ]]; }
bash scripts/deps.sh
jobs=$(nproc)
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"

# Configures and builds one preset (all of it, or the targets given after it).
build() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j "$jobs" "$@"
}

# A check that is not a ctest suite says so when it has passed; the closing line counts
# these lines and ctest's passed suites.
passed_check() { echo "check passed: $1"; }

stage_native() {
  ctest --test-dir build/native --output-on-failure -j "$jobs"
}

stage_fuzz() {
  build fuzz
  bash scripts/run_fuzzers.sh build/fuzz "${FUZZ_SECONDS:-60}"
}

stage_win64() {
  build win64
  bash scripts/lib/wine_ctest.sh build/win64
}

# The three programs that the zip holds; the win32 stage builds the rest of the preset.
win32_programs=(--target rimsetter rimsetter-garage rimsetter-cli)

stage_win32() {
  build win32
  bash scripts/check_pe.sh build/win32/app/rimsetter.exe
  passed_check "rimsetter.exe is a stripped PE32 GUI program"
  bash scripts/check_pe.sh build/win32/garage/rimsetter-garage.exe
  passed_check "rimsetter-garage.exe is a stripped PE32 GUI program"

  echo "== rimsetter-cli.exe (i686): a 32-bit console program that needs no MinGW DLL"
  local cli_headers cli_dlls
  cli_headers=$(i686-w64-mingw32-objdump -p build/win32/cli/rimsetter-cli.exe)
  grep -q '^Magic.*(PE32)' <<<"$cli_headers" || { echo "not a PE32 executable" >&2; return 1; }
  grep -q '^Subsystem.*(Windows CUI)' <<<"$cli_headers" || { echo "not a console program" >&2; return 1; }
  cli_dlls=$(grep 'DLL Name:' <<<"$cli_headers" | awk '{print $3}' | LC_ALL=C sort | tr '\n' ' ')
  [ "$cli_dlls" = "ADVAPI32.dll KERNEL32.dll msvcrt.dll " ] || { echo "unexpected DLLs: $cli_dlls" >&2; return 1; }
  passed_check "rimsetter-cli.exe is a PE32 console program that needs no MinGW DLL"

  echo "== Windows i686 under emulated 32-bit Wine: these very rimsetter.exe, rimsetter-garage.exe and rimsetter-cli.exe"
  bash scripts/wine32.sh bash scripts/lib/wine_ctest.sh build/win32
}

# The zip, the .deb and the Linux archive of this tree, packaged twice: reproducible,
# complete, the zip's programs the ones of build/win32, the Linux programs working.
stage_packages() {
  runs win32 || build win32 "${win32_programs[@]}"
  bash scripts/check_packages.sh
  passed_check "release packages"
}

# Starts a stage in the background; its status goes to build/test-logs/STAGE.status.
# The stage runs in a subshell of its own, so that its first failure ends it (a function
# called from a condition would go on after one).
declare -A started_at=() stage_of=()
start() {
  local stage=$1
  started_at[$stage]=$SECONDS
  (
    set +e
    (
      set -e
      "stage_$stage"
    )
    status=$?
    echo "$status" >"$logs/$stage.status"
    exit "$status"
  ) >"$logs/$stage.log" 2>&1 &
  stage_of[$!]=$stage
}

# The suites, fuzzers and checks that passed in a stage's log.
passed_in() {
  grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$|^check passed: ' "$1" || true
}

# The native build first, as much of it as the stages need.
native_targets=()
runs native || native_targets=(--target make_demo rimsetter-cli)
if runs native || runs win64 || runs win32 || runs packages; then
  echo "== native build"
  build native "${native_targets[@]}" >"$logs/native-build.log" 2>&1 || { cat "$logs/native-build.log"; exit 1; }
fi
# The packages stage needs build/win32's programs before the win32 stage's build is done:
# build them first, so that the two never run ninja in one folder at the same time.
if runs win32 && runs packages; then
  echo "== win32 build: the packaged programs"
  build win32 "${win32_programs[@]}" >"$logs/win32-build.log" 2>&1 || { cat "$logs/win32-build.log"; exit 1; }
fi
for stage in "${all_stages[@]}"; do
  if runs "$stage"; then
    echo "== $stage: started"
    start "$stage"
  fi
done

passed=0
failed=()
while ((${#stage_of[@]})); do
  finished=
  wait -n -p finished "${!stage_of[@]}" || true
  stage=${stage_of[$finished]}
  unset "stage_of[$finished]"
  status=$(cat "$logs/$stage.status" 2>/dev/null || echo 1)
  echo "== $stage: $( ((status == 0)) && echo passed || echo FAILED ) in $((SECONDS - started_at[$stage])) s"
  cat "$logs/$stage.log"
  if ((status == 0)); then
    passed=$((passed + $(passed_in "$logs/$stage.log")))
  else
    failed+=("$stage")
  fi
done

if ((${#failed[@]})); then
  echo "rimsetter: failed stages: ${failed[*]} (logs in $logs)" >&2
  exit 1
fi
echo "rimsetter: $passed passed, 0 failed"
