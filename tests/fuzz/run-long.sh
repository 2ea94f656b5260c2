#!/usr/bin/env bash
# Fuzzes every target for SECONDS (default 600), several at a time
# (FUZZ_JOBS, default: as many as there are cores, at most one per target).
# New inputs are kept in build-fuzz/long-corpus/<name>/ between runs. Each
# target runs in libFuzzer's fork mode with value profiling, so a finding does not end it: every
# crash, hang and oversized allocation is kept in build-fuzz/artifacts/<name>/
# and counted. Prints the executions and findings per target; non-zero when
# any target found something.
#   tests/fuzz/run-long.sh 600
#   FUZZ_JOBS=4 tests/fuzz/run-long.sh 3600 bmp jpeg   (only these targets)
set -uo pipefail
source "$(dirname "$0")/common.sh"

seconds=${1:-600}
shift || true
[ "$#" -gt 0 ] && TARGETS=("$@")
jobs=${FUZZ_JOBS:-$(nproc)}

build_fuzz_targets || { echo "the fuzz targets did not build" >&2; exit 1; }

logs="$FUZZ_BUILD/long-logs"
mkdir -p "$logs"
pids=()
names=()
for name in "${TARGETS[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    # Value profiling guides the search by the operands of comparisons: it
    # found the overflows at the ends of the int range that coverage alone
    # did not.
    FUZZ_EXTRA="-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -use_value_profile=1" \
        run_fuzz_target "$name" "$seconds" "$FUZZ_BUILD/long-corpus/$name" "$logs/$name.log" &
    pids+=($!)
    names+=("$name")
done

failed=()
for i in "${!pids[@]}"; do
    name=${names[$i]}
    wait "${pids[$i]}"
    status=$?
    log="$logs/$name.log"
    # Fork mode's progress lines: "#N: cov: ... oom/timeout/crash: a/b/c ...".
    last=$(grep -E '^#[0-9]+: cov' "$log" | tail -n 1)
    runs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' <<<"$last")
    counts=$(sed -n 's/.*oom\/timeout\/crash: \([0-9]*\/[0-9]*\/[0-9]*\).*/\1/p' <<<"$last")
    IFS=/ read -r ooms hangs crashes <<<"${counts:-0/0/0}"
    if [ "$status" -eq 0 ] && [ $((ooms + hangs + crashes)) -eq 0 ]; then
        echo "fuzz_$name: ${runs:-?} executions in ${seconds} s, no finding"
    else
        echo "fuzz_$name: ${runs:-?} executions, FINDINGS: $ooms out-of-memory, $hangs hangs, $crashes crashes" \
            "(exit $status); see $log and $FUZZ_BUILD/artifacts/$name/"
        failed+=("$name")
    fi
done
[ "${#failed[@]}" -eq 0 ] || { echo "findings in: ${failed[*]}"; exit 1; }
echo "no finding in ${#TARGETS[@]} targets after ${seconds} s each"
