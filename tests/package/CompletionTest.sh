#!/usr/bin/env bash
# Completes mirolta command lines with the bash completion, as bash would
# on Tab, against the built program:
#   CompletionTest.sh COMPLETION-FILE MIROLTA
set -uo pipefail
completion=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The completion calls the program by the name on the command line.
mkdir "$work/bin" "$work/files" "$work/files/sub"
ln -s "$program" "$work/bin/mirolta"
PATH="$work/bin:$PATH"
touch "$work/files/a.mp3" "$work/files/b.mp3" "$work/files/notes.txt"
cd "$work/files" || exit 1

# shellcheck source=/dev/null
source "$completion" || exit 1

failures=0
# check MODE EXPECTED WORD...: completes the last word of the command line
# WORD...; MODE "is" wants exactly EXPECTED, the replies in byte order
# (bash sorts what it shows) joined by blanks; "has" wants each word of
# EXPECTED among the replies.
check() {
    local mode=$1 expected=$2
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _mirolta
    local got ok=yes word
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' ')
    if [[ $mode == is ]]; then
        [[ $got == "$expected" ]] || ok=""
    else
        for word in $expected; do
            [[ " $got " == *" $word "* ]] || ok=""
        done
    fi
    if [[ -z $ok ]]; then
        echo "FAIL: '$*' ($mode '$expected'): got '$got'"
        failures=$((failures + 1))
    fi
}

#     mode  expected                           command line
check has "info set remove rename undo macros genres" mirolta ""
check is  "info"                                mirolta in
check is  "--help --version -h"                 mirolta -
check is  "--template --template-file"          mirolta info --te
check has "-r --recursive -j --jobs --mask"     mirolta info -
check is  "--title"                             mirolta set --ti
check is  "--artist"                            mirolta -r set --ar
# Values the program or the system can list.
check is  'Classic\ Rock Classical'             mirolta set --genre cla
check is  'Classic\ Rock Classical'             mirolta set --genre = cla
check is  'R\&B'                                mirolta set --genre r\&
check has "WINDOWS-1251 WINDOWS-1252"           mirolta info --encoding windows-125
check is  "first lower upper words"             mirolta set --case ""
check is  "lower"                               mirolta set -r --case LO
check is  "--dry-run"                           mirolta rename --dr
check is  ""                                    mirolta undo ""
check is  "--files-from"                        mirolta list --fi
# A command offers only the options that do something there.
check is  "--encoding --help --json --list --steps -h" mirolta undo -
check is  "--help -h"                           mirolta macros -
# Files where a command takes paths or an option a file; nothing where a
# value cannot be guessed or a command takes no path.
check is  "a.mp3 b.mp3 notes.txt sub"           mirolta info ""
check is  "a.mp3 b.mp3 notes.txt sub"           mirolta remove -r --mask "*.mp3" ""
check is  "a.mp3 b.mp3 notes.txt sub"           mirolta info --template-file ""
# bash splits "--template-file=n" at the "=".
check is  "notes.txt"                           mirolta info --template-file = n
check is  "a.mp3 b.mp3 notes.txt sub"           mirolta set --files-from ""
check is  "a.mp3 b.mp3 notes.txt sub"           mirolta rename -0 --files-from ""
check is  "a.mp3 b.mp3 notes.txt sub"           mirolta set -r --json ""
check is  ""                                    mirolta info --mask ""
check is  ""                                    mirolta info -j ""
check is  "a.mp3 b.mp3 notes.txt sub"           mirolta info -j 2 ""
check is  ""                                    mirolta genres ""

if ((failures)); then
    echo "$failures completion(s) wrong"
    exit 1
fi
echo "every completion as expected"
