#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the desktop wizard
# when a display is available, started in the user's projects folder
# (TABLESMITH_PROJECTS, by default ~/Tablesmith, created when missing: it
# receives the field list and the settings file), otherwise a demonstration
# generation with tablesmith-cli into a folder that it names.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the two programs: the tests and benchmarks are built by scripts/test.sh.
scripts/build.sh tablesmith tablesmith-cli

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
