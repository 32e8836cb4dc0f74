#!/usr/bin/env bash
# The program on Qt's Wayland platform, under a headless weston: it must connect, name its window
# "Form1" with the desktop entry's app id (so the compositor finds the icon), and draw it.
# Usage: wayland.sh PROGRAM
set -euo pipefail
program=$1
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$XDG_RUNTIME_DIR"' EXIT

weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/wayland-test" ] || { echo "FAIL: weston did not start" >&2; exit 1; }

log=$XDG_RUNTIME_DIR/program.log
env -u DISPLAY WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" >"$log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$log" && break; sleep 0.05; done
for expected in 'xdg_toplevel@[0-9]*\.set_title("Form1")' \
    'xdg_toplevel@[0-9]*\.set_app_id("org.numberlist.numberlist")' \
    'xdg_surface@[0-9]*\.ack_configure' 'wl_surface@[0-9]*\.attach(wl_buffer'; do
    grep -q "$expected" "$log" || { echo "FAIL: the program did not send $expected" >&2; exit 1; }
done
echo "the window came up on Wayland"
