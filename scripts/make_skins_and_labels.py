#!/usr/bin/env python3
"""Draws the skin shop pictures and the floating label pictures, and writes the skin catalogue.

Run from the repository root: python3 scripts/make_skins_and_labels.py
Writes content/UI/Skins/*.png, content/Effects/Labels/*.png and content/Data/CharacterData.json.
Standard library only (the smooth-edged canvas of make_ui_images.py); the same files on every run.
The labels carry no words, so they read the same in every language: a sign for what happened,
drawn in the upper part of a square picture so that, centred on the victim's chest, the sign
shows above the figures rather than over them.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import character_looks  # noqa: E402
from make_ui_images import Canvas, circle, polygon, rounded_rect, thick_line  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3]) + (255,)


def skin_icon(path, body, head, locked, size=128):
    """A shop card: a little figure (head, torso, arms and legs, lit from the upper left) on an
    opaque rounded card; a locked skin is greyed out under a padlock."""
    if locked:
        grey = lambda c: tuple(int(0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]) // 2 + 40 for _ in range(3))
        body, head = grey(body), grey(head)
    c = Canvas(size, size)
    c.fill(rounded_rect(0, 0, size, size, 20), (200, 206, 216, 255) if not locked else (96, 98, 108, 255))
    c.fill(rounded_rect(4, 4, size - 4, size - 4, 17), (240, 243, 248, 255) if not locked else (128, 130, 140, 255))
    dark, light = shade(body, 0.72), shade(body, 1.0)
    for x0 in (48, 66):  # legs
        c.fill(rounded_rect(x0, 78, x0 + 14, 118, 6), dark)
    c.fill(thick_line(40, 56, 32, 88, 6.5), dark)  # arms
    c.fill(thick_line(88, 56, 96, 88, 6.5), dark)
    c.fill(rounded_rect(42, 46, 86, 92, 14), light)  # torso
    c.fill(rounded_rect(46, 50, 62, 84, 7), shade(body, 1.18))
    c.fill(circle(64, 30, 18), shade(head, 0.85))  # head
    c.fill(circle(60, 26, 13), head + (255,))
    if locked:
        c.fill(lambda x, y: 13 <= math.hypot(x - 64, y - 62) <= 19 and y < 64, (40, 40, 46, 255))
        c.fill(rounded_rect(44, 62, 84, 94, 6), (40, 40, 46, 255))
        c.fill(circle(64, 76, 5), (200, 200, 210, 255))
    c.save(path)


def star_points(cx, cy, r_out, r_in, n, turn=0.0):
    return [(cx + (r_out if i % 2 == 0 else r_in) * math.cos(turn + i * math.pi / n),
             cy + (r_out if i % 2 == 0 else r_in) * math.sin(turn + i * math.pi / n)) for i in range(2 * n)]


RIM = (25, 20, 30, 255)


def label_attention(c, v):
    """An exclamation sign in a yellow bubble (two: a pair of them)."""
    signs = [128] if v == 1 else [104, 152]
    for x in signs:
        c.fill(circle(x, 44, 36), RIM)
        c.fill(circle(x, 44, 31), (255, 220, 60, 255))
        c.fill(polygon([(x - 7, 20), (x + 7, 20), (x + 4, 52), (x - 4, 52)]), RIM)
        c.fill(circle(x, 63, 6), RIM)


def label_hit(c, v):
    """An impact star: a dark rim, a hot outer star and a white core."""
    colour = [(255, 90, 60), (255, 140, 40), (255, 70, 110)][v - 1]
    spikes = [9, 7, 11][v - 1]
    c.fill(polygon(star_points(128, 46, 60, 30, spikes, 0.2 * v)), RIM)
    c.fill(polygon(star_points(128, 46, 52, 25, spikes, 0.2 * v)), colour + (255,))
    c.fill(polygon(star_points(128, 46, 26, 13, spikes, 0.2 * v + 0.3)), (255, 250, 230, 255))


def label_bomb(c, v):
    """A blast cloud: puffs of smoke around an orange fireball."""
    puffs = [(92, 52, 26), (128, 36, 34), (164, 52, 26), (110, 62, 24), (146, 62, 24)]
    if v == 2:
        puffs += [(70, 40, 18), (186, 40, 18)]
    for x, y, r in puffs:
        c.fill(circle(x, y, r + 5), RIM)
    for x, y, r in puffs:
        c.fill(circle(x, y, r), (255, 150, 30, 255))
    c.fill(polygon(star_points(128, 48, 30, 16, 8)), (255, 236, 120, 255))


def label_miss(c, v):
    """A pale swoosh: air where the blow went."""
    for k in range(3 if v == 1 else 2):
        y = 24 + k * 22
        arc = lambda x, y, y0=y: 44 <= x <= 212 and abs(y - (y0 + 0.0016 * (x - 128) ** 2)) <= 5
        rim = lambda x, y, y0=y: 40 <= x <= 216 and abs(y - (y0 + 0.0016 * (x - 128) ** 2)) <= 8
        c.fill(rim, RIM)
        c.fill(arc, (170, 200, 255, 255))


def label_repel(c, v):
    """A shield with the blow glancing off it."""
    shield = [(128, 8), (166, 20), (162, 58), (128, 84), (94, 58), (90, 20)]
    c.fill(polygon([(x + (x - 128) * 0.12, y + (y - 46) * 0.12) for x, y in shield]), RIM)
    c.fill(polygon(shield), (120, 220, 255, 255))
    c.fill(polygon([(128, 18), (152, 26), (150, 54), (128, 72)]), (200, 240, 255, 255))
    for side in (-1, 1) if v == 1 else (-1,):
        x0 = 128 + side * 52
        c.fill(thick_line(x0, 40, x0 + side * 36, 22, 7), RIM)
        c.fill(thick_line(x0, 40, x0 + side * 36, 22, 3.5), (255, 255, 255, 255))


# The hero's suits and the enemies' colour families are part of the characters' look.
SKINS = character_looks.HERO_SKINS
ENEMY_SKINS = character_looks.ENEMY_SKINS

LABELS = {
    "Attention": (label_attention, 2),
    "Hit": (label_hit, 3),
    "Bomb": (label_bomb, 2),
    "Miss": (label_miss, 2),
    "Repel": (label_repel, 2),
}


def main():
    hero = []
    for i, (body, head) in enumerate(SKINS, 1):
        for locked in (False, True):
            name = "Skin%02d%s.png" % (i, "_Locked" if locked else "")
            skin_icon(os.path.join(ROOT, "UI", "Skins", name), hex_rgb(body), hex_rgb(head), locked)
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

    for kind, (draw, variants) in LABELS.items():
        for k in range(1, variants + 1):
            c = Canvas(256, 256)
            draw(c, k)
            c.save(os.path.join(ROOT, "Effects", "Labels", "%s_%d.png" % (kind, k)))


if __name__ == "__main__":
    main()
