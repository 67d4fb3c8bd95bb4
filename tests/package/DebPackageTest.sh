#!/usr/bin/env bash
# Makes the Debian package from the build tree, unpacks it into a temporary
# root (dpkg -x, no installation) and runs the programs from there: the CLI
# prints its version, finds the shipped themes and generates a project; the
# wizard starts on the offscreen platform and keeps running. Then lintian
# must report no error.
#   DebPackageTest.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tablesmith-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$work/package/tablesmith_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb (made: $(ls "$work/package"))"

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/tablesmith usr/bin/tablesmith-cli usr/share/applications/tablesmith.desktop \
            usr/share/man/man1/tablesmith-cli.1.gz usr/share/tablesmith/media/Theme1/ok.png \
            usr/share/doc/tablesmith/copyright usr/share/doc/tablesmith/changelog.gz; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
zcat "$root/usr/share/man/man1/tablesmith-cli.1.gz" | grep -q '^\.SS settings set' ||
  fail "the manual page lacks the settings set command"

cli="$root/usr/bin/tablesmith-cli"
"$cli" --version | grep -qx "tablesmith-cli $version (Build: .*)" || fail "version: $("$cli" --version)"
project="$work/project"
mkdir -p "$project"
(
  cd "$project"
  "$cli" fields add --description Number --name id --type Integer >/dev/null
  "$cli" settings set THEME=Theme2 >/dev/null
  "$cli" generate --output out >/dev/null 2>"$work/generate.err"
) || { cat "$work/generate.err"; fail "generate from the unpacked package failed"; }
[ -f "$project/out/media/Theme2/ok.png" ] || fail "the generated project lacks the theme images"
cmp -s "$project/out/media/Theme2/ok.png" "$root/usr/share/tablesmith/media/Theme2/ok.png" ||
  fail "the theme images do not come from the package"

# The wizard keeps running until it is closed: still running after a few
# seconds (timeout's 124) means it started.
status=0
(cd "$project" && HOME="$work" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
   timeout 4 "$root/usr/bin/tablesmith" >"$work/wizard.log" 2>&1) || status=$?
[ "$status" -eq 124 ] || { cat "$work/wizard.log"; fail "the wizard ended with $status"; }

if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
  if grep '^E:' "$work/lintian.log"; then fail "lintian reports errors"; fi
else
  fail "lintian is not installed (scripts/bootstrap.sh installs it)"
fi
echo "tablesmith_${version}_amd64.deb: unpacked, ran, lintian clean of errors"
