#!/usr/bin/env bash
# What a desktop session may do to the running program under Xvfb with openbox, each with the
# window alone and with an error box open: the X server ends under it, another client destroys
# its main window, the session ends: through its session manager (a logout), or with SIGTERM or
# SIGHUP. The program must end, by itself and soon, with the status the fault calls for, and
# never by a signal (a crash).
# Usage: faults.sh PROGRAM FAULT [box]
#   FAULT: display-lost (status 1, what Qt ends with); window-destroyed, logout, sigterm, sighup
#          (status 0: the program ended as asked, and nothing failed)
#   box:   with the error box open when it happens; a destroyed window's program then ends once
#          the user has closed the box
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.sh"
program=$1 fault=$2 box=${3:-}
begin_test ""
caption=$(main_window caption) || fail "no caption"

use_own_display

said() { grep -qx "$1" "$TEST_WORK/sm.log"; } # what the session manager saw of the program
if [ "$fault" = logout ]; then
    python3 "$here/session_manager.py" "$TEST_WORK/sm.address" >"$TEST_WORK/sm.log" 2>&1 &
    manager=$!
    TEST_PIDS+=("$manager")
    wait_for 10 test -s "$TEST_WORK/sm.address" || fail "the session manager did not start: $(cat "$TEST_WORK/sm.log")"
    SESSION_MANAGER=$(cat "$TEST_WORK/sm.address")
    export SESSION_MANAGER
fi
start_program "$program"
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1) || fail "no window captioned $caption"

click() { # CONTROL: a click in its middle
    local x y
    read -r x y <<<"$(middle "$1")"
    xdotool mousemove --window "$window" "$x" "$y" click 1
}
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
box_shown() { xdotool search --onlyvisible --name '^numberlist$' >/dev/null 2>&1; }
# A click before the window manager has taken the window in may go nowhere: it is repeated.
focused_by_click() { click A && active "$window"; }
if [ "$box" = box ]; then
    wait_for 5 focused_by_click || fail "the window did not take the focus on a click on A"
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 '7,no'
    click Button1
    wait_for 10 box_shown || fail "no error box"
fi

ended() { ! running "$app"; }
case $fault in
display-lost)
    # Xvfb is the first process the display started; openbox dies with it.
    kill "$(head -n 1 "$TEST_WORK/display.pids")"
    expected=1
    ;;
window-destroyed)
    xdotool windowclose "$window"
    expected=0
    if [ "$box" = box ]; then
        # The box stays for the user to read; the program must not end under it, nor run on
        # after it without a window.
        sleep 1
        running "$app" || fail "the program ended with its error box still open"
        box_shown || fail "the error box went with the window"
        box_window=$(xdotool search --onlyvisible --name '^numberlist$' | head -n 1)
        xdotool windowactivate --sync "$box_window" 2>/dev/null || true
        wait_for 5 active "$box_window" || fail "the error box did not take the focus"
        xdotool key --clearmodifiers Return
    fi
    ;;
logout)
    wait_for 10 said registered || fail "the program did not register with the session manager"
    kill -s USR1 "$manager"
    expected=0
    ;;
sigterm | sighup)
    kill -s "${fault#sig}" "$app"
    expected=0
    ;;
*) fail "no fault named '$fault'" ;;
esac

wait_for 5 ended || fail "the program still runs 5 s after the $fault${box:+ with the box open}"
status=0
wait_program "$app" "after the $fault" || status=$?
[ "$status" -eq "$expected" ] || fail "exit status $status after the $fault, not $expected"
if [ "$fault" = logout ]; then
    said saved || fail "the program did not save itself when the session ended"
    wait "$manager" || fail "the session manager did not see the program go: $(cat "$TEST_WORK/sm.log")"
fi
echo "after the $fault${box:+ with the box open} the program ended with status $status"
