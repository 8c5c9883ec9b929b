#!/usr/bin/env python3
"""Draws the textures of the level blocks into content/Textures/ with the standard library only:
the laser beam's stripe (red core, soft edges, brighter dashes along u so the scroll shows).

    python3 scripts/make_block_textures.py
"""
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


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "Laser.png"), 64, 16, laser)
