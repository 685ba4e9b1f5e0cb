#!/usr/bin/env bash
# Times mirolta against the floor under every analyser and against the
# Debian tools people script with, on corpora of small MP3 files:
#
#   - `mirolta info --json -r` against AnalysisFloor (beside this script: a
#     C program that only opens, fstats, reads the first KiB and the last
#     128 bytes of each file and closes it), on one thread and on as many
#     as mirolta takes, on all cores and pinned to two (taskset -c 0,1);
#   - the same against `mp3info -x -p`;
#   - the system calls one analysed file costs (strace -f -c), for a walked
#     folder, for files given by name or in a --files-from list, and for
#     `mirolta list` of a walked folder and of files given;
#   - `mirolta set --artist X -r` against `id3tool` followed by `sync -f`
#     (mirolta's batch is on disk when it ends: the journal synced before
#     the first write, the data once at the end);
#   - the start of `mirolta --version` and of `mirolta info FILE` against
#     the start of `mp3info` on the same file (StartTime, beside this
#     script: the commands in turn, the medians);
#   - the job count mirolta takes under taskset -c 0,1.
#
# Every figure is the median of several runs, wall clock and CPU (user and
# system, children included), with the ratio measured in the same run.
#
#   bench/cli-vs-mp3info.sh [SIZES] [RUNS]   (defaults: "5000 50000", 7 runs)
#
# The corpus is made in a temporary folder and removed afterwards: a few
# seconds of noise encoded once with lame, copied into folders of 500, each
# copy given its own ID3v1 tag by one `mirolta set` batch. A corpus of
# fewer files is the first of its folders.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
source "$(dirname "$0")/corpus.sh"
export LC_ALL=C

SIZES=${1:-5000 50000}
RUNS=${2:-7}
PER_FOLDER=500

# mp3info and id3tool are peers to compare with, not dependencies of the
# build: installed here, when they are missing.
korvid_install cmake ninja-build g++ pkg-config libcli11-dev nlohmann-json3-dev libtag1-dev \
  libicu-dev lame mp3info id3tool strace util-linux

# An optimised build of mirolta alone, apart from the development build, and
# the two C programs of this folder.
BUILD="$KORVID_ROOT/build-bench"
cmake -S "$KORVID_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVID_WINDOW=OFF \
  -DBUILD_TESTING=OFF -DKORVID_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target mirolta --parallel 2 >/dev/null
MIROLTA="$BUILD/cli/mirolta"
FLOOR="$BUILD/AnalysisFloor"
START="$BUILD/StartTime"
cc -O2 -pthread -o "$FLOOR" "$KORVID_ROOT/bench/AnalysisFloor.c"
cc -O2 -o "$START" "$KORVID_ROOT/bench/StartTime.c"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
CORPUS="$WORK/corpus"
export XDG_STATE_HOME="$WORK/state"

largest=0
for n in $SIZES; do ((n > largest)) && largest=$n; done
make_corpus "$WORK" "$CORPUS" "$largest" "$PER_FOLDER" "$MIROLTA"
SIZE=$(stat -c %s "$CORPUS/000/f0000.mp3")

MP3INFO_FORMAT='%F\t%t\t%a\t%l\t%y\t%c\t%G\t%n\t%S\t%v\t%L\t%Q\t%r\t%o\t%C\t%O\t%E\t%k\n'

# The corpus of the size measured: FOLDERS (its folders), LIST (its files,
# NUL-separated) and FILES (their number).
FOLDERS=()
use_corpus() {
  FILES=$1
  FOLDERS=()
  local i
  for ((i = 0; i * PER_FOLDER < FILES; i++)); do FOLDERS+=("$(printf '%s/%03d' "$CORPUS" "$i")"); done
  find "${FOLDERS[@]}" -name '*.mp3' -print0 | sort -z >"$WORK/files"
  LIST="$WORK/files"
}

