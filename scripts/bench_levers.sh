#!/usr/bin/env bash
# Measures the compiler levers for the decoders: codec_bench built optimised with g++
# (the release build as it is), with g++ and a profile, with clang++, and with clang++
# and a profile, then all four compared by bench/compare_builds.py in alternating
# rounds. A profile is taken by running the instrumented codec_bench once over every
# corpus and container kind. Builds go to build/levers/. Takes about ten minutes.
# usage: bench_levers.sh [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/lib/script_options.sh"
script_options "$0" "$@"
cd "$(dirname "$0")/.."
rounds=${1:-3}
jobs=$(nproc)
levers=build/levers
global=demo/game/GLOBAL/GlobalB.lzc
mkdir -p "$levers"

configure() {  # NAME COMPILER FLAGS
  cmake --preset release -B "$levers/$1" -DCMAKE_CXX_COMPILER="$2" -DCMAKE_CXX_FLAGS="$3" >/dev/null
  cmake --build "$levers/$1" -j "$jobs" --target codec_bench >/dev/null
}
train() {  # NAME
  "$levers/$1/bench/codec_bench" --global="$global" --benchmark_filter='^(jdlz|refpack|comp|huff|huff-delta|raww)/' \
    --benchmark_repetitions=1 --benchmark_min_time=0.05 >/dev/null 2>&1
}

configure gcc g++ ""
[ -f "$global" ] || "$levers/gcc/tools/make_demo" demo >/dev/null
configure clang clang++ ""

# g++ writes one profile beside each object; only the codec's are kept.
rm -rf "$levers/gcc-pgo"
configure gcc-pgo g++ "-fprofile-generate"
train gcc-pgo
find "$levers/gcc-pgo" -name '*.gcda' ! -path '*/codec/*' -delete
configure gcc-pgo g++ "-fprofile-use -Wno-missing-profile"

rm -rf "$levers/clang-pgo"
configure clang-pgo clang++ "-fprofile-instr-generate"
LLVM_PROFILE_FILE="$PWD/$levers/clang-pgo/train.profraw" train clang-pgo
# The profile tool of the very clang that compiles.
"$(dirname "$(readlink -f "$(command -v clang++)")")/llvm-profdata" merge -o "$levers/clang-pgo/codec.profdata" "$levers/clang-pgo/train.profraw"
configure clang-pgo clang++ "-fprofile-instr-use=$PWD/$levers/clang-pgo/codec.profdata -Wno-profile-instr-unprofiled"

/usr/bin/python3 bench/compare_builds.py --rounds="$rounds" --global="$global" \
  gcc="$levers/gcc/bench/codec_bench" gcc-pgo="$levers/gcc-pgo/bench/codec_bench" \
  clang="$levers/clang/bench/codec_bench" clang-pgo="$levers/clang-pgo/bench/codec_bench"
