# Shared by run-regression.sh and run-long.sh: builds the fuzz targets with
# clang into build-fuzz/ (FUZZ_BUILD elsewhere; FUZZ_BUILD_JOBS parallel
# jobs, default one per core) and runs one of them. Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
FUZZ_BUILD=${FUZZ_BUILD:-$ROOT/build-fuzz}
CORPORA=$ROOT/tests/fuzz/corpus
# Every target has a seed corpus of the same name.
TARGETS=()
for dir in "$CORPORA"/*/; do TARGETS+=("$(basename "$dir")"); done

# The quarantine of freed memory would by itself fill the 256 MiB limit of a
# fast target; 16 MiB still catches a use after free of the last inputs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16:detect_leaks=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Everything else the machine may say goes nowhere: the targets open no window.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

build_fuzz_targets() {
    local jobs=${1:-${FUZZ_BUILD_JOBS:-$(nproc)}}
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
        -DTARVELLION_FUZZ=ON -DTARVELLION_TESTS=OFF -DTARVELLION_BENCH=OFF -DTARVELLION_DATA=OFF >/dev/null ||
        return 1
    local names=()
    for t in "${TARGETS[@]}"; do names+=("fuzz_$t"); done
    cmake --build "$FUZZ_BUILD" -j"$jobs" --target "${names[@]}"
}

# run_fuzz_target NAME SECONDS WORK_CORPUS LOG: new inputs go to WORK_CORPUS,
# the committed seeds are only read; a finding is written to
# build-fuzz/artifacts/NAME/. The exit code is libFuzzer's (0: no finding).
# A single allocation over 256 MiB is a finding; the process as a whole may
# grow further, since AddressSanitizer's quarantine of freed memory alone
# takes up to 256 MiB.
run_fuzz_target() {
    local name=$1 seconds=$2 work=$3 log=$4
    local artifacts="$FUZZ_BUILD/artifacts/$name"
    mkdir -p "$work" "$artifacts"
    "$FUZZ_BUILD/fuzz/fuzz_$name" "$work" "$CORPORA/$name" \
        -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=2 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 ${FUZZ_EXTRA:-} >"$log" 2>&1
}

# Executions of a finished run, from libFuzzer's closing line.
executions_of() {
    sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 executions in \2 s/p' "$1" | tail -n 1
}
