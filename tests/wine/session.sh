#!/usr/bin/env bash
# The faults a desktop session brings, met by the whole Windows program under Wine, each time
# from outside as the system or another program brings them: its window closed by a WM_CLOSE,
# posted or sent, also while its error box is open (it ends once the box is closed); the session ending, by the
# system's end-session messages (also with the box open) and by Wine's own end of a session; a
# program file whose window description is gone (the box says why, and it ends with 1); and the
# display gone under it (it ends at once, not 0). Each time the program must end by itself with
# the status it means and leave no process and no crash report behind. And the system's answer
# to how the program's window is scaled: per monitor, as the manifest asks.
# The test has a Wine and a display of its own (STATE_DIR), made anew each time.
# Usage: session.sh WINE_RUN PROBE PROGRAM STATE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.sh"
wine_run=$1 probe=$2 program=$3
begin_wine_test "$wine_run" "$4" "session test"

DISPLAY=$(start_display "$TEST_WORK" openbox) || fail "no display"
export DISPLAY
"$wine_run" --start || fail "no Wine prefix"
prefix=$(cd "$NUMBERLIST_WINE_DIR/prefix" && pwd)
caption=$(main_window caption) || fail "no caption"

probe() { "$wine_run" "$probe" "$@"; }
start_program() { # [PROGRAM]
    "$wine_run" "${1:-$program}" >"$TEST_WORK/program.log" 2>&1 &
    app=$!
    TEST_PIDS+=("$app")
}
wait_for_window() { probe wait "$caption" 30 || fail "$1: no window captioned $caption"; }
# The processes of this test's Wine whose command line has the pattern.
ours() { # PATTERN
    local pid found=1
    for pid in $(pgrep -f "$1"); do
        if grep -qzx "WINEPREFIX=$prefix" "/proc/$pid/environ" 2>/dev/null; then
            echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline")"
            found=0
        fi
    done
    return $found
}
ended() { ! running "$app"; }
# The program ends by itself within SECONDS; its status is printed.
ends() { # SECONDS WHAT
    wait_for "$1" ended || fail "$2: the program runs on"
    set +e
    wait "$app"
    echo $? >"$TEST_WORK/status"
    set -e
    local left
    if left=$(ours 'numberlist\.exe'); then fail "$2: a process of the program is left: $left"; fi
    if left=$(ours winedbg); then fail "$2: the program crashed: $left"; fi
}
ends_with() { # STATUS SECONDS WHAT
    ends "$2" "$3"
    [ "$(cat "$TEST_WORK/status")" = "$1" ] || fail "$3: exit status $(cat "$TEST_WORK/status"), not $1"
}
# A bad item in A, and go pressed: the error box opens.
open_error_box() {
    read -ra a <<<"$(main_window place.A)"
    read -ra go <<<"$(main_window place.Button1)"
    probe set-text "$caption" "${a[@]}" '7,x' || fail "$1: A takes no text"
    probe act "$caption" "${go[@]}" || fail "$1: go has no default action"
    probe wait numberlist 10 || fail "$1: no error box titled numberlist"
}

what="closed by a WM_CLOSE"
start_program
wait_for_window "$what"
# Asked of the system, which scales a window the program does not scale itself.
awareness=$(probe awareness "$caption") || fail "the system says nothing of the window's awareness"
[ "$awareness" = "awareness per-monitor" ] || fail "the window's $awareness, not per-monitor"
probe post-close "$caption" || fail "$what: no window to close"
ends_with 0 10 "$what"

what="closed by a WM_CLOSE sent, not posted"
start_program
wait_for_window "$what"
probe send-close "$caption" || fail "$what: the window did not answer"
ends_with 0 10 "$what"

what="closed by a WM_CLOSE while its box is open"
start_program
wait_for_window "$what"
open_error_box "$what"
probe post-close "$caption" || fail "$what: no window to close"
sleep 1
running "$app" || fail "$what: the program ended with its box open"
probe wait numberlist 0 || fail "$what: the box went before the user closed it"
probe wait "$caption" 0 || fail "$what: the window went before its box was closed"
probe ok numberlist || fail "$what: the box has no OK"
ends_with 0 10 "$what"

what="at the session's end"
start_program
wait_for_window "$what"
[ "$(probe end-session "$caption")" = "query 1" ] || fail "$what: the window refused to end the session"
ends_with 0 10 "$what"

what="at the session's end with its box open"
start_program
wait_for_window "$what"
open_error_box "$what"
[ "$(probe end-session "$caption")" = "query 1" ] || fail "$what: the window refused to end the session"
ends_with 0 10 "$what"

what="at the end of Wine's session"
start_program
wait_for_window "$what"
"$wine_run" wineboot --end-session >>"$TEST_WORK/program.log" 2>&1 || fail "$what: wineboot failed"
ends_with 0 10 "$what"

what="started without its window's description"
broken=$TEST_WORK/numberlist.exe # the box's title comes from the file's name
probe without-resource "$program" "$broken" RCDATA TFORM1 || fail "$what: no copy without TFORM1"
start_program "$broken"
probe wait numberlist 30 || fail "$what: no error box titled numberlist"
probe box numberlist >"$TEST_WORK/box" || fail "$what: the window titled numberlist is no message box"
grep -q '^text .*TFORM1' "$TEST_WORK/box" || fail "$what: the box does not say what is missing:$(printf '\n%s' "$(cat "$TEST_WORK/box")")"
probe ok numberlist || fail "$what: the box has no OK"
ends_with 1 10 "$what"

what="with its display gone"
start_program
wait_for_window "$what"
stop_display "$TEST_WORK"
ends 5 "$what"
[ "$(cat "$TEST_WORK/status")" != 0 ] || fail "$what: exit status 0"
echo "the program ended by itself each time, with the status it means"
