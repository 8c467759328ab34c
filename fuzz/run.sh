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
source "$here/options.sh"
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
        -dict="$here/dict/${dict[$target]}.dict" -print_final_stats=1 -artifact_prefix="$findings/" \
        "$work" "$here/corpus/$target" >"$log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^Done' "$log" | sed "s/^/fuzz: $target: /"
    else
        echo "fuzz: $target FOUND A FAULT; input in $findings, log $log" >&2
        grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -20 >&2 || true
        failed=1
    fi
done
exit $failed
