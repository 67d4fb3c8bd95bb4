#!/usr/bin/env bash
# Fails when a source includes a layer it may not (see ARCHITECTURE.md):
# the front ends (app, ui, cli) do no file work of their own, so they never
# include src/disk; the player's play layer never includes the run.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
check() {  # FOLDERS... -- FORBIDDEN
  local forbidden=${*: -1}
  local folders=("${@:1:$#-2}")
  local found
  found=$(grep -rn --include='*.cpp' --include='*.h' "#include \"$forbidden/" "${folders[@]}" || true)
  if [ -n "$found" ]; then
    echo "These includes cross a layer (${folders[*]} may not include $forbidden/):" >&2
    echo "$found" | sed 's/^/  /' >&2
    status=1
  fi
}
check src/app src/ui src/cli -- disk
check src/play -- run
[ $status -eq 0 ] && echo "Every include keeps to its layer."
exit $status
