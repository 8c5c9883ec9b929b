#!/usr/bin/env python3
"""Draws the small pictures of the home and in-game screens into content/UI/Images/.

Flat shapes with smoothed edges, written as RGBA PNG with the standard library only, so the
pictures can be remade and changed without any drawing program:  python3 scripts/make_ui_images.py
Pictures only: every caption is a text label of the screens, drawn by the game's text renderer.
"""
import math
import os
import sys
import struct
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from paint import grow, painted, sd_circle, sd_ring, write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "UI", "Images")

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, inside, c):
        """Paints the shape (a test on x, y) over what is there, each pixel by the share of its
        3x3 sample points inside, so edges come out smooth rather than stair-stepped."""
        offsets = [(i + 0.5) / 3 for i in range(3)]
        for y in range(self.h):
            for x in range(self.w):
                hits = sum(1 for oy in offsets for ox in offsets if inside(x + ox, y + oy))
                if hits:
                    self.px[y][x] = over(self.px[y][x], c, hits / 9.0)

    def save(self, name):
        raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)


def over(under, c, coverage):
    """c with its opacity times coverage, laid over the pixel under (straight alpha)."""
    a = c[3] / 255.0 * coverage
    b = under[3] / 255.0
    out = a + b * (1 - a)
    if out <= 0:
        return (0, 0, 0, 0)
    mix = [(c[k] * a + under[k] * b * (1 - a)) / out for k in range(3)]
    return tuple(int(round(v)) for v in mix) + (int(round(out * 255)),)


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
                hit = not hit
        return hit
    return inside


def thick_line(xa, ya, xb, yb, half):
    def inside(x, y):
        dx, dy = xb - xa, yb - ya
        t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / (dx * dx + dy * dy)))
        return (x - xa - t * dx) ** 2 + (y - ya - t * dy) ** 2 <= half * half
    return inside


WHITE = (255, 255, 255, 255)
DARK = (40, 40, 48, 255)


def badge(name, marks, fill, border):
    """A kill-streak badge: the caption sits on its left half; the right half shows the streak
    as a row of blades (two to five), or a crown for the legendary one."""
    c = Canvas(288, 96)
    c.fill(rounded_rect(0, 0, 288, 96, 30), border)
    c.fill(rounded_rect(6, 6, 282, 90, 24), fill)
    c.fill(rounded_rect(10, 10, 278, 40, 18), (255, 255, 255, 40))  # a soft highlight on top
    if marks:
        step = 100 / marks
        for i in range(marks):
            x = 176 + step * (i + 0.5)
            c.fill(polygon([(x - 7, 74), (x + 3, 22), (x + 9, 26), (x + 3, 74)]), WHITE)
    else:
        c.fill(polygon([(180, 72), (180, 32), (202, 50), (226, 22), (250, 50), (272, 32), (272, 72)]),
               (255, 215, 0, 255))
        c.fill(rounded_rect(180, 66, 272, 76, 3), (255, 215, 0, 255))
    c.save(name)


def main():
    os.makedirs(OUT, exist_ok=True)

    # Kill-streak badges: two to five kills, then the legendary one.
    badge("combo_2.png", 2, (52, 152, 219, 255), (21, 67, 96, 255))
    badge("combo_3.png", 3, (39, 174, 96, 255), (20, 90, 50, 255))
    badge("combo_4.png", 4, (243, 156, 18, 255), (120, 66, 18, 255))
    badge("combo_5.png", 5, (231, 76, 60, 255), (120, 40, 31, 255))
    badge("combo_legendary.png", 0, (142, 68, 173, 255), (255, 215, 0, 255))

    # Enemy status: the icon (a head and shoulders) and the dead mark (a red cross).
    c = Canvas(64, 64)
    c.fill(circle(32, 32, 31), (60, 60, 70, 255))
    c.fill(circle(32, 24, 11), (236, 240, 241, 255))
    c.fill(lambda x, y: circle(32, 58, 20)(x, y) and y < 56, (236, 240, 241, 255))
    c.save("enemy_icon.png")
    c = Canvas(64, 64)
    c.fill(thick_line(12, 12, 52, 52, 6), (230, 40, 40, 255))
    c.fill(thick_line(52, 12, 12, 52, 6), (230, 40, 40, 255))
    c.save("enemy_dead.png")

    # Home screen: the play control, the shop (a shirt for skins), the settings gear, the tap hint.
    c = Canvas(360, 140)
    c.fill(rounded_rect(0, 0, 360, 140, 44), (30, 130, 76, 255))
    c.fill(rounded_rect(6, 6, 354, 128, 38), (46, 204, 113, 255))
    c.fill(polygon([(150, 36), (150, 100), (212, 68)]), WHITE)
    c.save("play_button.png")

    c = Canvas(128, 128)
    c.fill(circle(64, 64, 62), (241, 196, 15, 255))
    c.fill(polygon([(40, 34), (54, 28), (64, 36), (74, 28), (88, 34), (102, 52), (90, 60), (86, 54),
                    (86, 100), (42, 100), (42, 54), (38, 60), (26, 52)]), WHITE)
    c.save("shop_button.png")

    c = Canvas(128, 128)
    c.fill(circle(64, 64, 62), (52, 73, 94, 255))

    def gear(x, y):
        a = math.atan2(y - 64, x - 64)
        r = math.hypot(x - 64, y - 64)
        teeth = 40 if math.cos(8 * a) > 0.3 else 32
        return 14 < r <= teeth
    c.fill(gear, WHITE)
    c.save("setting_button.png")

    c = Canvas(160, 160)
    for radius, alpha in ((76, 60), (58, 110)):
        c.fill(lambda x, y, r=radius: r - 6 <= math.hypot(x - 80, y - 80) <= r, (255, 255, 255, alpha))
    c.fill(circle(80, 80, 30), WHITE)
    c.save("tap_to_start.png")

    # A held aim: the ring under the finger, and the soft frame round the screen while time is
    # slowed (a cool glow at the edges, clear in the middle; it is stretched over the screen).
    write_png(os.path.join(OUT, "finger_ring.png"), 160, 160, painted([
        (grow(sd_ring(80, 80, 52, 7), 5), (20, 26, 40, 150)), (sd_ring(80, 80, 52, 7), (255, 255, 255, 255)),
        (sd_circle(80, 80, 12), (255, 255, 255, 200))]))

    def frame(x, y):
        u, v = (x + 0.5) / 180 * 2 - 1, (y + 0.5) / 320 * 2 - 1
        edge = max(abs(u) ** 6 + abs(v) ** 6, 0) ** (1 / 6)  # a rounded square's distance from the middle
        a = max(0.0, min(1.0, (edge - 0.78) / 0.22)) ** 1.6
        return (150, 205, 255, int(round(200 * a)))
    write_png(os.path.join(OUT, "slow_frame.png"), 180, 320, frame)

    # Backing of the level label.
    c = Canvas(320, 96)
    c.fill(rounded_rect(0, 0, 320, 96, 48), (0, 0, 0, 140))
    c.save("label_back.png")


if __name__ == "__main__":
    main()
