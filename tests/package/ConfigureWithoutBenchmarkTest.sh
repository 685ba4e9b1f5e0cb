#!/usr/bin/env bash
# A default configure of the tree where Google Benchmark cannot be found
# must succeed and say that the benchmarks are skipped: a distribution's
# build need not install a measuring tool it never runs.
#   ConfigureWithoutBenchmarkTest.sh SOURCE
set -euo pipefail
source=${1:?usage: ConfigureWithoutBenchmarkTest.sh SOURCE}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! cmake -S "$source" -B "$scratch" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    >"$scratch/configure.log" 2>&1; then
    cat "$scratch/configure.log"
    echo "FAIL: the configure without Google Benchmark failed" >&2
    exit 1
fi
grep -q "Google Benchmark.*not found: the benchmarks in bench/ are skipped" "$scratch/configure.log" || {
    cat "$scratch/configure.log"
    echo "FAIL: the configure does not say that the benchmarks are skipped" >&2
    exit 1
}
# Nothing is left to build that needs the library.
if grep -q "AnalysisBench" "$scratch/build.ninja"; then
    echo "FAIL: the build still has the benchmark programs" >&2
    exit 1
fi
echo "The tree configures without Google Benchmark, skipping the benchmarks."
