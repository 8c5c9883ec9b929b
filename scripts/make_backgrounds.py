#!/usr/bin/env python3
"""Writes the three backdrops of the rooms into content/Backgrounds/ with the standard library
only: Backgrounds.json (the background manager and its City, Factory and Night objects) and the
sky gradients they are painted on.

    python3 scripts/make_backgrounds.py

Each backdrop is a sky gradient behind layers of flat, unlit silhouettes: the farthest layer is
closest to the sky's colour and the nearest still much paler than the room's pieces, so the room
stands in front and the place reads as far away. Everything lies far behind the room (z 10 to
12) and covers what any lens shows (x -6.5 to 6.5, y -5 to 16). The shapes that the room is seen
through sit below the middle of a standard room (floor at y 0, ceiling at 5.6, inner walls at
x +-2.2); the night's moon is a round disc high in that room, clear of its walls and ceiling.
"""
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_block_textures import write_png  # noqa: E402

OUT = os.path.join(HERE, "..", "content", "Backgrounds")


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hex_of(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hex_of(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))


def gradient(name, stops):
    """A vertical gradient through (position 0 at the bottom .. 1 at the top, colour) stops."""
    height = 256

    def pixel(x, y):
        t = 1.0 - (y + 0.5) / height  # PNG rows run top to bottom
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                u = (t - t0) / (t1 - t0) if t1 > t0 else 0.0
                c = rgb(mix(c0, c1, u * u * (3 - 2 * u)))
                return (c[0], c[1], c[2], 255)
        c = rgb(stops[-1][1] if t > stops[-1][0] else stops[0][1])
        return (c[0], c[1], c[2], 255)

    write_png(os.path.join(OUT, name + ".png"), 4, height, pixel)
    return "Backgrounds/" + name + ".png"


def shape(name, primitive, position, scale, colour, rotation=None, texture=None):
    o = {"name": name, "position": [round(v, 3) for v in position], "scale": [round(v, 3) for v in scale]}
    if rotation:
        o["rotation"] = rotation
    material = {"color": colour, "unlit": True}
    if texture:
        material["texture"] = texture
    o["components"] = [{"type": "MeshRenderer", "primitive": primitive, "materials": [material]}]
    return o


def sky(texture):
    return shape("Sky", "Quad", (0, 5.5, 12), (16, 22, 1), "#ffffff", texture=texture)


def skyline(prefix, rnd, z, base, x0, x1, widths, heights, colour, windows=None):
    """A row of blocks standing on y = base from x0 to x1; windows: (colour, chance) of lit rows."""
    out = []
    x = x0
    i = 0
    while x < x1:
        w = rnd.uniform(*widths)
        h = rnd.uniform(*heights)
        i += 1
        out.append(shape("%s%d" % (prefix, i), "Box", (x + w / 2, base + h / 2, z), (w, h, 0.1), colour))
        if windows and w > 0.7 and abs(x + w / 2) < 4.5:
            lit, chance = windows
            rows = int((h - 0.5) / 0.45)
            for r in range(rows):
                for c in range(int((w - 0.2) / 0.32)):
                    if rnd.random() < chance:
                        wx = x + 0.22 + c * 0.32
                        wy = base + 0.35 + r * 0.45
                        out.append(shape("%s%dWindow%d_%d" % (prefix, i, r, c), "Quad", (wx + 0.06, wy, z - 0.06),
                                         (0.14, 0.2, 1), lit))
        x += w + rnd.uniform(0.05, 0.3)
    return out


def city():
    rnd = random.Random(11)
    parts = [sky(gradient("CitySky", [(0.0, "#e6f2f8"), (0.35, "#cfe6f4"), (1.0, "#7fb5de")]))]
    # Clouds: flat rounded puffs high up.
    for i, (x, y, s) in enumerate([(-3.2, 6.6, 1.0), (2.6, 7.4, 0.8), (-0.6, 9.5, 1.2), (4.5, 10.8, 0.9),
                                   (-4.8, 12.5, 1.1), (1.4, 13.4, 0.8), (-1.4, 4.6, 0.7)]):
        for j, (dx, dy, k) in enumerate([(-0.55, 0, 0.7), (0, 0.12, 1.0), (0.6, 0.02, 0.75)]):
            parts.append(shape("Cloud%d_%d" % (i, j), "Sphere", (x + dx * s, y + dy * s, 11.6),
                               (1.3 * s * k, 0.7 * s * k, 0.1), "#f6fafd"))
    parts += skyline("FarTower", rnd, 11.4, -5, -6.5, 6.5, (0.9, 1.8), (6.5, 8.8), "#bcd5e8")
    parts += skyline("Tower", rnd, 11.0, -5, -6.5, 6.5, (0.8, 1.5), (4.5, 7.2), "#a9c6dd", ("#c4dbec", 0.55))
    parts += skyline("House", rnd, 10.6, -5, -6.5, 6.5, (1.0, 2.0), (2.8, 4.4), "#98b8d2", ("#b4cfe4", 0.4))
    # A water tower on the near roofs.
    parts.append(shape("WaterTank", "Cylinder", (1.7, 0.3, 10.55), (0.9, 0.45, 0.1), "#8fb0cb"))
    parts.append(shape("WaterTankRoof", "Box", (1.7, 0.82, 10.55), (1.0, 0.12, 0.1), "#86a8c4"))
    return {"name": "City", "children": parts}


