#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need, when missing.
# With --windows: those of the Windows cross-build and its tests under Wine.
set -euo pipefail

packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libsqlite3-dev libsqlitecpp-dev
          libcli11-dev libgtest-dev libbenchmark-dev libglib2.0-dev libdtl-dev clang-format
          debian-archive-keyring)
if [ "${1:-}" = --windows ]; then
  packages=(cmake make g++-mingw-w64-x86-64-posix wine64 googletest libcli11-dev libdtl-dev
            debian-archive-keyring)
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
