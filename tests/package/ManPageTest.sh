#!/usr/bin/env bash
# The manual pages format without a warning, and mirolta's page describes
# every command and option that the program's help lists, so that a new one
# cannot go undocumented:
#   ManPageTest.sh COMPLETION-FILE MIROLTA MAN-FOLDER
# The lists are read from the help as the completion reads them.
set -uo pipefail
completion=$1
program=$2
pages=$3

# shellcheck source=/dev/null
source "$completion" || exit 1

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for page in "$pages"/*.1; do
    # How lintian looks at a manual page.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$(basename "$page") formats with warnings: $warnings"
done

page=$pages/mirolta.1
# The page's text with roff's "\-" as the "-" that the help prints.
text=$(sed 's/\\-/-/g' "$page")
documented() { grep -qE -- "(^|[^A-Za-z0-9-])$1([^A-Za-z0-9-]|$)" <<<"$text"; }

commands=$(_mirolta_commands "$program")
[[ -n $commands ]] || fail "no commands read from '$program --help'"
for command in $commands; do
    grep -q "^\.SS \"$command[ \"]" "$page" || fail "command '$command' has no subsection"
    while read -r option _; do
        documented "$option" || fail "option '$option' of '$command' is not in the page"
    done < <(_mirolta_options "$program" "$command")
done
while read -r option _; do
    documented "$option" || fail "option '$option' is not in the page"
done < <(_mirolta_options "$program")

if ((failures)); then
    echo "$failures fault(s) in the manual pages"
    exit 1
fi
echo "the manual pages format cleanly and cover every command and option"
