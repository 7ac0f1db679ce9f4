#!/usr/bin/env bash
# Builds the release packages from a clean copy of one commit and writes them to
# OUT_DIR (default dist/):
#   rimsetter-VERSION-win32.zip          the i686 programs of the win32 preset, the
#                                        player's guide, licence, changelog, SHA256SUMS
#   rimsetter-cli_VERSION_ARCH.deb       rimsetter-cli, optimised and hardened
#   rimsetter-cli-VERSION-linux-x86_64.tar.gz
#                                        the same, linked statically, for any Linux
#   SHA256SUMS                           checksums of the three packages
# The same commit gives the same bytes in any folder, on any day: times come from the
# commit (SOURCE_DATE_EPOCH), and the builds map their paths out of the binaries.
# COMMIT defaults to HEAD; uncommitted changes are not packaged.
# usage: package.sh [COMMIT [OUT_DIR]]
set -euo pipefail
source "$(dirname "$0")/lib/script_options.sh"
script_options "$0" "$@"
out=$(realpath -m "${2:-$(dirname "$0")/../dist}")
cd "$(dirname "$0")/.."
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
bash scripts/deps.sh
jobs=$(nproc)

export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export TZ=UTC LC_ALL=C.UTF-8
umask 022

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rimsetter-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
source_dir=$scratch/rimsetter
mkdir "$source_dir"
git archive --format=tar "$commit" | tar -x -C "$source_dir"
cd "$source_dir"

echo "== package: Windows i686 build (win32 preset)"
cmake --preset win32 >/dev/null
cmake --build build/win32 -j "$jobs" --target rimsetter rimsetter-garage rimsetter-cli
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt)

echo "== package: optimised native rimsetter-cli with Debian's hardening flags"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset release -DRIMSETTER_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build/release -j "$jobs" --target rimsetter-cli

echo "== package: static native rimsetter-cli for the Linux archive"
cmake --preset static -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build/static -j "$jobs" --target rimsetter-cli

zip=rimsetter-$version-win32.zip
deb=rimsetter-cli_${version}_$(dpkg --print-architecture).deb
bash packaging/windows_zip.sh "$source_dir" "$source_dir/build/win32" "$version" "$scratch/zip" "$scratch/$zip"
bash packaging/debian_package.sh "$source_dir" "$source_dir/build/release/cli/rimsetter-cli" "$scratch/deb" \
  "$scratch/$deb"
tgz=rimsetter-cli-$version-linux-x86_64.tar.gz
bash packaging/linux_archive.sh "$source_dir" "$source_dir/build/static/cli/rimsetter-cli" "$version" \
  "$scratch/linux" "$scratch/$tgz"
(cd "$scratch" && sha256sum "$zip" "$deb" "$tgz" >SHA256SUMS)

mkdir -p "$out"
cp "$scratch/$zip" "$scratch/$deb" "$scratch/$tgz" "$scratch/SHA256SUMS" "$out/"
echo "== package: $out"
(cd "$out" && cat SHA256SUMS)
