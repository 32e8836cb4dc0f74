#!/usr/bin/env bash
# The whole Windows program under Wine in a real window under Xvfb with openbox, used as a person
# would: find the window, check where it is, press go, read the fields back, make an error box
# appear and press its OK, close the window through the window manager; and start it minimised
# and maximised. Where the window and its controls are comes from the window's description.
# Wine draws the window's frame itself (wine-run.sh sets Decorated=N), so the outer rectangle
# Windows reports is the one on the screen. What the program shows is read through Windows by
# wine_probe, from another process; the clipboard is read once too, as select all and copy.
# The test has a Wine of its own (STATE_DIR), made anew each time, so its window and focus are
# not shared with the tests that run beside it.
# Usage: window.sh WINE_RUN PROBE PROGRAM OUTPUT_DIR STATE_DIR   (screenshots go to OUTPUT_DIR)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.sh"
wine_run=$1 probe=$2 program=$3
begin_wine_test "$wine_run" "$5" "window test" "$4"

caption=$(main_window caption) || fail "no caption"
form=$(main_window form) || fail "no name for the window"
start_text=$(main_window start_text) || fail "no start text"
bounds() { place "$1"; }

DISPLAY=$(start_display "$TEST_WORK" openbox) || fail "no display"
export DISPLAY
"$wine_run" --start || fail "no Wine prefix"

probe() { "$wine_run" "$probe" "$@"; }
facts() { probe window "$caption" >"$TEST_WORK/facts" 2>"$TEST_WORK/probe.log" || fail "the probe found no window $caption: $(cat "$TEST_WORK/probe.log")"; }
fact() { awk -v k="$1" '$1 == k { sub("^" k " ", ""); print; exit }' "$TEST_WORK/facts"; }
# The text of the control at the place the description gives that object.
control_text() { # OBJECT
    facts
    awk -v b="$(bounds "$1")" '$1 == "control" && $3 " " $4 " " $5 " " $6 == b {
        sub(/^control [^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ ?/, ""); print; found = 1; exit }
        END { exit !found }' "$TEST_WORK/facts" || fail "no control at $1's place $(bounds "$1")"
}
start_program() { # [wine-run arguments]: the program itself unless given
    "$wine_run" "${@:-$program}" >"$TEST_WORK/program.log" 2>&1 &
    app=$!
    TEST_PIDS+=("$app")
    probe wait "$caption" 30 || fail "no window captioned $caption"
}
close_and_check_exit() {
    wmctrl -c "$caption"
    ended() { ! running "$app"; }
    wait_for 20 ended || fail "the program did not end when its window was closed"
    set +e
    wait "$app"
    local status=$?
    set -e
    [ "$status" -eq 0 ] || fail "exit code $status"
}

start_program
facts
[ "$(fact outer)" = "$(bounds "$form")" ] || fail "the window is at $(fact outer), not $(bounds "$form")"
[ "$(fact state)" = normal ] || fail "the window is $(fact state)"
while read -r name class; do
    grep -q "^control $class $(bounds "$name")\( \|$\)" "$TEST_WORK/facts" || fail "no $class at $name's place $(bounds "$name"):$(printf '\n%s' "$(cat "$TEST_WORK/facts")")"
done <<'EOF'
A Edit
B Edit
C Edit
nfield Edit
Button1 Button
EOF
# On the screen as well: the X window and what the window manager put around it.
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1) || fail "no X window named $caption"
frame=$(frame_of "$window")
placed() { [ "$(geometry "$frame")" = "$(bounds "$form")" ]; }
wait_for 5 placed || fail "on the screen the window is at $(geometry "$frame"), not $(bounds "$form")"

read -r client_left client_top _ < <(fact client)
click() { # OBJECT: a click in its middle, on the screen
    local x y
    read -r x y <<<"$(middle "$1")"
    xdotool mousemove $((client_left + x)) $((client_top + y)) click 1
}
focused() { facts && [ "$(fact foreground)" = 1 ]; }
click_to_type() { # OBJECT: keys go where the focus is; wait for the click to put it there
    click "$1"
    wait_for 5 focused || fail "the window did not take the focus on a click on $1"
}
texts_are() { # B NFIELD: the fields' texts become these once the command has run
    [ "$(control_text B)" = "$1" ] && [ "$(control_text nfield)" = "$2" ]
}

click Button1
wait_for 5 texts_are "$start_text," "n=16" ||
    fail "after go B is '$(control_text B)' and nfield '$(control_text nfield)'"
[ "$(control_text A)" = "$start_text" ] || fail "A is '$(control_text A)'"
[ -z "$(control_text C)" ] || fail "C is '$(control_text C)'"
# The listing once more, as a person copies it: select all and copy, through Wine's clipboard.
mark="not copied yet $RANDOM$RANDOM"
printf %s "$mark" | xclip -i -selection clipboard
click_to_type B
xdotool key --clearmodifiers ctrl+a ctrl+c
copied() { [ "$(xclip -o -selection clipboard 2>/dev/null)" != "$mark" ]; }
wait_for 5 copied || fail "nothing was copied from B"
[ "$(xclip -o -selection clipboard)" = "$start_text," ] ||
    fail "B copied as '$(xclip -o -selection clipboard)'"
