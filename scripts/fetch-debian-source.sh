#!/usr/bin/env bash
# Downloads the original source tarball of a Debian source package into a
# folder, from the Debian mirror this machine already uses, without touching
# the machine's apt configuration: a private source list and package lists
# live in the target folder. Does nothing when the tarball is already there.
# A version (PACKAGE=VERSION) asks for exactly that Debian revision.
#   scripts/fetch-debian-source.sh PACKAGE[=VERSION] TARGET_FOLDER
set -euo pipefail
package=$1
name=${package%%=*}
target=$(mkdir -p "$2" && cd "$2" && pwd)

if compgen -G "$target/${name}_*.orig.tar.*" >/dev/null; then exit 0; fi

# The first Debian archive named in the machine's sources (one-line or deb822 form).
mirror=$(
  { grep -hsE '^\s*deb\s' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
      awk '{for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; break}}'
    grep -hsiE '^\s*URIs:' /etc/apt/sources.list.d/*.sources | awk '{for (i = 2; i <= NF; i++) print $i}'
  } | grep -E '/debian/?$' | head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}

apt_dir="$target/apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/sources/debian-source.sources" <<SOURCES
Types: deb-src
URIs: $mirror
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES

apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o APT::Sandbox::User="$(id -un)")
echo "Fetching the Debian source of $package from $mirror"
apt-get "${apt_options[@]}" -qq update
(cd "$target" && apt-get "${apt_options[@]}" -qq source --download-only "$package")
rm -rf "$apt_dir"
