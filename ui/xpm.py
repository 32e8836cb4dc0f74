"""The program's icon drawing (an XPM file) as pixels, for the scripts that make its icon files."""
import re
import sys


def read_xpm(path):
    """Rows of (r, g, b) or None for a transparent pixel."""
    strings = re.findall(r'"([^"]*)"', path.read_text())
    width, height, ncolours, cpp = map(int, strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + ncolours]:
        key, value = line[:cpp], line[cpp:].split()[-1]
        palette[key] = None if value == "None" else tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = strings[1 + ncolours:1 + ncolours + height]
    if len(rows) != height or any(len(row) != width * cpp for row in rows):
        sys.exit(f"{path}: the pixel rows do not match {width}x{height}")
    return [[palette[row[x * cpp:(x + 1) * cpp]] for x in range(width)] for row in rows]


def averaged(drawing, size):
    """RGBA rows: each target pixel the coverage-weighted average of the source pixels under it."""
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
            row.append((0, 0, 0, 0) if acc[3] == 0 else
                       tuple(round(acc[i] / acc[3]) for i in range(3)) + (round(255 * acc[3] / (scale * scale)),))
        out.append(row)
    return out
