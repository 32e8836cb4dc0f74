#!/usr/bin/env python3
"""Renders the program's 32x32 icon drawing (ui/numberlist.xpm) for the desktop: the drawing
itself as PNG, a 48x48 PNG averaged from it, and an SVG of its pixels that scales to any size.
Run it after changing the drawing; its outputs are committed beside it."""
import pathlib
import re
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
NAME = "org.numberlist.numberlist"


def read_xpm(path):
    strings = re.findall(r'"([^"]*)"', path.read_text())
    width, height, ncolours, cpp = map(int, strings[0].split())
    palette = {}
    for line in strings[1:1 + ncolours]:
        key, value = line[:cpp], line[cpp:].split()[-1]
        palette[key] = None if value == "None" else tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = strings[1 + ncolours:1 + ncolours + height]
    return [[palette[row[x * cpp:(x + 1) * cpp]] for x in range(width)] for row in rows]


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


def averaged(drawing, size):
    """Each target pixel is the coverage-weighted average of the source pixels under it."""
    src = len(drawing)
    scale = src / size
    out = []
    for ty in range(size):
        row = []
        for tx in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            y0, y1, x0, x1 = ty * scale, (ty + 1) * scale, tx * scale, (tx + 1) * scale
            for sy in range(int(y0), min(src, int(y1 + 0.999))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(src, int(x1 + 0.999))):
                    w = wy * (min(x1, sx + 1) - max(x0, sx))
                    c = drawing[sy][sx]
                    if c is not None and w > 0:
                        for i in range(3):
                            acc[i] += c[i] * w
                        acc[3] += w
            area = scale * scale
            row.append((0, 0, 0, 0) if acc[3] == 0 else
                       tuple(round(acc[i] / acc[3]) for i in range(3)) + (round(255 * acc[3] / area),))
        out.append(row)
    return out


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


drawing = read_xpm(HERE.parent.parent / "ui" / "numberlist.xpm")
write_png(HERE / f"{NAME}-32.png", rgba(drawing))
write_png(HERE / f"{NAME}-48.png", averaged(drawing, 48))
(HERE / f"{NAME}.svg").write_text(svg(drawing))
