#!/usr/bin/env bash
# Times the editor's start-up: from process start to the first painted
# window with a folder of 10,000 files open (and of 100,000), and the memory
# the process took at its peak. Each run is a fresh process; the median of
# the runs is reported, with an empty folder as the baseline. Runs on the
# offscreen platform, and under Xvfb as well when it is installed.
#
# Given a second build folder (another version built alone, e.g. main's),
# its start-up is timed in the same run, each run of one followed by a run
# of the other, so that both meet the same machine.
#   bench/window/startup.sh [build folder] [runs] [baseline build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
runs="${2:-7}"
baseline="${3:-}"

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program reads the settings file beside itself, so each version runs as
# a copy in a folder of its own.
labels=()
add_version() { # label build-folder
  local bench="$2/bench/window/korvid_startup_bench"
  if [ ! -x "$bench" ]; then
    echo "Build first: $bench is missing." >&2
    exit 1
  fi
  mkdir -p "$work/$1"
  cp "$bench" "$work/$1/korvid_startup_bench"
  labels+=("$1")
}
add_version this "$build"
[ -n "$baseline" ] && add_version baseline "$baseline"

mkdir -p "$work/empty" "$work/files" "$work/many" "$work/tagged"
(cd "$work/files" && seq -f "track %05g.mp3" 1 10000 | tr '\n' '\0' | xargs -0 touch)
(cd "$work/many" && seq -f "track %06g.mp3" 1 100000 | tr '\n' '\0' | xargs -0 touch)
# 10,000 copies of a second of MPEG audio, for the window that opens with
# its tag columns on: the time from the painted listing to the last tag.
if command -v lame >/dev/null 2>&1; then
  head -c 176400 /dev/zero | lame --silent -r -s 44.1 --bitwidth 16 -b 128 - "$work/one.mp3" 2>/dev/null
  (cd "$work/tagged" && seq -f "track %05g.mp3" 1 10000 | while read -r name; do
    cp "$work/one.mp3" "$name"
  done)
fi

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The processor time the process took (user and system) is reported too: on
# a busy machine the wall time says more about the neighbours.
TIMEFORMAT='%3U %3S'
run_once() { # label platform
  local dir="$work/$1" start end out
  start=$(date +%s%N)
  { time out=$(QT_QPA_PLATFORM="$2" "$dir/korvid_startup_bench" 2>/dev/null); } 2> "$dir/times"
  end=$(date +%s%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) / 1e6 }' >> "$dir/wall"
  awk '{ printf "%.0f\n", ($1 + $2) * 1000 }' "$dir/times" >> "$dir/cpu"
  echo "$out" | awk -v w="$dir" '
    /^list_paint_ms/ { print $2 >> (w "/list") }
    /^first_paint_ms/ { print $2 >> (w "/first") }
    /^peak_rss_kb/ { print $2 >> (w "/peak") }
    /^items/ { print $2 >> (w "/items") }
    /^tags_after_list_ms/ { print $2 >> (w "/tags") }'
}

measure() { # platform folder [tag columns: 1]
  local platform="$1" folder="$2" tags="${3:-0}" label dir i
  for label in "${labels[@]}"; do
    dir="$work/$label"
    printf '[main form]\nShellList.Path=%s\nShellList.Filter=*.mp?\nShellList.ViewStyle=3\nShellList.TagColumns=%s\n' \
      "$folder" "$tags" > "$dir/korvid_startup_bench.ini"
    : > "$dir/wall" ; : > "$dir/cpu" ; : > "$dir/list" ; : > "$dir/first" ; : > "$dir/peak"
    : > "$dir/items" ; : > "$dir/tags"
  done
  for i in $(seq 1 "$runs"); do
    for label in "${labels[@]}"; do run_once "$label" "$platform"; done
  done
  for label in "${labels[@]}"; do
    dir="$work/$label"
    printf '%-9s %-10s %-6s items %6s  process start to painted listing %7s ms, CPU %6s ms (main() to first paint %6s ms, to listing %7s ms)  peak RSS %7s kB\n' \
      "$label" "$platform" "$(basename "$folder")" "$(median < "$dir/items")" \
      "$(median < "$dir/wall")" "$(median < "$dir/cpu")" "$(median < "$dir/first")" \
      "$(median < "$dir/list")" "$(median < "$dir/peak")"
    if [ -s "$dir/tags" ]; then
      printf '%-9s %-10s %-6s tag columns filled %7s ms after the painted listing (worst %s ms)\n' \
        "$label" "$platform" "$(basename "$folder")" "$(median < "$dir/tags")" \
        "$(sort -n "$dir/tags" | tail -n1)"
    fi
  done
}

measure_all() { # platform
  measure "$1" "$work/empty"
  measure "$1" "$work/files"
  measure "$1" "$work/many"
  if [ -s "$work/one.mp3" ]; then measure "$1" "$work/tagged" 1; fi
}

echo "Median of $runs runs each; folders: empty, files (10,000), many (100,000), tagged (10,000 MP3 files, tag columns on)."
measure_all offscreen

if command -v Xvfb >/dev/null 2>&1; then
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ -s "$work/display" ]; then
    export DISPLAY=":$(head -n1 "$work/display")"
    measure_all xcb
  fi
fi
