#!/usr/bin/env bash
# Builds libarchive as a static library for a target that Debian ships no static
# build of that we can link: the two MinGW targets and the fully static Linux program.
# The sources are Debian's own source packages, fetched with apt-get source (apt checks
# them against the archive's signed index), at pinned versions, with Debian's patches
# applied. Built once per machine into a cache folder and reused; prints that folder.
#
# Only what a car mod archive needs: zip, 7z, rar, rar5 and tar, with deflate (zlib)
# and LZMA/xz (liblzma, built from xz-utils). No crypto, xml, iconv, bzip2, zstd or lz4.
#
#   bash scripts/libarchive.sh TARGET   TARGET: i686-w64-mingw32, x86_64-w64-mingw32 or
#                                       x86_64-linux-gnu
#
# RIMSETTER_LIBARCHIVE_CACHE sets the cache folder (default /var/cache/rimsetter/libarchive).
set -Eeuo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/script_options.sh"
script_options "$0" "$@"

libarchive_version=3.6.2-1+deb12u4
xz_version=5.4.1-1+deb12u1
cache=${RIMSETTER_LIBARCHIVE_CACHE:-/var/cache/rimsetter/libarchive}

fail() { echo "libarchive.sh: $*" >&2; exit 1; }
target=${1:-}
case $target in
  i686-w64-mingw32 | x86_64-w64-mingw32 | x86_64-linux-gnu) ;;
  *) fail "usage: libarchive.sh i686-w64-mingw32|x86_64-w64-mingw32|x86_64-linux-gnu" ;;
