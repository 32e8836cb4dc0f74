#!/usr/bin/env python3
"""Makes the Windows icon ui/numberlist.ico from the program's drawings: the 32x32 one
ui/numberlist.xpm in 16 colours (what the resource must hold at least), and with an alpha channel
at 32, 48 and 256 pixels for the shell; the title bar, the taskbar and Explorer's small views take
16, 20 and 24 pixels (96 to 144 dpi), and those are drawn for their size (numberlist-16.xpm, -20,
-24): scaled down, the digits would not be readable. Run it after changing a drawing; the icon
is committed beside them, and a test checks that it is current.
Usage: make_ico.py [OUTPUT]   (default: numberlist.ico beside this script)"""
import pathlib
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from xpm import averaged, read_xpm  # noqa: E402


def enlarged(drawing, factor):
    """RGBA rows, each pixel repeated: the drawing is pixel art and stays sharp."""
    return [[(0, 0, 0, 0) if c is None else c + (255,) for c in row for _ in range(factor)]
            for row in drawing for _ in range(factor)]


def and_mask(transparent):
    """The 1-bit mask of an icon image, bottom row first, rows padded to 32 bits."""
    out = b""
    for row in reversed(transparent):
        bits = bytearray((len(row) + 31) // 32 * 4)
        for x, clear in enumerate(row):
            if clear:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bytes(bits)
    return out


def bitmap_header(size, bits, colours=0):
    # An icon's BITMAPINFOHEADER counts the colour image and its mask: twice the height.
    return struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, 0, 0, 0, colours, 0)


def paletted_image(drawing):
    """The drawing with 4 bits a pixel, from a palette of its own colours."""
    # A transparent pixel must be black in the colour image: the mask lets the screen through,
    # and the colour is laid over it with exclusive or.
    colours = sorted({c for row in drawing for c in row if c is not None} | {(0, 0, 0)})
    if len(colours) > 16:
        sys.exit("the drawing has more than 15 colours besides black")
    palette = colours + [(0, 0, 0)] * (16 - len(colours))
    index = {c: i for i, c in enumerate(colours)}
    index[None] = index[(0, 0, 0)]
    size = len(drawing)
    pixels = b""
    for row in reversed(drawing):
        line = bytearray((size * 4 + 31) // 32 * 4)
        for x, c in enumerate(row):
            line[x // 2] |= index[c] << (4 if x % 2 == 0 else 0)
        pixels += bytes(line)
    return (bitmap_header(size, 4, 16) + b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
            + pixels + and_mask([[c is None for c in row] for row in drawing])), 16, 4


def rgba_image(pixels):
    size = len(pixels)
    colour = b"".join(struct.pack("<BBBB", b, g, r, a) for row in reversed(pixels) for r, g, b, a in row)
    return bitmap_header(size, 32) + colour + and_mask([[p[3] == 0 for p in row] for row in pixels]), 0, 32


def png_image(pixels):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    size = len(pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")), 0, 32


def ico(images):
    """images: (size, (data, colour count, bits a pixel))"""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, (image, colours, bits) in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(image), offset + len(data))
        data += image
    return header + entries + data


# The sizes drawn apart from the 32x32 drawing.
SMALL_SIZES = (16, 20, 24)


def main():
    drawing = read_xpm(HERE / "numberlist.xpm")
    if len(drawing) != 32 or len(drawing[0]) != 32:
        sys.exit("the drawing must be 32x32")
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE / "numberlist.ico"
    small = {}
    for size in SMALL_SIZES:
        small[size] = read_xpm(HERE / f"numberlist-{size}.xpm")
        if len(small[size]) != size or len(small[size][0]) != size:
            sys.exit(f"numberlist-{size}.xpm must be {size}x{size}")
    output.write_bytes(ico([
        (32, paletted_image(drawing)),
        *((size, rgba_image(enlarged(small[size], 1))) for size in SMALL_SIZES),
        (32, rgba_image(enlarged(drawing, 1))),
        (48, rgba_image(averaged(drawing, 48))),
        (256, png_image(enlarged(drawing, 8))),
    ]))


main()
