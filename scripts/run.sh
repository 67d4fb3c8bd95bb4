#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the desktop wizard
# when a display is available, started in the user's projects folder
# (TABLESMITH_PROJECTS, by default ~/Tablesmith, created when missing: it
# receives the field list and the settings file), otherwise a demonstration
# generation with tablesmith-cli into a folder that it names.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the two programs: the tests and benchmarks are built by scripts/test.sh.
# When no source, build file or theme image changed since the last build of
# the programs, the build is skipped: asking the build tool to check every
# target takes seconds on a busy machine. The stamp is taken before the build
# starts, so that a file changed while it runs is built at the next start.
stamp=build/.programs-built
inputs=(CMakeLists.txt CMakePresets.json cmake src media)
if [ -f "$stamp" ] && [ -x build/tablesmith-cli ] &&
   [ -z "$(find "${inputs[@]}" -newer "$stamp" -print -quit 2>/dev/null)" ]; then
  echo "The programs are up to date."
else
  mkdir -p build
  touch "$stamp.new"
  scripts/build.sh programs
  mv "$stamp.new" "$stamp"
fi

if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } && [ -x build/tablesmith ]; then
  program="$PWD/build/tablesmith"
  projects="${TABLESMITH_PROJECTS:-$HOME/Tablesmith}"
  mkdir -p "$projects"
  cd "$projects"
  echo "Starting the wizard in the project folder $projects"
  exec "$program"
fi
[ -x build/tablesmith ] && echo "No display found; running the demonstration generation instead."

demo=$(mktemp -d "${TMPDIR:-/tmp}/tablesmith-demo.XXXXXX")
cli=build/tablesmith-cli
store="$demo/DBFIELDS.sqlite"
"$cli" fields add --store "$store" --description "Record number" --name id --type Integer
"$cli" fields add --store "$store" --description "First name" --name name --type String
"$cli" fields add --store "$store" --description "Surname" --name surname --type String
"$cli" fields add --store "$store" --description "Age" --name age --type Integer
"$cli" fields list --store "$store"
echo
"$cli" generate --store "$store" --output "$demo/project"
echo
echo "Demonstration project written to: $demo/project"
ls -l "$demo/project"
