#!/usr/bin/env python3
"""Draws the skin shop pictures and the floating label words, and writes the skin catalogue.

Run from the repository root: python3 scripts/make_skins_and_labels.py
Writes content/UI/Skins/*.png, content/Effects/Labels/*.png and content/Data/CharacterData.json.
Standard library only; the same files on every run.
"""
import json
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

FONT = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "#   #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "?": [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "],
    "!": ["  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "],
}


def png(path, width, height, pixels):
    """pixels: list of rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def skin_icon(body, head, locked, size=64):
    """A little figure: a round head over a rounded body, on a soft tile."""
    rows = []
    grey = lambda c: tuple(int(0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]) // 2 + 40 for _ in range(3))
    b = grey(body) if locked else body
    h = grey(head) if locked else head
    for y in range(size):
        row = []
        for x in range(size):
            cx, cy = x - size / 2 + 0.5, y + 0.5
            c = (235, 238, 245, 255) if not locked else (120, 120, 130, 255)
            if (cx * cx + (cy - 18) ** 2) <= 11 ** 2:
                c = h + (255,)
            elif abs(cx) <= 14 and 30 <= cy <= 58 and not (cy > 52 and abs(cx) < 3):
                c = b + (255,)
            if locked and abs(cx) <= 6 and 40 <= cy <= 50:
                c = (60, 60, 66, 255)  # a padlock over the body
            row.append(c)
        rows.append(row)
    return rows


def word_image(text, colour, scale=4, pad=3):
    glyph_w, glyph_h = 5, 7
    w = (len(text) * (glyph_w + 1) - 1 + 2 * pad) * scale
    h = (glyph_h + 2 * pad) * scale
    rows = [[(0, 0, 0, 0)] * w for _ in range(h)]
    for k, ch in enumerate(text):
        g = FONT.get(ch)
        if not g:
            continue
        for gy, line in enumerate(g):
            for gx, cell in enumerate(line):
                if cell != "#":
                    continue
                x0 = (pad + k * (glyph_w + 1) + gx) * scale
                y0 = (pad + gy) * scale
                # a dark rim one pixel around, then the colour
                for y in range(y0 - 2, y0 + scale + 2):
                    for x in range(x0 - 2, x0 + scale + 2):
                        if 0 <= x < w and 0 <= y < h and rows[y][x][3] == 0:
                            rows[y][x] = (25, 20, 30, 255)
                for y in range(y0, y0 + scale):
                    for x in range(x0, x0 + scale):
                        rows[y][x] = colour + (255,)
    return w, h, rows


SKINS = [
    # (body, head) colours of the hero skins, ids 1..n in shop order
    ("#d93a3a", "#f2c9a0"), ("#2f6fd6", "#f2c9a0"), ("#2fae5b", "#e8b98c"), ("#f0a020", "#f2c9a0"),
    ("#8e44ad", "#d9a77f"), ("#1b1b1f", "#f2c9a0"), ("#e8e8ee", "#c98f65"), ("#16a4a8", "#f2c9a0"),
    ("#e85d9c", "#f2c9a0"), ("#6b4a2b", "#e8b98c"), ("#c9b037", "#f2c9a0"), ("#3d4f6b", "#a8713f"),
]

ENEMY_SKINS = [
    ("Baton", "#5a6b7a"), ("Baton", "#7a5a4a"), ("Baton", "#4a6a4a"),
    ("Bomb", "#8a6a2a"), ("Bomb", "#6a4a7a"),
    ("Shield", "#3a4a6a"), ("Shield", "#5a5a5a"),
    ("Brute", "#6a2a2a"),
    ("Toilet", "#f4f4f0"), ("Toilet", "#e6ecf2"),
]

LABELS = {
    "Attention": [("HEY!", (255, 220, 60)), ("?!", (255, 220, 60))],
    "Hit": [("HIT!", (255, 90, 60)), ("POW!", (255, 120, 40)), ("WHAM!", (255, 70, 90))],
    "Bomb": [("BOOM!", (255, 150, 30)), ("KABOOM!", (255, 110, 20))],
    "Miss": [("MISS", (170, 200, 255)), ("OOPS!", (170, 200, 255))],
    "Repel": [("BLOCK!", (120, 220, 255)), ("NOPE!", (120, 220, 255))],
}


def main():
    hero = []
    for i, (body, head) in enumerate(SKINS, 1):
        for locked in (False, True):
            name = "Skin%02d%s.png" % (i, "_Locked" if locked else "")
            png(os.path.join(ROOT, "UI", "Skins", name), 64, 64, skin_icon(hex_rgb(body), hex_rgb(head), locked))
        hero.append({
            "id": i,
            "bodySkin": {"color": body},
            "headSkin": {"color": head},
            "skinItemSprite": "UI/Skins/Skin%02d.png" % i,
            "skinItemLockedSprite": "UI/Skins/Skin%02d_Locked.png" % i,
        })
    enemy = [{"type": t, "skin": {"color": c}} for t, c in ENEMY_SKINS]
    catalogue = {"name": "CharacterData",
                 "components": [{"type": "CharacterData", "heroSkins": hero, "enemySkins": enemy}]}
    with open(os.path.join(ROOT, "Data", "CharacterData.json"), "w") as f:
        json.dump(catalogue, f, indent=2)
        f.write("\n")

    for kind, words in LABELS.items():
        for k, (text, colour) in enumerate(words, 1):
            w, h, rows = word_image(text, colour)
            png(os.path.join(ROOT, "Effects", "Labels", "%s_%d.png" % (kind, k)), w, h, rows)


if __name__ == "__main__":
    main()