PIN=()
mirolta_info() { "${PIN[@]}" "$MIROLTA" info --json -r "${FOLDERS[@]}"; }
mirolta_info_one_thread() { "${PIN[@]}" "$MIROLTA" info --json -r --jobs 1 "${FOLDERS[@]}"; }
floor_one_thread() { "${PIN[@]}" "$FLOOR" -j 1 "${FOLDERS[@]}"; }
floor_threads() { "${PIN[@]}" "$FLOOR" -j "$("${PIN[@]}" nproc)" "${FOLDERS[@]}"; }
mp3info_info() { xargs -0 mp3info -x -p "$MP3INFO_FORMAT" <"$LIST"; }
# Each run sets another value, so that every run writes every file.
RUN=0
mirolta_set() { "$MIROLTA" set --artist "Artist $RUN" -r "${FOLDERS[@]}"; }
id3tool_set_synced() { xargs -0 id3tool -r "Artist $RUN" <"$LIST" && sync -f "$CORPUS"; }

# Every tool must see every file, or the times compare different work. A
# tool that exits non-zero (mirolta does when any file failed) ends the
# script here too, through pipefail.
check_lines() {
  local name=$1 lines
  lines=$("$name" 2>/dev/null | wc -l)
  if [ "$lines" -ne "$FILES" ]; then
    echo "$name printed $lines lines for $FILES files" >&2
    exit 1
  fi
}
check_floor() {
  local read
  read=$("$FLOOR" -j 1 "${FOLDERS[@]}" | awk '{ print $1 }')
  if [ "$read" -ne "$FILES" ]; then
    echo "AnalysisFloor read $read files of $FILES" >&2
    exit 1
  fi
}

