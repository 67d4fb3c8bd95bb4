#!/usr/bin/env bash
# Installs what is missing, cross-builds Qt for Windows once (into the user's
# cache, see scripts/build-qt-windows.sh), then the core, tablesmith-cli, the
# wizard and their tests for 64-bit Windows into build-windows/, runs every
# test under Wine (the wizard's on the offscreen platform), starts the wizard
# once on a virtual display (scripts/smoke-test-windows-wizard.sh), makes
# the release archive build-windows/package/tablesmith-windows-x64.zip and the
# installer tablesmith-<version>-x64.msi beside it, and installs, upgrades and
# removes that under Wine (scripts/test-windows-installer.sh). Everything it
# makes but the Qt cache, the Wine prefix and the downloaded sources
# included, stays in build-windows/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh --windows

build=$PWD/build-windows
# Wine's menu builder would copy the prefix's Start menu into the desktop's.
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# The Linux build's tablesmith-cli, when there is one, is the reference that
# the Windows program's output is compared with.
linux_cli=()
[ -x build/tablesmith-cli ] && linux_cli=(-DTABLESMITH_LINUX_CLI="$PWD/build/tablesmith-cli")

step() { echo "== $1 ($(( SECONDS - started )) s)"; }
started=$SECONDS

# Configures build-windows/ with or without the wizard, builds it and runs
# its tests under Wine (those labelled $2 only, when given).
build_and_test() {
  step "configure (wizard: $1)"
  cmake --preset windows -DTABLESMITH_BUILD_UI="$1" "${linux_cli[@]}" >/dev/null
  # The prefix is made once, before the build's test discovery starts Wine in
  # parallel; one wine server then serves every test program until the end.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    step "make the Wine prefix"
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
  fi
  # Wine links the profile's Documents, Desktop and other folders to the
  # home folder; as folders of their own they keep what the programs write
  # there (Documents\Tablesmith) inside the prefix.
  for folder in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$folder" ]; then rm "$folder" && mkdir "$folder"; fi
  done
  if [ -z "${wine_started:-}" ]; then
    "$wineserver" -w  # until the server of an earlier start has gone
    "$wineserver" -p
    trap '"$wineserver" -k 2>/dev/null || true' EXIT
    wine_started=1
  fi
  step "build"
  cmake --build --preset windows -j "$(nproc)"
  step "test under Wine${2:+ (label $2)}"
  # A failure's output is shown. A test that fails is run once more: now and
  # then a test under Wine fails within a few tens of milliseconds and passes
  # when run again; a real failure fails twice.
  ctest --preset windows -j "$(nproc)" --output-on-failure --repeat until-pass:2 ${2:+-L "$2"}
}

# The wizard needs Qt for Windows, which takes half an hour to build the first
# time: it is built into the cache when missing (a build already running, such
# as the one .ci/run starts early, is waited for). Meanwhile the core,
# tablesmith-cli and their tests are built and run without the wizard, on the
# cores that the Qt build leaves idle; then the same tree is configured with
# the wizard, which builds only the wizard's part, and the wizard's tests run.
# TABLESMITH_WINDOWS_WIZARD=0 leaves the wizard out.
wizard=${TABLESMITH_WINDOWS_WIZARD:-1}
ui=OFF
if [ "$wizard" = 1 ]; then
  ui=ON
  if [ ! -f "$(scripts/build-qt-windows.sh --print-prefix)/.complete" ]; then
    step "Qt for Windows is not in the cache: built in the background (build-windows/qt-build.log)"
    mkdir -p "$build"
    nice -n 10 scripts/build-qt-windows.sh >>"$build/qt-build.log" 2>&1 &
    qt_build=$!
    build_and_test OFF
    step "wait for Qt for Windows"
    wait "$qt_build" || { tail -n 30 "$build/qt-build.log" >&2; exit 1; }
    build_and_test ON wizard
  else
    build_and_test ON
  fi
else
  echo "The wizard is left out (TABLESMITH_WINDOWS_WIZARD=$wizard)"
  build_and_test OFF
fi
if [ "$ui" = ON ]; then
  step "start the wizard on a virtual display"
  # The wine server of the tests began without a display; the wizard's
  # window must go to the virtual one, so it starts with a server of its own.
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  # The installer's checks (TABLESMITH_WINDOWS_INSTALLER=1) also start the
  # wizard once after a killed run, which must switch the drag setting on.
  killed=()
  [ "${TABLESMITH_WINDOWS_INSTALLER:-0}" = 1 ] && killed=(--killed-run)
  scripts/smoke-test-windows-wizard.sh "${killed[@]}" "$build/wizard-smoke-test" "$build/tablesmith.exe"
fi
step "package"
cpack --preset windows >/dev/null
archive=$build/package/tablesmith-windows-x64.zip
parts='tablesmith-cli\.exe$|media/Theme1/upimage\.png$|media/Theme2/upimage\.png$'
parts+='|README\.md$|licenses/SQLite\.txt$'
count=5
if [ "$ui" = ON ]; then
  parts+='|tablesmith\.exe$|licenses/Qt/Qt-LGPL-3\.0\.txt$|licenses/Qt/Qt-source\.txt$'
  count=8
fi
cmake -E tar tf "$archive" | grep -cE "$parts" | grep -qx $count ||
  { echo "The archive $archive lacks a part" >&2; exit 1; }
# The installer and its checks under Wine run when TABLESMITH_WINDOWS_INSTALLER=1:
# they have run with a stand-in wizard, not yet with the real one in CI.
if [ "$ui" = ON ] && [ "${TABLESMITH_WINDOWS_INSTALLER:-0}" = 1 ]; then
  step "installer"
  cmake --build --preset windows --target msi
  version=$(sed -n 's/^project(Tablesmith VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  installer=$build/package/tablesmith-$version-x64.msi
  step "install, repair, upgrade and remove it under Wine"
  scripts/test-windows-installer.sh "$installer" "$build/installer-test" "${linux_cli[@]#*=}"
  step "done: $archive, $installer"
else
  step "done: $archive (no installer: it needs the wizard and TABLESMITH_WINDOWS_INSTALLER=1)"
fi
