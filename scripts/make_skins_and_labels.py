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
import figure_render  # noqa: E402
import gen_characters  # noqa: E402
from paint import grow, painted, sd_circle, sd_ring, sd_round_rect, union, vertical, write_png  # noqa: E402
from make_ui_images import Canvas, circle, polygon, rounded_rect, thick_line  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3]) + (255,)


# The shop's cards show the hero's own figure: rendered once from the rig, coloured per skin.
CARD = 220          # the shop's cards
LARGE = 440         # the skin offer's picture
SUPER = 2           # samples a side per pixel of the large picture


def hero_shapes():
    skeleton = gen_characters.human_skeleton(kind="Hero")
    pose = dict(gen_characters.RELAX)
    pose.update({"Shoulder_L": (-8, 0, -16), "Shoulder_R": (-8, 0, 16), "Head_M": (-4, -8, 0)})
    shapes = figure_render.Shapes(figure_render.posed_parts(skeleton, pose, 160), LARGE * SUPER, (0, 0.79, 0), 1.72)
    shapes.outline(6 * SUPER)
    return shapes


def shrink(rows, k):
    """RGBA rows k times smaller, each pixel the mean of its k x k block (colour weighted by alpha)."""
    out = []
    n = k * k
    for y in range(0, len(rows) - k + 1, k):
        line = []
        for x in range(0, len(rows[0]) - k + 1, k):
            r = g = b = a = 0
            for yy in range(y, y + k):
                for px in rows[yy][x:x + k]:
                    w = px[3]
                    r += px[0] * w
                    g += px[1] * w
                    b += px[2] * w
                    a += w
            line.append((r // a, g // a, b // a, a // n) if a else (0, 0, 0, 0))
        out.append(line)
    return out


def over(back, front):
    """front laid over back (RGBA rows of one size)."""
    out = []
    for rb, rf in zip(back, front):
        line = []
        for pb, pf in zip(rb, rf):
            a = pf[3] / 255.0
            if a <= 0:
                line.append(pb)
                continue
            ba = pb[3] / 255.0
            oa = a + ba * (1 - a)
            line.append(tuple(int((pf[i] * a + pb[i] * ba * (1 - a)) / oa) for i in range(3)) + (int(oa * 255),))
        out.append(line)
    return out


def card_back(size, locked):
    """A rounded card: light and cool for a skin one has, dark for a locked one."""
    top, bottom = ((236, 244, 255, 255), (186, 206, 236, 255)) if not locked else ((92, 100, 122, 255), (58, 64, 82, 255))
    rim = (20, 28, 48, 255)
    pixel = painted([(sd_round_rect(0, 0, size, size, size * 0.16), rim),
                     (sd_round_rect(5, 5, size - 5, size - 5, size * 0.16 - 5), vertical(top, bottom, 5, size - 5)),
                     (sd_circle(size / 2, size * 0.42, size * 0.34), (255, 255, 255, 70 if not locked else 24))])
    return [[pixel(x, y) for x in range(size)] for y in range(size)]


def padlock(size):
    c = size * 0.78
    body = sd_round_rect(c - 26, c - 12, c + 26, c + 30, 8)
    shackle = sd_ring(c, c - 14, 16, 5)
    shackle_top = lambda x, y: max(shackle(x, y), y - (c - 12))
    pixel = painted([(grow(union(body, shackle_top), 5), (12, 14, 20, 255)),
                     (union(body, shackle_top), (250, 204, 60, 255)), (sd_circle(c, c + 8, 6), (90, 60, 10, 255))])
    return [[pixel(x, y) for x in range(size)] for y in range(size)]


def write_rows(path, rows):
    h, w = len(rows), len(rows[0])
    write_png(path, w, h, lambda x, y: rows[y][x])


def skin_pictures(shapes, index, body, head, large):
    """Skin index's shop card, its locked card and (for the offer) its large picture."""
    figure = figure_render.colour_picture(shapes, [body, head])
    big = shrink(figure, SUPER)
    card = shrink(big, LARGE // CARD)
    write_rows(os.path.join(ROOT, "UI", "Skins", "Skin%02d.png" % index), over(card_back(CARD, False), card))
    dark = figure_render.colour_picture(shapes, [body, head], tint=lambda c: (int(c[0] * 0.2 + 40), int(c[1] * 0.2 + 44),
                                                                                     int(c[2] * 0.2 + 58)))
    locked = over(over(card_back(CARD, True), shrink(shrink(dark, SUPER), LARGE // CARD)), padlock(CARD))
    write_rows(os.path.join(ROOT, "UI", "Skins", "Skin%02d_Locked.png" % index), locked)
    if large:
        write_rows(os.path.join(ROOT, "UI", "Skins", "Skin%02d_Large.png" % index), over(card_back(LARGE, False), big))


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
# The skins the skin offer proposes (Constants::ShowSkinAlertSkinIds); they get a large picture.
OFFERED = (3, 4, 6, 7, 8, 11)

LABELS = {
    "Attention": (label_attention, 2),
    "Hit": (label_hit, 3),
    "Bomb": (label_bomb, 2),
    "Miss": (label_miss, 2),
    "Repel": (label_repel, 2),
}


def main():
    hero = []
    shapes = hero_shapes()
    for i, (body, head) in enumerate(SKINS, 1):
        skin_pictures(shapes, i, body, head, i in OFFERED)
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
