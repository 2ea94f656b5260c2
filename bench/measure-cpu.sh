#!/usr/bin/env bash
# What the real game costs the machine: it runs under Xvfb in an 800 x 600
# window, first on the title menu, then in a level where the frog is moved
# now and then, and the process's own user + system time (from
# /proc/<pid>/stat) is divided by the wall time of each stretch. Also the
# resident size once loading is over. Fails when the title menu uses 3 % or
# more of one core, the level 8 % or more, or the resident size is 128 MiB or
# more.
#   bench/measure-cpu.sh [BUILD_DIR]        (default: build)
# DISPLAY_NUMBER (default 62) picks the Xvfb display; TITLE_SECONDS (10)
# and LEVEL_SECONDS (20) the stretches. Needs Xvfb and xdotool. Sound goes
# to SDL's dummy driver, which still runs the game's mixer at the device's
# pace; SDL_AUDIODRIVER overrides it.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd) || exit 1
GAME=$BUILD/tarvellion
DISPLAY_NUMBER=${DISPLAY_NUMBER:-62}
TITLE_SECONDS=${TITLE_SECONDS:-10}
LEVEL_SECONDS=${LEVEL_SECONDS:-20}
TITLE_LIMIT=3
LEVEL_LIMIT=8
RSS_LIMIT_MIB=128
# shellcheck source=../scripts/wait-for-title.sh
source "$ROOT/scripts/wait-for-title.sh"

work=$(mktemp -d /tmp/tarvellion-cpu-XXXXXX)
xvfb=
pid=
cleanup() {
    [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "measure-cpu: $*" >&2
    exit 1
}

[ -x "$GAME" ] || fail "no game binary at $GAME"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || fail "needs Xvfb and xdotool"

export DISPLAY=:$DISPLAY_NUMBER
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 1 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start on $DISPLAY"
fi

# A scratch data directory of links keeps the player's scores out of it, and
# a scratch XDG_CONFIG_HOME the player's settings.
mkdir "$work/data"
for file in "$BUILD"/data/*; do
    case $(basename "$file") in
        HighScore.txt* | tarvellion.cfg) ;;
        *) ln -s "$file" "$work/data/" ;;
    esac
done
cd "$work" || exit 1
XDG_CONFIG_HOME="$work/config" TARVELLION_TRACE=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$GAME" --windowed --data-dir "$work/data" >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!

ticks=$(getconf CLK_TCK)
# User + system time of the game so far, in clock ticks (fields 14 and 15;
# the name in field 2 has no spaces here).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
now_ns() { date +%s%N; }
# Percent of one core over a stretch of SECONDS, with a command run every
# second (or none).
measure() {
    local seconds=$1 each=${2:-}
    local c0 t0 c1 t1
    c0=$(cpu_ticks)
    t0=$(now_ns)
    for _ in $(seq 1 "$seconds"); do
        sleep 1
        [ -n "$each" ] && $each
    done
    c1=$(cpu_ticks)
    t1=$(now_ns)
    awk -v c="$((c1 - c0))" -v hz="$ticks" -v ns="$((t1 - t0))" 'BEGIN { printf "%.2f", 100 * c / hz / (ns / 1e9) }'
}

wait_for_title "$pid"
window=$(xdotool search --sync --limit 1 --name '^Tarvellion$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window named Tarvellion"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 1

rss_loaded=$(rss_kib)
title=$(measure "$TITLE_SECONDS")

# A level: S on the title menu, then a hop now and then as a player would.
xdotool key --window "$window" s
sleep 2
hop() {
    local keys=(Up Up Left Right Up Down)
    xdotool key --window "$window" "${keys[RANDOM % ${#keys[@]}]}"
}
level=$(measure "$LEVEL_SECONDS" hop)
rss_end=$(rss_kib)
kill -0 "$pid" 2>/dev/null || fail "the game ended while measured"

echo "presentation: $(grep -m1 '^presenting through' stderr.txt || echo 'not traced')"
echo "title menu: ${title} % of one core over ${TITLE_SECONDS} s (limit ${TITLE_LIMIT} %)"
echo "level:      ${level} % of one core over ${LEVEL_SECONDS} s (limit ${LEVEL_LIMIT} %)"
echo "resident:   $((rss_loaded / 1024)) MiB after loading, $((rss_end / 1024)) MiB after the level (limit ${RSS_LIMIT_MIB} MiB)"

status=0
awk -v v="$title" -v l="$TITLE_LIMIT" 'BEGIN { exit !(v < l) }' || { echo "the title menu costs too much"; status=1; }
awk -v v="$level" -v l="$LEVEL_LIMIT" 'BEGIN { exit !(v < l) }' || { echo "the level costs too much"; status=1; }
[ "$((rss_loaded / 1024))" -lt "$RSS_LIMIT_MIB" ] || { echo "too much resident memory"; status=1; }
exit $status
