#!/usr/bin/env bash
# The whole program in a real window under Xvfb with openbox, used as a person would: find the
# window, check where its frame is, press go, read the fields back through the clipboard, make
# an error box appear and close it, and close the window through the window manager. Where the
# window and its controls are comes from the window's description. The window's class must be
# the one its desktop entry names, so that a dock finds the entry (its icon and name) for it.
# Usage: window.sh PROGRAM OUTPUT_DIR DESKTOP_ENTRY   (screenshots go to OUTPUT_DIR)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.sh"
program=$1
entry=$3
begin_test "$2"

# Each object's bounds: the window's frame on the screen, the controls in its client area.
caption=$(main_window caption) || fail "no caption"
start_text=$(main_window start_text) || fail "no start text"
frame_bounds=$(place "$(main_window form)") || fail "no place for the window"

use_own_display

start_program "$program"
app=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1) || fail "no window captioned $caption"

# On X11 Qt gives a window no hint of its desktop entry but WM_CLASS: a dock takes the entry whose
# StartupWMClass is the class, WM_CLASS's second string.
startup_class=$(awk '/^\[/ { group = $0 } group == "[Desktop Entry]" && /^StartupWMClass=/ {
    print substr($0, 16); exit }' "$entry") || fail "no desktop entry $entry"
[ -n "$startup_class" ] || fail "the desktop entry $entry has no StartupWMClass"
wm_class=$(xprop -id "$window" WM_CLASS)
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
[ "$class" = "$startup_class" ] ||
    fail "the window's class is '$class' ($wm_class), not the desktop entry's StartupWMClass '$startup_class'"

# The frame is the window manager's child of the root that holds our window.
frame=$(frame_of "$window")
frame_placed() { [ "$(geometry "$frame")" = "$frame_bounds" ]; }
wait_for 5 frame_placed || fail "frame at $(geometry "$frame"), not $frame_bounds"
[ "$frame" != "$window" ] || fail "the window manager put no frame around the window"

click() { # CONTROL: a click in its middle
    local x y
    read -r x y <<<"$(middle "$1")"
    xdotool mousemove --window "$window" "$x" "$y" click 1
}
# Keys go where the focus is, and the window manager moves it on a click: wait for that before
# typing, or the keys may reach the window that had it.
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
click_to_type() { # CONTROL
    click "$1"
    wait_for 5 active "$window" || fail "the window did not take the focus on a click on $1"
}
# The clipboard holds a mark until the program replaces it with what it copied.
mark=
copied() { [ "$(xclip -o -selection clipboard 2>/dev/null)" != "$mark" ]; }
field_text() { # FIELD: its text, read by select all and copy
    mark="not copied yet $RANDOM$RANDOM"
    printf %s "$mark" | xclip -i -selection clipboard
    click_to_type "$1"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    wait_for 5 copied || fail "nothing was copied from $1"
    xclip -o -selection clipboard
}
go() { click Button1; }

go
[ "$(field_text B)" = "$start_text," ] || fail "listing is '$(field_text B)'"
[ "$(field_text nfield)" = "n=16" ] || fail "count is '$(field_text nfield)'"
[ "$(field_text A)" = "$start_text" ] || fail "input is '$(field_text A)'"
import -window "$frame" "$TEST_OUT/window-after-go.png"

click_to_type A
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 20 '7,<b>x</b>'
go
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^numberlist$' | head -n 1) || fail "no error box"
# The box is on the screen once it is drawn: more colours than the blank window it starts as.
drawn() {
    local colours
    colours=$(import -window "$box" -format %k info: 2>/dev/null) && [ "$colours" -gt 2 ]
}
wait_for 5 drawn || fail "the error box was never drawn"
# The window manager keeps the box above the window it belongs to.
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | awk '{print $NF}')
[ $((owner)) -eq $((window)) ] || fail "the error box belongs to window '$owner', not to the main window ($window)"
import -window root "$TEST_OUT/error-box.png"
xdotool windowactivate --sync "$box" 2>/dev/null || true
wait_for 5 active "$box" || fail "the error box did not take the focus"
xdotool key --clearmodifiers Return
box_closed() { ! xdotool search --onlyvisible --name '^numberlist$' >/dev/null; }
wait_for 5 box_closed || fail "the error box stayed open"
[ "$(field_text nfield)" = "n=2" ] || fail "count after the error is '$(field_text nfield)'"
[ "$(field_text B)" = "7,<b>x</b>" ] || fail "B after the error is '$(field_text B)'"

close_and_end "$app"
echo "window test passed; screenshots in $TEST_OUT"
