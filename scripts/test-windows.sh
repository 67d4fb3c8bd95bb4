#!/usr/bin/env bash
# Installs what is missing, cross-builds the core, tablesmith-cli and their
# tests for 64-bit Windows into build-windows/, runs every test under Wine and
# makes the release archive build-windows/package/tablesmith-cli-windows-x64.zip.
# Everything it makes, the Wine prefix and the downloaded sources included,
# stays in build-windows/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh --windows

build=$PWD/build-windows
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# The Linux build's tablesmith-cli, when there is one, is the reference that
# the Windows program's output is compared with.
linux_cli=()
[ -x build/tablesmith-cli ] && linux_cli=(-DTABLESMITH_LINUX_CLI="$PWD/build/tablesmith-cli")

step() { echo "== $1 ($(( SECONDS - started )) s)"; }
started=$SECONDS
scripts/check-wizard-portability.sh
step "configure"
cmake --preset windows "${linux_cli[@]}" >/dev/null

# The prefix is made once, before the build's test discovery starts Wine in
# parallel; one wine server then serves every test program until the end.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  step "make the Wine prefix"
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1
fi
"$wineserver" -w  # until the server of an earlier start has gone
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT

step "build"
cmake --build --preset windows -j "$(nproc)"
step "test under Wine"
ctest --preset windows -j "$(nproc)"
step "package"
cpack --preset windows >/dev/null
cmake -E tar tf "$build/package/tablesmith-cli-windows-x64.zip" |
  grep -E 'tablesmith-cli\.exe$|media/Theme1/upimage\.png$|README\.md$|licenses/SQLite\.txt$' |
  wc -l | grep -qx 4 || { echo "The archive lacks a part" >&2; exit 1; }
step "done: $build/package/tablesmith-cli-windows-x64.zip"
