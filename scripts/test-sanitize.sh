#!/usr/bin/env bash
# Builds the core, tablesmith-cli and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (the sanitize preset, into build-sanitize/) and
# runs those tests: a memory error, a leak or undefined behaviour fails the
# test that meets it. The desktop wizard is left out: the UI library stays
# uninstrumented, and the tests above already drive the code below it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
started=$SECONDS
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)"
ctest --preset sanitize -j "$(nproc)"
echo "== sanitizer build and tests: $(( SECONDS - started )) s"
