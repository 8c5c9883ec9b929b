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
import ui_look as look  # noqa: E402
from paint import grow, painted, sd_circle, sd_polygon, sd_ring, sd_round_rect, sd_segment, union, write_png  # noqa: E402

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


def gear_shape(cx, cy, r):
    """A cog: eight teeth round a ring."""
    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        rr = math.hypot(x - cx, y - cy)
        tooth = 0.5 + 0.5 * math.cos(8 * a)
        outer = r * (0.78 + 0.22 * min(1.0, tooth * 1.8))
        return max(rr - outer, r * 0.34 - rr)
    return d


def shirt_shape(cx, cy, s):
    return sd_polygon([(cx - s * 0.24, cy - s * 0.44), (cx - s * 0.1, cy - s * 0.5), (cx, cy - s * 0.38),
                       (cx + s * 0.1, cy - s * 0.5), (cx + s * 0.24, cy - s * 0.44), (cx + s * 0.5, cy - s * 0.16),
                       (cx + s * 0.32, cy - s * 0.02), (cx + s * 0.24, cy - s * 0.12), (cx + s * 0.24, cy + s * 0.48),
                       (cx - s * 0.24, cy + s * 0.48), (cx - s * 0.24, cy - s * 0.12), (cx - s * 0.32, cy - s * 0.02),
                       (cx - s * 0.5, cy - s * 0.16)])


def round_button(name, size, colour, icon):
    """A round button of a colour family with a white icon."""
    light, face, low, edge = look.SHADES[colour]
    c = size / 2
    layers = [(sd_circle(c, c + 5, c - 2), (0, 0, 0, 80)), (sd_circle(c, c - 2, c - 4), edge),
              (sd_circle(c, c - 2, c - 10), low), (sd_circle(c, c - 6, c - 12), look.vertical(light, face, 8, size)),
              (look.intersect(sd_circle(c, c - 6, c - 18), lambda x, y: y - c * 0.8), (255, 255, 255, 55))]
    shape = icon(c, c - 6, size)
    layers += [(grow(shape, 6), edge), (shape, look.WHITE)]
    look.save(name, size, size, layers)


def badge(name, count, colour):
    """A kill-streak badge: the caption sits on its left part; the right part shows the count as
    "x2" .. "x5", or a crown for the streaks past five."""
    w, h = 576, 192
    layers = look.bevel_layers(4, 10, w - 4, h - 4, look.SHADES[colour], 60, rim=8, lip=12)
    light, face, low, edge = look.SHADES[colour]
    if count:
        height = 96
        _, tw = look.text_shape("x" + str(count), 0, 0, height)
        shape, tw = look.text_shape("x" + str(count), w - 56 - tw, 40, height)
        layers += [(grow(shape, 10), edge), (grow(shape, 4), look.WHITE), (shape, (255, 236, 120, 255))]
    else:
        crown = sd_polygon([(370, 150), (360, 56), (410, 100), (448, 40), (486, 100), (536, 56), (526, 150)])
        gems = union(sd_circle(448, 118, 12), sd_circle(398, 126, 9), sd_circle(498, 126, 9))
        layers += [(grow(crown, 9), edge), (crown, look.vertical((255, 240, 150, 255), (255, 178, 20, 255), 40, 150)),
                   (gems, (230, 40, 90, 255))]
    look.save(name, w, h, layers)


def main():
    os.makedirs(OUT, exist_ok=True)

    # Kill-streak badges: two to five kills, then the legendary one.
    badge("combo_2.png", 2, "blue")
    badge("combo_3.png", 3, "green")
    badge("combo_4.png", 4, "gold")
    badge("combo_5.png", 5, "red")
    badge("combo_legendary.png", 0, "purple")

    # Enemy status: the icon (a head and shoulders on a dark disc) and the dead mark (a red cross).
    look.save("enemy_icon.png", 76, 76, [
        (sd_circle(38, 38, 36), look.INK), (sd_circle(38, 38, 31), (58, 66, 86, 255)),
        (sd_circle(38, 28, 12), (240, 244, 248, 255)),
        (look.intersect(sd_circle(38, 66, 22), sd_circle(38, 38, 31)), (240, 244, 248, 255))])
    cross = union(sd_segment(18, 18, 58, 58, 7), sd_segment(58, 18, 18, 58, 7))
    look.save("enemy_dead.png", 76, 76, [(grow(cross, 4), (60, 8, 8, 255)), (cross, (240, 52, 44, 255))])

    # Home screen: the play control, the shop (a shirt for skins), the settings cog, the tap hint.
    layers = look.bevel_layers(0, 0, 432, 168, look.SHADES["green"], 62)
    layers += look.play_icon(216, 75, 88)
    look.save("play_button.png", 432, 168, layers)
    round_button("shop_button.png", 168, "gold", lambda cx, cy, s: shirt_shape(cx, cy, s * 0.56))
    round_button("setting_button.png", 144, "grey", lambda cx, cy, s: gear_shape(cx, cy, s * 0.3))
    look.save("tap_to_start.png", 200, 200, [
        (sd_ring(100, 100, 86, 6), (255, 255, 255, 90)), (sd_ring(100, 100, 62, 7), (255, 255, 255, 160)),
        (grow(sd_circle(100, 100, 32), 6), (20, 26, 40, 160)), (sd_circle(100, 100, 32), look.WHITE)])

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

    # Backing of the level label and of the coin counters: a dark pill with a fine light edge.
    for name, w, h in (("label_back.png", 360, 108), ("counter_back.png", 300, 90), ("caption_back.png", 900, 110)):
        b = 2 * h  # drawn this wide, its middle column stretched out to w
        look.save(name, w, h, [(sd_round_rect(0, 0, b, h, h / 2), (8, 12, 24, 190)),
                               (look.subtract(sd_round_rect(3, 3, b - 3, h - 3, h / 2 - 3),
                                              sd_round_rect(6, 6, b - 6, h - 6, h / 2 - 6)), (255, 255, 255, 60))],
                  stretch_from=b)


if __name__ == "__main__":
    main()