# Medians of RUNS runs, after one run that warms the cache: wall-clock
# seconds, and CPU seconds (user and system, the command's children
# included). Before each run the file system is synced untimed, so that no
# run waits for blocks another left behind.
median_time() {
  local name=$1 walls=() cpus=() r wall user system TIMEFORMAT='%R %U %S'
  sync
  RUN=$((RUN + 1))
  "$name" >/dev/null 2>&1
  for ((r = 0; r < RUNS; r++)); do
    sync
    RUN=$((RUN + 1))
    read -r wall user system < <({ time "$name" >/dev/null 2>&1; } 2>&1)
    walls+=("$wall")
    cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.3f", u + s }')")
  done
  printf '%s %s\n' "$(median "${walls[@]}")" "$(median "${cpus[@]}")"
}
median() { printf '%s\n' "$@" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

# The system calls of a whole one-thread run of mirolta ARGS..., per file
# of the corpus (the start and the output writes included).
syscalls_per_file() {
  strace -f -c -o "$WORK/strace" "$MIROLTA" "$@" >/dev/null 2>&1 || true
  awk -v n="$FILES" '$NF == "total" { printf "%.2f", $(NF - 2) / n }' "$WORK/strace"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() { printf '%-46s %8s s %8s s\n' "$1" "$2" "$3"; }
# A ratio row: LABEL, then the first command's wall and CPU, then the
# second's, then a remark.
ratios() { printf '%-46s %10s %10s%s\n' "$1" "$(ratio "$2" "$4")" "$(ratio "$3" "$5")" "${6:-}"; }
header() { printf '%-46s %10s %10s\n' "$1" "wall" "CPU"; }

# The analysis against the floor and mp3info; PIN is empty or taskset.
analysis_rows() { # label
  local info info_cpu info1 info1_cpu floor1 floor1_cpu floorj floorj_cpu jobs
  jobs=$("${PIN[@]}" nproc)
  read -r info1 info1_cpu < <(median_time mirolta_info_one_thread)
  read -r floor1 floor1_cpu < <(median_time floor_one_thread)
  read -r info info_cpu < <(median_time mirolta_info)
  read -r floorj floorj_cpu < <(median_time floor_threads)
  echo
  header "$FILES files, $1"
  row "mirolta info --json -r --jobs 1" "$info1" "$info1_cpu"
  row "AnalysisFloor -j 1" "$floor1" "$floor1_cpu"
  ratios "ratio mirolta --jobs 1 / floor -j 1" "$info1" "$info1_cpu" "$floor1" "$floor1_cpu" \
    "   (goal: at most 2)"
  row "mirolta info --json -r ($jobs jobs)" "$info" "$info_cpu"
  row "AnalysisFloor -j $jobs" "$floorj" "$floorj_cpu"
  ratios "ratio mirolta / floor, $jobs threads each" "$info" "$info_cpu" "$floorj" "$floorj_cpu" \
    "   (goal: at most 2)"
}

echo
echo "Files of $SIZE bytes with ID3v1 tags, $(nproc) cores, median of $RUNS runs"

for n in $SIZES; do
  use_corpus "$n"
  check_lines mirolta_info
  check_floor
  PIN=()
  analysis_rows "all $(nproc) cores"
  # shellcheck disable=SC2054 # "0,1" is one argument
  PIN=(taskset -c 0,1)
  analysis_rows "pinned to 2 cores (taskset -c 0,1)"
  PIN=()

  read -r info info_cpu < <(median_time mirolta_info)
  read -r mp3info mp3info_cpu < <(median_time mp3info_info)
  row "mirolta info --json -r" "$info" "$info_cpu"
  row "mp3info -x -p FORMAT (xargs)" "$mp3info" "$mp3info_cpu"
  ratios "ratio mp3info / mirolta" "$mp3info" "$mp3info_cpu" "$info" "$info_cpu" \
    "   (above 1: mirolta is faster)"

  if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
    mapfile -d '' given <"$LIST"
    printf '%-46s %10s\n' "system calls a file, info, walked folders" \
      "$(syscalls_per_file info --json --jobs 1 -r "${FOLDERS[@]}")"
    printf '%-46s %10s\n' "system calls a file, info, files given" \
      "$(syscalls_per_file info --json --jobs 1 "${given[@]}")"
    printf '%-46s %10s\n' "system calls a file, info, --files-from" \
      "$(syscalls_per_file info --json --jobs 1 -0 --files-from "$LIST")"
    printf '%-46s %10s\n' "system calls a file, list, files given" \
      "$(syscalls_per_file list --jobs 1 "${given[@]}")"
    printf '%-46s %10s   (goal: at most 6)\n' "system calls a file, list, walked folders" \
      "$(syscalls_per_file list --jobs 1 -r "${FOLDERS[@]}")"
  else
    printf '%-46s %10s\n' "system calls a file" "n/a (strace cannot trace here)"
  fi

  read -r set set_cpu < <(median_time mirolta_set)
  read -r id3sync id3sync_cpu < <(median_time id3tool_set_synced)
  row "mirolta set --artist -r" "$set" "$set_cpu"
  row "id3tool -r (xargs), then sync -f" "$id3sync" "$id3sync_cpu"
  ratios "ratio id3tool and sync / mirolta" "$id3sync" "$id3sync_cpu" "$set" "$set_cpu" \
    "   (goal: at least 1)"
done

# The start of a command on one file: the medians of many runs in turn.
ONE=$(head -z -n1 "$LIST" | tr -d '\0')
echo
printf '%-46s %10s %10s %10s\n' "start, median of 400 runs in turn" "mirolta" "mp3info" "ratio"
read -r a b r < <("$START" 400 "$MIROLTA" --version -- mp3info -x "$ONE")
printf '%-46s %8s us %8s us %10s   (goal: at most 1.5)\n' "mirolta --version / mp3info -x FILE" "$a" "$b" "$r"
read -r a b r < <("$START" 400 "$MIROLTA" info "$ONE" -- mp3info -x "$ONE")
printf '%-46s %8s us %8s us %10s   (goal: at most 1.5)\n' "mirolta info FILE / mp3info -x FILE" "$a" "$b" "$r"

# The threads that analyse the largest corpus when mirolta may use two
# cores: the ones the main thread starts (the clones strace counts), while
# it waits for them.
if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
  strace -f -qq -e trace=clone,clone3 -o "$WORK/clones" taskset -c 0,1 \
    "$MIROLTA" info --json -r "${FOLDERS[@]}" >/dev/null 2>&1 || true
  printf '%-46s %10s   (goal: 2)\n' "analysing threads of info under taskset -c 0,1" \
    "$(grep -c 'clone3\?(' "$WORK/clones")"
fi
