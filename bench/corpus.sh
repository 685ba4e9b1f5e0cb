# The benchmarks' corpus, sourced by the scripts beside it:
#
#   make_corpus WORK CORPUS FILES PER_FOLDER MIROLTA
#
# makes FILES small MP3 files in CORPUS, in folders 000, 001, … of
# PER_FOLDER files each: a few seconds of noise encoded once with lame,
# copied back to back and cut into files by split, then every file given
# its own title (its name) and the same other fields by one `mirolta set`
# batch. WORK holds the scratch files meanwhile; XDG_STATE_HOME is the
# caller's (the batch's journal goes there).
make_corpus() {
  local work=$1 corpus=$2 files=$3 per_folder=$4 mirolta=$5
  echo "Making $files files in $corpus ..." >&2
  head -c $((44100 * 4 * 3)) /dev/urandom >"$work/noise.raw"
  lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian -b 128 "$work/noise.raw" \
    "$work/base.mp3" 2>/dev/null
  local size copies=1 made=0 folder=0 n dir
  size=$(stat -c %s "$work/base.mp3")
  # Enough copies back to back for one folder, then cut into files by split.
  cp "$work/base.mp3" "$work/blob"
  while ((copies < per_folder)); do
    cat "$work/blob" "$work/blob" >"$work/blob2"
    mv "$work/blob2" "$work/blob"
    copies=$((copies * 2))
  done
  while ((made < files)); do
    n=$((files - made < per_folder ? files - made : per_folder))
    dir=$(printf '%s/%03d' "$corpus" "$folder")
    mkdir -p "$dir"
    head -c $((size * n)) "$work/blob" | split -b "$size" -d -a 4 --additional-suffix=.mp3 - "$dir/f"
    made=$((made + n))
    folder=$((folder + 1))
  done
  rm "$work/blob" "$work/noise.raw"
  "$mirolta" set -r --from-name '%T%' --artist "Artist" --album "Album" --year 1999 \
    --comment "copy" --track 7 --genre 17 "$corpus" >/dev/null
}
