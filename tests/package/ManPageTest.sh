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

# And the other way round: an option the page gives a command is one the
# command has, and the commands a group of OPTIONS names (in the comment
# ".\" options of: ..." before it) are exactly those that take its options,
# so that no command is said to take an option that does nothing there.
# Prints "SECTION OPTION" for every option that heads an entry (.TP, .TQ):
# SECTION is the command of its subsection, or "group:COMMANDS" in OPTIONS.
documented_options() {
    awk '
        /^\.SH / { section = ""; if ($2 == "OPTIONS") section = "group:"; next }
        /^\.SS / { name = $2; gsub(/"/, "", name); section = name; next }
        /^\.\\" options of:/ {
            sub(/^\.\\" options of: */, "")
            section = "group:" $0
            gsub(/ /, ",", section)
            next
        }
        /^\.T[PQ]/ { head = 1; next }
        head {
            head = 0
            if (section == "") next
            line = $0
            while (match(line, /(^|[ "])--?[a-z0-9][a-z0-9-]*/)) {
                option = substr(line, RSTART, RLENGTH)
                sub(/^[ "]/, "", option)
                print section " " option
                line = substr(line, RSTART + RLENGTH)
            }
        }' <<<"$text"
}
has_option() { _mirolta_options "$program" $1 | awk -v o="$2" '$1 == o { found = 1 } END { exit !found }'; }
while read -r section option; do
    if [[ $section != group:* ]]; then
        has_option "$section" "$option" ||
            fail "the page gives '$section' the option '$option', which it does not take"
        continue
    fi
    takers=" ${section#group:} "
    takers=${takers//,/ }
    [[ $takers == "  " ]] && { has_option "" "$option" || fail "the program has no option '$option'"; }
    for command in $commands; do
        if [[ $takers == *" $command "* ]]; then
            has_option "$command" "$option" || fail "'$command' does not take '$option', as the page says"
        else
            ! has_option "$command" "$option" ||
                fail "'$command' takes '$option', which the page does not say (or it does nothing there)"
        fi
    done
done < <(documented_options)

if ((failures)); then
    echo "$failures fault(s) in the manual pages"
    exit 1
fi
echo "the manual pages format cleanly and cover every command and option"
