#!/usr/bin/env bash
# Times `mirolta set --to-v2`, the copy of ID3v1 tags into ID3v2 tags,
# against what people would use otherwise, over one corpus in one run:
#
#   - the rename way (files without an ID3v2 tag: each gets a new copy of
#     the file, renamed over it) against `cp` of the same bytes and a sync,
#     and against the same with each copy then renamed over its original
#     (by python3), which is what replacing a file costs beyond the copy;
#   - the in-place way (ID3v2 tags with room for the change) against
#     `mid3v2 --artist` (python3-mutagen) over the same files, which keeps
#     no journal and syncs nothing.
#
# mirolta's figures include its journal (synced before any file changes)
# and its syncs. Prints the medians of RUNS runs of each, taken in turns
# so that the machine's other work falls on both alike, and the ratios.
#
#   bench/id3v1-to-id3v2.sh [FILES] [RUNS]     (defaults: 5000 files, 5 runs)
#
# The corpus is the one of bench/cli-vs-mp3info.sh: a few seconds of noise
# encoded once with lame, copied FILES times into folders of 500, each copy
# given its own ID3v1 tag by one `mirolta set` batch.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
source "$(dirname "$0")/corpus.sh"
export LC_ALL=C

FILES=${1:-5000}
RUNS=${2:-5}
PER_FOLDER=500

korvid_install cmake ninja-build g++ pkg-config libcli11-dev nlohmann-json3-dev libtag1-dev \
  libicu-dev lame python3-mutagen

BUILD="$KORVID_ROOT/build-bench"
cmake -S "$KORVID_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVID_WINDOW=OFF \
  -DBUILD_TESTING=OFF -DKORVID_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target mirolta --parallel 2 >/dev/null
MIROLTA="$BUILD/cli/mirolta"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
CORPUS="$WORK/corpus"
LIST="$WORK/files"

export XDG_STATE_HOME="$WORK/state"
make_corpus "$WORK" "$CORPUS" "$FILES" "$PER_FOLDER" "$MIROLTA"
SIZE=$(stat -c %s "$CORPUS/000/f0000.mp3")
find "$CORPUS" -name '*.mp3' -print0 | sort -z >"$LIST"

cp -a "$CORPUS" "$WORK/pristine"

# How a copy would write every file: the count of each way in a dry run.
ways() {
  "$MIROLTA" set --to-v2 --dry-run --json -r "$CORPUS" |
    awk -F'"Way":"' '{ split($2, w, "\""); n[w[1]]++ } END { for (k in n) printf "%s %d; ", k, n[k] }'
}
# Wall-clock and CPU seconds (user and system, children included) of one
# run, after an untimed sync, so that no run waits for another's blocks.
timed() {
  local wall user system TIMEFORMAT='%R %U %S'
  sync
  read -r wall user system < <({ time "$@" >/dev/null 2>&1; } 2>&1)
  printf '%s %s\n' "$wall" "$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.3f", u + s }')"
}
median() { printf '%s\n' "$@" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

RUN=0
fresh_corpus() { rm -rf "$CORPUS" && cp -a "$WORK/pristine" "$CORPUS"; }
copy_and_sync() { cp -r "$WORK/pristine" "$WORK/cp" && sync -f "$WORK/cp"; }
# The copies beside the files, then renamed over them, then the sync.
copy_rename_sync() {
  cp -r "$WORK/pristine" "$WORK/cp" && python3 - "$WORK/cp" "$CORPUS" <<'PY' && sync -f "$CORPUS"
import os, sys
copies, files = sys.argv[1], sys.argv[2]
for folder in os.listdir(copies):
    for name in os.listdir(os.path.join(copies, folder)):
        os.rename(os.path.join(copies, folder, name), os.path.join(files, folder, name))
PY
}
mirolta_copy() { "$MIROLTA" set --to-v2 -r "$CORPUS"; }
mid3v2_artist() { xargs -0 mid3v2 --artist "Artist C $RUN" <"$LIST"; }

declare -a cp_w cp_c mv_w mv_c rep_w rep_c inp_w inp_c mid_w mid_c
# The rename way: no file has an ID3v2 tag yet.
fresh_corpus
replaced_ways=$(ways)
for ((RUN = 0; RUN < RUNS; RUN++)); do
  read -r w c < <(timed copy_and_sync)
  cp_w+=("$w") cp_c+=("$c")
  rm -rf "$WORK/cp"
  fresh_corpus
  read -r w c < <(timed copy_rename_sync)
  mv_w+=("$w") mv_c+=("$c")
  rm -rf "$WORK/cp"
  fresh_corpus
  read -r w c < <(timed mirolta_copy)
  rep_w+=("$w") rep_c+=("$c")
done
# The in-place way: the ID3v1 artist changed, the ID3v2 tags made above
# have room for it.
"$MIROLTA" set --artist "Artist B" -r "$CORPUS" >/dev/null
inplace_ways=$(ways)
for ((RUN = 0; RUN < RUNS; RUN++)); do
  "$MIROLTA" set --artist "Artist B $RUN" -r "$CORPUS" >/dev/null
  read -r w c < <(timed mirolta_copy)
  inp_w+=("$w") inp_c+=("$c")
  read -r w c < <(timed mid3v2_artist)
  mid_w+=("$w") mid_c+=("$c")
done
cp=$(median "${cp_w[@]}") cp_cpu=$(median "${cp_c[@]}")
mv=$(median "${mv_w[@]}") mv_cpu=$(median "${mv_c[@]}")
replaced=$(median "${rep_w[@]}") replaced_cpu=$(median "${rep_c[@]}")
inplace=$(median "${inp_w[@]}") inplace_cpu=$(median "${inp_c[@]}")
mid3v2=$(median "${mid_w[@]}") mid3v2_cpu=$(median "${mid_c[@]}")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() { printf '%-46s %8s s %8s s\n' "$1" "$2" "$3"; }
echo
echo "$FILES files of $SIZE bytes, $(nproc) cores, median of $RUNS runs"
echo "ways of the rename runs:   $replaced_ways"
echo "ways of the in-place runs: $inplace_ways"
printf '%-46s %10s %10s\n' "" "wall" "CPU"
row "cp -r of the same bytes, then sync" "$cp" "$cp_cpu"
row "the same, each copy renamed over its file" "$mv" "$mv_cpu"
row "mirolta set --to-v2 (new copies renamed over)" "$replaced" "$replaced_cpu"
row "mid3v2 --artist (in place, no sync)" "$mid3v2" "$mid3v2_cpu"
row "mirolta set --to-v2 (in place, journal, sync)" "$inplace" "$inplace_cpu"
echo
echo "ratios (above 1: mirolta is faster)"
printf '%-46s %10s %10s\n' "cp and sync / mirolta, rename way" "$(ratio "$cp" "$replaced")" \
  "$(ratio "$cp_cpu" "$replaced_cpu")"
printf '%-46s %10s %10s\n' "cp, rename over and sync / mirolta" "$(ratio "$mv" "$replaced")" \
  "$(ratio "$mv_cpu" "$replaced_cpu")"
printf '%-46s %10s %10s\n' "mid3v2 / mirolta, in place" "$(ratio "$mid3v2" "$inplace")" \
  "$(ratio "$mid3v2_cpu" "$inplace_cpu")"
