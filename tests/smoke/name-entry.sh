#!/usr/bin/env bash
# The real binary in a real X window (Xvfb): a game is started with the S
# key and lost at once (one life, a one-second level clock), a name is
# typed on the high-score screen, and the game is then ended the three ways
# a player can end it while typing: SIGTERM, Ctrl+C (SIGINT) and closing
# the window. Each must exit 0 and leave the new score in HighScore.txt with
# the letters typed so far. A last run closes standard error and turns on
# TARVELLION_TRACE=1: the trace must not end up in the X connection (the
# game hung there).
#   tests/smoke/name-entry.sh [BUILD_DIR]      (default: build)
# DISPLAY_NUMBER picks the X display (by default an Xvfb of its own on a
# free number). Needs Xvfb and xdotool.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=common.sh
source "$ROOT/tests/smoke/common.sh"
# shellcheck source=../../scripts/wait-for-title.sh
source "$ROOT/scripts/wait-for-title.sh"
BUILD=$(cd "${1:-$ROOT/build}" && pwd) || exit 1
GAME=$BUILD/tarvellion
CLOSE=$BUILD/tests/tarvellion-close-window

work=$(mktemp -d /tmp/tarvellion-name-entry-XXXXXX)
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "name-entry: $*" >&2
    [ -f "$work/debug.txt" ] && tail -n 15 "$work/debug.txt" >&2
    exit 1
}

[ -x "$GAME" ] || fail "no game binary at $GAME"
[ -x "$CLOSE" ] || fail "no $CLOSE (the build found no X11)"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || fail "needs Xvfb and xdotool"

start_xvfb || fail "Xvfb did not start (DISPLAY_NUMBER ${DISPLAY_NUMBER:-free})"

# The game's own data by links, but a config.txt that loses the game at once.
link_game_data "$BUILD/data" "$work/data" config.txt
mkdir "$work/home"
sed -e 's/^numFrogLifes .*/numFrogLifes 1/' -e 's/^levelTimeSeconds .*/levelTimeSeconds 1/' \
    "$BUILD/data/config.txt" >"$work/data/config.txt"

# The guard line of a table text, as the game computes it (FNV-1a over the
# text without its last byte, two values derived from it).
guard_line() {
    local text=$1 hash=2166136261 byte
    for byte in $(printf '%s' "${text%?}" | od -An -v -tu1); do
        hash=$(((hash ^ byte) * 16777619 & 0xFFFFFFFF))
    done
    local second=$(((hash * 0x9E3779B1 + 0x7F4A7C15) & 0xFFFFFFFF))
    local mixed=$(((hash ^ 0xC0DEF00D) & 0xFFFFFFFF))
    local third=$(((((mixed << 13) | (mixed >> 19)) + second) & 0xFFFFFFFF))
    printf '%x%x---%x' "$hash" "$second" "$third"
}

# Scores below zero, so that a game lost with no points still enters.
table="Tarvellion - Highscores"$'\n\n'
for i in $(seq 1 10); do table+="*-$i:Low$i"$'\n'; done
low_table="$table---------------------------------"$'\n'"$(guard_line "$table")"

# Starts the game (the arguments go before it: variables, a wrapper) in
# $work, where it writes debug.txt, and waits for its title menu.
start_game() {
    rm -f "$work/debug.txt"
    cd "$work" || exit 1
    (exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy HOME="$work/home" \
        XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" XDG_STATE_HOME="$work/home/state" \
        "$@" "$GAME" --windowed --data-dir "$work/data") &
    pid=$!
    wait_for_title "$pid"
}

game_window() { xdotool search --sync --onlyvisible --pid "$pid" --name Tarvellion | head -n 1; }

# S on the title menu, then the level's clock runs out with the only life:
# the death, the pause after it, and the high-score screen asks for a name.
lose_and_type() {
    local window
    window=$(game_window)
    [ -n "$window" ] || fail "no game window"
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" s
    sleep 9
    xdotool type --window "$window" --delay 120 "$1"
    sleep 0.5
}

wait_for_exit() {
    wait_for_exit_code "$pid"
    local code=$EXIT_CODE
    pid=
    [ -n "$code" ] || fail "$1: still running 10 s after the quit"
    [ "$code" -eq 0 ] || fail "$1: exit code $code"
}

for way in SIGTERM SIGINT close; do
    printf '%s' "$low_table" >"$work/data/HighScore.txt"
    start_game
    name="${way:0:3}"
    lose_and_type "$name"
    case $way in
        SIGTERM) kill -TERM "$pid" ;;
        SIGINT) kill -INT "$pid" ;;
        close) "$CLOSE" "$(game_window)" || fail "could not ask the window to close" ;;
    esac
    wait_for_exit "$way"
    grep -q "^\*0:$name\$" "$work/data/HighScore.txt" ||
        fail "$way: the new score with \"$name\" is not in the table: $(head -n 4 "$work/data/HighScore.txt")"
    [ "$(tail -n 1 "$work/debug.txt")" = "Exiting." ] || fail "$way: the log does not end with \"Exiting.\""
    echo "name-entry: $way while typing: exit 0, *0:$name saved"
done

# Standard error closed, the trace on: the game must reach the title menu,
# stay responsive and end cleanly.
start_game TARVELLION_TRACE=1 bash -c 'exec 2>&-; exec "$@"' trace
window=$(game_window)
[ -n "$window" ] || fail "no game window with standard error closed"
kill -TERM "$pid"
wait_for_exit "standard error closed"
echo "name-entry: TARVELLION_TRACE=1 with standard error closed: title reached, exit 0 on SIGTERM"
