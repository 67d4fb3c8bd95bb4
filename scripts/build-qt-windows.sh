#!/usr/bin/env bash
# Cross-builds Qt 6 (Core, Gui, Widgets, Test; the windows, offscreen and
# minimal platforms; the windowsvista style) for 64-bit Windows as static
# libraries, from Debian's own qt6-base source package, with Debian's
# MinGW-w64 compilers and the host tools (moc, rcc, uic) of the matching
# qt6-base-dev. The result goes to a cache outside every build tree and clone:
#   ${TABLESMITH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tablesmith}/qt6-mingw-<version>-<options hash>
# and its path is the last line printed. Does nothing when that folder is
# complete; a second start waits for a running one instead of building twice.
# The first build takes about half an hour on two idle cores.
#   scripts/build-qt-windows.sh [--print-prefix]   (--print-prefix: only name the folder)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

debian_version=6.4.2+dfsg-10
qt_version=${debian_version%%+*}
toolchain=$repo/cmake/toolchains/mingw-w64-x86_64.cmake

# Debian has no MinGW builds of zlib, libpng, FreeType, HarfBuzz, PCRE2 or
# double-conversion, so Qt's bundled copies are used. FreeType is needed by
# the offscreen platform. Debian's tarball lacks the wintab header (tablet
# events off). OpenGL is off entirely: FEATURE_opengl alone would leave
# dynamic OpenGL on. Modules the wizard does not use are off to save time.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
  -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF
  -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
)

# With direct2d off, Qt 6.4's windows platform still refers to the DirectWrite
# font database, which QtGui then does not build: every program fails to link.
fix_pattern='s/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/'
fix_file=src/plugins/platforms/windows/qwindowsintegration.cpp

hash=$(printf '%s\n' "$debian_version" "${options[@]}" "$fix_pattern" | cat - "$toolchain" |
  sha256sum | cut -c1-12)
cache=${TABLESMITH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tablesmith}
prefix=$cache/qt6-mingw-$qt_version-$hash
if [ "${1:-}" = --print-prefix ]; then echo "$prefix"; exit 0; fi

mkdir -p "$cache"
exec 9>"$prefix.lock"
if ! flock -n 9; then
  echo "Another Qt build into $prefix is running; waiting for it"
  flock 9
fi
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

started=$SECONDS
step() { echo "== Qt for Windows: $1 ($(( SECONDS - started )) s)"; }

if [ "$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null)" != "$debian_version" ]; then
  echo "The host tools must be qt6-base-dev $debian_version (scripts/bootstrap.sh --windows)" >&2
  exit 1
fi

work=$prefix.work
source_dir=$work/qtbase
if [ ! -f "$source_dir/.fixed" ]; then
  step "fetch Debian's qt6-base $debian_version"
  rm -rf "$source_dir"
  "$repo/scripts/fetch-debian-source.sh" "qt6-base=$debian_version" "$work/debian"
  dsc=$(ls "$work/debian"/qt6-base_"${debian_version#*:}".dsc)
  step "unpack and apply Debian's patches"
  # apt checked the files against the signed archive index; dpkg-source only
  # warns that it has no key of its own for the .dsc signature.
  dpkg-source -x "$dsc" "$source_dir" >"$work/unpack.log" 2>&1
  sed -i "$fix_pattern" "$source_dir/$fix_file"
  [ "$(grep -c 'QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)' "$source_dir/$fix_file")" -ge 1 ] ||
    { echo "The DirectWrite fix no longer applies to $fix_file" >&2; exit 1; }
  touch "$source_dir/.fixed"
fi

# The installed Qt remembers the toolchain file it was built with, so it gets
# its own copy rather than pointing into this clone.
mkdir -p "$prefix"
cp "$toolchain" "$prefix/mingw-w64-x86_64.cmake"

# The licence texts a program linked with this Qt ships: Qt's own (the LGPL
# and the GPL it builds on), Debian's record of every copyright in the source,
# and those of the bundled libraries built for Windows. The source folder is
# removed after the build, so they are kept beside the installed Qt.
"$repo/scripts/collect-qt-notices.sh" "$source_dir" "$prefix/licenses"

step "configure"
cmake -G Ninja -S "$source_dir" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
  { tail -n 40 "$work/configure.log" >&2; exit 1; }

step "build (about 1000 steps; ninja's progress follows)"
jobs=${TABLESMITH_QT_JOBS:-$(nproc)}
# Ninja's "[done/all]" lines are thinned to one in fifty; anything else
# (a warning, an error) is shown as it comes.
cmake --build "$work/build" -j "$jobs" 2>&1 |
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      if (( BASH_REMATCH[1] % 50 == 0 || BASH_REMATCH[1] == BASH_REMATCH[2] )); then
        echo "   step ${BASH_REMATCH[1]}/${BASH_REMATCH[2]} ($(( SECONDS - started )) s)"
      fi
    else
      echo "$line"
    fi
  done

step "install"
cmake --install "$work/build" >/dev/null
touch "$prefix/.complete"
rm -rf "$work"
step "done"
echo "$prefix"
