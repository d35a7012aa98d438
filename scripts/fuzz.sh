#!/bin/sh
# Fuzzes every libFuzzer target of a KVR_FUZZ build for a bounded time each,
# one after the other, and fails on the first finding.
#   scripts/fuzz.sh [SECONDS_PER_TARGET [BUILD_DIR [TARGET...]]]
# Seeds: tests/fuzz/corpus/<name>/ and the kept regressions/<name>/ (never
# written to); what a run learns goes to BUILD_DIR/fuzz-corpus/<name>/, so a
# later run goes on from there. A crashing input is saved in
# BUILD_DIR/fuzz-findings/; keep it in tests/fuzz/regressions/<name>/ once the
# fault is fixed.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${2:-build-fuzz}
[ "$#" -gt 2 ] && shift 2 || set --
src=tests/fuzz
targets="$*"
[ -n "$targets" ] || targets=$(cd "$build/bin" && ls fuzz_* | sed 's/^fuzz_//')
mkdir -p "$build/fuzz-findings"
for name in $targets; do
    work="$build/fuzz-corpus/$name"
    mkdir -p "$work"
    set -- "$work" "$src/corpus/$name"
    [ -d "$src/regressions/$name" ] && set -- "$@" "$src/regressions/$name"
    dict=""
    [ -f "$src/$name.dict" ] && dict="-dict=$src/$name.dict"
    log="$build/fuzz-findings/$name.log"
    if ! "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$name-" $dict "$@" \
            >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz_$name: finding, see $log and $build/fuzz-findings/" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$name: $runs executions in ${seconds} s, no finding"
done
