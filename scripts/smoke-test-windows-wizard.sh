#!/usr/bin/env bash
# Starts the Windows wizard under Wine with the windows platform on a virtual
# X display and checks what a person would see: the Main window appears, its
# screenshot shows drawn content, File > Exit ends the program with status 0,
# and the window-dragging setting, switched off during the run, is on again
# afterwards. With --killed-run, a run killed outright comes first: it leaves
# the setting off, and the next start must switch it on again. Needs Xvfb,
# xdotool and ImageMagick (scripts/bootstrap.sh --windows).
#   scripts/smoke-test-windows-wizard.sh [--killed-run] WORK_FOLDER TABLESMITH_EXE [ARGUMENT]...
# WINEPREFIX must name a prepared Wine prefix; the screenshot stays in
# WORK_FOLDER, and the program is started in WORK_FOLDER/run.
set -euo pipefail
killed_run=0
if [ "${1:-}" = --killed-run ]; then killed_run=1; shift; fi
work=$(mkdir -p "$1" && realpath "$1")
shift
exe=$(realpath "$1")
shift
wine=/usr/lib/wine/wine64
title='^Tablesmith  for AGK Classic/Studio$'
desktop_key='HKCU\Control Panel\Desktop'
preferences_key='HKCU\Software\Tablesmith\Tablesmith'

fail() { echo "Wizard smoke test: $1" >&2; exit 1; }
registry_value() {  # KEY NAME: the value's data, or nothing
  "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { print $3 }'
}
drag_setting() { registry_value "$desktop_key" DragFullWindows; }
drag_note() { registry_value "$preferences_key" dragWindowContentsSwitchedOff; }

# A display of its own, whose number the server picks.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start ($(cat "$work/xvfb.log"))"
export DISPLAY=:$(cat "$work/display")

"$wine" reg add "$desktop_key" /v DragFullWindows /t REG_SZ /d 1 /f >/dev/null
[ "$(drag_setting)" = 1 ] || fail "could not switch the drag setting on before the run"

# Starts the program with the arguments given in the background (without
# --last-project-folder, its store goes in the working folder) and waits for
# its Main window: sets $program and $window.
start_wizard() {
  mkdir -p "$work/run"
  (cd "$work/run" && exec timeout 120 "$wine" "$exe" "$@" >"$work/tablesmith.log" 2>&1) &
  program=$!
  window=
  for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null ||
      fail "the wizard ended before its Main window appeared: $(cat "$work/tablesmith.log")"
    sleep 0.5
  done
  [ -n "$window" ] || fail "no Main window within 60 s"
  echo "Main window found (X window $window)"
  sleep 2  # the first paint
  [ "$(drag_setting)" = 0 ] || fail "the drag setting was not switched off while the program ran"
}

if [ "$killed_run" = 1 ]; then
  start_wizard "$@"
  # Killed outright, as by a crash or the task manager: nothing of the
  # program runs any more. Wine names the Windows process of the window.
  pid=$(xdotool getwindowpid "$window")
  kill -KILL "$pid"
  { wait "$program"; } 2>/dev/null || true  # (no job report of the kill)
  program=
  [ "$(drag_setting)" = 0 ] || fail "a killed run left the drag setting on: the check shows nothing"
  [ "$(drag_note)" = true ] || fail "a killed run left no note of the drag setting it switched off"
  echo "Killed the wizard (process $pid): the drag setting is off, the note says so"
fi

start_wizard "$@"
import -window root "$work/screenshot.png"
colours=$(convert "$work/screenshot.png" -format %k info:)
[ "$colours" -ge 16 ] || fail "the screenshot shows $colours colours: nothing drawn"
echo "Screenshot $work/screenshot.png: $colours colours"

# File > Exit, from the keyboard as a person would use it.
xdotool windowfocus --sync "$window" key --delay 200 alt+f x
status=0
wait "$program" || status=$?
program=
[ "$status" -eq 0 ] || fail "the wizard ended with status $status after File > Exit"
[ "$(drag_setting)" = 1 ] || fail "the drag setting was not restored after the run"
[ -z "$(drag_note)" ] || fail "the note of the drag setting was left after a clean end"
echo "Closed through File > Exit with status 0; the drag setting is on again"
