#!/usr/bin/env bash
# Checks that executables are built as Debian hardens its packages: PIE,
# a read-only relocation table bound at start (RELRO with BIND_NOW), the
# stack protector and, in the optimised builds, fortified libc calls.
#   HardeningTest.sh fortify|no-fortify EXECUTABLE...
set -euo pipefail
fortify="$1"
shift

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for exe in "$@"; do
    name=$(basename "$exe")
    dynamic=$(readelf -d -W "$exe")
    grep -Eq 'FLAGS_1.*\bPIE\b' <<<"$dynamic" || fail "$name is not a position-independent executable"
    grep -Eq '\(FLAGS\).*\bBIND_NOW\b|FLAGS_1.*\bNOW\b' <<<"$dynamic" ||
        fail "$name binds its symbols lazily (no -z now)"
    readelf -l -W "$exe" | grep -q GNU_RELRO || fail "$name has no RELRO segment (no -z relro)"
    symbols=$(readelf --dyn-syms -W "$exe")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
    if [ "$fortify" = fortify ]; then
        grep -Eq '__[a-z0-9_]+_chk\b' <<<"$symbols" || fail "$name calls no fortified libc function"
    fi
    echo "$name: checked"
done
exit $((failures > 0))
