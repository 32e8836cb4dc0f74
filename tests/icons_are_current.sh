#!/usr/bin/env bash
# The committed icon files are what ui/make_icons.sh makes of the drawings now: the Windows icon
# with the same images in the same order (size, colours, bits a pixel, bitmap or PNG) and the
# same pixels, each desktop PNG of the same kind with the same pixels, the SVG the same text.
# Pixels, not bytes, are compared, so that another build of the compressor does not fail it.
# Usage: icons_are_current.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib.sh"

"$source/ui/make_icons.sh" "$work/made"

# FILE: each image of an icon file, as "WxH COLOURS BITS png|bitmap": its directory as icotool
# lists it, and how each image is stored as ImageMagick reads it (PNG, or ICO for a bitmap).
layout() {
    paste -d' ' \
        <(icotool --list "$1" | sed -E 's/.* --width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+) --palette-size=([0-9]+).*/\1x\2 \4 \3/') \
        <(identify -format '%m\n' "$1" | sed -e 's/^PNG$/png/' -e 's/^ICO$/bitmap/')
}
# A B: the number of pixels that differ, colour or alpha.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

committed_ico=$source/ui/numberlist.ico
diff -u <(layout "$committed_ico") <(layout "$work/made/numberlist.ico") ||
    fail_later "ui/numberlist.ico does not hold the images ui/make_icons.sh makes"
mkdir "$work/committed-images" "$work/made-images"
icotool -x -o "$work/committed-images" "$committed_ico"
icotool -x -o "$work/made-images" "$work/made/numberlist.ico"
for made in "$work"/made-images/*.png; do
    committed=$work/committed-images/$(basename "$made")
    [ -f "$committed" ] || continue # the layout above has said so
    [ "$(differing "$committed" "$made")" = 0 ] ||
        fail_later "image $(basename "$made") of ui/numberlist.ico differs from the drawing: $(differing "$committed" "$made") pixels"
done

for size in 16 24 32 48; do
    committed=$source/packaging/icons/numberlist-$size.png made=$work/made/numberlist-$size.png
    kind() { identify -format '%wx%h %[png:IHDR.color_type] %[png:IHDR.bit_depth]' "$1"; }
    [ "$(kind "$committed")" = "$(kind "$made")" ] ||
        fail_later "packaging/icons/numberlist-$size.png is $(kind "$committed"), the drawing makes $(kind "$made")"
    [ "$(differing "$committed" "$made")" = 0 ] ||
        fail_later "packaging/icons/numberlist-$size.png differs from the drawing: $(differing "$committed" "$made") pixels"
done
cmp -s "$source/packaging/icons/numberlist.svg" "$work/made/numberlist.svg" ||
    fail_later "packaging/icons/numberlist.svg is not what the drawing makes"

[ "$TEST_FAILURES" -eq 0 ] || echo "Run ui/make_icons.sh and commit what it makes." >&2
end_checks
echo "the icon files are what the drawings make: $(layout "$committed_ico" | wc -l) images in ui/numberlist.ico, 4 PNGs, the SVG"