esac
case $cache in /*) ;; *) fail "the cache folder must be an absolute path: $cache" ;; esac

prefix=$cache/$target-$libarchive_version-xz$xz_version
ready() { [ -f "$prefix/lib/libarchive.a" ] && [ -f "$prefix/lib/liblzma.a" ] && [ -f "$prefix/include/archive.h" ]; }

# The stanza of the machine's own deb822 sources that serves bookworm, turned into a
# deb-src entry: same URIs, components and key.
source_entry() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
         /(^|\n)Suites:[^\n]*[ \t]bookworm([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
           print "Types: deb-src"
           print "Suites: bookworm"
           for (i = 1; i <= NF; i++) if ($i ~ /^(URIs|Components|Signed-By):/) print $i
           exit
         }' "$file"
  done | awk 'BEGIN { RS = "" } NR == 1'
}

# The MinGW cross compilers, or the host's own for the static Linux build.
toolchain_file() {
  local file=$1
  case $target in
    *-w64-mingw32)
      cat >"$file" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${target%%-*})
set(CMAKE_C_COMPILER $target-gcc-posix)
set(CMAKE_RC_COMPILER $target-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$target $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The one check that runs a test program (is zlib built for WINAPI? Debian's is not)
# gets its answer without running one: cmake 3.25 crashes trying to.
set(CMAKE_CROSSCOMPILING_EMULATOR false)
EOF
      ;;
    *) echo "set(CMAKE_C_COMPILER gcc)" >"$file" ;;
  esac
}

zlib_location() {
  case $target in
    *-w64-mingw32)
      [ -f "/usr/$target/lib/libz.a" ] || fail "no /usr/$target/lib/libz.a (bash scripts/deps.sh installs libz-mingw-w64-dev)"
      echo "-DZLIB_INCLUDE_DIR=/usr/$target/include -DZLIB_LIBRARY=/usr/$target/lib/libz.a"
      ;;
    *)
      [ -f /usr/lib/x86_64-linux-gnu/libz.a ] || fail "no static zlib (bash scripts/deps.sh installs zlib1g-dev)"
      echo "-DZLIB_INCLUDE_DIR=/usr/include -DZLIB_LIBRARY=/usr/lib/x86_64-linux-gnu/libz.a"
      ;;
  esac
}

build() {
  local work=$1 entry
  entry=$(source_entry)
  [ -n "$entry" ] || fail "no deb822 source for bookworm in /etc/apt/sources.list.d"
  mkdir -p "$work/sources.d" "$work/lists/partial" "$work/apt-cache" "$work/download"
  echo "$entry" >"$work/sources.d/deb-src.sources"
  local apt=(-qq -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$work/sources.d"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/apt-cache" -o APT::Sandbox::User=root)
  apt-get "${apt[@]}" update || fail "cannot read the deb-src index of bookworm"
  (cd "$work/download" &&
    apt-get "${apt[@]}" source --download-only "libarchive=$libarchive_version" "xz-utils=$xz_version") ||
    fail "apt-get source could not fetch libarchive $libarchive_version and xz-utils $xz_version"
  (cd "$work" &&
    dpkg-source --no-check -x "download/libarchive_$libarchive_version.dsc" libarchive >>build.log 2>&1 &&
    dpkg-source --no-check -x "download/xz-utils_$xz_version.dsc" xz >>build.log 2>&1) ||
    fail "dpkg-source could not unpack the sources"

  local toolchain=$work/toolchain.cmake
  toolchain_file "$toolchain"
  local common=(-G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=MinSizeRel
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF)

  # liblzma alone: xz's command-line tools are not needed.
  cmake -S "$work/xz" -B "$work/xz-build" "${common[@]}" -DBUILD_TESTING=OFF >>"$work/build.log" 2>&1
  cmake --build "$work/xz-build" -j 4 --target liblzma >>"$work/build.log" 2>&1
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$work/xz-build/liblzma.a" "$prefix/lib/"
  cp -r "$work/xz/src/liblzma/api/lzma.h" "$work/xz/src/liblzma/api/lzma" "$prefix/include/"

  local off=()
  local option
  for option in TAR CPIO CAT TEST COVERAGE INSTALL ACL XATTR ICONV OPENSSL MBEDTLS NETTLE CNG LIBB2 LZ4 LZO \
    ZSTD BZip2 LIBXML2 EXPAT PCREPOSIX LIBGCC WERROR; do
    off+=("-DENABLE_$option=OFF")
  done
  # shellcheck disable=SC2046
  cmake -S "$work/libarchive" -B "$work/libarchive-build" "${common[@]}" "${off[@]}" \
    -DENABLE_ZLIB=ON -DENABLE_LZMA=ON -DPOSIX_REGEX_LIB=NONE $(zlib_location) \
    -DLIBLZMA_INCLUDE_DIR="$prefix/include" -DLIBLZMA_LIBRARY="$prefix/lib/liblzma.a" \
    -DLIBLZMA_HAS_AUTO_DECODER=ON -DLIBLZMA_HAS_EASY_ENCODER=ON -DLIBLZMA_HAS_LZMA_PRESET=ON >>"$work/build.log" 2>&1
  cmake --build "$work/libarchive-build" -j 4 --target archive_static >>"$work/build.log" 2>&1
  # Named archive_static on Windows, where the import library takes the plain name.
  local built=$work/libarchive-build/libarchive/libarchive_static.a
  [ -f "$built" ] || built=$work/libarchive-build/libarchive/libarchive.a
  cp "$built" "$prefix/lib/libarchive.a"
  cp "$work/libarchive/libarchive/archive.h" "$work/libarchive/libarchive/archive_entry.h" "$prefix/include/"
  cp "$work/libarchive/COPYING" "$prefix/COPYING.libarchive"
  cp "$work/xz/COPYING" "$prefix/COPYING.xz"
}

prepare() {
  rm -rf "$cache"/work.?????? "$prefix"
  local work
  work=$(mktemp -d "$cache/work.XXXXXX")
  echo "libarchive.sh: building libarchive $libarchive_version with xz-utils $xz_version for $target in $cache" >&2
  trap 'echo "libarchive.sh: the build for $target failed; the end of $work/build.log:" >&2; tail -n 20 "$work/build.log" >&2' ERR
  build "$work"
  trap - ERR
  rm -rf "$work"
}
source "$here/lib/cache_lock.sh"
prepare_cache_once "$cache" ready prepare
echo "$prefix"
