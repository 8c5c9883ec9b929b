#!/usr/bin/env python3
"""Draws the textures of the level blocks and the web rope into content/Textures/ with the
standard library only: the laser beam's stripe (red core, soft edges, brighter dashes along u so
the scroll shows), and the rope's two marks: the splat of web where it holds and its head.

    python3 scripts/make_block_textures.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Textures")


def write_png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def laser(x, y):
    w, h = 64, 16
    across = abs((y + 0.5) / h - 0.5) * 2  # 0 at the core, 1 at the edges
    core = max(0.0, 1.0 - across) ** 1.5
    dash = 1.0 if (x // 8) % 2 == 0 else 0.7
    r = int(255 * min(1.0, 0.6 + 0.4 * core) * dash)
    g = int(255 * core * core * 0.7 * dash)
    b = int(255 * core * core * 0.5 * dash)
    a = int(255 * min(1.0, core * 1.4))
    del w
    return (r, g, b, a)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def strands(size, segments, dots, width, rim):
    """A picture of white strands (segments) and blobs (dots: x, y, radius), each with a dark
    rim of `rim` pixels, smooth at the edges; every length is in pixels of the picture."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = min([segment_distance(px, py, *s) - width / 2 for s in segments] +
                [math.hypot(px - cx, py - cy) - r for cx, cy, r in dots])
        core = max(0.0, min(1.0, 0.5 - d))
        edge = max(0.0, min(1.0, 0.5 - (d - rim)))
        # The white core over the dark rim.
        r = g = b = int(round(30 + (250 - 30) * core))
        return (r, g, min(255, b + int(10 * core)), int(round(255 * edge)))
    return pixel


def web_anchor():
    """Eight spokes from the middle, two rings of strands between them and a knot at the centre."""
    size, c = 128, 64
    spokes, rings = [], []
    for k in range(8):
        a = math.radians(k * 45 + 11)
        spokes.append((c, c, c + 56 * math.cos(a), c + 56 * math.sin(a)))
    for radius in (22, 40):
        pts = [(c + radius * math.cos(math.radians(k * 45 + 11)), c + radius * math.sin(math.radians(k * 45 + 11)))
               for k in range(8)]
        for k in range(8):
            (ax, ay), (bx, by) = pts[k], pts[(k + 1) % 8]
            rings.append((ax, ay, bx, by))
    return size, strands(size, spokes + rings, [(c, c, 11)], 5.0, 4.0)


def web_head():
    """A ball of web with three short strands trailing behind it (the picture's lower side)."""
    size, c = 64, 32
    trail = [(c, c, c + 14 * math.cos(math.radians(a)), c - 22 * math.sin(math.radians(a))) for a in (60, 90, 120)]
    trail = [(x0, y0, x1, 64 - y1) for x0, y0, x1, y1 in trail]
    return size, strands(size, trail, [(c, c - 4, 12)], 5.0, 4.0)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "Laser.png"), 64, 16, laser)
    for name, (size, pixel) in (("WebAnchor", web_anchor()), ("WebHead", web_head())):
        write_png(os.path.join(OUT, name + ".png"), size, size, pixel)
