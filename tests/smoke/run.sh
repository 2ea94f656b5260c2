#!/usr/bin/env bash
# The real binary, once, with SDL's dummy video and audio drivers: it loads
# every data file, reaches the title menu and, on SIGTERM, shuts down with
# its six closing lines in order and exit code 0.
#   tests/smoke/run.sh [BUILD_DIR]      (default: build)
# The game reads a scratch data directory of links to BUILD_DIR/data, so the
# player's high scores there stay untouched, and keeps its settings in a
# scratch XDG_CONFIG_HOME, never the real one; debug.txt goes to the scratch
# directory too.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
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
mkdir "$work/data"
for file in "$DATA"/*; do
    case $(basename "$file") in
        HighScore.txt* | tarvellion.cfg) ;;
        *) ln -s "$file" "$work/data/" ;;
    esac
done

cd "$work" || exit 1
XDG_CONFIG_HOME="$work/config" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$GAME" --windowed --data-dir "$work/data" >"$work/stdout.txt" 2>&1 &
pid=$!

# Loading logs a progress line per sprite; the title menu logs nothing and
# waits for input. At rest on "RelProg" for half a second: the menu is up.
last_size=-1
still=0
for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || fail "the game ended by itself during start-up"
    size=$(stat -c %s debug.txt 2>/dev/null || echo 0)
    if [ "$size" -eq "$last_size" ] && tail -n 1 debug.txt 2>/dev/null | grep -q '^RelProg:'; then
        still=$((still + 1))
        [ "$still" -ge 5 ] && break
    else
        still=0
    fi
    last_size=$size
    sleep 0.1
done
[ "$still" -ge 5 ] || fail "no title menu after 30 s"

kill -TERM "$pid"
code=
for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        code=$?
        break
    fi
    sleep 0.1
done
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
