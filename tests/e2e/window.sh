#!/usr/bin/env bash
# The whole program in a real window under Xvfb with openbox, used as a person would: find the
# window, check where its frame is, press go, read the fields back through the clipboard, make
# an error box appear and close it, and close the window through the window manager.
# Usage: window.sh PROGRAM OUTPUT_DIR   (screenshots go to OUTPUT_DIR)
set -euo pipefail
program=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/program.log" ] && { echo "--- the program said:" >&2; head -c 20000 "$work/program.log" >&2; }
    import -window root "$out/failure.png" 2>/dev/null || true
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done

"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) || fail "no window captioned Form1"

# The frame is the window manager's child of the root that holds our window.
frame=$window
while :; do
    parent=$(xwininfo -children -id "$frame" | awk '/Parent window id/ {print $4}')
    root=$(xwininfo -children -id "$frame" | awk '/Root window id/ {print $4}')
    [ "$parent" = "$root" ] && break
    frame=$parent
done
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
for _ in $(seq 50); do [ "$(geometry "$frame")" = "192 107 696 480" ] && break; sleep 0.1; done
[ "$(geometry "$frame")" = "192 107 696 480" ] || fail "frame at $(geometry "$frame"), not 192 107 696 480"
[ "$frame" != "$window" ] || fail "the window manager put no frame around the window"

# Positions in the window's client area, from its description.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.2; }
field_text() { # the text of the field whose middle is at that height, read by select all and copy
    click 300 "$1"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.2
    xclip -o -selection clipboard
}
go() { click 133 260; }
A=22 B=54 NFIELD=118

go
[ "$(field_text $B)" = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16," ] || fail "listing is '$(field_text $B)'"
[ "$(field_text $NFIELD)" = "n=16" ] || fail "count is '$(field_text $NFIELD)'"
[ "$(field_text $A)" = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16" ] || fail "input is '$(field_text $A)'"
import -window "$frame" "$out/window-after-go.png"

click 300 $A
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 20 '7,<b>x</b>'
go
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^numberlist$' | head -n 1) || fail "no error box"
sleep 0.3
import -window root "$out/error-box.png"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers Return
for _ in $(seq 50); do xdotool search --onlyvisible --name '^numberlist$' >/dev/null || break; sleep 0.1; done
! xdotool search --onlyvisible --name '^numberlist$' >/dev/null || fail "the error box stayed open"
[ "$(field_text $NFIELD)" = "n=2" ] || fail "count after the error is '$(field_text $NFIELD)'"
[ "$(field_text $B)" = "7,<b>x</b>" ] || fail "B after the error is '$(field_text $B)'"

wmctrl -c Form1
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
set +e
wait "$app"
status=$?
set -e
[ "$status" -eq 0 ] || fail "exit code $status"
echo "window test passed; screenshots in $out"
