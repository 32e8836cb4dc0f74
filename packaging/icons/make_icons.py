#!/usr/bin/env python3
"""Renders the program's icon drawings for the desktop: the 32x32 one (ui/numberlist.xpm) as
PNG, a 48x48 PNG averaged from it and an SVG of its pixels that scales to any size, and the ones
drawn for 16 and 24 pixels (ui/numberlist-16.xpm, -24) as PNGs of their own; the icon theme has
no 20-pixel size. Run it after changing a drawing; its outputs are committed beside it."""
import pathlib
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "ui"))
from xpm import averaged, read_xpm  # noqa: E402

NAME = "org.numberlist.numberlist"


def write_png(path, pixels):
    """pixels: rows of (r, g, b, a)"""
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    height, width = len(pixels), len(pixels[0])
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rgba(drawing):
    return [[(0, 0, 0, 0) if c is None else c + (255,) for c in row] for row in drawing]


def svg(drawing):
    size = len(drawing)
    rects = []
    for y, row in enumerate(drawing):
        x = 0
        while x < size:
            c = row[x]
            run = 1
            while x + run < size and row[x + run] == c:
                run += 1
            if c is not None:
                rects.append(f'<rect x="{x}" y="{y}" width="{run}" height="1" fill="#{c[0]:02x}{c[1]:02x}{c[2]:02x}"/>')
            x += run
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}" shape-rendering="crispEdges">\n' + "\n".join(rects) + "\n</svg>\n")


UI = HERE.parent.parent / "ui"
drawing = read_xpm(UI / "numberlist.xpm")
for size in (16, 24):
    write_png(HERE / f"{NAME}-{size}.png", rgba(read_xpm(UI / f"numberlist-{size}.xpm")))
write_png(HERE / f"{NAME}-32.png", rgba(drawing))
write_png(HERE / f"{NAME}-48.png", averaged(drawing, 48))
(HERE / f"{NAME}.svg").write_text(svg(drawing))
