#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need, when missing.
# With --windows: those of the Windows cross-build and its tests under Wine.
set -euo pipefail

packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libsqlite3-dev libsqlitecpp-dev
          libcli11-dev libgtest-dev libbenchmark-dev libglib2.0-dev libdtl-dev clang-format
          debian-archive-keyring ccache lintian dpkg-dev)
if [ "${1:-}" = --windows ]; then
  # Qt for Windows is cross-built from Debian's qt6-base source with the host
  # tools of the same qt6-base-dev; the wizard's checks under Wine draw with
  # the DejaVu fonts and run one start on a virtual display (Xvfb, xdotool,
  # ImageMagick's import for the screenshot); the installer is made with
  # wixl and checked with msitools' msiinfo and msibuild.
  packages=(cmake make ninja-build dpkg-dev g++-mingw-w64-x86-64-posix wine64 googletest
            libcli11-dev libdtl-dev debian-archive-keyring qt6-base-dev qt6-base-dev-tools
            fonts-dejavu-core xvfb xdotool imagemagick ccache wixl msitools)
fi
# One dpkg-query for all of them: this runs before every start of the main job.
# dpkg-query fails for a package it has never seen: on a fresh machine that is
# most of them, and the answer is still the list of those that are installed.
installed=$( (dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true) |
            awk '/ install ok installed$/ { print $1 }')
missing=()
for package in "${packages[@]}"; do
  grep -qx "$package" <<<"$installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
