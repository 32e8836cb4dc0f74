#!/usr/bin/env bash
# The error box on a desktop of two monitors of different sizes: one X screen of 3200x1024 made
# two RandR 1.5 monitors, the primary of 2560x1024 at the left and beside it one of 640x480 that
# is not primary, then openbox, which places windows by the monitors it finds at its start; on
# them the Qt test program that opens boxes of a window on each (tests/qt/MonitorTest.cpp, which
# knows these figures).
# Usage: monitors.sh TEST_PROGRAM OUTPUT_DIR   (a failure's screenshot goes to OUTPUT_DIR)
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
program=$1
begin_test "$2"
export XDG_RUNTIME_DIR=$TEST_WORK

DISPLAY=$(start_display "$TEST_WORK" "" 3200x1024) || fail "no display"
export DISPLAY
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# The big monitor keeps the screen's one output, the small one has none: the server then makes
# no monitor of its own for the output.
xrandr --setmonitor big 2560/677x1024/271+0+0 screen >/dev/null || fail "no monitor big"
xrandr --setmonitor small 640/169x480/127+2560+0 none >/dev/null || fail "no monitor small"
xrandr --output screen --primary || fail "the output was not made primary"
monitors=$(xrandr --listmonitors)
[ "$(grep -c '^ [0-9]*:' <<<"$monitors")" -eq 2 ] || fail "the monitors are not the two made: $monitors"

DISPLAY=$DISPLAY XDG_CACHE_HOME=$TEST_WORK setsid openbox --sm-disable </dev/null >"$TEST_WORK/openbox.log" 2>&1 &
TEST_PIDS+=("$!")
wait_for 20 wm_up "$DISPLAY" || fail "openbox did not start"

status=0
QT_QPA_PLATFORM=xcb "$program" >"$TEST_WORK/program.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the test program ended with status $status"
cat "$TEST_WORK/program.log"
