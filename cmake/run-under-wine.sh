#!/bin/sh
# Runs a Windows program under Wine for CTest and for test discovery, with the
# program's exit status. Wine starts its system processes (services, device
# manager) from the first program of a session, and they inherit that
# program's output; were it a pipe, the caller would wait for them to end
# rather than for the program. So the output goes through files.
out=$(mktemp) && err=$(mktemp) || exit 125
/usr/lib/wine/wine64 "$@" >"$out" 2>"$err" </dev/null
status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
