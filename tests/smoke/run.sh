#!/usr/bin/env bash
# The real binary, once, with SDL's dummy video and audio drivers: it loads
# every data file, reaches the title menu and, on SIGTERM, shuts down with
# its six closing lines in order and exit code 0.
#   tests/smoke/run.sh [BUILD_DIR]      (default: build)
# The game reads a scratch data directory of links to BUILD_DIR/data, so the
# player's high scores and display settings there stay untouched; debug.txt
# goes to the scratch directory too.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/tests/smoke/common.sh"
BUILD=$(cd "${1:-$ROOT/build}" && pwd) || exit 1
GAME=$BUILD/tarvellion
DATA=$BUILD/data

fail() {
    echo "smoke: $*" >&2
    if [ -f "$work/debug.txt" ]; then
        echo "--- the last lines of debug.txt:" >&2
        tail -n 25 "$work/debug.txt" >&2
    fi
    exit 1
}

work=$(mktemp -d /tmp/tarvellion-smoke-XXXXXX)
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

[ -x "$GAME" ] || fail "no game binary at $GAME"
[ -f "$DATA/config.txt" ] || fail "no generated data in $DATA"
link_game_data "$DATA" "$work/data"

cd "$work" || exit 1
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$GAME" --windowed --data-dir "$work/data" >"$work/stdout.txt" 2>&1 &
pid=$!

wait_for_title "$pid" debug.txt || fail "no title menu (the game ended or 30 s passed)"

kill -TERM "$pid"
wait_for_exit_code "$pid"
code=$EXIT_CODE
[ -n "$code" ] || fail "still running 10 s after SIGTERM"
pid=
[ "$code" -eq 0 ] || fail "exit code $code after SIGTERM"

sprites=$(grep -c '^Loading .*\.\.\.$' debug.txt)
[ "$sprites" -gt 100 ] || fail "only $sprites sprites loaded"
for bad in "Failed to load image" "Failed to update after loading" "Failed to open font" "Faulty" "Invalid" "DirectX Error" "exception"; do
    ! grep -q "$bad" debug.txt || fail "the log reports a fault: $(grep -m1 "$bad" debug.txt)"
done

# The quit message is only taken by the main loop, which runs only after a
# complete load; then the shutdown lines in this order, the display's own
# release lines between the last two.
expected=("Received WM_QUI." "Exiting game." "Shutting down SoundEngine." "Shutting down FileLoader."
          "Shutting down DirectDraw." "Exiting.")
mapfile -t found < <(grep -n -x -F -f <(printf '%s\n' "${expected[@]}") debug.txt)
[ "${#found[@]}" -eq 6 ] || fail "expected the six shutdown lines once each, found ${#found[@]}"
for i in "${!expected[@]}"; do
    [ "${found[$i]#*:}" = "${expected[$i]}" ] || fail "shutdown line $((i + 1)) is \"${found[$i]#*:}\", not \"${expected[$i]}\""
done
[ "$(tail -n 1 debug.txt)" = "Exiting." ] || fail "the log goes on after \"Exiting.\""
echo "smoke: $sprites sprites loaded, title menu reached, SIGTERM gave the six shutdown lines and exit code 0"
