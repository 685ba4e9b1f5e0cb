#!/usr/bin/env bash
# Times mirolta against the Debian tools people script with: analysing a
# corpus of small MP3 files against `mp3info -x -p`, and setting one tag
# field against `id3tool`. Prints the median of several runs and the ratios.
#
#   bench/cli-vs-mp3info.sh [FILES] [RUNS]     (defaults: 5000 files, 7 runs)
#
# The corpus is made in a temporary folder and removed afterwards: a few
# seconds of noise encoded once with lame, copied FILES times into folders of
# 500, each copy given its own ID3v1 tag by `mirolta set`.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
export LC_ALL=C

FILES=${1:-5000}
RUNS=${2:-7}
PER_FOLDER=500

korvid_install cmake ninja-build g++ pkg-config libcli11-dev nlohmann-json3-dev lame mp3info id3tool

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

# One run of mirolta a file, many at once: each waits for its write to reach
# the disk.
i=0
while IFS= read -r -d '' file; do
  "$MIROLTA" set --title "Title $i" --artist "Artist $((i % 97))" --album "Album $((i % 13))" \
    --year $((1970 + i % 50)) --comment "copy $i" --track $((i % 255 + 1)) \
    --genre $((i % 126)) "$file" &
  i=$((i + 1))
  if ((i % 32 == 0)); then wait; fi
done <"$LIST"
wait

MP3INFO_FORMAT='%F\t%t\t%a\t%l\t%y\t%c\t%G\t%n\t%S\t%v\t%L\t%Q\t%r\t%o\t%C\t%O\t%E\t%k\n'

mirolta_info() { "$MIROLTA" info --json -r "$CORPUS"; }
mirolta_info_one_thread() { "$MIROLTA" info --json -r --jobs 1 "$CORPUS"; }
mp3info_info() { xargs -0 mp3info -x -p "$MP3INFO_FORMAT" <"$LIST"; }
mirolta_set() { "$MIROLTA" set --comment "benchmark" -r "$CORPUS"; }
mirolta_set_one_thread() { "$MIROLTA" set --comment "benchmark" -r --jobs 1 "$CORPUS"; }
id3tool_set() { xargs -0 id3tool -n "benchmark" <"$LIST"; }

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

# Median wall-clock seconds of RUNS runs, after one run that warms the cache.
median_time() {
  local name=$1 times=() r start end
  "$name" >/dev/null 2>&1
  for ((r = 0; r < RUNS; r++)); do
    start=$EPOCHREALTIME
    "$name" >/dev/null 2>&1
    end=$EPOCHREALTIME
    times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

info=$(median_time mirolta_info)
info1=$(median_time mirolta_info_one_thread)
mp3info=$(median_time mp3info_info)
set=$(median_time mirolta_set)
set1=$(median_time mirolta_set_one_thread)
id3tool=$(median_time id3tool_set)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo
echo "$FILES files of $SIZE bytes with ID3v1 tags, $(nproc) cores, median of $RUNS runs"
printf '%-44s %8s s\n' "mirolta info --json -r" "$info"
printf '%-44s %8s s\n' "mirolta info --json -r --jobs 1" "$info1"
printf '%-44s %8s s\n' "mp3info -x -p FORMAT (xargs)" "$mp3info"
printf '%-44s %8s   (above 1: mirolta is faster)\n' "ratio mp3info / mirolta" "$(ratio "$mp3info" "$info")"
printf '%-44s %8s\n' "ratio mp3info / mirolta --jobs 1" "$(ratio "$mp3info" "$info1")"
printf '%-44s %8s s\n' "mirolta set --comment -r" "$set"
printf '%-44s %8s s\n' "mirolta set --comment -r --jobs 1" "$set1"
printf '%-44s %8s s\n' "id3tool -n (xargs)" "$id3tool"
printf '%-44s %8s   (above 1: mirolta is faster)\n' "ratio id3tool / mirolta" "$(ratio "$id3tool" "$set")"
printf '%-44s %8s\n' "ratio id3tool / mirolta --jobs 1" "$(ratio "$id3tool" "$set1")"
