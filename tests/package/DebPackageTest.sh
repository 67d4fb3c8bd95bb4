#!/usr/bin/env bash
# Makes the Debian package from the build tree, unpacks it into a temporary
# root (dpkg -x, no installation) and runs the programs from there: the CLI
# prints its version, finds the shipped themes and generates a project; the
# wizard starts on the offscreen platform as its desktop entry starts it and
# leaves nothing in the home folder but its project folder and settings.
# Then lintian must report no error and no warning.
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
            usr/share/doc/tablesmith/copyright usr/share/doc/tablesmith/changelog.gz \
            usr/share/man/man1/tablesmith.1.gz; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
[ "$(ls "$root/usr/share/doc")" = tablesmith ] ||
  fail "the package has more than one documentation folder: $(ls "$root/usr/share/doc")"
zcat "$root/usr/share/man/man1/tablesmith-cli.1.gz" | grep -q '^\.SS settings set' ||
  fail "the manual page lacks the settings set command"

cli="$root/usr/bin/tablesmith-cli"
# Version 1.0.321 is shown as "1.0 (Build: 321)".
"$cli" --version | grep -qxF "tablesmith-cli ${version%.*} (Build: ${version##*.})" ||
  fail "version: $("$cli" --version)"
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

# The wizard as the desktop menu starts it: the desktop entry's command, in
# the home folder of a fresh home, on the offscreen platform, until its first
# paint (TABLESMITH_QUIT_AT_FIRST_PAINT). Only the project folder and the
# wizard's own settings may appear in the home folder.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tablesmith.desktop")
read -r -a words <<<"$exec_line"
desktop_command=()
for word in "${words[@]}"; do  # field codes (%f, %U) name no file here
  [[ $word == %* ]] || desktop_command+=("$word")
done
[ "${desktop_command[0]:-}" = tablesmith ] || fail "the desktop entry starts \"$exec_line\""

start_wizard() {  # start_wizard HOME FOLDER COMMAND...: started in FOLDER
  local home=$1 folder=$2 status=0
  shift 2
  (cd "$folder" && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$home" \
     PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen TABLESMITH_QUIT_AT_FIRST_PAINT=1 \
     timeout 60 "$@" >"$work/wizard.log" 2>&1) || status=$?
  if [ "$status" -ne 0 ] || ! grep -q '^first paint' "$work/wizard.log"; then
    cat "$work/wizard.log"
    fail "\"$*\" started in $folder showed no window (status $status)"
  fi
}
# The files and empty folders in HOME outside the project folder FOLDER and
# the wizard's settings.
strays() {
  (cd "$1" && find . -mindepth 1 \( ! -type d -o -empty \) | sed 's|^\./||' | sort |
     grep -vxE "($2|\.config|\.config/Tablesmith)(/.*)?" || true)
}

home="$work/home-first-start"
mkdir -p "$home"
start_wizard "$home" "$home" "${desktop_command[@]}"
[ -f "$home/Tablesmith/DBFIELDS.sqlite" ] ||
  fail "the desktop entry's first start did not open ~/Tablesmith: $(ls -A "$home")"
[ -z "$(strays "$home" Tablesmith)" ] ||
  fail "the wizard wrote into the home folder: $(strays "$home" Tablesmith)"

# Started from a terminal in a project folder, the wizard works there; the
# desktop entry's next start goes back to that folder.
home="$work/home-returning"
mkdir -p "$home/Projects/Books"
start_wizard "$home" "$home/Projects/Books" tablesmith
[ -f "$home/Projects/Books/DBFIELDS.sqlite" ] || fail "the wizard did not work in its start folder"
start_wizard "$home" "$home" "${desktop_command[@]}"
[ -z "$(strays "$home" Projects/Books)" ] ||
  fail "the desktop entry did not return to the last project folder: $(strays "$home" Projects/Books)"

if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
  if grep -qE '^(E|W):' "$work/lintian.log"; then
    cat "$work/lintian.log"
    fail "lintian reports errors or warnings"
  fi
else
  fail "lintian is not installed (scripts/bootstrap.sh installs it)"
fi
echo "tablesmith_${version}_amd64.deb: unpacked, ran, lintian clean of errors and warnings"
