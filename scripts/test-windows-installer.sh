#!/usr/bin/env bash
# Checks the Windows installer under Wine, as a user meets it: its tables;
# a quiet installation for the user alone (program folder, Start menu
# shortcut, PATH, Apps & features); the installed tablesmith-cli.exe writing
# the same project as the Linux build's; the installed wizard, started as its
# shortcut starts it, in Documents\Tablesmith; a second installation of the same package
# repairing; a later version replacing it with the user's projects and
# preferences kept, and an earlier one refused; removal leaving no program
# file, shortcut or PATH entry behind, and the user's own files in place.
#   scripts/test-windows-installer.sh MSI WORK_FOLDER [LINUX_TABLESMITH_CLI]
# WINEPREFIX must name a prepared Wine prefix whose profile folders are
# folders of their own (scripts/test-windows.sh makes them so).
set -euo pipefail
cd "$(dirname "$0")/.."
msi=$(realpath "$1")
work=$(mkdir -p "$2" && realpath "$2")
linux_cli=${3:-}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
upgrade_code=$(sed -n 's/^set(TABLESMITH_MSI_UPGRADE_CODE \(.*\))$/\1/p' cmake/WindowsInstaller.cmake)
version=$(basename "$msi" | sed -n 's/^tablesmith-\([0-9.]*\)-x64\.msi$/\1/p')
[ -n "$version" ] || { echo "Installer test: $msi is not named tablesmith-VERSION-x64.msi" >&2; exit 1; }
IFS=. read -r major minor build <<<"$version"

