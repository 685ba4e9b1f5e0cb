#!/usr/bin/env bash
# Times the editor's start-up: from process start to the first painted
# window with a folder of 10,000 files open, and the memory it then holds.
# Each run is a fresh process; the median of the runs is reported, with an
# empty folder as the baseline. Runs on the offscreen platform, and under
# Xvfb as well when it is installed.
#   bench/window/startup.sh [build folder] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
runs="${2:-7}"
bench="$build/bench/window/korvid_startup_bench"
if [ ! -x "$bench" ]; then
  echo "Build first: $bench is missing." >&2
  exit 1
fi

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program reads the settings file beside itself, so it runs as a copy
# in the work folder.
cp "$bench" "$work/korvid_startup_bench"
mkdir -p "$work/empty" "$work/files"
(cd "$work/files" && seq -f "track %05g.mp3" 1 10000 | tr '\n' '\0' | xargs -0 touch)

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() { # platform folder
  local platform="$1" folder="$2" i start end out
  printf '[main form]\nShellList.Path=%s\nShellList.Filter=*.mp?\nShellList.ViewStyle=3\n' \
    "$folder" > "$work/korvid_startup_bench.ini"
  : > "$work/wall" ; : > "$work/list" ; : > "$work/first" ; : > "$work/peak" ; : > "$work/items"
  for i in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    out=$(QT_QPA_PLATFORM="$platform" "$work/korvid_startup_bench" 2>/dev/null)
    end=$(date +%s%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) / 1e6 }' >> "$work/wall"
    echo "$out" | awk -v w="$work" '
      /^list_paint_ms/ { print $2 >> (w "/list") }
      /^first_paint_ms/ { print $2 >> (w "/first") }
      /^peak_rss_kb/ { print $2 >> (w "/peak") }
      /^items/ { print $2 >> (w "/items") }'
  done
  printf '%-10s %-8s items %5s  process start to painted listing %7s ms (main() to first paint %6s ms, to listing %6s ms)  peak RSS %6s kB\n' \
    "$platform" "$(basename "$folder")" "$(median < "$work/items")" "$(median < "$work/wall")" \
    "$(median < "$work/first")" "$(median < "$work/list")" "$(median < "$work/peak")"
}

echo "Median of $runs runs each."
measure offscreen "$work/empty"
measure offscreen "$work/files"

if command -v Xvfb >/dev/null 2>&1; then
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ -s "$work/display" ]; then
    export DISPLAY=":$(head -n1 "$work/display")"
    measure xcb "$work/empty"
    measure xcb "$work/files"
  fi
fi
