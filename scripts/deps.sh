#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, once.
# Idempotent: does nothing when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64 xvfb xauth xdotool imagemagick
  libcli11-dev nlohmann-json3-dev liblz4-dev zlib1g-dev
  libarchive-dev libz-mingw-w64-dev
  python3 mmdebstrap locales
  zip unzip dpkg-dev help2man lintian strace
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# libarchive for the Windows programs and the static Linux one is built from Debian's
# source packages on first use (scripts/libarchive.sh, run by cmake); nothing to do here.

# Locales for the code page tests under Wine.
bash "$(dirname "$0")/locales.sh"
