#!/usr/bin/env bash
# Runs every fuzz target for a bounded time and fails on any finding.
#   fuzz/run.sh <build folder configured with OLVEC_FUZZ=ON> [seconds per target]
# The working corpus grows in <build>/fuzz-work/<target>, seeded from
# fuzz/corpus/<target>; a crash, leak or hang leaves its input in
# <build>/fuzz-findings/<target>/. Copy such an input into fuzz/corpus/<target>/
# and into a unit test once the fault is fixed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-60}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../tools/lsan-suppressions.txt:print_suppressions=0}

# Largest input per target: a little above the biggest real file of its kind,
# so mutations stay fast; size limits themselves are unit-tested.
declare -A maxlen=([fuzz_import]=8192 [fuzz_document_identity]=8192 [fuzz_event_log]=4096 [fuzz_app_settings]=512)
failed=0
for target in $(grep -v '^#' "$here/targets.txt"); do
    exe="$build/fuzz/$target"
    [ -x "$exe" ] || { echo "fuzz: $exe missing" >&2; exit 1; }
    work="$build/fuzz-work/$target"
    findings="$build/fuzz-findings/$target"
    mkdir -p "$work" "$findings"
    log="$build/fuzz-findings/$target.log"
    echo "fuzz: $target for ${seconds}s"
    if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="${maxlen[$target]:-8192}" \
        -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$here/corpus/$target" >"$log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^Done' "$log" | sed "s/^/fuzz: $target: /"
    else
        echo "fuzz: $target FOUND A FAULT; input in $findings, log $log" >&2
        grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -20 >&2 || true
        failed=1
    fi
done
exit $failed
