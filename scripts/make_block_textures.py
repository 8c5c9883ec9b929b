#!/usr/bin/env python3
"""Draws the textures of the level blocks and the web rope into content/Textures/ with the
standard library only: the laser beam's stripe (red core, soft edges, brighter dashes along u so
the scroll shows), the rope's two marks (the splat of web where it holds and its head), the
toothed saw blade, the soft contact shadow laid under characters and props, a hit's flash, and
the held aim's pointer, trail and marks.

    python3 scripts/make_block_textures.py
"""
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from paint import clamp8, grow, painted, sd_circle, sd_polygon, sd_ring, sd_segment, segment_distance, union  # noqa: E402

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
    """A ball of web ahead (up) with three short strands trailing behind it."""
    size, c = 64, 32
    trail = [(c, c, c + 16 * math.cos(math.radians(a)), c - 24 * math.sin(math.radians(a))) for a in (58, 90, 122)]
    return size, strands(size, trail, [(c, c + 6, 12)], 5.0, 4.0)


def contact_shadow():
    """The lower half of a soft ellipse: its top edge lies on the surface, under the feet."""
    w, h = 128, 32

    def pixel(x, y):
        u = (x + 0.5) / w * 2 - 1
        v = 1 - (y + 0.5) / h  # 0 at the top edge (the surface), 1 at the bottom
        r = math.hypot(u, v)
        a = max(0.0, 1.0 - r) ** 1.2
        return (0, 0, 0, int(round(255 * min(1.0, a * 1.6))))
    return w, h, pixel


def saw_blade():
    """A steel disc with sixteen hooked teeth, a dark rim, a polished band and a hub of bolts."""
    size, c, teeth = 128, 64, 16

    def radius_at(angle):
        # Each tooth rises steeply and falls slowly, so the blade reads as turning one way.
        f = (angle / (2 * math.pi) * teeth) % 1.0
        return 50 + 12 * (f / 0.8 if f < 0.8 else (1 - f) / 0.2)

    def pixel(x, y):
        dx, dy = x + 0.5 - c, y + 0.5 - c
        r = math.hypot(dx, dy)
        edge = radius_at(math.atan2(dy, dx) % (2 * math.pi))
        if r > edge + 1:
            return (0, 0, 0, 0)
        cover = max(0.0, min(1.0, edge + 1 - r))
        if r > edge - 3.5:
            colour = (32, 34, 40)          # the dark rim round the teeth
        elif r > 44:
            colour = (196, 202, 212)       # the teeth's bright steel
        elif r > 40:
            colour = (120, 126, 136)       # the groove at the foot of the teeth
        elif r > 20:
            shine = 0.5 + 0.5 * math.cos(math.atan2(dy, dx) * 2 + 0.6)
            v = int(150 + 60 * shine)
            colour = (v, v + 4, v + 12)    # the disc, brushed
        elif r > 17:
            colour = (40, 42, 48)
        else:
            colour = (90, 94, 104)         # the hub
            for k in range(3):
                a = k * 2 * math.pi / 3
                if math.hypot(dx - 9 * math.cos(a), dy - 9 * math.sin(a)) < 3.2:
                    colour = (30, 30, 34)
        return colour + (int(round(255 * cover)),)
    return size, size, pixel


def impact_flash():
    """A hit's flash: a white core, a yellow star of eight sharp rays and a soft orange glow."""
    size, c = 128, 64

    def pixel(x, y):
        dx, dy = x + 0.5 - c, y + 0.5 - c
        r = math.hypot(dx, dy) / c
        a = math.atan2(dy, dx)
        # Rays: long and short in turn, sharp at their tips.
        k = abs(math.cos(a * 4))
        reach = 0.35 + 0.6 * k ** 6 * (1.0 if math.cos(a * 4) > 0 else 0.6)
        glow = max(0.0, 1 - r / 0.75) ** 2 * 0.6
        if r < 0.22:
            return (255, 255, 250, 255)
        if r < reach:
            t = (r - 0.22) / max(1e-3, reach - 0.22)
            return (255, int(245 - 60 * t), int(170 - 140 * t), int(255 * min(1.0, 1.15 - t * 0.6)))
        return (255, 150, 40, int(255 * glow))
    return size, size, pixel


