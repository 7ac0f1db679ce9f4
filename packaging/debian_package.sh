#!/usr/bin/env bash
# Assembles the Debian package of rimsetter-cli from a built program: the stripped
# binary, its manual page (packaging/man_page.sh), the machine-readable copyright and
# the changelog. Dependencies come from
# dpkg-shlibdeps; times and owners are fixed, so the package is reproducible.
# usage: debian_package.sh SOURCE_DIR PROGRAM WORK_DIR OUT_DEB
# Needs SOURCE_DATE_EPOCH in the environment.
set -euo pipefail
source_dir=$1 program=$2 work=$3 out=$4
: "${SOURCE_DATE_EPOCH:?}"
package=rimsetter-cli
maintainer=$(sed -n 's/^Maintainer: //p' "$source_dir/packaging/deb/control")

mkdir -p "$work/debian"
cd "$work"
root=debian/$package
doc=$root/usr/share/doc/$package
install -d "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/man/man1" "$doc"
cp "$source_dir/packaging/deb/control" debian/control
python3 "$source_dir/packaging/debian_changelog.py" "$source_dir/CHANGELOG.md" rimsetter "$maintainer" \
  >debian/changelog

install -m 0755 "$program" "$root/usr/bin/$package"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/$package"

# The manual page, made from the program's own help.
bash "$source_dir/packaging/man_page.sh" "$source_dir" "$program" "$work/man" \
  "$root/usr/share/man/man1/$package.1.gz"

gzip -9n <debian/changelog >"$doc/changelog.gz"
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: Rimsetter"
  echo
  echo "Files: *"
  echo "Copyright: $(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")"
  echo "License: Expat"
  sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" | sed -e 's/^$/./' -e 's/^/ /'
} >"$doc/copyright"

dpkg-shlibdeps "$root/usr/bin/$package"
dpkg-gencontrol -p"$package" -P"$root" -fdebian/files
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f ! -path "*/usr/bin/*" -exec chmod 0644 {} +
find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
