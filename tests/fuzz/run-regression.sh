#!/usr/bin/env bash
# The fuzz regression of ./test.sh: every target over its committed corpus
# plus 10 s of new inputs, one after the other, under AddressSanitizer and
# UndefinedBehaviorSanitizer. Non-zero when the build fails or any target
# finds something (crash, sanitizer report, a hang over 2 s, more than
# 256 MiB); its log and reproducer are printed.
set -uo pipefail
source "$(dirname "$0")/common.sh"

SECONDS_PER_TARGET=${FUZZ_SECONDS:-10}

if ! build_fuzz_targets; then
    echo "fuzz regression: the fuzz targets did not build" >&2
    exit 1
fi

work=$(mktemp -d /tmp/tarvellion-fuzz-regression-XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=()
for name in "${TARGETS[@]}"; do
    log="$work/$name.log"
    if run_fuzz_target "$name" "$SECONDS_PER_TARGET" "$work/corpus-$name" "$log"; then
        echo "fuzz_$name: $(executions_of "$log"), no finding"
    else
        echo "fuzz_$name: FINDING"
        tail -n 60 "$log"
        failed+=("$name")
    fi
done

if [ "${#failed[@]}" -ne 0 ]; then
    echo "fuzz regression: findings in ${failed[*]} (reproducers in $FUZZ_BUILD/artifacts/)"
    exit 1
fi
echo "fuzz regression: ${#TARGETS[@]} targets, no finding"
