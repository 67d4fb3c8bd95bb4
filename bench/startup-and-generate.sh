#!/usr/bin/env bash
# Times the programs of a finished build against what they compete with, and
# prints each ratio against its goal:
#   tablesmith-cli --version          vs  cp --version                 (<= 1.3x)
#   generate of 10 fields, new folder vs  cp -r of that tree + sync -f  (<= 1.2x)
#   generate of 100,000 fields: wall time and peak memory          (< 2 s, < 300 MB)
#   the wizard: launch to its first painted window under Xvfb      (<= 200 ms)
# The first two pairs run side by side in one hyperfine session.
#
# Usage: bench/startup-and-generate.sh [BUILD_FOLDER]   (default: build)
# Builds nothing and installs nothing. Needs hyperfine (apt install hyperfine),
# GNU time (apt install time) and, for the wizard, Xvfb (apt install xvfb).
set -euo pipefail

build=$(cd "${1:-build}" 2>/dev/null && pwd) || {
  echo "No build folder ${1:-build}; build first with scripts/build.sh." >&2
  exit 2
}
cli="$build/tablesmith-cli"
wizard="$build/tablesmith"
[ -x "$cli" ] || {
  echo "No $cli; build it first with scripts/build.sh tablesmith-cli." >&2
  exit 2
}
missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
[ -x /usr/bin/time ] || missing+=(time)
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Missing: ${missing[*]}. Install with: apt install ${missing[*]}" >&2
  exit 2
fi

# Real files on the build's disk (not a RAM-backed /tmp), removed at the end.
work=$(mktemp -d "$build/bench-work.XXXXXX")
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
export SOURCE_DATE_EPOCH=1583399103

# A definitions file of N fields: the record number, then String, Integer and
# Float fields in turn.
definitions() {
  awk -v n="$1" 'BEGIN {
    print "ID,FIELD_DESCRPTION,FIELDNAME,FIELDTYPE"
    print "1,Number,id,Integer"
    split("String Integer Float", types, " ")
    for (i = 2; i <= n; i++) printf "%d,Field %d,f%d,%s\n", i, i, i, types[i % 3 + 1]
  }'
}

echo "== Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"

definitions 10 >small.csv
"$cli" fields import small.csv --store small.sqlite >/dev/null
"$cli" generate --store small.sqlite --output ref >/dev/null 2>&1

echo "== Start and a 10-field run, side by side (hyperfine)"
hyperfine -N --warmup 3 --runs 60 --export-csv times.csv \
  --prepare true "$cli --version" \
  --prepare true "cp --version" \
  --prepare "rm -rf out" "$cli generate --store small.sqlite --output out" \
  --prepare "rm -rf copy" "sh -c 'cp -r ref copy && sync -f copy'"

# Mean seconds of the n-th command of times.csv (header is line 1).
mean() { awk -F, -v row="$(($1 + 1))" 'NR == row { print $2 }' times.csv; }
ratio() {
  awk -v a="$1" -v b="$2" -v goal="$3" -v what="$4" 'BEGIN {
    r = a / b
    printf "%-44s %7.2f ms / %7.2f ms = %.2fx (goal <= %.1fx): %s\n", what, a * 1000, b * 1000,
      r, goal, r <= goal ? "met" : "NOT met"
  }'
}
echo
ratio "$(mean 1)" "$(mean 2)" 1.3 "tablesmith-cli --version vs cp --version"
ratio "$(mean 3)" "$(mean 4)" 1.2 "generate 10 fields vs cp -r + sync -f"

echo
echo "== 100,000 fields generated into a new folder"
definitions 100000 >big.csv
"$cli" fields import big.csv --store big.sqlite >/dev/null
# --force: so many fields push the form off the screen, which the check
# reports as an error; the run itself is what is timed.
/usr/bin/time -v -o big-run.txt "$cli" generate --force --store big.sqlite --output big-out \
  >/dev/null 2>big-err.txt || {
  grep -v '^Writing' big-err.txt | tail -5 >&2
  exit 1
}
awk -F': ' '
  /Elapsed \(wall clock\) time/ {
    n = split($2, part, ":"); seconds = 0
    for (i = 1; i <= n; i++) seconds = seconds * 60 + part[i]
  }
  /Maximum resident set size/ { kb = $2 }
  /User time \(seconds\)/ { cpu += $2 }
  /System time \(seconds\)/ { cpu += $2 }
  END {
    printf "%-44s %7.2f s (goal < 2 s): %s\n", "wall time", seconds, seconds < 2 ? "met" : "NOT met"
    printf "%-44s %7.2f s\n", "CPU time (user + system)", cpu
    printf "%-44s %7.1f MB (goal < 300 MB): %s\n", "peak memory (maximum resident set)",
      kb / 1024, kb / 1024 < 300 ? "met" : "NOT met"
  }' big-run.txt

echo
echo "== The wizard: start to first painted window"
if [ ! -x "$wizard" ]; then
  echo "No $wizard (built without the wizard): skipped."
  exit 0
fi
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is missing: apt install xvfb. Skipped."
  exit 0
fi
# One X server for every start, so that only the wizard is timed.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
mkdir wizard && cp small.sqlite wizard/DBFIELDS.sqlite && cd wizard
# TABLESMITH_QUIT_AT_FIRST_PAINT makes the wizard quit at its first paint;
# given the launch instant, it prints the time from the launch to that paint,
# the loading of its libraries included and its teardown left out.
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
for _ in 1 2; do TABLESMITH_QUIT_AT_FIRST_PAINT=1 "$wizard" 2>/dev/null; done  # warm-up
for _ in $(seq 20); do
  TABLESMITH_QUIT_AT_FIRST_PAINT=$(date +%s%N) "$wizard" 2>&1 |
    sed -n 's/^first paint \([0-9.]*\) ms after launch$/\1/p'
done >launches.txt
awk '{ sum += $1; if (NR == 1 || $1 < low) low = $1; if ($1 > high) high = $1 }
  END {
    mean = sum / NR
    printf "%-44s %7.1f ms (%d starts, %.1f to %.1f; goal <= 200 ms): %s\n",
      "launch to first paint, mean", mean, NR, low, high, mean <= 200 ? "met" : "NOT met"
  }' launches.txt
# The whole process for comparison: start to exit, its teardown included.
TABLESMITH_QUIT_AT_FIRST_PAINT=1 hyperfine -N --warmup 2 --runs 20 --export-csv ../wizard.csv \
  "$wizard" >/dev/null
cd ..
awk -F, 'NR == 2 {
  printf "%-44s %7.1f ms\n", "process start to exit after first paint, mean", $2 * 1000
}' wizard.csv
