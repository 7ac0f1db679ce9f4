#!/usr/bin/env bash
# Checks the shipped 32-bit program without running it: a PE32 file for the Windows GUI
# subsystem that imports only system DLLs and carries its manifest and icon.
set -euo pipefail
exe=${1:?usage: check_pe.sh PATH/TO/rimsetter.exe}
dump=$(i686-w64-mingw32-objdump -p "$exe")
fail() { echo "check_pe: $exe: $*" >&2; exit 1; }

grep -Eq '^Magic[[:space:]]+010b[[:space:]]+\(PE32\)' <<<"$dump" || fail "not a PE32 (32-bit) image"
grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)' <<<"$dump" || fail "not a Windows GUI program"

# Everything beside the program comes with Windows itself: no MinGW runtime DLL.
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|ole32|oleaut32|advapi32|msvcrt)\.dll$'
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
[ -n "$imports" ] || fail "no imports found"
while read -r dll; do
  grep -Eqi "$system_dlls" <<<"$dll" || fail "imports a non-system DLL: $dll"
done <<<"$imports"

# Resources: the manifest (type 24, id 1) asking for common controls 6 at asInvoker,
# the icon group 32512 with its image, and the version block.
python3 - "$exe" <<'PY' || fail "resources: manifest, icon group 32512 or version block missing or wrong"
import re, struct, sys
data = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
sections = struct.unpack_from("<H", data, pe + 6)[0]
optional = struct.unpack_from("<H", data, pe + 20)[0]
table = pe + 24 + optional
rsrc = None
for i in range(sections):
    name, _, vaddr, _, raddr = struct.unpack_from("<8sIIII", data, table + 40 * i)
    if name.rstrip(b"\0") == b".rsrc":
        rsrc = (vaddr, raddr)
if rsrc is None:
    sys.exit("no resource section")
vbase, base = rsrc

def entries(offset):
    named, numbered = struct.unpack_from("<HH", data, base + offset + 12)
    for i in range(named + numbered):
        yield struct.unpack_from("<II", data, base + offset + 16 + 8 * i)

def subdir(offset, ident):
    for key, target in entries(offset):
        if key == ident and target & 0x80000000:
            return target & 0x7FFFFFFF
    return None

def first_data(offset):
    while True:
        _, target = next(entries(offset))
        if not target & 0x80000000:
            rva, size = struct.unpack_from("<II", data, base + target)
            return data[base + rva - vbase: base + rva - vbase + size]
        offset = target & 0x7FFFFFFF

icons = subdir(0, 14)
if icons is None or subdir(icons, 32512) is None or subdir(0, 3) is None:
    sys.exit("no icon group 32512")
if subdir(0, 16) is None:
    sys.exit("no version block")
manifests = subdir(0, 24)
if manifests is None or subdir(manifests, 1) is None:
    sys.exit("no manifest")
manifest = first_data(subdir(manifests, 1)).decode("utf-8")
if not re.search(r'name="Microsoft\.Windows\.Common-Controls"\s+version="6\.0\.0\.0"', manifest):
    sys.exit("manifest does not ask for common controls 6.0.0.0")
if 'level="asInvoker"' not in manifest:
    sys.exit("manifest does not ask for asInvoker")
PY
echo "check_pe: $exe: PE32, Windows GUI, imports $(tr '\n' ' ' <<<"$imports")- manifest, icon and version present"
