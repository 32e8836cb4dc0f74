#!/usr/bin/env python3
"""Makes the page's icons from the program's drawing ui/numberlist.xpm: 32 pixels for the tab,
192 and 512 for the web app manifest, each pixel of the drawing enlarged, as it is pixel art.
Usage: make_icons.py FOLDER"""
import pathlib
import struct
import sys
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "ui"))
from xpm import read_xpm  # noqa: E402


def png(drawing, size):
    factor = size // len(drawing)
    pad = (size - factor * len(drawing)) // 2
    clear = (0, 0, 0, 0)
    rows = [[clear] * size for _ in range(size)]
    for y, row in enumerate(drawing):
        for x, colour in enumerate(row):
            pixel = clear if colour is None else colour + (255,)
            for dy in range(factor):
                for dx in range(factor):
                    rows[pad + y * factor + dy][pad + x * factor + dx] = pixel
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder = pathlib.Path(sys.argv[1])
    drawing = read_xpm(pathlib.Path(__file__).resolve().parents[2] / "ui" / "numberlist.xpm")
    for size in (32, 192, 512):
        (folder / f"numberlist-{size}.png").write_bytes(png(drawing, size))


main()
