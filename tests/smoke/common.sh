# Shared by the scripts that run the real binary (tests/smoke/run.sh,
# tests/smoke/name-entry.sh, bench/measure-cpu.sh), beside
# scripts/wait-for-title.sh. Sourced, not run.

# link_game_data FROM TO [NAME...]: TO/ gets a link to every file of FROM/
# except the files the game writes and the NAMEs given, so that the
# player's scores and settings in FROM stay untouched.
link_game_data() {
    local from=$1 to=$2 file name skip
    shift 2
    mkdir -p "$to"
    for file in "$from"/*; do
        name=$(basename "$file")
        case $name in HighScore.txt* | .HighScore.txt* | tarvellion.cfg*) continue ;; esac
        skip=no
        for other in "$@"; do [ "$name" = "$other" ] && skip=yes; done
        [ "$skip" = yes ] || ln -s "$file" "$to/"
    done
}

# wait_for_exit_code PID: sets EXIT_CODE to the exit code of the child
# PID, or to "" when it is still running 10 s later. (Not in a $(...): a
# subshell cannot wait for its parent's child.)
EXIT_CODE=
wait_for_exit_code() {
    local pid=$1
    EXIT_CODE=
    for _ in $(seq 1 100); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            EXIT_CODE=$?
            return
        fi
        sleep 0.1
    done
}

# start_xvfb: with DISPLAY_NUMBER set, makes sure an X server answers on
# :DISPLAY_NUMBER, starting Xvfb there when none does; without it, starts an
# Xvfb of its own on a display number no server holds (so a test never types
# into somebody else's display). Sets DISPLAY and DISPLAY_NUMBER, and
# XVFB_PID when it started one. XVFB_SCREEN (1024x768x24) is the screen of
# a server it starts.
XVFB_PID=
start_xvfb() {
    if [ -z "${DISPLAY_NUMBER:-}" ]; then
        local numberFile
        numberFile=$(mktemp)
        Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 1 50); do [ -s "$numberFile" ] && break; sleep 0.1; done
        DISPLAY_NUMBER=$(tr -dc 0-9 <"$numberFile")
        rm -f "$numberFile"
        [ -n "$DISPLAY_NUMBER" ] || return 1
    fi
    export DISPLAY=:$DISPLAY_NUMBER
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    if [ -z "$XVFB_PID" ]; then
        Xvfb "$DISPLAY" -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
        XVFB_PID=$!
    fi
    for _ in $(seq 1 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}
