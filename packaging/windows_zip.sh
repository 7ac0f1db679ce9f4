#!/usr/bin/env bash
# Assembles the Windows zip: the three i686 programs as built, the player's guide, the
# licence and the changelog with Windows line ends, and SHA256SUMS of them all.
# Entries are sorted, with fixed times and modes and no Unix owners, so the zip is
# reproducible.
# usage: windows_zip.sh SOURCE_DIR WIN32_BUILD_DIR VERSION WORK_DIR OUT_ZIP
# Needs SOURCE_DATE_EPOCH in the environment.
set -euo pipefail
source_dir=$1 build=$2 version=$3 work=$4 out=$5
: "${SOURCE_DATE_EPOCH:?}"

mkdir -p "$work"
cd "$work"
crlf() { sed 's/\r*$/\r/'; }
install -m 0755 "$build/app/rimsetter.exe" "$build/garage/rimsetter-garage.exe" "$build/cli/rimsetter-cli.exe" .
sed "s/@VERSION@/$version/" "$source_dir/packaging/windows/README.txt" | crlf >README.txt
crlf <"$source_dir/LICENSE" >LICENSE.txt
crlf <"$source_dir/CHANGELOG.md" >CHANGELOG.txt
chmod 0644 README.txt LICENSE.txt CHANGELOG.txt
sha256sum CHANGELOG.txt LICENSE.txt README.txt rimsetter-cli.exe rimsetter-garage.exe rimsetter.exe >SHA256SUMS
chmod 0644 SHA256SUMS

touch --date="@$SOURCE_DATE_EPOCH" ./*
# zip keeps local times: UTC makes them the same on every machine.
rm -f "$out"
LC_ALL=C ls | TZ=UTC zip -X -D -9 -q "$out" -@
