#!/usr/bin/env bash
# What the real game costs the machine: it runs under Xvfb in an 800 x 600
# window, first on the title menu, then in a level where the frog is moved
# now and then, and the process's own user + system time (from
# /proc/<pid>/stat) is divided by the wall time of each stretch. Also the
# resident size once loading is over, and from the frame trace
# (TARVELLION_TRACE_FRAMES) how many frames the title presented and how evenly
# the level's frames came.
#
# The game runs with --refresh=50, the rate the CPU goals are set for, and
# with --refresh=60 beside it, the commonest display; PAIRS (3) such pairs,
# and the figures are their medians. After each run of the game the floor
# program (tarvellion-floor: copy, 32-bit conversion and upload of one
# 800 x 600 frame per step, nothing else) runs as long as the level did, at
# the same rate, in its own process under the same X server; the level's
# figure is also given as a multiple of the floor's.
#
# Beside the title menu and the level it measures help, the credits, high
# scores and the pause panel, SCREEN_SECONDS (5) each; and after each pair
# the level at 50 Hz once more in a 1920 x 1080 window with --scale=smooth
# (the software path's filter filling the window), as a multiple of the
# 800 x 600 level.
#
# Fails when at 50 Hz the title menu, help, high scores or the pause panel
# use more than 0.5 % of one core, the credits more than 2 %, the level more
# than 3.0 % or more than 1.7 times the floor, or the resident
# size after the level is above 56 MiB, or the smooth 1920 x 1080 level
# costs more than 2.5 times the 800 x 600 one; or when the level at 60 Hz costs
# more than 60/50 of its 50 Hz figure (plus 0.2 points of measuring noise).
#   bench/measure-cpu.sh [BUILD_DIR]        (default: build)
# DISPLAY_NUMBER (default 62) picks the Xvfb display; TITLE_SECONDS (10)
# and LEVEL_SECONDS (20) the stretches, PAIRS (3) the runs at each rate.
# Needs Xvfb and xdotool. Sound goes to SDL's dummy driver, which still runs
# the game's mixer at the device's pace; SDL_AUDIODRIVER overrides it.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd) || exit 1
GAME=$BUILD/tarvellion
FLOOR=$BUILD/tarvellion-floor
DISPLAY_NUMBER=${DISPLAY_NUMBER:-62}
TITLE_SECONDS=${TITLE_SECONDS:-10}
LEVEL_SECONDS=${LEVEL_SECONDS:-20}
SCREEN_SECONDS=${SCREEN_SECONDS:-5}
PAIRS=${PAIRS:-3}
TITLE_LIMIT=0.5
CREDITS_LIMIT=2.0
LEVEL_LIMIT=3.0
FLOOR_RATIO_LIMIT=1.7
RSS_LIMIT_MIB=56
SMOOTH_RATIO_LIMIT=2.5
# A server this script starts has room for the 1920 x 1080 window.
export XVFB_SCREEN=${XVFB_SCREEN:-2048x1200x24}
# shellcheck source=../scripts/wait-for-title.sh
source "$ROOT/scripts/wait-for-title.sh"
# shellcheck source=../tests/smoke/common.sh
source "$ROOT/tests/smoke/common.sh"

work=$(mktemp -d /tmp/tarvellion-cpu-XXXXXX)
pid=
floor_pid=
cleanup() {
    [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    [ -n "$floor_pid" ] && kill -TERM "$floor_pid" 2>/dev/null && wait "$floor_pid" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "measure-cpu: $*" >&2
    exit 1
}

[ -x "$GAME" ] || fail "no game binary at $GAME"
[ -x "$FLOOR" ] || fail "no floor program at $FLOOR"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || fail "needs Xvfb and xdotool"

start_xvfb || fail "Xvfb did not start on :$DISPLAY_NUMBER"

# A scratch data directory of links keeps the player's scores out of it, and
# a scratch XDG_CONFIG_HOME the player's settings.
link_game_data "$BUILD/data" "$work/data"
cd "$work" || exit 1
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
frames_so_far() { wc -l <"$trace" 2>/dev/null || echo 0; }
# Median interval of the trace's lines FROM+1 .. TO, in ms, and the share of
# intervals within 2 ms of it, in percent.
frame_pacing() {
    sed -n "$(($1 + 1)),$2p" "$trace" |
        awk 'NR > 1 { print ($1 - last) / 1000 } { last = $1 }' | sort -g |
        awk '{ d[NR] = $1 } END {
            if (NR == 0) { print "no frames"; exit }
            m = (NR % 2) ? d[(NR + 1) / 2] : (d[NR / 2] + d[NR / 2 + 1]) / 2
            for (i = 1; i <= NR; i++) if (d[i] - m <= 2 && m - d[i] <= 2) near++
            printf "median %.2f ms, %.1f %% within 2 ms of it (%d intervals)", m, 100 * near / NR, NR }'
}
hop() {
    local keys=(Up Up Left Right Up Down)
    xdotool key --window "$window" "${keys[RANDOM % ${#keys[@]}]}"
}