def factory():
    rnd = random.Random(23)
    parts = [sky(gradient("FactorySky", [(0.0, "#f6dfc0"), (0.3, "#f2cfa8"), (1.0, "#c99a86")]))]
    parts.append(shape("Sun", "Sphere", (-1.6, 7.2, 11.8), (1.6, 1.6, 0.1), "#fbe8c6"))
    # Far chimneys with their smoke drifting right.
    for i, (x, h) in enumerate([(-5.2, 9.0), (-2.9, 10.2), (-0.2, 8.4), (3.1, 9.6), (5.6, 8.8)]):
        parts.append(shape("Chimney%d" % i, "Box", (x, -5 + h / 2, 11.4), (0.45, h, 0.1), "#d6b49a"))
        parts.append(shape("ChimneyBand%d" % i, "Box", (x, -5 + h - 0.6, 11.38), (0.5, 0.18, 0.1), "#dcc0a8"))
        for j in range(4):
            s = 0.45 + 0.22 * j
            parts.append(shape("Smoke%d_%d" % (i, j), "Sphere", (x + 0.35 * j + 0.1, -5 + h + 0.35 + 0.5 * j, 11.5),
                               (s, s * 0.8, 0.1), mix("#efe1d2", "#f4dcc0", j / 4)))
    # Sheds with saw-tooth roofs.
    x = -8.0
    i = 0
    while x < 8:
        w = rnd.uniform(2.2, 3.2)
        h = rnd.uniform(3.0, 4.2)
        parts.append(shape("Shed%d" % i, "Box", (x + w / 2, -5 + h / 2, 11.0), (w, h, 0.1), "#c9a48c"))
        teeth = int(w / 0.8)
        for t in range(teeth):
            tx = x + 0.4 + t * (w / teeth)
            parts.append(shape("Shed%dTooth%d" % (i, t), "Box", (tx, -5 + h, 11.0), (0.56, 0.56, 0.1), "#c9a48c",
                               rotation=[0, 0, 45]))
        x += w + rnd.uniform(0.1, 0.6)
        i += 1
    # Tanks and a pipe bridge in front.
    for i, (x, r) in enumerate([(-3.6, 1.3), (-2.2, 1.0), (3.4, 1.5)]):
        parts.append(shape("Tank%d" % i, "Cylinder", (x, -2.0 + r * 0.5, 10.6), (r, r * 0.75, 0.1), "#b88f78"))
        parts.append(shape("TankTop%d" % i, "Sphere", (x, -2.0 + r * 1.25, 10.58), (r, r * 0.45, 0.1), "#b88f78"))
    parts.append(shape("PipeBridge", "Box", (0.4, 0.9, 10.5), (12, 0.16, 0.1), "#b08a74"))
    for i, x in enumerate([-4.5, -1.5, 1.5, 4.5]):
        parts.append(shape("PipeLeg%d" % i, "Box", (x, -2.0, 10.5), (0.14, 5.8, 0.1), "#b08a74"))
    return {"name": "Factory", "children": parts}


def night():
    rnd = random.Random(37)
    parts = [sky(gradient("NightSky", [(0.0, "#3f4f80"), (0.3, "#2c3966"), (1.0, "#141a33")]))]
    # Stars: small, dim, most of them above the rooftops.
    for i in range(70):
        x = rnd.uniform(-7, 7)
        y = rnd.uniform(1.5, 15.5)
        s = rnd.choice([0.05, 0.06, 0.08])
        parts.append(shape("Star%d" % i, "Sphere", (x, y, 11.9), (s, s, 0.05), rnd.choice(["#c9cfe6", "#aeb7d9", "#e0e3f0"])))
    # The moon: a round disc with a faint halo, high in the room and clear of its walls.
    parts.append(shape("MoonHalo", "Sphere", (1.05, 4.35, 11.85), (1.45, 1.45, 0.05), "#34426f"))
    parts.append(shape("Moon", "Sphere", (1.05, 4.35, 11.8), (0.95, 0.95, 0.05), "#efe8c8"))
    parts.append(shape("MoonShade1", "Sphere", (0.85, 4.5, 11.78), (0.22, 0.18, 0.05), "#e0d8b4"))
    parts.append(shape("MoonShade2", "Sphere", (1.3, 4.15, 11.78), (0.16, 0.13, 0.05), "#e0d8b4"))
    parts += skyline("FarTower", rnd, 11.4, -5, -6.5, 6.5, (0.9, 1.7), (6.0, 8.2), "#28335c", ("#3a4573", 0.25))
    parts += skyline("Tower", rnd, 11.0, -5, -6.5, 6.5, (0.8, 1.5), (4.2, 6.6), "#222c52", ("#d8c27a", 0.22))
    parts += skyline("House", rnd, 10.6, -5, -6.5, 6.5, (1.0, 2.0), (2.6, 4.0), "#1d2647", ("#e6cf86", 0.3))
    return {"name": "Night", "children": parts}


def main():
    os.makedirs(OUT, exist_ok=True)
    backgrounds = {
        "name": "Backgrounds",
        "components": [{"type": "BgManager", "bgObjects": ["City", "Factory", "Night"]}],
        "children": [city(), factory(), night()],
    }
    # One shape to a line: the file stays readable and its diffs small.
    lines = ['{', '  "name": "Backgrounds",',
             '  "components": ' + json.dumps(backgrounds["components"]) + ',', '  "children": [']
    for b, place in enumerate(backgrounds["children"]):
        lines.append('    { "name": "%s", "children": [' % place["name"])
        shapes = [json.dumps(c, ensure_ascii=False) for c in place["children"]]
        lines.append(",\n".join("      " + c for c in shapes))
        lines.append('    ] }' + ("," if b + 1 < len(backgrounds["children"]) else ""))
    lines += ['  ]', '}']
    with open(os.path.join(OUT, "Backgrounds.json"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
