#!/usr/bin/env python3
"""Draws the pictures of the widget test panel into content/UI/Test/ (RGBA PNG, standard library
only):  python3 scripts/make_ui_test_images.py
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "UI", "Test")


def write_png(path, w, h, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def checker(x, y):
    # Eight squares a side, orange and blue, so a cut-out edge shows clearly.
    return (240, 140, 40, 255) if ((x // 8) + (y // 8)) % 2 == 0 else (40, 90, 200, 255)


def button(x, y):
    # A rounded bar with a lighter top half.
    w, h, r = 128, 48, 14
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 > r * r:
        return (0, 0, 0, 0)
    return (90, 200, 110, 255) if y < h // 2 else (60, 160, 80, 255)


def star(x, y):
    # A five-point star by the winding of its outline.
    import math

    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rad = 30 if i % 2 == 0 else 12
        pts.append((32 + rad * math.cos(a), 32 - rad * math.sin(a)))
    px, py = x + 0.5, y + 0.5
    inside = False
    for i in range(10):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 10]
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return (255, 210, 60, 255) if inside else (0, 0, 0, 0)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "checker.png"), 64, 64, checker)
    write_png(os.path.join(OUT, "button.png"), 128, 48, button)
    write_png(os.path.join(OUT, "star.png"), 64, 64, star)