# The CPU share of SCREEN_SECONDS on the screen the key KEY leads to.
on_screen() {
    xdotool key --window "$window" "$1"
    sleep 1
    measure "$SCREEN_SECONDS"
}

# One run of the game at --refresh=$1: sets title, help, credits,
# high_scores, level, pause, rss_loaded, rss_end, title_frames, level_frames
# and pacing.
# Starts the game at --refresh=$1 with the further arguments given and
# waits for its title menu: sets pid and window. Its settings (the window's
# size among them) live in $config.
start_game() {
    local refresh=$1
    shift
    trace=$work/frames-$refresh.txt
    rm -f debug.txt
    XDG_CONFIG_HOME="$config" TARVELLION_TRACE=1 TARVELLION_TRACE_FRAMES=$trace \
        SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$GAME" --windowed --refresh="$refresh" "$@" --data-dir "$work/data" >"$work/stdout.txt" 2>"$work/stderr.txt" &
    pid=$!

    wait_for_title "$pid"
    window=$(xdotool search --sync --limit 1 --name '^Tarvellion$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no window named Tarvellion"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 1
}

run_game() {
    local refresh=$1
    config=$work/config
    start_game "$refresh"

    rss_loaded=$(rss_kib)
    local before after
    before=$(frames_so_far)
    title=$(measure "$TITLE_SECONDS")
    title_frames=$(($(frames_so_far) - before))

    # The other screens, each after its transition: help, the credits
    # (from help), high scores (from the title).
    help=$(on_screen h)
    credits=$(on_screen c)
    xdotool key --window "$window" m
    high_scores=$(on_screen g)
    xdotool key --window "$window" m
    sleep 1

    # A level: S on the title menu, then a hop now and then as a player would.
    xdotool key --window "$window" s
    sleep 2
    before=$(frames_so_far)
    level=$(measure "$LEVEL_SECONDS" hop)
    after=$(frames_so_far)
    level_frames=$((after - before))
    rss_end=$(rss_kib)
    pause=$(on_screen p)
    kill -0 "$pid" 2>/dev/null || fail "the game ended while measured"
    pacing=$(frame_pacing "$before" "$after")
    presentation=$(grep -m1 '^presenting through' stderr.txt || echo 'not traced')
    kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    pid=
}

# The level at 50 Hz in a 1920 x 1080 window, smooth: sets smooth_level.
run_smooth_level() {
    # Settings of its own: the 800 x 600 runs must not start in the large
    # window this one leaves remembered.
    config=$work/config-smooth
    start_game 50 --scale=smooth
    xdotool windowsize --sync "$window" 1920 1080 2>/dev/null || xdotool windowsize "$window" 1920 1080
    sleep 1
    local size
    size=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }')
    [ "$size" = 1920x1080 ] || fail "the window is $size, not 1920x1080 (the X screen is too small?)"
    xdotool key --window "$window" s
    sleep 2
    smooth_level=$(measure "$LEVEL_SECONDS" hop)
    kill -0 "$pid" 2>/dev/null || fail "the game ended while measured"
    kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    pid=
}

