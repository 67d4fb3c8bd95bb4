#!/usr/bin/env bash
# Copies the licence texts of a Qt base source tree that a Windows program
# linked with it must carry into a folder:
#   Qt-LGPL-3.0.txt, Qt-GPL-3.0.txt   Qt's licence (the LGPL adds to the GPL)
#   Qt-Debian-copyright.txt           every copyright holder in Debian's source
#   Qt-source.txt                     where the source came from, what was changed
#   third-party/<library>/...         the bundled libraries built for Windows
#   scripts/collect-qt-notices.sh QTBASE_SOURCE TARGET_FOLDER
set -euo pipefail
source_dir=$1
target=$2
mkdir -p "$target/third-party"
cp "$source_dir/LICENSES/LGPL-3.0-only.txt" "$target/Qt-LGPL-3.0.txt"
cp "$source_dir/LICENSES/GPL-3.0-only.txt" "$target/Qt-GPL-3.0.txt"
cp "$source_dir/debian/copyright" "$target/Qt-Debian-copyright.txt"
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
cat >"$target/Qt-source.txt" <<SOURCE
The Qt libraries linked into tablesmith.exe (QtCore, QtGui, QtWidgets and the
windows platform and windowsvista style plugins) were built from Debian's
source package qt6-base, version $version, with Debian's patches:

  https://snapshot.debian.org/package/qt6-base/$version/
  (apt-get source qt6-base=$version on Debian 12)

with one change, without which a program built with these options does not
link: in src/plugins/platforms/windows/qwindowsintegration.cpp both lines

  #if QT_CONFIG(directwrite3)

read

  #if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)

The build script (configure options included) is scripts/build-qt-windows.sh
in Tablesmith's source.
SOURCE
# Bundled code that the Windows build leaves out (other systems, switched-off
# features) is skipped.
skipped=' android gradle wasm xcb dbus-ifaces libjpeg libpsl VulkanMemoryAllocator forkfd '
for library in "$source_dir"/src/3rdparty/*/; do
  name=$(basename "$library")
  [[ $skipped == *" $name "* ]] && continue
  mkdir -p "$target/third-party/$name"
  find "$library" -maxdepth 1 -type f \( -iname '*licen[cs]e*' -o -iname 'copying*' \
    -o -iname 'qt_attribution.json' \) -exec cp {} "$target/third-party/$name/" \;
done