def grain(x, y, seed):
    """A cheap wood grain: bands along x, wavering with y and a seed."""
    w = math.sin(y * 0.9 + seed + 2.2 * math.sin(x * 0.05 + seed * 1.7)) * 0.5 + 0.5
    return 0.88 + 0.12 * w


def crate():
    """A wooden crate's face: three planks across, a dark frame round the edge and a brace."""
    size = 128

    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        frame = min(u, v, 1 - u, 1 - v)
        if frame < 0.045:
            return (40, 24, 14, 255)                     # the dark rim: the crate's own outline
        if frame < 0.13:
            g = grain(x, y, 3.0)
            return (clamp8(150 * g), clamp8(92 * g), clamp8(44 * g), 255)   # the frame boards
        # Diagonal brace from corner to corner, with dark edges.
        d = abs(u - v) / math.sqrt(2)
        if d < 0.055:
            g = grain(x + y, y - x, 5.0)
            return (clamp8(158 * g), clamp8(98 * g), clamp8(48 * g), 255) if d < 0.04 else (60, 36, 18, 255)
        plank = int((v - 0.13) / (0.74 / 3))
        seam = ((v - 0.13) / (0.74 / 3)) % 1
        if seam < 0.06:
            return (70, 42, 22, 255)
        g = grain(x, y, plank * 1.3)
        base = (184, 118, 58) if plank % 2 == 0 else (172, 108, 52)
        return tuple(clamp8(c * g) for c in base) + (255,)
    return size, size, pixel


def plank():
    """A bridge plank's face: grain along its length, dark ends and two nails."""
    w, h = 64, 32

    def pixel(x, y):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        edge = min(u * 2, v, 1 - u * 2 + 1, 1 - v)
        if min(u, 1 - u) < 0.04 or min(v, 1 - v) < 0.08:
            return (46, 28, 16, 255)
        for nx in (0.12, 0.88):
            if math.hypot((u - nx) * w, (v - 0.5) * h) < 2.6:
                return (60, 60, 66, 255)
        g = grain(x * 2, y * 3, 1.0)
        del edge
        return (clamp8(170 * g), clamp8(108 * g), clamp8(54 * g), 255)
    return w, h, pixel