# The floor program at --refresh=$1 for the level's stretch: sets floor.
run_floor() {
    "$FLOOR" --refresh="$1" >/dev/null 2>"$work/floor-stderr.txt" &
    floor_pid=$!
    sleep 1
    kill -0 "$floor_pid" 2>/dev/null || fail "the floor program did not start: $(cat "$work/floor-stderr.txt")"
    pid=$floor_pid
    floor=$(measure "$LEVEL_SECONDS")
    pid=
    kill -TERM "$floor_pid" 2>/dev/null && wait "$floor_pid" 2>/dev/null
    floor_pid=
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
declare -A titles levels floors rss_ends helps creditss high_scoress pauses
smooth_levels=
for pair in $(seq 1 "$PAIRS"); do
    for refresh in 50 60; do
        run_game "$refresh"
        run_floor "$refresh"
        titles[$refresh]+="$title "
        helps[$refresh]+="$help "
        creditss[$refresh]+="$credits "
        high_scoress[$refresh]+="$high_scores "
        pauses[$refresh]+="$pause "
        levels[$refresh]+="$level "
        floors[$refresh]+="$floor "
        rss_ends[$refresh]+="$((rss_end / 1024)) "
        per_frame=$(awk -v p="$level" -v s="$LEVEL_SECONDS" -v f="$level_frames" 'BEGIN { printf "%.2f", p / 100 * s * 1000 / f }')
        echo "run $pair at $refresh Hz: title ${title} % (${title_frames} frames presented), help ${help} %," \
            "credits ${credits} %, high scores ${high_scores} %, pause ${pause} %," \
            "level ${level} % (${level_frames} frames, ${per_frame} ms of CPU a frame), floor ${floor} %;" \
            "resident $((rss_end / 1024)) MiB; frames: ${pacing}"
        [ "$refresh" = 50 ] && rss_loaded50=$rss_loaded
    done
    run_smooth_level
    smooth_levels+="$smooth_level "
    echo "run $pair smooth at 50 Hz in 1920 x 1080: level ${smooth_level} %"
done
# shellcheck disable=SC2086
title50=$(median ${titles[50]}) title60=$(median ${titles[60]}) level50=$(median ${levels[50]}) level60=$(median ${levels[60]})
# shellcheck disable=SC2086
floor50=$(median ${floors[50]}) floor60=$(median ${floors[60]}) rss_end50=$(median ${rss_ends[50]})
# shellcheck disable=SC2086
help50=$(median ${helps[50]}) credits50=$(median ${creditss[50]}) high_scores50=$(median ${high_scoress[50]})
# shellcheck disable=SC2086
pause50=$(median ${pauses[50]})
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "inf" }'; }
ratio50=$(ratio "$level50" "$floor50") ratio60=$(ratio "$level60" "$floor60")
# shellcheck disable=SC2086
smooth50=$(median $smooth_levels)
smooth_ratio=$(ratio "$smooth50" "$level50")

echo "presentation: $presentation"
echo "title menu: ${title50} % of one core over ${TITLE_SECONDS} s at 50 Hz, ${title60} % at 60 Hz (limit ${TITLE_LIMIT} %)"
echo "screens:    help ${help50} %, high scores ${high_scores50} %, pause ${pause50} % (limit ${TITLE_LIMIT} %)," \
    "credits ${credits50} % (limit ${CREDITS_LIMIT} %), over ${SCREEN_SECONDS} s each at 50 Hz"
echo "level:      ${level50} % of one core over ${LEVEL_SECONDS} s at 50 Hz (limit ${LEVEL_LIMIT} %), ${level60} % at 60 Hz" \
    "(limit 60/50 of the 50 Hz figure: $(awk -v b="$level50" 'BEGIN { printf "%.2f", b * 60 / 50 }') %)"
echo "floor:      ${floor50} % at 50 Hz, ${floor60} % at 60 Hz; game / floor: ${ratio50} at 50 Hz, ${ratio60} at 60 Hz" \
    "(limit ${FLOOR_RATIO_LIMIT})"
echo "smooth:     ${smooth50} % at 50 Hz in a 1920 x 1080 window with --scale=smooth: ${smooth_ratio} times the" \
    "800 x 600 level (limit ${SMOOTH_RATIO_LIMIT})"
echo "resident:   $((rss_loaded50 / 1024)) MiB after loading, ${rss_end50} MiB after the level (limit ${RSS_LIMIT_MIB} MiB)"

status=0
awk -v v="$title50" -v l="$TITLE_LIMIT" 'BEGIN { exit !(v <= l) }' || { echo "the title menu costs too much"; status=1; }
for screen in help high_scores pause; do
    value=${screen}50
    awk -v v="${!value}" -v l="$TITLE_LIMIT" 'BEGIN { exit !(v <= l) }' || { echo "the $screen screen costs too much"; status=1; }
done
awk -v v="$credits50" -v l="$CREDITS_LIMIT" 'BEGIN { exit !(v <= l) }' || { echo "the credits cost too much"; status=1; }
awk -v v="$level50" -v l="$LEVEL_LIMIT" 'BEGIN { exit !(v <= l) }' || { echo "the level costs too much"; status=1; }
awk -v v="$ratio50" -v l="$FLOOR_RATIO_LIMIT" 'BEGIN { exit !(v <= l) }' ||
    { echo "the level costs too much beside the floor"; status=1; }
awk -v v="$level60" -v b="$level50" 'BEGIN { exit !(v <= b * 60 / 50 + 0.2) }' ||
    { echo "the level at 60 Hz costs more than 60/50 of 50 Hz"; status=1; }
[ "$rss_end50" -le "$RSS_LIMIT_MIB" ] || { echo "too much resident memory"; status=1; }
awk -v v="$smooth_ratio" -v l="$SMOOTH_RATIO_LIMIT" 'BEGIN { exit !(v <= l) }' ||
    { echo "the smooth 1920 x 1080 level costs too much beside the 800 x 600 one"; status=1; }
exit $status
