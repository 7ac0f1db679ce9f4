#!/usr/bin/env bash
# Runs a command in which 32-bit Windows programs run. This kernel runs no 32-bit x86
# code, so the i386 side of the installed Wine (same version as wine64) runs through
# qemu-i386's user-mode emulation. Both live in one cache folder, prepared on first use
# and reused afterwards; the command runs in a private namespace (own binfmt_misc, /usr
# overlaid read-only with the i386 files), so nothing on the machine changes.
#
#   bash scripts/wine32.sh COMMAND [ARG...]   e.g. wine64 build/win32/app/rimsetter.exe
#   bash scripts/wine32.sh --prepare          only prepare the cache
#
# RIMSETTER_WINE32_CACHE sets the cache folder (default /var/cache/rimsetter/wine32).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${RIMSETTER_WINE32_CACHE:-/var/cache/rimsetter/wine32}

fail() { echo "wine32: $*" >&2; exit 1; }

(($#)) || fail "usage: wine32.sh COMMAND [ARG...] | --prepare"
[ "$(id -u)" = 0 ] || fail "must run as root (the i386 files are unpacked with mmdebstrap --mode=root)"
case $cache in
  /*) ;;
  *) fail "the cache folder must be an absolute path: $cache" ;;
esac
# The overlay's options are separated by ':' and ','.
case $cache in *[:,]*) fail "the cache folder's path must not contain ':' or ',': $cache" ;; esac

wine_version=$(dpkg-query -W -f='${Version}' wine64 2>/dev/null) ||
  fail "wine64 is not installed (bash scripts/deps.sh installs it)"
command -v mmdebstrap >/dev/null || fail "mmdebstrap is not installed (bash scripts/deps.sh installs it)"

# The Debian mirror this machine already uses for bookworm.
debian_mirror() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    # deb822 stanzas: the first URI of a stanza whose suites include bookworm.
    awk 'BEGIN { RS = ""; FS = "\n" }
         /(^|\n)Suites:[^\n]*[ \t]bookworm([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
           for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) { split($i, f, /[ \t]+/); print f[2]; exit }
         }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$file" ] || continue
    awk '$1 == "deb" { for (i = 2; i < NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { if ($(i + 1) == "bookworm") print $i; break } }' "$file"
  done
}

# qemu-i386 from bookworm-backports, fetched with an apt configuration of our own: the
# system's sources and package lists stay as they are. Bookworm's own qemu is ~30x slower.
prepare_qemu() {
  local mirror=$1 work
  work=$(mktemp -d "$cache/qemu.XXXXXX")
  mkdir -p "$work/lists/partial" "$work/archives/partial"
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm-backports main" \
    >"$work/sources.list"
  local apt=(-qq -o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache::Archives=$work/archives"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root)
  apt-get "${apt[@]}" update || fail "cannot read bookworm-backports from $mirror"
  (cd "$work" && apt-get "${apt[@]}" download qemu-user) || fail "cannot download qemu-user from bookworm-backports"
  dpkg-deb --fsys-tarfile "$work"/qemu-user_*.deb | tar -x -C "$work" ./usr/bin/qemu-i386 ||
    fail "the qemu-user package holds no qemu-i386"
  "$work/usr/bin/qemu-i386" --version >/dev/null || fail "qemu-i386 does not run"
  mv "$work/usr/bin/qemu-i386" "$cache/qemu-i386"
  rm -rf "$work"
}

# The i386 packages of exactly the installed Wine, unpacked with their dependencies, and
# by hand the two steps that dpkg would have taken: the merged /usr, and libwine's
# zlib1.dll marked as a Wine builtin (user32.dll needs it; without the NUL after the mark
# the prefix never gets a copy and user32.dll does not load).
prepare_i386() {
  local mirror=$1 work
  work=$(mktemp -d "$cache/i386.XXXXXX")
  local include="wine32=$wine_version,libwine=$wine_version"
  include+=",libxrender1,libxrandr2,libxi6,libxcursor1,libxinerama1,libxcomposite1,libxfixes3,libxxf86vm1"
  mmdebstrap --quiet --mode=root --variant=extract --arch=i386 --include="$include" bookworm "$work/root" \
    "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" ||
    fail "mmdebstrap could not unpack the i386 side of Wine $wine_version from $mirror"
  local root=$work/root
  cp -al "$root/lib/." "$root/usr/lib/"
  local dlls=$root/usr/lib/i386-linux-gnu/wine platform
  for platform in i686:i386 x86_64:x86_64; do
    local source=$root/usr/${platform%%:*}-w64-mingw32/lib/zlib1.dll
    local target=$dlls/${platform##*:}-windows/zlib1.dll
    [ -f "$source" ] || fail "libwine brought no $source"
    mkdir -p "$(dirname "$target")"
    cp "$source" "$target"
    # The mark and its terminating NUL, padded with NULs as libwine's own step does.
    { printf 'Wine builtin DLL'; head -c 16 /dev/zero; } | dd of="$target" bs=1 seek=64 conv=notrunc status=none
  done
  [ -x "$root/usr/lib/wine/wine" ] || fail "wine32 brought no 32-bit loader"
  echo "$wine_version" >"$root/.wine-version"
  rm -rf "$cache/i386"
  mv "$root" "$cache/i386"
  rm -rf "$work"
}

ready() { [ -x "$cache/qemu-i386" ] && [ "$(cat "$cache/i386/.wine-version" 2>/dev/null)" = "$wine_version" ]; }

prepare() {
  rm -rf "$cache"/qemu.?????? "$cache"/i386.??????
  mirror=$(debian_mirror | head -n 1)
  [ -n "$mirror" ] || fail "no Debian bookworm mirror found in /etc/apt/sources.list.d or /etc/apt/sources.list"
  echo "wine32: preparing the emulated 32-bit Wine in $cache (mirror $mirror)"
  [ -x "$cache/qemu-i386" ] || prepare_qemu "$mirror"
  [ "$(cat "$cache/i386/.wine-version" 2>/dev/null)" = "$wine_version" ] || prepare_i386 "$mirror"
}
source "$here/lib/cache_lock.sh"
prepare_cache_once "$cache" ready prepare

[ "$1" = --prepare ] && exit 0
unshare --user --map-root-user --mount --pid --fork true 2>/dev/null ||
  fail "this kernel or sandbox does not allow user, mount and pid namespaces (unshare refused)"
exec unshare --user --map-root-user --mount --pid --fork --kill-child --mount-proc \
  bash "$here/lib/wine32_namespace.sh" "$cache" "$@"
