#!/bin/sh
# Runs test labels again and again on a busy machine, to find the tests that
# pass only when they get the processor quickly. Starts BUSY_LOOPS endless
# shell loops (stopped on exit), then runs `ctest -L LABEL` for each label
# RUNS times in BUILD_DIR, printing per run which labels passed and which
# tests failed, and a summary line at the end. Fails if any run failed.
#   scripts/load-test.sh [RUNS] [BUSY_LOOPS] [BUILD_DIR] [LABELS...]
# Defaults: 10 runs, 3 busy loops, build-sanitize, labels gui and net.
# A failed run's output is kept in BUILD_DIR/load-test/.
set -eu
cd "$(dirname "$0")/.."
runs=${1:-10}
loops=${2:-3}
dir=${3:-build-sanitize}
[ "$#" -gt 3 ] && shift 3 || set --
[ "$#" -gt 0 ] || set -- gui net

if [ ! -f "$dir/CTestTestfile.cmake" ]; then
    echo "no tests in $dir: build it first (scripts/build.sh $dir ...)" >&2
    exit 2
fi
export QT_QPA_PLATFORM=offscreen

busy=""
stop_busy() {
    for pid in $busy; do kill "$pid" 2>/dev/null || true; done
    for pid in $busy; do wait "$pid" 2>/dev/null || true; done
    busy=""
}
trap stop_busy EXIT
trap 'stop_busy; exit 130' INT TERM
i=0
while [ "$i" -lt "$loops" ]; do
    sh -c 'while :; do :; done' &
    busy="$busy $!"
    i=$((i + 1))
done

logs="$dir/load-test"
mkdir -p "$logs"
failed_runs=0
failed_tests=""
run=1
while [ "$run" -le "$runs" ]; do
    line="run $run/$runs:"
    run_failed=0
    for label in "$@"; do
        log="$logs/run-$run-$label.log"
        start=$(date +%s)
        if (cd "$dir" && ctest -L "$label" --output-on-failure --timeout 600) >"$log" 2>&1; then
            line="$line $label passed ($(($(date +%s) - start)) s)"
            rm -f "$log"
        else
            run_failed=1
            names=$(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$log" | tr '\n' ' ')
            cases=$(sed -n 's/^\[  FAILED  \] \([A-Za-z0-9_/]*\.[A-Za-z0-9_./]*\).*/\1/p' "$log" | sort -u | tr '\n' ' ')
            line="$line $label FAILED ($(($(date +%s) - start)) s: ${names:-see $log}${cases:+[$cases]})"
            failed_tests="$failed_tests $names"
        fi
    done
    echo "$line"
    failed_runs=$((failed_runs + run_failed))
    run=$((run + 1))
done

echo "summary: $((runs - failed_runs)) of $runs runs passed with $loops busy loops" \
     "(labels: $*; build: $dir)${failed_tests:+; failed:$failed_tests}"
[ "$failed_runs" -eq 0 ]
