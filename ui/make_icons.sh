#!/usr/bin/env bash
# Makes the program's icon files from its drawings with ImageMagick and icoutils: the Windows
# icon ui/numberlist.ico, and the desktop's icons in packaging/icons/.
#
# The drawing is the 32x32 ui/numberlist.xpm, pixel art. The Windows icon holds it in 16
# colours (what the resource must hold at least) and with an alpha channel at 32, 48 and 256
# pixels for the shell, the 256 one stored as PNG; the title bar, the taskbar and Explorer's
# small views take 16, 20 and 24 pixels (96 to 144 dpi), and those are drawn for their size
# (numberlist-16.xpm, -20, -24): scaled down, the digits would not be readable. The desktop gets
# PNGs of the 16, 24 and 32 pixel drawings, a 48 pixel one, and an SVG of the drawing's pixels
# that scales to any size; the icon theme has no 20 pixel size, and the installation names them
# by the program's id.
#
# Run it after changing a drawing: its outputs are committed, and a test checks that they are
# what it makes now.
# Usage: make_icons.sh [DIR]   (default: each file where it is committed; with DIR, all in DIR)
set -euo pipefail
ui=$(cd "$(dirname "$0")" && pwd)
ico_dir=${1:-$ui}
theme_dir=${1:-$ui/../packaging/icons}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# DRAWING SIZE: the drawing must have the size it is drawn for.
check_size() {
    local size
    size=$(identify -format '%wx%h' "$ui/$1")
    [ "$size" = "$2x$2" ] || { echo "$1 is $size, not $2x$2" >&2; exit 1; }
}
# OUTPUT INPUT [OPERATION...]: a PNG with the pixels alone, no time stamp or colour chunks, so
# that a drawing makes the same file each time. OUTPUT names the kind: PNG32: is 8-bit RGBA.
png() {
    local output=$1 input=$2
    shift 2
    convert "$input" "$@" -strip -define png:compression-level=9 "$output"
}

check_size numberlist.xpm 32
drawing=$ui/numberlist.xpm
for size in 16 20 24; do
    check_size "numberlist-$size.xpm" "$size"
    png "PNG32:$work/$size.png" "$ui/numberlist-$size.xpm"
done
png "PNG32:$work/32.png" "$drawing"
# Every pixel tripled and then each 2x2 block averaged: each pixel of the 48 is the average of
# the drawing's pixels under it, weighted by how much of it they cover and by their alpha.
png "PNG32:$work/48.png" "$drawing" -sample 96x96 -scale 48x48
# Pixel art enlarged stays sharp: each pixel repeated.
png "PNG32:$work/256.png" "$drawing" -sample 256x256
# The drawing's own colours in a palette of 16 and its transparent pixels (PNG8: writes binary
# transparency), which icotool keeps as a 4-bit image.
png "PNG8:$work/16-colours.png" "$drawing" -define png:bit-depth=4

# The images in the order the resource lists them. The mask leaves only fully transparent
# pixels out (-t 0), as their alpha does; a 48 pixel edge half covered stays in.
icotool --create --icon --alpha-threshold=0 --output="$work/numberlist.ico" \
    --bit-depth=4 "$work/16-colours.png" \
    --bit-depth=32 "$work/16.png" "$work/20.png" "$work/24.png" "$work/32.png" "$work/48.png" \
    --raw="$work/256.png"
# icotool takes more bits where a palette of 16 does not hold the colours and black, the colour
# it gives the transparent pixels.
icotool --list --index=1 "$work/numberlist.ico" | grep -q -- '--bit-depth=4 ' ||
    { echo "numberlist.xpm has more colours than 16 hold, with black" >&2; exit 1; }

# The drawing as squares, one rectangle for each run of a colour in a row.
convert "$drawing" -depth 8 txt:- | awk -F'[ ,:]+' '
    NR == 1 { size = $5 + 0; next }
    function flush() {
        if (run > 0 && colour != "")
            rects = rects sprintf("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%s\"/>\n", start, row, run, colour)
    }
    {
        x = $1; y = $2
        for (i = 3; i <= NF; i++) if (substr($i, 1, 1) == "#") rgba = substr($i, 2)
        c = substr(rgba, 7, 2) == "00" ? "" : tolower(substr(rgba, 1, 6))
        if (x == 0 || c != colour) { flush(); start = x; run = 0; row = y; colour = c }
        run++
        if (x == size - 1) { flush(); run = 0 }
    }
    END {
        printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n%s</svg>\n", size, size, size, size, rects
    }' >"$work/numberlist.svg"

mkdir -p "$ico_dir" "$theme_dir"
cp "$work/numberlist.ico" "$ico_dir/numberlist.ico"
for size in 16 24 32 48; do cp "$work/$size.png" "$theme_dir/numberlist-$size.png"; done
cp "$work/numberlist.svg" "$theme_dir/numberlist.svg"
