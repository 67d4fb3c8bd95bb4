#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what clang-format
# makes of it with the repository's .clang-format, and names the files.
# Reformat one with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || scripts/bootstrap.sh
mapfile -t files < <({ find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' \);
                      find cmake -type f -name '*.h.in'; } | sort)
differing=()
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    differing+=("$file")
  fi
done
if [ ${#differing[@]} -gt 0 ]; then
  echo "These files differ from clang-format's layout (clang-format -i FILE):" >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
echo "All ${#files[@]} C++ files match .clang-format."
