#!/usr/bin/env bash
# The real binary, with SDL's dummy video and audio drivers, twice: once on
# the loose data, once on a data folder that holds nothing but the container
# tarvellion-pack makes of BUILD_DIR/data. Each time it loads every data
# file, reaches the title menu and, on SIGTERM, shuts down with its six
# closing lines in order and exit code 0.
#   tests/smoke/run.sh [BUILD_DIR]      (default: build)
# The game reads scratch data directories (links to BUILD_DIR/data, or the
# packed container), so the player's high scores there stay untouched, and
# keeps its settings in a scratch XDG_CONFIG_HOME, never the real one;
# debug.txt goes to the scratch directory too.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd) || exit 1
GAME=$BUILD/tarvellion
PACK=$BUILD/tarvellion-pack
DATA=$BUILD/data
# shellcheck source=../../scripts/wait-for-title.sh
source "$ROOT/scripts/wait-for-title.sh"
# shellcheck source=common.sh
source "$ROOT/tests/smoke/common.sh"

work=$(mktemp -d /tmp/tarvellion-smoke-XXXXXX)
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "smoke: $*" >&2
    if [ -f "$run/debug.txt" ]; then
        echo "--- the last lines of debug.txt:" >&2
        tail -n 25 "$run/debug.txt" >&2
    fi
    exit 1
}

# Runs the game in the scratch directory $run on the data folder $1.
smoke_run() {
    local data=$1
    cd "$run" || exit 1
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$run" XDG_CONFIG_HOME="$run/config" \
        "$GAME" --windowed --data-dir "$data" \
        >"$run/stdout.txt" 2>&1 &
    pid=$!

    wait_for_title "$pid"

    kill -TERM "$pid"
    wait_for_exit_code "$pid"
    local code=$EXIT_CODE
    [ -n "$code" ] || fail "still running 10 s after SIGTERM"
    pid=
    [ "$code" -eq 0 ] || fail "exit code $code after SIGTERM"

    sprites=$(grep -c '^Loading .*\.\.\.$' debug.txt)
    [ "$sprites" -gt 100 ] || fail "only $sprites sprites loaded"
    for bad in "Failed to load image" "Failed to update after loading" "Failed to open font" "Faulty" "Invalid" \
               "DirectX Error" "exception" "Could not find file in container"; do
        ! grep -q "$bad" debug.txt || fail "the log reports a fault: $(grep -m1 "$bad" debug.txt)"
    done

    # The quit message is only taken by the main loop, which runs only after a
    # complete load; then the shutdown lines in this order, the display's own
    # release lines between the last two.
    local expected=("Received WM_QUI." "Exiting game." "Shutting down SoundEngine." "Shutting down FileLoader."
                    "Shutting down DirectDraw." "Exiting.")
    local found
    mapfile -t found < <(grep -n -x -F -f <(printf '%s\n' "${expected[@]}") debug.txt)
    [ "${#found[@]}" -eq 6 ] || fail "expected the six shutdown lines once each, found ${#found[@]}"
    for i in "${!expected[@]}"; do
        [ "${found[$i]#*:}" = "${expected[$i]}" ] ||
            fail "shutdown line $((i + 1)) is \"${found[$i]#*:}\", not \"${expected[$i]}\""
    done
    [ "$(tail -n 1 debug.txt)" = "Exiting." ] || fail "the log goes on after \"Exiting.\""
}

[ -x "$GAME" ] || fail "no game binary at $GAME"
[ -x "$PACK" ] || fail "no pack tool at $PACK"
[ -f "$DATA/config.txt" ] || fail "no generated data in $DATA"

run=$work/loose
link_game_data "$DATA" "$run/data"
smoke_run "$run/data"
echo "smoke: $sprites sprites loaded, title menu reached, SIGTERM gave the six shutdown lines and exit code 0"

run=$work/packed
mkdir -p "$run/data"
"$PACK" pack "$DATA" "$run/data/Tarvellion.dat" >"$run/pack.txt" 2>&1 || fail "tarvellion-pack failed: $(cat "$run/pack.txt")"
smoke_run "$run/data"
echo "smoke: the same from a data folder holding only the packed container ($(tail -n 1 "$run/pack.txt"))"
