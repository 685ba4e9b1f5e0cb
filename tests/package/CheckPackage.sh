#!/usr/bin/env bash
# Checks the Debian package that "cmake --build BUILD --target package" left
# in the build folder: its files against the expected list, lintian, the
# desktop entry and metainfo validators; then installs it into a throwaway
# root and runs the installed programs: mirolta --version and info on a
# file, set --ascii through the tag and text module, and korvid offscreen
# on a folder, once as it starts and once under LANGUAGE=de (pictures of
# its window go to BUILD/screenshots/installed-korvid.png and
# installed-korvid-de.png).
#   CheckPackage.sh BUILD
set -euo pipefail
build=$(cd "${1:?usage: CheckPackage.sh BUILD}" && pwd)

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
step() { echo "== $*"; }

shopt -s nullglob
debs=("$build"/korvid_*.deb)
shopt -u nullglob
if [ ${#debs[@]} -ne 1 ]; then
    echo "FAIL: expected one korvid_*.deb in $build, found ${#debs[@]}" >&2
    exit 1
fi
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
echo "Package: $deb (version $version)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

step "contents"
dpkg-deb -c "$deb" | awk '$6 !~ /\/$/ { sub(/^\./, "", $6); print $6 }' | LC_ALL=C sort >"$work/contents"
LC_ALL=C sort "$build/tests/package/contents.txt" >"$work/expected"
diff -u "$work/expected" "$work/contents" || fail "the package's files differ from the expected list (- expected, + found)"

step "lintian"
# Warnings and notes are shown; errors fail.
lintian --fail-on error --pedantic "$deb" || fail "lintian reports errors"

root=$work/root
dpkg -x "$deb" "$root"

step "desktop entry and metainfo"
desktop-file-validate "$root/usr/share/applications/korvid.desktop" ||
    fail "desktop-file-validate rejects korvid.desktop"
grep -qx 'Exec=korvid %F' "$root/usr/share/applications/korvid.desktop" ||
    fail "the desktop entry does not hand korvid the files"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "${metainfo[@]}" || fail "appstreamcli rejects the metainfo"
grep -q "<release version=\"$version\"" "${metainfo[@]}" ||
    fail "the metainfo has no release of version $version"

grep -q '<project_license>GPL-3.0-or-later</project_license>' "${metainfo[@]}" ||
    fail "the metainfo does not name the licence GPL-3.0-or-later"

step "licence and addresses"
copyright=$root/usr/share/doc/korvid/copyright
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3.0-or-later' "$copyright" || fail "the copyright file names no GPL-3.0-or-later"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" ||
    fail "the copyright file does not point to /usr/share/common-licenses/GPL-3"
# Placeholder addresses lead nowhere: none may be installed, the strings
# compiled into the programs and the compressed pages included.
placeholders=$(find "$root" -type f -print0 | while IFS= read -r -d '' file; do
    case $file in
    *.gz) zcat -- "$file" ;;
    *) cat -- "$file" ;;
    esac | grep -qaE 'example\.(org|com|net)' && echo "${file#"$root"}"
done || true)
[ -z "$placeholders" ] || fail "placeholder addresses in: $placeholders"
dpkg-deb -f "$deb" Recommends | grep -qw 'qt6-wayland' || fail "the package does not recommend qt6-wayland"
dpkg-deb -f "$deb" Recommends | grep -qw 'qt6-translations-l10n' ||
    fail "the package does not recommend Qt's translations, which its dialogs' buttons take"
if dpkg-deb -f "$deb" Homepage | grep -qE 'example\.(org|com|net)'; then
    fail "the package's Homepage is a placeholder"
fi

step "handbook"
# Where Help › Handbook finds it in an installed copy, every link and
# picture in it resolving, and the manual page saying where it is.
handbook=$root/usr/share/korvid/handbook
python3 "$(dirname "$0")/HandbookCheck.py" "$handbook" --mirolta "$root/usr/bin/mirolta" ||
    fail "the installed handbook has faults"
