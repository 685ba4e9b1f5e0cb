#!/usr/bin/env bash
# scripts/translations check fails for each fault a translator or a
# developer leaves behind, and names it; it passes the kept files as they
# are. Each fault is put into a copy of translations/:
#   CheckFindsFaultsTest.sh SOURCE-TREE LUPDATE
set -uo pipefail
tree=$1
lupdate=$2
check=("$tree/scripts/translations" check --lupdate "$lupdate")

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A copy of the kept files, spoilt by the Python expression given: `ts`
# is the text of korvid_<language>.ts, changed in place.
spoilt() {
    local language=$1 change=$2
    rm -rf "$work/ts" && cp -r "$tree/translations" "$work/ts"
    python3 - "$work/ts/korvid_$language.ts" "$change" <<'PY'
import sys
path, change = sys.argv[1], sys.argv[2]
ts = open(path, encoding="utf-8").read()
before = ts
exec(change)
if ts == before:
    sys.exit("the change did not apply")
open(path, "w", encoding="utf-8").write(ts)
PY
}

# Expects the check of the copy to fail and to say `what`.
expect() {
    local name=$1 what=$2 output
    if output=$("${check[@]}" --folder "$work/ts" 2>&1); then
        fail "$name: the check passed"
    elif ! grep -qF -- "$what" <<<"$output"; then
        fail "$name: the check did not say \"$what\": $output"
    fi
}

"${check[@]}" >/dev/null || fail "the kept translations do not pass"

spoilt de 'ts = ts.replace("<translation>&amp;Datei</translation>", "<translation type=\"unfinished\">&amp;Datei</translation>", 1)'
expect "unfinished" "'&File' is unfinished"

spoilt de 'ts = ts.replace("<translation>&amp;Datei</translation>", "<translation></translation>", 1)'
expect "empty" "'&File' has no translation"

spoilt ru 'ts = ts.replace("<numerusform>Записать %n тегов</numerusform>", "<numerusform></numerusform>", 1)'
expect "a plural form left out" "(plural form 3)"

spoilt ru 'ts = ts.replace("Записать %n тега</numerusform>", "Записать тега</numerusform>", 1)'
expect "a count lost" "has the placeholders"

spoilt de 'ts = ts.replace("<translation>Liste e&amp;xportieren...</translation>", "<translation>Liste exportieren...</translation>", 1)'
expect "an access key lost" "access key(s)"

spoilt de 'ts = ts.replace("<translation> Objekte: %1</translation>", "<translation>Objekte: %1</translation>", 1)'
expect "a blank lost" "does not keep the blanks"

spoilt de 'ts = ts.replace("<translation>Liste e&amp;xportieren...</translation>", "<translation>Liste e&amp;xportieren</translation>", 1)'
expect "the dots of a dialog's command lost" "lacks the closing"

# A text of the sources the file does not hold: lupdate would add it.
spoilt de 'import re; ts = re.sub(r"\s*<message>\s*<source>Main Menu</source>\s*<translation>[^<]*</translation>\s*</message>", "", ts, count=1)'
expect "a text of the sources missing" "korvid_de.ts is out of date with the sources"

# A text the sources no longer have: lupdate would drop it.
spoilt de 'ts = ts.replace("<name>MainCommands</name>", "<name>MainCommands</name>\n    <message>\n        <source>Gone</source>\n        <translation>Weg</translation>\n    </message>", 1)'
expect "a text the sources dropped" "korvid_de.ts is out of date with the sources"

[ "$failures" -eq 0 ] && echo "The check finds every fault it should."
exit $((failures > 0))
