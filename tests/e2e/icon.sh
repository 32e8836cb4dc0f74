#!/usr/bin/env bash
# The window's icon as a window manager or a dock takes it from the window (_NET_WM_ICON): the
# program's own drawing (ui/numberlist.xpm), 32 by 32 pixels, transparent around it and in its
# colours, each read at a pixel of its own.
# Usage: icon.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
program=$1
begin_test ""

use_own_display

caption=$(main_window caption) || fail "no caption"
start_program "$program"
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1) ||
    fail "no window captioned $caption"

# The width, the height, then the pixels row by row, each 0xAARRGGBB as a decimal number.
icon() { xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null | sed -n 's/^_NET_WM_ICON = //p' | tr -d ,; }
has_icon() { [ -n "$(icon)" ]; }
wait_for 5 has_icon || fail "the window has no icon: $(xprop -id "$window" _NET_WM_ICON 2>&1)"
read -ra icon <<<"$(icon)"
[ "${icon[0]}x${icon[1]}" = 32x32 ] || fail "the icon is ${icon[0]}x${icon[1]}, not 32x32"
[ "${#icon[@]}" -eq 1026 ] || fail "the icon is ${#icon[@]} numbers, not the 2 + 32 * 32 of one image"

# X Y and the colour there: the corners are transparent, the rest each of the drawing's colours.
while read -r x y colour what; do
    value=${icon[2 + y * 32 + x]}
    if [ "$colour" = transparent ]; then
        [ $((value >> 24)) -eq 0 ] || fail_later "pixel $x,$y ($what) is $(printf '%#010x' "$value"), not transparent"
    else
        [ "$value" -eq $((colour)) ] || fail_later "pixel $x,$y ($what) is $(printf '%#010x' "$value"), not $colour"
    fi
done <<'PIXELS'
0 0 transparent top left corner
31 31 transparent bottom right corner
2 1 0xff0b2e6b the frame
3 2 0xff1f63c6 the blue border
5 4 0xffffffff the page
9 7 0xff101010 the first digit
26 4 0xff9ab0d0 the page's shadow
8 22 0xff1e8c3a the green digits
PIXELS
end_checks
echo "the window's icon is the program's drawing"
