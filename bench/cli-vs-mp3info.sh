#!/usr/bin/env bash
# Times mirolta against the Debian tools people script with: analysing a
# corpus of small MP3 files against `mp3info -x -p`, and setting one tag
# field against `id3tool`. Prints the medians of several runs (wall clock
# and CPU) and the ratios, and the system calls of the analysis per file.
#
#   bench/cli-vs-mp3info.sh [FILES] [RUNS]     (defaults: 5000 files, 7 runs)
#
# The corpus is made in a temporary folder and removed afterwards: a few
# seconds of noise encoded once with lame, copied FILES times into folders of
# 500, each copy given its own ID3v1 tag by one `mirolta set` batch.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
export LC_ALL=C

FILES=${1:-5000}
RUNS=${2:-7}
PER_FOLDER=500

korvid_install cmake ninja-build g++ pkg-config libcli11-dev nlohmann-json3-dev libtag1-dev libicu-dev lame mp3info id3tool strace

# An optimised build of mirolta alone, apart from the development build.
BUILD="$KORVID_ROOT/build-bench"
cmake -S "$KORVID_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVID_WINDOW=OFF \
  -DBUILD_TESTING=OFF -DKORVID_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target mirolta --parallel 2 >/dev/null
MIROLTA="$BUILD/cli/mirolta"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
CORPUS="$WORK/corpus"
LIST="$WORK/files"

echo "Making $FILES files in $CORPUS ..." >&2
head -c $((44100 * 4 * 3)) /dev/urandom >"$WORK/noise.raw"
lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian -b 128 "$WORK/noise.raw" \
  "$WORK/base.mp3" 2>/dev/null
SIZE=$(stat -c %s "$WORK/base.mp3")
# Enough copies back to back for one folder, then cut into files by split.
cp "$WORK/base.mp3" "$WORK/blob"
copies=1
while ((copies < PER_FOLDER)); do
  cat "$WORK/blob" "$WORK/blob" >"$WORK/blob2"
  mv "$WORK/blob2" "$WORK/blob"
  copies=$((copies * 2))
done
made=0
folder=0
while ((made < FILES)); do
  n=$((FILES - made < PER_FOLDER ? FILES - made : PER_FOLDER))
  dir=$(printf '%s/%03d' "$CORPUS" "$folder")
  mkdir -p "$dir"
  head -c $((SIZE * n)) "$WORK/blob" | split -b "$SIZE" -d -a 4 --additional-suffix=.mp3 - "$dir/f"
  made=$((made + n))
  folder=$((folder + 1))
done
rm "$WORK/blob" "$WORK/noise.raw"
find "$CORPUS" -name '*.mp3' -print0 | sort -z >"$LIST"

# Every file its own title (its name) and the same other fields, in one
# batch. The batches keep their journal in the work folder.
export XDG_STATE_HOME="$WORK/state"
"$MIROLTA" set -r --from-name '%T%' --artist "Artist" --album "Album" --year 1999 \
  --comment "copy" --track 7 --genre 17 "$CORPUS" >/dev/null

MP3INFO_FORMAT='%F\t%t\t%a\t%l\t%y\t%c\t%G\t%n\t%S\t%v\t%L\t%Q\t%r\t%o\t%C\t%O\t%E\t%k\n'

mirolta_info() { "$MIROLTA" info --json -r "$CORPUS"; }
mirolta_info_one_thread() { "$MIROLTA" info --json -r --jobs 1 "$CORPUS"; }
mp3info_info() { xargs -0 mp3info -x -p "$MP3INFO_FORMAT" <"$LIST"; }
# Each run sets another value, so that every run writes every file.
RUN=0
mirolta_set() { "$MIROLTA" set --artist "Artist $RUN" -r "$CORPUS"; }
mirolta_set_one_thread() { "$MIROLTA" set --artist "Artist $RUN" -r --jobs 1 "$CORPUS"; }
id3tool_set() { xargs -0 id3tool -r "Artist $RUN" <"$LIST"; }
# id3tool leaves its blocks in the page cache; mirolta's batch is on disk
# when it ends (the journal synced first, the data once at the end).
id3tool_set_synced() { id3tool_set && sync -f "$CORPUS"; }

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
check_lines mirolta_info
check_lines mp3info_info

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

# System calls of one analysing thread, per file (the run's start and its
# output writes included).
syscalls_per_file() {
  strace -f -c -o "$WORK/strace" "$MIROLTA" info --json -r --jobs 1 "$CORPUS" >/dev/null
  awk -v n="$FILES" '$NF == "total" { printf "%.2f", $(NF - 2) / n }' "$WORK/strace"
}

read -r info info_cpu < <(median_time mirolta_info)
read -r info1 info1_cpu < <(median_time mirolta_info_one_thread)
read -r mp3info mp3info_cpu < <(median_time mp3info_info)
read -r set set_cpu < <(median_time mirolta_set)
read -r set1 set1_cpu < <(median_time mirolta_set_one_thread)
read -r id3tool id3tool_cpu < <(median_time id3tool_set)
read -r id3sync id3sync_cpu < <(median_time id3tool_set_synced)
calls=$(command -v strace >/dev/null && syscalls_per_file || echo "n/a (no strace)")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() { printf '%-40s %8s s %8s s\n' "$1" "$2" "$3"; }
# A ratio row: LABEL, then the baseline's wall and CPU, then mirolta's.
FASTER="   (above 1: mirolta is faster)"
ratios() { printf '%-40s %10s %10s%s\n' "$1" "$(ratio "$2" "$4")" "$(ratio "$3" "$5")" "${6:-}"; }

echo
echo "$FILES files of $SIZE bytes with ID3v1 tags, $(nproc) cores, median of $RUNS runs"
printf '%-40s %10s %10s\n' "" "wall" "CPU"
row "mirolta info --json -r" "$info" "$info_cpu"
row "mirolta info --json -r --jobs 1" "$info1" "$info1_cpu"
row "mp3info -x -p FORMAT (xargs)" "$mp3info" "$mp3info_cpu"
ratios "ratio mp3info / mirolta" "$mp3info" "$mp3info_cpu" "$info" "$info_cpu" "$FASTER"
ratios "ratio mp3info / mirolta --jobs 1" "$mp3info" "$mp3info_cpu" "$info1" "$info1_cpu"
printf '%-40s %10s\n' "system calls a file, info --jobs 1" "$calls"
row "mirolta set --artist -r" "$set" "$set_cpu"
row "mirolta set --artist -r --jobs 1" "$set1" "$set1_cpu"
row "id3tool -r (xargs)" "$id3tool" "$id3tool_cpu"
row "id3tool -r (xargs), then sync -f" "$id3sync" "$id3sync_cpu"
ratios "ratio id3tool / mirolta" "$id3tool" "$id3tool_cpu" "$set" "$set_cpu" "$FASTER"
ratios "ratio id3tool / mirolta --jobs 1" "$id3tool" "$id3tool_cpu" "$set1" "$set1_cpu"
ratios "ratio id3tool and sync / mirolta" "$id3sync" "$id3sync_cpu" "$set" "$set_cpu"
