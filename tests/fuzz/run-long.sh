#!/usr/bin/env bash
# Fuzzes every target for SECONDS (default 600), several at a time
# (FUZZ_JOBS, default: as many as there are cores, at most one per target).
# New inputs are kept in build-fuzz/long-corpus/<name>/ between runs; a
# finding stops its target and is kept in build-fuzz/artifacts/<name>/.
# Prints the executions per target; non-zero when any target found
# something.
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
    run_fuzz_target "$name" "$seconds" "$FUZZ_BUILD/long-corpus/$name" "$logs/$name.log" &
    pids+=($!)
    names+=("$name")
done

failed=()
for i in "${!pids[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then
        echo "fuzz_$name: $(executions_of "$logs/$name.log"), no finding"
    else
        echo "fuzz_$name: FINDING, see $logs/$name.log and $FUZZ_BUILD/artifacts/$name/"
        grep -m 3 -E "ERROR|runtime error|check failed|SUMMARY" "$logs/$name.log"
        failed+=("$name")
    fi
done
[ "${#failed[@]}" -eq 0 ] || { echo "findings in: ${failed[*]}"; exit 1; }
echo "no finding in ${#TARGETS[@]} targets after ${seconds} s each"