fail() { echo "Installer test: $1" >&2; exit 1; }
table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }  # the rows, without the header
property() { table Property | awk -F'\t' -v name="$1" '$1 == name { print $2 }'; }
windows_folder() { "$wine" winepath -u "$("$wine" cmd /c echo "%$1%" | tr -d '\r')"; }
registry_value() {  # KEY NAME: the value's data, or nothing
  "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
apps_entries() {  # the versions that Apps & features lists for Tablesmith
  "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | awk '$1 == "DisplayName" { name = $3 } $1 == "DisplayVersion" && name == "Tablesmith" { print $3 }'
}
msiexec() { "$wine" msiexec "$@" /qn; }

# 1. The tables: codes, the shortcut, and names without a build machine's paths.
guid='^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$'
grep -qE "$guid" <<<"$(property ProductCode)" || fail "the product code $(property ProductCode) is no GUID"
[ "$(property UpgradeCode | tr a-f A-F)" = "{$upgrade_code}" ] ||
  fail "the upgrade code is $(property UpgradeCode), not {$upgrade_code}"
[ "$(property ProductVersion)" = "$version" ] || fail "the product version is $(property ProductVersion)"
[ -z "$(property ALLUSERS)" ] || fail "ALLUSERS is set: the package would install for every user"
word_count=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
(( word_count & 8 )) || fail "the package asks for administrator rights (word count $word_count)"
table Shortcut | awk -F'\t' '$2 == "ProgramMenuFolder" && $5 == "[INSTALLDIR]tablesmith.exe" &&
  $6 == "--last-project-folder" && $9 == "tablesmith.ico"' | grep -q . ||
  fail "no Start menu shortcut to tablesmith.exe --last-project-folder with its icon"
table Environment | grep -qP '^PathEntry\t=-PATH\t\[~\];\[INSTALLDIR\]\t' ||
  fail "the PATH entry is missing from the Environment table"
for name in File Directory; do
  if table "$name" | grep -E "/|\\\\|:|$PWD|stage"; then
    fail "the $name table names a path of the build machine (above)"
  fi
done
echo "Tables: product code $(property ProductCode), upgrade code, shortcut and names checked"

# 2. A quiet installation into the user's own folders; the user's own PATH
# stays. The user starts with a PATH of their own, no preferences (left by
# earlier checks in this prefix) and no Documents\Tablesmith.
installed=$(windows_folder LOCALAPPDATA)/Programs/Tablesmith
shortcut=$(windows_folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs/Tablesmith.lnk
documents=$(windows_folder USERPROFILE)/Documents
"$wine" reg add 'HKCU\Environment' /v PATH /t REG_EXPAND_SZ /d 'C:\Tools;%USERPROFILE%\bin' /f >/dev/null
"$wine" reg delete 'HKCU\Software\Tablesmith' /f >/dev/null 2>&1 || true
rm -rf "$documents/Tablesmith"
msiexec /i "$msi" || fail "msiexec /i $msi failed ($?)"
for file in tablesmith.exe tablesmith-cli.exe media/Theme1/upimage.png media/Theme2/upimage.png \
            licenses/Qt/Qt-LGPL-3.0.txt README.md; do
  [ -f "$installed/$file" ] || fail "$installed/$file was not installed"
done
[ -f "$shortcut" ] || fail "no Start menu shortcut $shortcut"
[ "$(apps_entries)" = "$version" ] || fail "Apps & features lists $(apps_entries | xargs), not $version"
path=$(registry_value 'HKCU\Environment' PATH)
[ "$path" = 'C:\Tools;%USERPROFILE%\bin;'"$("$wine" winepath -w "$installed" | tr -d '\r')\\" ] ||
  fail "the user's PATH is $path"
# A new process finds the command by name, from the user's PATH.
version_out=$(cd "$work" && "$wine" cmd /c tablesmith-cli --version 2>&1 | tr -d '\r') || true
[[ "$version_out" == "tablesmith-cli $major.$minor (Build: $build)" ]] ||
  fail "tablesmith-cli is not found on the PATH: $version_out"
echo "Installed into $installed; tablesmith-cli on the PATH: $version_out"

# 3. The installed command line writes what the Linux build writes.
if [ -n "$linux_cli" ]; then
  cmake -DLINUX_CLI="$linux_cli" -DWINDOWS_CLI="$installed/tablesmith-cli.exe" \
        -DEMULATOR="$PWD/cmake/run-under-wine.sh" -DWORK="$work/same-output" \
        -P tests/windows/CompareWithLinux.cmake
else
  echo "No Linux tablesmith-cli given: the installed one's output is not compared"
fi

# 4. The wizard as its shortcut starts it, on a virtual display (with a wine
# server of its own, as the display is new): it must open
# Documents\Tablesmith, made for it, and write nothing into the program
# folder. Wine's `start` does not wait for a program started through a
# shortcut, so the shortcut's target and argument are read from its file.
lnk_text=$(strings -el "$shortcut")
{ grep -qx tablesmith.exe <<<"$lnk_text" && grep -qx -- --last-project-folder <<<"$lnk_text"; } ||
  fail "the shortcut $shortcut does not start tablesmith.exe --last-project-folder"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
scripts/smoke-test-windows-wizard.sh "$work/wizard" "$installed/tablesmith.exe" --last-project-folder
[ -f "$documents/Tablesmith/DBFIELDS.sqlite" ] ||
  fail "the wizard from the Start menu did not open $documents/Tablesmith"
if find "$installed" -name DBFIELDS.sqlite -o -name tablesmith.INI | grep .; then
  fail "the wizard wrote into its program folder (above)"
fi
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
echo "The wizard, started as its shortcut starts it, opened $documents/Tablesmith"

# 5. The same package again repairs: a removed and a damaged file come back.
rm "$installed/media/Theme1/upimage.png"
echo damaged >"$installed/tablesmith-cli.exe"
msiexec /i "$msi" || fail "installing $msi a second time failed ($?)"
[ -s "$installed/media/Theme1/upimage.png" ] || fail "the second installation did not repair"
[ "$(head -c 2 "$installed/tablesmith-cli.exe")" = MZ ] || fail "the damaged tablesmith-cli.exe stayed"
[ "$(apps_entries)" = "$version" ] || fail "after the repair Apps & features lists $(apps_entries | xargs)"
echo "The second installation repaired the program folder"

# 6. A later version (this package with a higher version and product code, as
# the next release's would have) replaces it; the user's project and
# preferences stay; this version cannot then go over the later one.
later_version=$major.$minor.$((build + 1))
later=$work/tablesmith-$later_version-x64.msi
cp "$msi" "$later"
msibuild "$later" -s "Tablesmith $later_version" Tablesmith "x64;1033" "{$(tr a-f A-F </proc/sys/kernel/random/uuid)}"
msibuild "$later" -q "UPDATE \`Property\` SET \`Value\` = '$later_version' WHERE \`Property\` = 'ProductVersion'" \
  -q "UPDATE \`Property\` SET \`Value\` = '{$(tr a-f A-F </proc/sys/kernel/random/uuid)}' WHERE \`Property\` = 'ProductCode'"
preferences=$(registry_value 'HKCU\Software\Tablesmith\Tablesmith' recentProjectFolders)
[ -n "$preferences" ] || fail "the wizard kept no recent project folder in the user's preferences"
msiexec /i "$later" || fail "the upgrade to $later_version failed ($?)"
[ "$(apps_entries)" = "$later_version" ] ||
  fail "after the upgrade Apps & features lists $(apps_entries | xargs), not $later_version alone"
[ -f "$installed/tablesmith.exe" ] || fail "the upgrade left no tablesmith.exe"
[ -f "$documents/Tablesmith/DBFIELDS.sqlite" ] || fail "the upgrade removed the user's project"
[ "$(registry_value 'HKCU\Software\Tablesmith\Tablesmith' recentProjectFolders)" = "$preferences" ] ||
  fail "the upgrade changed the user's preferences"
if msiexec /i "$msi"; then fail "$version was installed over the later $later_version"; fi
[ "$(apps_entries)" = "$later_version" ] || fail "the refused downgrade changed what is installed"
echo "$later_version replaced $version and kept the project; $version over it was refused"

# 7. Removal: no program file, shortcut, PATH entry or installer value stays;
# the user's project and preferences do.
msiexec /x "$later" || fail "msiexec /x failed ($?)"
[ ! -e "$installed" ] || fail "removal left $(find "$installed" | head -n 5 | xargs)"
[ ! -e "$shortcut" ] || fail "removal left the shortcut $shortcut"
[ -z "$(apps_entries)" ] || fail "Apps & features still lists $(apps_entries | xargs)"
# (Wine leaves the ";" before each entry it took out.)
path=$(registry_value 'HKCU\Environment' PATH | sed 's/;*$//')
[ "$path" = 'C:\Tools;%USERPROFILE%\bin' ] || fail "after removal the user's PATH is $path"
"$wine" reg query 'HKCU\Software\Tablesmith\Installer' >/dev/null 2>&1 &&
  fail "removal left HKCU\\Software\\Tablesmith\\Installer"
[ -f "$documents/Tablesmith/DBFIELDS.sqlite" ] || fail "removal took the user's project"
[ -n "$(registry_value 'HKCU\Software\Tablesmith\Tablesmith' recentProjectFolders)" ] ||
  fail "removal took the user's preferences"
echo "Removed: nothing of the program is left; the project and the preferences are"
