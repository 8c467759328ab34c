#!/usr/bin/env bash
# Fuzzes each target until its coverage stops growing, then merges what it
# found, minimised, into the committed corpus fuzz/corpus/<target>.
#   fuzz/long.sh <build folder configured with OLVEC_FUZZ=ON> [target...]
#   OLVEC_FUZZ_IDLE   minutes without a new feature before a target stops (default 10)
#   OLVEC_FUZZ_MAX    most minutes per target (default 120)
#   OLVEC_FUZZ_JOBS   targets fuzzed at once (default 1)
# Each target works in <build>/fuzz-long/<target>, seeded from the corpus;
# a finding stops that target and leaves its input in
# <build>/fuzz-findings/<target>/, as with fuzz/run.sh. Commit the grown
# corpora (git add fuzz/corpus) so that every later run starts from them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
shift
idle=$((${OLVEC_FUZZ_IDLE:-10} * 60))
most=$((${OLVEC_FUZZ_MAX:-120} * 60))
jobs=${OLVEC_FUZZ_JOBS:-1}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(grep -v '^#' "$here/targets.txt")
source "$here/options.sh"

one() {
    local target=$1 exe="$build/fuzz/$1" work="$build/fuzz-long/$1" findings="$build/fuzz-findings/$1"
    local corpus="$here/corpus/$target" log="$build/fuzz-long/$1.log"
    [ -x "$exe" ] || { echo "fuzz: $exe missing" >&2; return 1; }
    mkdir -p "$work" "$findings" "$corpus"
    local opts=(-timeout=10 -rss_limit_mb=2048 -max_len="${maxlen[$target]:-8192}"
                -dict="$here/dict/${dict[$target]}.dict" -artifact_prefix="$findings/")
    "$exe" "${opts[@]}" -max_total_time="$most" -print_final_stats=1 "$work" "$corpus" >"$log" 2>&1 &
    local pid=$! last="" since=$SECONDS
    # libFuzzer's status lines carry the feature count ("ft: N").
    while kill -0 "$pid" 2>/dev/null; do
        sleep 10
        local ft
        ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 || true)
        if [ "$ft" != "$last" ]; then
            last=$ft
            since=$SECONDS
        elif [ $((SECONDS - since)) -ge "$idle" ]; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    local status=0
    wait "$pid" || status=$?
    if grep -qE '^==[0-9]+==ERROR|^SUMMARY|Test unit written|runtime error' "$log"; then
        echo "fuzz: $target FOUND A FAULT; input in $findings, log $log" >&2
        return 1
    fi
    echo "fuzz: $target stopped after $((SECONDS - ${2:-0}))s at $last (status $status)"
    # Only inputs that add a feature to the corpus are copied into it.
    "$exe" "${opts[@]}" -merge=1 "$corpus" "$work" >"$log.merge" 2>&1
    grep -E 'MERGE-OUTER: [0-9]+ new files' "$log.merge" | sed "s/^/fuzz: $target: /" || true
}

failed=0
running=0
for target in "${targets[@]}"; do
    one "$target" "$SECONDS" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