zcat "$root/usr/share/man/man1/korvid.1.gz" | grep -q '/usr/share/korvid/handbook/index\.html' ||
    fail "the manual page of korvid does not say where the handbook is"

step "installed mirolta"
mirolta=$root/usr/bin/mirolta
[ "$("$mirolta" --version)" = "mirolta $version" ] || fail "mirolta --version: $("$mirolta" --version)"
# One second of silence as MPEG-1 Layer III, and a file that is none.
music=$work/music
mkdir -p "$music"
# lame warns on standard error that it reads raw samples from a pipe.
head -c 176400 /dev/zero |
    lame --silent -r -s 44.1 --bitwidth 16 -b 128 - "$music/silence.mp3" 2>/dev/null
head -c 4096 /dev/zero >"$music/zero.mp3"
echo "not audio" >"$music/notes.txt"
info=$("$mirolta" info "$music/silence.mp3") || fail "mirolta info failed on an MP3 file"
echo "$info"
grep -q "MPEG 1.0 Layer 3" <<<"$info" || fail "mirolta info does not show the frame's version"
grep -q "44100 Hz" <<<"$info" || fail "mirolta info does not show the sample rate"
status=0
"$mirolta" info "$music/zero.mp3" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "mirolta info on a file without frames: exit status $status, not 1"
# TagLib and ICU come with the tag and text module from the package's own
# library folder, and only for the commands that need them.
loads=$(LD_DEBUG=files "$mirolta" info "$music/silence.mp3" 2>&1 >/dev/null)
grep -q 'libkorvid-tagtext\|libtag\.so\|libicu' <<<"$loads" &&
    fail "mirolta info loads TagLib or ICU"
loads=$(LD_DEBUG=files "$mirolta" set --dry-run --encoding windows-1251 --ascii --title 'Жанна' \
    "$music/silence.mp3" 2>&1) ||
    fail "mirolta set --ascii failed: $loads"
grep -q "needed by $root/usr/bin/../lib/[^ ]*korvid/libkorvid-tagtext.so" <<<"$loads" ||
    fail "mirolta set --ascii did not load the module from the package's library folder"
grep -q "→ 'Zanna'" <<<"$loads" || fail "mirolta set --ascii did not transliterate: $loads"

step "installed korvid"
korvid=$root/usr/bin/korvid
[ "$("$korvid" --version)" = "korvid $version" ] || fail "korvid --version: $("$korvid" --version)"
mkdir -p "$build/screenshots" "$work/home"
picture=$build/screenshots/installed-korvid.png
rm -f "$picture"
# The folder holds two files the mask shows (the text file it hides): the
# status bar's count says that korvid opened the folder it was given.
if env -u XDG_CONFIG_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH="$build/tests/package/plugins" QT_QPA_GENERIC_PLUGINS=korvidsnapshot \
    KORVID_SNAPSHOT="$picture" KORVID_SNAPSHOT_UNTIL=" Objects: 2" \
    timeout 60 "$korvid" "$music"; then
    echo "Screenshot of the installed korvid: $picture"
else
    fail "the installed korvid did not show the folder it was given"
fi
# A user who asks for German gets the window in German: the installed
# korvid finds its translations beside its own place.
picture=$build/screenshots/installed-korvid-de.png
rm -f "$picture"
if env -u XDG_CONFIG_HOME -u LC_ALL -u LC_MESSAGES HOME="$work/home" LANGUAGE=de QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH="$build/tests/package/plugins" QT_QPA_GENERIC_PLUGINS=korvidsnapshot \
    KORVID_SNAPSHOT="$picture" KORVID_SNAPSHOT_UNTIL=" Objekte: 2" \
    timeout 60 "$korvid" "$music"; then
    echo "Screenshot of the installed korvid in German: $picture"
else
    fail "the installed korvid under LANGUAGE=de did not show its window in German"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the package failed" >&2
    exit 1
fi
echo "The package passed every check."
