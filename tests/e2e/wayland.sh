#!/usr/bin/env bash
# The program on Qt's Wayland platform, under a headless weston: it must connect, title its window
# with its caption and give the desktop entry's id as its app id (so that the compositor and a
# dock find the entry, its icon and name), draw it, and run on. Weston tells no client another's
# app id: the program's own protocol log (WAYLAND_DEBUG) shows what it sent.
# Usage: wayland.sh PROGRAM DESKTOP_ENTRY
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
program=$1
entry=$2
[ -f "$entry" ] || fail "no desktop entry $entry"
app_id=$(basename "$entry" .desktop)
caption=$(main_window caption) || fail "no caption"
private_runtime_dir
log=$TEST_WORK/program.log
# What the program said, on a failure, without the protocol it sent (the lines in brackets).
# shellcheck disable=SC2034 # read by lib.sh's fail
TEST_LOG_HIDE='^\['

weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
TEST_PIDS+=($!)
wait_for 10 test -S "$XDG_RUNTIME_DIR/wayland-test" || fail "weston did not start"

env -u DISPLAY WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" >"$log" 2>&1 &
app=$!
TEST_PIDS+=("$app")
sent() { grep -q "$1" "$log"; }
# The window is up once a buffer is attached; what it sent before that says how it set itself up.
wait_for 20 sent 'wl_surface@[0-9]*\.attach(wl_buffer' || fail "the program attached no buffer to a surface"
for expected in 'xdg_toplevel@[0-9]*\.set_title("'"$caption"'")' \
    'xdg_toplevel@[0-9]*\.set_app_id("'"${app_id//./\\.}"'")' \
    'xdg_surface@[0-9]*\.ack_configure'; do
    sent "$expected" || fail "the program did not send $expected; of app ids it sent: $(grep -o 'set_app_id([^)]*)' "$log" || echo none)"
done
# Then the compositor shows that frame and tells the program so; it must still run after that.
presented() {
    awk '/ -> wl_surface@[0-9]+\.frame\(new id wl_callback@[0-9]+\)/ {
             match($0, /wl_callback@[0-9]+/); frame[substr($0, RSTART, RLENGTH)] = 1 }
         /^\[[^]]*\] wl_callback@[0-9]+\.done\(/ {
             match($0, /wl_callback@[0-9]+/); if (substr($0, RSTART, RLENGTH) in frame) shown = 1 }
         END { exit !shown }' "$log"
}
wait_for 20 presented || fail "the compositor never told the program its window was shown"
running "$app" || fail "the program ended after showing its window"
echo "the window came up on Wayland"