def spike_row():
    """Four steel spikes side by side on a strip, lit from the left, each with a dark rim."""
    w, h, n = 256, 96, 4

    def inside(px, py, grow):
        cell = w / n
        k = int(px // cell)
        cx = (k + 0.5) * cell
        half = cell * 0.42 + grow
        top = h - 4 - grow
        if py < -grow or py > top:
            return None
        width = half * (1 - py / (top + 1e-6))
        if abs(px - cx) > width:
            return None
        return (px - cx) / max(1e-6, width)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        core = inside(px, py, 0)
        if core is None:
            return (24, 26, 32, 255) if inside(px, py, 3.0) is not None else (0, 0, 0, 0)
        # Lit flank on the left, shaded flank on the right, a bright ridge between.
        if abs(core) < 0.08:
            v = 250
        elif core < 0:
            v = 205 + 30 * core
        else:
            v = 130 - 40 * core
        return (clamp8(v), clamp8(v + 4), clamp8(v + 14), 255)
    return w, h, pixel


def gate_face():
    """A steel shutter: slats, and black and yellow hazard bands at both ends."""
    w, h = 32, 128

    def pixel(x, y):
        v = (y + 0.5) / h
        u = (x + 0.5) / w
        if min(u, 1 - u) < 0.08:
            return (28, 32, 40, 255)
        if v < 0.12 or v > 0.88:
            stripe = int((x + y) / 6) % 2
            return (236, 188, 40, 255) if stripe else (30, 30, 34, 255)
        slat = (v * 12) % 1
        shade = 0.78 if slat < 0.12 else 1.0 - 0.12 * slat
        return (clamp8(70 * shade), clamp8(118 * shade), clamp8(184 * shade), 255)
    return w, h, pixel


RIM = (22, 26, 36, 255)


def aim_arrow():
    """The aim pointer: a bold arrow pointing up, white over a dark rim."""
    w, h = 64, 128
    body = sd_polygon([(24, 6), (40, 6), (40, 80), (56, 80), (32, 122), (8, 80), (24, 80)])
    return w, h, painted([(grow(body, 4), RIM), (body, (255, 255, 255, 255)),
                          (sd_polygon([(28, 10), (36, 10), (36, 84), (28, 84)]), (255, 222, 90, 255))])


def aim_ring():
    """Where a move lands: a ring with four ticks round it and a dot in the middle."""
    size, c = 128, 64
    ticks = [sd_segment(c + 38 * math.cos(a), c + 38 * math.sin(a), c + 56 * math.cos(a), c + 56 * math.sin(a), 4)
             for a in (0, math.pi / 2, math.pi, 3 * math.pi / 2)]
    shape = union(sd_ring(c, c, 34, 5), *ticks, sd_circle(c, c, 8))
    return size, size, painted([(grow(shape, 4), RIM), (shape, (255, 255, 255, 255))])


def aim_crosshair():
    """Where an attack strikes: a red ring with a cross through it and a hot centre."""
    size, c = 128, 64
    cross = [sd_segment(c + 16 * math.cos(a), c + 16 * math.sin(a), c + 58 * math.cos(a), c + 58 * math.sin(a), 4.5)
             for a in (math.pi / 4, 3 * math.pi / 4, 5 * math.pi / 4, 7 * math.pi / 4)]
    ring = sd_ring(c, c, 38, 6)
    return size, size, painted([(grow(union(ring, *cross), 4), RIM), (ring, (255, 70, 50, 255)),
                                (union(*cross), (255, 255, 255, 255)), (sd_circle(c, c, 7), (255, 220, 80, 255))])


def aim_blocked():
    """A release that starts no run: a grey circle struck through."""
    size, c = 128, 64
    ring = sd_ring(c, c, 40, 7)
    slash = sd_segment(c - 28, c - 28, c + 28, c + 28, 7)
    shape = union(ring, slash)
    return size, size, painted([(grow(shape, 4), RIM), (shape, (214, 220, 228, 255))])


def aim_dot():
    """One dot of the aim's trail (the line's colour tints it)."""
    w, h = 32, 32
    return w, h, painted([(sd_circle(16, 16, 9), RIM), (sd_circle(16, 16, 6), (255, 255, 255, 255))])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "Laser.png"), 64, 16, laser)
    # Pictures for quads in the world: the renderer puts a picture's first row at the quad's
    # bottom, so these are drawn with y up and written upside down.
    quads = [("WebAnchor",) + (web_anchor()[0],) * 2 + (web_anchor()[1],),
             ("WebHead",) + (web_head()[0],) * 2 + (web_head()[1],),
             ("ContactShadow",) + contact_shadow(), ("SawBlade",) + saw_blade(),
             ("ImpactFlash",) + impact_flash(), ("Crate",) + crate(), ("Plank",) + plank(),
             ("Spikes",) + spike_row(), ("Gate",) + gate_face(),
             ("AimArrow",) + aim_arrow(), ("AimRing",) + aim_ring(), ("AimCrosshair",) + aim_crosshair(),
             ("AimBlocked",) + aim_blocked(), ("AimDot",) + aim_dot()]
    for name, w, h, pixel in quads:
        write_png(os.path.join(OUT, name + ".png"), w, h, lambda x, y, p=pixel, h=h: p(x, h - 1 - y))
