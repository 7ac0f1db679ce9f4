#!/usr/bin/env bash
# Checks the release packages of the work tree as it is (its tracked files, committed
# or not): package.sh runs twice, in two scratch folders, and must give the same
# bytes; the zip must hold exactly the player's files, its programs byte for byte the
# ones that this run built and tested in build/win32, stripped; the .deb must carry
# the expected fields, pass lintian, and its rimsetter-cli, unpacked into a scratch
# root, must run; the Linux archive's rimsetter-cli must need no shared library and
# run in a root that holds nothing else.
# Needs build/win32 and build/native (make_demo and rimsetter-cli) built.
# usage: check_packages.sh
set -euo pipefail
source "$(dirname "$0")/lib/script_options.sh"
script_options "$0" "$@"
cd "$(dirname "$0")/.."
fail() { echo "check_packages: $*" >&2; exit 1; }

# Uncommitted changes to tracked files go into a throw-away commit object, so that a
# developer's run packages what it has just tested; on a clean tree this is HEAD.
# HEAD as a hash: a commit made while this runs must not slip into the second run.
commit=$(git stash create)
commit=${commit:-$(git rev-parse HEAD)}
out=build/packages
rm -rf "$out"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rimsetter-packages.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

echo "== packages: the same commit packaged twice, in two folders, at the same time"
start=$SECONDS
bash scripts/package.sh "$commit" "$out/first" >"$scratch/first.log" 2>&1 &
first=$!
# Another time zone and umask too: the packages must not take them in.
(umask 077 && TZ=Pacific/Auckland bash scripts/package.sh "$commit" "$out/second") >"$scratch/second.log" 2>&1 &
second=$!
first_status=0 second_status=0
wait "$first" || first_status=$?
wait "$second" || second_status=$?
cat "$scratch/first.log" "$scratch/second.log"
((first_status == 0)) || fail "the first package run failed"
((second_status == 0)) || fail "the second package run failed"
echo "both package runs: $((SECONDS - start)) s"
[ "$(ls "$out/first")" = "$(ls "$out/second")" ] || fail "the two runs wrote different files"
for file in "$out"/first/*; do
  cmp "$file" "$out/second/${file##*/}" || fail "${file##*/} differs between the two runs"
done
(cd "$out/first" && sha256sum --check --quiet SHA256SUMS) || fail "dist SHA256SUMS"
[ "$(wc -l <"$out/first/SHA256SUMS")" = 3 ] || fail "dist SHA256SUMS does not list the three packages"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt)
zip=$out/first/rimsetter-$version-win32.zip
deb=$out/first/rimsetter-cli_${version}_$(dpkg --print-architecture).deb
tgz=$out/first/rimsetter-cli-$version-linux-x86_64.tar.gz

echo "== packages: $zip"
expected=$'CHANGELOG.txt\nLICENSE.txt\nREADME.txt\nSHA256SUMS\nrimsetter-cli.exe\nrimsetter-garage.exe\nrimsetter.exe'
[ "$(unzip -Z1 "$zip")" = "$expected" ] || fail "zip entries: $(unzip -Z1 "$zip" | tr '\n' ' ')"
unzip -q "$zip" -d "$scratch/zip"
cmp "$scratch/zip/rimsetter.exe" build/win32/app/rimsetter.exe || fail "rimsetter.exe is not the tested one"
cmp "$scratch/zip/rimsetter-cli.exe" build/win32/cli/rimsetter-cli.exe || fail "rimsetter-cli.exe is not the tested one"
cmp "$scratch/zip/rimsetter-garage.exe" build/win32/garage/rimsetter-garage.exe ||
  fail "rimsetter-garage.exe is not the tested one"
(cd "$scratch/zip" && sha256sum --check --quiet SHA256SUMS) || fail "zip SHA256SUMS"
for exe in rimsetter.exe rimsetter-garage.exe rimsetter-cli.exe; do
  [ "$(i686-w64-mingw32-objdump -t "$scratch/zip/$exe" | grep -c '^\[')" = 0 ] || fail "$exe is not stripped"
done
for text in README.txt LICENSE.txt CHANGELOG.txt; do
  ! grep -q $'[^\r]$\|^$' "$scratch/zip/$text" || fail "$text has a line without a Windows line end"
done
grep -q "^Rimsetter $version " "$scratch/zip/README.txt" || fail "README.txt does not name version $version"

echo "== packages: $deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = rimsetter-cli ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
# The C library, and libarchive for the mods in archives, as Debian ships it.
for needed in libc6 libarchive13; do
  grep -qE "(^|, )$needed \(>= " <<<"$(field Depends)" || fail "Depends: $(field Depends)"
done
dpkg-deb --info "$deb"
dpkg-deb -x "$deb" "$scratch/root"
cli=$scratch/root/usr/bin/rimsetter-cli
[ "$("$cli" --version)" = "rimsetter-cli $version" ] || fail "--version: $("$cli" --version)"
build/native/tools/make_demo "$scratch/demo" >/dev/null
"$cli" show "$scratch/demo/samples/slot03.u2car" >"$scratch/show.txt"
build/native/cli/rimsetter-cli show "$scratch/demo/samples/slot03.u2car" | cmp - "$scratch/show.txt" ||
  fail "the packaged show differs from the tested one"
[ "$("$cli" install "$scratch/demo/samples/slot03.u2car" "$scratch/demo/game")" = "Installation successful" ] ||
  fail "the packaged install failed"
lintian --fail-on error,warning "$deb" || fail "lintian"

echo "== packages: $tgz"
name=rimsetter-cli-$version-linux-x86_64
expected="$name/ $name/LICENSE $name/README.txt $name/rimsetter-cli $name/rimsetter-cli.1 "
[ "$(tar -tzf "$tgz" | tr '\n' ' ')" = "$expected" ] || fail "archive entries: $(tar -tzf "$tgz" | tr '\n' ' ')"
tar -xzf "$tgz" -C "$scratch"
static=$scratch/$name/rimsetter-cli
! readelf -d "$static" | grep -q NEEDED || fail "the static rimsetter-cli needs a shared library"
! readelf -l "$static" | grep -q INTERP || fail "the static rimsetter-cli asks for a program loader"
grep -q "^rimsetter-cli $version " "$scratch/$name/README.txt" || fail "the archive's README.txt does not name $version"
# A root that holds nothing but the program: no C++ runtime, no C library, no loader.
jail=$scratch/jail
mkdir "$jail"
cp "$static" "$jail/rimsetter-cli"
in_jail() { unshare --user --map-root-user --fork chroot "$jail" /rimsetter-cli "$@"; }
[ "$(in_jail --version)" = "rimsetter-cli $version" ] || fail "static --version: $(in_jail --version)"
in_jail demo /demo >/dev/null
build/native/tools/make_demo "$scratch/reference" >/dev/null
diff -r "$scratch/reference" "$jail/demo" || fail "the static demo differs from make_demo's"
[ "$(in_jail install /demo/samples/slot03.u2car /demo/game)" = "Installation successful" ] ||
  fail "the static install failed"
in_jail list /demo/game | grep -q '^ *3 .*changed  *installed: slot03.u2car$' || fail "the static list does not show the installed car"
echo "check_packages: reproducible; zip, .deb and Linux archive as expected; lintian clean"
