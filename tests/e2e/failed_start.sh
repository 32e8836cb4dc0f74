#!/usr/bin/env bash
# A program that cannot make its window, under Xvfb with openbox: it shows the error box (titled
# as the program is named), runs on while the box is open, and ends with status 1 once the user
# has closed it, never with 0 nor by a signal. With sigterm the session ends instead while the
# box is open: the box goes, and the status is still 1.
# Usage: failed_start.sh PROGRAM [sigterm]
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
program=$1 ending=${2:-}
title=$(basename "$program")
begin_test ""
caption=$(main_window caption) || fail "no caption"

use_own_display

start_program "$program"
app=$!
box=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) || fail "no error box titled $title"
! xdotool search --onlyvisible --name "^$caption\$" >/dev/null 2>&1 || fail "a window came up though its description is broken"
sleep 0.5
running "$app" || fail "the program ended with its error box open"

how="closed"
if [ "$ending" = sigterm ]; then
    kill -s TERM "$app"
    how="left by a SIGTERM"
else
    active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    wait_for 5 active "$box" || fail "the error box did not take the focus"
    xdotool key --clearmodifiers Return
fi
ended() { ! running "$app"; }
wait_for 10 ended || fail "the program still runs 10 s after its error box was $how"
status=0
wait_program "$app" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status after a failed start, not 1"
echo "the failed start showed its box and ended with status 1"
