#!/usr/bin/env bash
# Copies the licence texts of a Qt base source tree that a Windows program
# linked with it must carry into a folder:
#   Qt-LGPL-3.0.txt, Qt-GPL-3.0.txt   Qt's licence (the LGPL adds to the GPL)
#   Qt-Debian-copyright.txt           every copyright holder in Debian's source
#   third-party/<library>/...         the bundled libraries built for Windows
#   scripts/collect-qt-notices.sh QTBASE_SOURCE TARGET_FOLDER
set -euo pipefail
source_dir=$1
target=$2
mkdir -p "$target/third-party"
cp "$source_dir/LICENSES/LGPL-3.0-only.txt" "$target/Qt-LGPL-3.0.txt"
cp "$source_dir/LICENSES/GPL-3.0-only.txt" "$target/Qt-GPL-3.0.txt"
cp "$source_dir/debian/copyright" "$target/Qt-Debian-copyright.txt"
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