read -r frame_left frame_top frame_width frame_height <<<"$(place "$form")"
import -window root -crop "${frame_width}x${frame_height}+${frame_left}+${frame_top}" +repage "$TEST_OUT/window-after-go.png"

click_to_type A
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 20 '7,<b>x</b>'
[ "$(control_text A)" = '7,<b>x</b>' ] || fail "A is '$(control_text A)' after typing"
click Button1
probe wait numberlist 10 || fail "no error box titled numberlist"
probe box numberlist >"$TEST_WORK/box" || fail "the window titled numberlist is no message box"
[ "$(awk '$1 == "text"' "$TEST_WORK/box")" = "text $(not_an_integer '<b>x</b>')" ] ||
    fail "the error box says:$(printf '\n%s' "$(cat "$TEST_WORK/box")")"
grep -qx 'icon 1' "$TEST_WORK/box" || fail "the error box shows no icon"
ok=$(grep '^button ' "$TEST_WORK/box") || true
if [ "$(grep -c '^button ' "$TEST_WORK/box")" -ne 1 ] || [ "${ok##* }" != OK ]; then
    fail "the error box's buttons:$(printf '\n%s' "$ok")"
fi
sleep 0.3 # drawn: the probe saw its controls, the screen follows within a frame
import -window root "$TEST_OUT/error-box.png"
read -r _ ok_left ok_top ok_width ok_height _ <<<"$ok"
xdotool mousemove $((ok_left + ok_width / 2)) $((ok_top + ok_height / 2)) click 1
probe gone numberlist 5 || fail "the error box stayed open after OK"
[ "$(control_text nfield)" = "n=2" ] || fail "count after the error is '$(control_text nfield)'"
[ "$(control_text B)" = "7,<b>x</b>" ] || fail "B after the error is '$(control_text B)'"
[ "$(control_text A)" = '<b>x</b>' ] || fail "A after the error is '$(control_text A)', not the rest from the bad item"
close_and_check_exit

# What a screen reader reads through the accessibility interface, from another process: the
# names and descriptions written down for the window, the roles, the fields' texts, and go
# pressed as the button's default action.
described() { # OBJECT PROPERTY: the object's AccessibleName or AccessibleDescription, or nothing
    case $2 in
    AccessibleName) main_window "name.$1" 2>/dev/null || true ;;
    AccessibleDescription) main_window "description.$1" 2>/dev/null || true ;;
    esac
}
accessible() { # [OBJECT]: the window's client area, or that control
    local place=()
    [ $# -eq 0 ] || read -ra place <<<"$(bounds "$1")"
    probe accessible "$caption" "${place[@]}" >"$TEST_WORK/accessible" 2>"$TEST_WORK/probe.log" ||
        fail "no accessible object for ${1:-the window}: $(cat "$TEST_WORK/probe.log")"
}
said() { awk -v k="$1" '$1 == k { sub("^" k " ?", ""); print; exit }' "$TEST_WORK/accessible"; }
start_program
accessible
[ -n "$(described "$form" AccessibleDescription)" ] || fail "tests/main_window.txt gives the window no description"
if ! { [ "$(said name)" = "$caption" ] && [ "$(said description)" = "$(described "$form" AccessibleDescription)" ] &&
    [ "$(said role)" = client ]; }; then
    fail "the window reads as:$(printf '\n%s' "$(cat "$TEST_WORK/accessible")")"
fi
# OBJECT ROLE VALUE ACTION, "_" for a space in the role and "-" for nothing
while read -r name role value action; do
    accessible "$name"
    [ -n "$(described "$name" AccessibleName)" ] || fail "tests/main_window.txt gives $name no name"
    if ! { [ "$(said name)" = "$(described "$name" AccessibleName)" ] &&
        [ "$(said description)" = "$(described "$name" AccessibleDescription)" ] &&
        [ "$(said role)" = "${role//_/ }" ] && [ "$(said value)" = "${value#-}" ] &&
        [ "$(said action)" = "${action#-}" ]; }; then
        fail "$name reads as:$(printf '\n%s' "$(cat "$TEST_WORK/accessible")")"
    fi
done <<EOF
A text $start_text -
B text - -
C text - -
nfield text - -
Button1 push_button - Press
EOF
read -ra go <<<"$(bounds Button1)"
probe act "$caption" "${go[@]}" || fail "go has no default action"
wait_for 5 texts_are "$start_text," "n=16" ||
    fail "after go's default action B is '$(control_text B)' and nfield '$(control_text nfield)'"
close_and_check_exit

# The show command it is started with: the one a shortcut set to "Minimized" passes (7:
# minimised without taking the focus), and Wine's start as a batch file would use it. Only 3
# maximises and only 7 minimises; Wine's "start /min" asks for 2 (minimised and active), which
# shows normally, as does a start with none.
show_state() { facts && [ "$(fact state)" = "$1" ]; }
for how in "$probe launch 7 $program:minimized" "$probe launch 2 $program:normal" \
    "start /wait /max /unix $program:maximized" "start /wait /min /unix $program:normal"; do
    read -ra command <<<"${how%:*}"
    start_program "${command[@]}"
    wait_for 5 show_state "${how##*:}" || fail "started by '${how%:*}' the window is $(fact state), not ${how##*:}"
    [ "${how##*:}" != maximized ] || import -window root "$TEST_OUT/window-maximized.png"
    close_and_check_exit
done
echo "window test passed; screenshots in $TEST_OUT"
