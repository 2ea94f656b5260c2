# Sourced by tests/smoke/run.sh and bench/measure-cpu.sh.
# wait_for_title PID: returns once the game with that process id, logging to
# debug.txt in the current directory, sits in its title menu. Loading logs a
# progress line per sprite; the title menu logs nothing and waits for input,
# so at rest on "RelProg" for half a second the menu is up. Calls the
# caller's fail when the game ends first or after 30 s.
wait_for_title() {
    local pid=$1 last=-1 still=0 size
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || fail "the game ended by itself during start-up: $(tail -n 3 debug.txt 2>/dev/null)"
        size=$(stat -c %s debug.txt 2>/dev/null || echo 0)
        if [ "$size" -eq "$last" ] && tail -n 1 debug.txt 2>/dev/null | grep -q '^RelProg:'; then
            still=$((still + 1))
            [ "$still" -ge 5 ] && return 0
        else
            still=0
        fi
        last=$size
        sleep 0.1
    done
    fail "no title menu after 30 s"
}
