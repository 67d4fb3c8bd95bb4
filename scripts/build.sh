#!/usr/bin/env bash
# Installs what is missing, then configures (when build/ is not configured
# yet) and builds into build/: the targets given as arguments, or everything.
# A later build re-runs the configuration by itself when a CMakeLists.txt changed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
[ -f build/CMakeCache.txt ] || cmake --preset default >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset default -j "$(nproc)" "${targets[@]}"
