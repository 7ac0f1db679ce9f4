#!/usr/bin/env bash
# Assembles the Linux archive: the static rimsetter-cli, stripped, its manual page, a
# short guide and the licence, in one folder named after the release. Entries are
# sorted, with fixed times, modes and owners, so the archive is reproducible.
# usage: linux_archive.sh SOURCE_DIR PROGRAM VERSION WORK_DIR OUT_TAR_GZ
# Needs SOURCE_DATE_EPOCH in the environment.
set -euo pipefail
source_dir=$1 program=$2 version=$3 work=$4 out=$5
: "${SOURCE_DATE_EPOCH:?}"
name=rimsetter-cli-$version-linux-x86_64

mkdir -p "$work/$name"
cd "$work"
install -m 0755 "$program" "$name/rimsetter-cli"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$name/rimsetter-cli"
bash "$source_dir/packaging/man_page.sh" "$source_dir" "$name/rimsetter-cli" "$work/man" "$work/man/page.gz"
gzip -dc "$work/man/page.gz" >"$name/rimsetter-cli.1"
sed "s/@VERSION@/$version/" "$source_dir/packaging/linux/README.txt" >"$name/README.txt"
cp "$source_dir/LICENSE" "$name/LICENSE"
chmod 0644 "$name/rimsetter-cli.1" "$name/README.txt" "$name/LICENSE"
chmod 0755 "$name"

tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --format=gnu -cf - "$name" |
  gzip -9n >"$out"
