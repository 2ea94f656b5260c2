#!/usr/bin/env bash
# The whole test suite, as CI runs it:
#   1. the release build of ./play.sh and its tests, a smoke test of the
#      real binary (tests/smoke/run.sh) and its quit paths during name entry
#      in a real X window (tests/smoke/name-entry.sh, Xvfb);
#   2. the same tests built with AddressSanitizer + UndefinedBehaviorSanitizer
#      (build-asan/, reading the data generated in build/data);
#   3. the fuzz targets over their committed corpora, when present;
#   4. the browser build (scripts/build-web.sh, with its own packages) and
#      its test in headless chromium (web/test/browser-test.mjs);
#   5. the desktop entry and the AppStream file (as the build configured it)
#      through desktop-file-validate and appstreamcli.
# Every stage runs even if an earlier one failed; the exit code is non-zero
# when any failed.
set -uo pipefail
cd "$(dirname "$0")"

JOBS=$(nproc)
# Nothing in a test run may open a real window or play a real sound.
export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
summary=()

stage() {
    echo
    echo "=== $* ==="
}

run_ctest() {
    local name=$1 dir=$2 log
    log=$(mktemp)
    ctest --test-dir "$dir" --output-on-failure -j"$JOBS" 2>&1 | tee "$log"
    local status=${PIPESTATUS[0]}
    summary+=("$name: $(grep -E 'tests passed|No tests were found' "$log" | tail -n 1)")
    rm -f "$log"
    [ "$status" -eq 0 ] || failed+=("$name tests")
}

stage "dependencies"
scripts/install-deps.sh || exit 1

stage "release build"
if cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build -j"$JOBS"; then
    stage "release tests"
    run_ctest "release" build
    # The real binary on SDL's dummy drivers: loads, reaches the title
    # menu, ends cleanly on SIGTERM.
    stage "smoke test"
    if tests/smoke/run.sh build; then
        summary+=("smoke: passed")
    else
        summary+=("smoke: FAILED")
        failed+=("smoke test")
    fi
    # The same binary in a real X window (an Xvfb of its own, or the one on
    # DISPLAY_NUMBER): quitting while a high-score name is typed keeps the score.
    stage "name entry under X"
    if tests/smoke/name-entry.sh build; then
        summary+=("name entry under X: passed")
    else
        summary+=("name entry under X: FAILED")
        failed+=("name entry under X")
    fi
else
    failed+=("release build")
fi

stage "sanitizer build"
# -O1 keeps the sanitized suite quick without hiding the asserts.
if cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
        -DTARVELLION_SANITIZE=ON -DTARVELLION_BENCH=OFF -DTARVELLION_DATA=OFF &&
    cmake --build build-asan -j"$JOBS"; then
    # The generated data is the same in both builds: read the release one
    # instead of generating it a second time with an instrumented tool.
    if [ -d build/data ]; then
        rm -rf build-asan/data
        ln -s ../build/data build-asan/data
    fi
    stage "sanitizer tests"
    run_ctest "sanitizers" build-asan
else
    failed+=("sanitizer build")
fi

if [ -x tests/fuzz/run-regression.sh ] || [ -f tests/fuzz/run-regression.sh ]; then
    stage "fuzz regression"
    if bash tests/fuzz/run-regression.sh; then
        summary+=("fuzz regression: passed")
    else
        summary+=("fuzz regression: FAILED")
        failed+=("fuzz regression")
    fi
fi

stage "web build"
if scripts/build-web.sh; then
    stage "browser test"
    # The test holds the canvas against pictures of the release build.
    if [ -x build/tarvellion-reference-frames ] && node web/test/browser-test.mjs --dist build-web/dist --build build; then
        summary+=("browser test: passed")
    else
        summary+=("browser test: FAILED")
        failed+=("browser test")
    fi
else
    failed+=("web build")
fi

stage "desktop files"
if desktop-file-validate packaging/tarvellion.desktop &&
    appstreamcli validate --no-net build/packaging/io.github.tarvellion.Tarvellion.metainfo.xml; then
    summary+=("desktop files: valid")
else
    summary+=("desktop files: INVALID")
    failed+=("desktop files")
fi

stage "summary"
for line in "${summary[@]}"; do echo "$line"; done
if [ "${#failed[@]}" -ne 0 ]; then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
echo "all stages passed"
