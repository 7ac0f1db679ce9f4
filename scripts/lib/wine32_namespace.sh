#!/usr/bin/env bash
# The inside of scripts/wine32.sh: runs as pid 1 of a private user, mount and pid
# namespace. Registers qemu-i386 for i386 ELF files in a binfmt_misc of our own, lays the
# i386 files over /usr, runs the command, then lets the wineservers end by themselves:
# a wineserver killed with the namespace loses the prefix's registry.
# Usage: wine32_namespace.sh CACHE COMMAND [ARG...]
set -uo pipefail
cache=$1
shift

fail() { echo "wine32: $*" >&2; exit 1; }

mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null ||
  fail "this kernel gives user namespaces no binfmt_misc of their own (Linux 6.7 or later needed)"
# Flag F: the kernel opens qemu-i386 now, so it is found whatever the mounts are later.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
echo ":qemu-i386:M::$magic:$mask:$cache/qemu-i386:F" >/proc/sys/fs/binfmt_misc/register ||
  fail "cannot register qemu-i386 with binfmt_misc"
mount -t overlay overlay -o "ro,lowerdir=$cache/i386/usr:/usr" /usr ||
  fail "cannot lay the i386 files over /usr (overlay mount refused)"

"$@"
status=$?

# Bounded: a wineserver still there after a minute is stuck, and is ended with the
# namespace.
wineservers() {
  local comm
  for comm in /proc/[0-9]*/comm; do
    [[ $(cat "$comm" 2>/dev/null) == wineserver* ]] && return 0
  done
  return 1
}
for _ in $(seq 600); do
  wineservers || exit "$status"
  sleep 0.1
done
echo "wine32: a wineserver was still running a minute after the command ended" >&2
exit "$((status ? status : 1))"
