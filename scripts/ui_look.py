"""The screens' one look, for make_ui_images.py and make_panel_images.py: buttons with a dark rim,
a glossy face and a lip below it, navy cards, ribbons, stars, coins and the small icons, each
drawn at the size the screens show it (canvas units of the 1080x1920 reference are pixels), so
nothing is stretched up. Pictures carry no words: captions are text labels of the screens.

Coordinates are pixels of the picture, x from the left and y from the top.
"""
import math
import os

from paint import (grow, intersect, painted, sd_circle, sd_polygon, sd_ring, sd_round_rect, sd_segment, subtract,
                   union, vertical, write_png, write_png_stretched)  # noqa: F401

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "UI", "Images")

WHITE = (255, 255, 255, 255)
INK = (16, 22, 38, 255)

# A colour family: (light top, face, lip below, rim).
SHADES = {
    "green": ((120, 232, 146, 255), (46, 190, 86, 255), (22, 128, 54, 255), (10, 62, 30, 255)),
    "gold": ((255, 232, 128, 255), (255, 186, 36, 255), (206, 122, 8, 255), (104, 58, 6, 255)),
    "blue": ((118, 196, 255, 255), (44, 136, 240, 255), (24, 86, 182, 255), (12, 40, 92, 255)),
    "red": ((255, 146, 124, 255), (236, 74, 58, 255), (176, 40, 32, 255), (86, 20, 16, 255)),
    "grey": ((176, 188, 204, 255), (112, 126, 146, 255), (74, 86, 104, 255), (30, 36, 50, 255)),
    "purple": ((214, 150, 255, 255), (150, 72, 220, 255), (98, 36, 160, 255), (50, 14, 84, 255)),
}


def save(name, w, h, layers, stretch_from=None):
    path = os.path.join(OUT, name)
    if stretch_from:
        write_png_stretched(path, w, h, stretch_from, painted(layers))
    else:
        write_png(path, w, h, painted(layers))


def bevel_layers(x0, y0, x1, y1, shade, radius, rim=6, lip=12):
    """A raised face: a soft shadow, the dark rim, the lip below the face, the face lit from the
    top, and a gloss across its upper half."""
    light, face, low, edge = shade
    shadow = sd_round_rect(x0 + 2, y0 + 8, x1 - 2, y1, radius)
    outer = sd_round_rect(x0, y0, x1, y1 - 6, radius)
    lip_shape = sd_round_rect(x0 + rim, y0 + rim, x1 - rim, y1 - 6 - rim, radius - rim)
    top = sd_round_rect(x0 + rim, y0 + rim, x1 - rim, y1 - 6 - rim - lip, radius - rim)
    gloss = sd_round_rect(x0 + rim + 10, y0 + rim + 5, x1 - rim - 10, y0 + (y1 - y0) * 0.42, (radius - rim) * 0.7)
    return [(shadow, (0, 0, 0, 70)), (outer, edge), (lip_shape, low),
            (top, vertical(light, face, y0 + rim, y1 - 6 - rim - lip)), (gloss, (255, 255, 255, 60))]


def button(name, w, h, colour, icon=None):
    """A button of a colour family; icon(cx, cy, size) -> layers, drawn at its left end."""
    r = min(h * 0.4, 60)
    layers = bevel_layers(0, 0, w, h, SHADES[colour], r)
    if icon:
        layers += icon(h * 0.62, (h - 12) / 2, h * 0.46)
    save(name, w, h, layers)


def card(name, w, h):
    """A dialog card: a deep navy face, lighter at the top, in a dark rim with a fine light line."""
    base = 240  # drawn this wide and stretched: every column between the corners is alike
    r = 54
    layers = [(sd_round_rect(0, 6, base, h, r), (0, 0, 0, 90)),
              (sd_round_rect(0, 0, base, h - 6, r), INK),
              (sd_round_rect(8, 8, base - 8, h - 14, r - 8), vertical((64, 86, 130, 255), (30, 40, 70, 255), 8, h - 14)),
              (subtract(sd_round_rect(11, 11, base - 11, h - 17, r - 11), sd_round_rect(14, 14, base - 14, h - 20, r - 14)),
               (255, 255, 255, 40))]
    save(name, w, h, layers, stretch_from=base)


def sheet(name, w, h):
    """A sheet rising from the bottom edge: the cards' navy face with rounded top corners, a dark
    rim and a fine light line along the top; its bottom runs off the screen."""
    base = 240
    r = 56
    layers = [(sd_round_rect(0, 0, base, h + r, r), INK),
              (sd_round_rect(0, 8, base, h + r, r - 8), vertical((58, 78, 120, 250), (22, 30, 52, 250), 8, h)),
              (subtract(sd_round_rect(0, 11, base, h + r, r - 11), sd_round_rect(0, 14, base, h + r, r - 14)),
               (255, 255, 255, 50))]
    save(name, w, h, layers, stretch_from=base)


def tray(name, w, h):
    """A sunken tray on a card or sheet (the shop's strip of skins): darker, with a shade under
    its top edge."""
    base = 200
    r = 36
    layers = [(sd_round_rect(0, 0, base, h, r), (8, 12, 24, 200)),
              (sd_round_rect(4, 10, base - 4, h - 4, r - 4), (18, 26, 46, 230)),
              (subtract(sd_round_rect(0, 0, base, h, r), sd_round_rect(0, -40, base, h - 3, r)), (255, 255, 255, 36))]
    save(name, w, h, layers, stretch_from=base)


def ribbon(name, w, h, colour):
    """A title ribbon: a raised band over two folded tails."""
    light, face, low, edge = SHADES[colour]
    tail = h * 0.5
    band = (w * 0.08, 0, w * 0.92, h * 0.82)
    left = sd_polygon([(0, h * 0.28), (w * 0.16, h * 0.28), (w * 0.16, h), (0, h), (w * 0.05, h * 0.64)])
    right = sd_polygon([(w, h * 0.28), (w * 0.84, h * 0.28), (w * 0.84, h), (w, h), (w * 0.95, h * 0.64)])
    layers = [(grow(union(left, right), 0), edge),
              (grow(left, -6), low), (grow(right, -6), low)]
    layers += bevel_layers(band[0], band[1], band[2], band[3] + 6, SHADES[colour], h * 0.22, rim=6, lip=8)
    del tail, light, face
    save(name, w, h, layers)


def star_points(cx, cy, r_out, r_in, turn=0.0):
    return [(cx + (r_out if i % 2 == 0 else r_in) * math.sin(i * math.pi / 5 + turn),
             cy - (r_out if i % 2 == 0 else r_in) * math.cos(i * math.pi / 5 + turn)) for i in range(10)]


def star(name, size, lit):
    c = size / 2
    outer = sd_polygon(star_points(c, c + 4, size * 0.47, size * 0.22))
    face = grow(outer, -7)
    gloss = intersect(face, lambda x, y: y - (c - 4))
    if lit:
        layers = [(grow(outer, 2), (70, 40, 4, 255)), (face, vertical((255, 236, 140, 255), (255, 170, 20, 255), 8, size)),
                  (gloss, (255, 255, 255, 70))]
    else:
        # An empty star still reads as one to tap on the navy card: a pale face in a gold rim.
        layers = [(grow(outer, 2), INK), (grow(outer, -2), (236, 170, 40, 255)),
                  (face, vertical((236, 242, 252, 255), (186, 200, 228, 255), 8, size)),
                  (gloss, (255, 255, 255, 60))]
    save(name, size, size, layers)


def coin_layers(cx, cy, r):
    return [(sd_circle(cx, cy + r * 0.08, r), (120, 70, 6, 255)),
            (sd_circle(cx, cy, r), (130, 78, 8, 255)),
            (sd_circle(cx, cy, r * 0.86), vertical((255, 232, 120, 255), (240, 168, 20, 255), cy - r, cy + r)),
            (sd_ring(cx, cy, r * 0.62, r * 0.06), (200, 128, 10, 255)),
            (sd_round_rect(cx - r * 0.13, cy - r * 0.38, cx + r * 0.13, cy + r * 0.38, r * 0.1), (200, 128, 10, 255))]


def coin(name, size):
    save(name, size, size, coin_layers(size / 2, size / 2 - size * 0.03, size * 0.44))


# Icons: functions of a centre and a size giving layers.

def play_icon(cx, cy, s):
    tri = sd_polygon([(cx - s * 0.32, cy - s * 0.42), (cx - s * 0.32, cy + s * 0.42), (cx + s * 0.42, cy)])
    return [(grow(tri, 5), (0, 0, 0, 90)), (tri, WHITE)]


def video_icon(cx, cy, s):
    """A rewarded ad: a little film camera with a play mark."""
    body = sd_round_rect(cx - s * 0.5, cy - s * 0.32, cx + s * 0.22, cy + s * 0.32, s * 0.1)
    lens = sd_polygon([(cx + s * 0.2, cy), (cx + s * 0.52, cy - s * 0.28), (cx + s * 0.52, cy + s * 0.28)])
    tri = sd_polygon([(cx - s * 0.26, cy - s * 0.16), (cx - s * 0.26, cy + s * 0.16), (cx + s * 0.02, cy)])
    shape = union(body, lens)
    return [(grow(shape, 5), (0, 0, 0, 90)), (shape, WHITE), (tri, (46, 150, 80, 255))]


def coin_icon(cx, cy, s):
    return coin_layers(cx, cy, s * 0.5)


def thick_polyline(points, half):
    return union(*[sd_segment(ax, ay, bx, by, half) for (ax, ay), (bx, by) in zip(points, points[1:])])


# Bold digits and a times sign as strokes in a unit box (x right, y down), for pictures that show
# a count in any language.
GLYPHS = {
    "2": [[(0.12, 0.26), (0.26, 0.06), (0.7, 0.04), (0.86, 0.24), (0.8, 0.46), (0.14, 0.98), (0.9, 0.98)]],
    "3": [[(0.14, 0.06), (0.84, 0.06), (0.44, 0.44), (0.74, 0.5), (0.88, 0.72), (0.74, 0.94), (0.44, 0.98),
           (0.12, 0.88)]],
    "4": [[(0.7, 0.98), (0.7, 0.02), (0.1, 0.7), (0.94, 0.7)]],
    "5": [[(0.86, 0.06), (0.22, 0.06), (0.16, 0.46), (0.6, 0.42), (0.86, 0.62), (0.8, 0.88), (0.5, 0.98),
           (0.12, 0.9)]],
    "x": [[(0.1, 0.3), (0.8, 1.0)], [(0.8, 0.3), (0.1, 1.0)]],
}


def glyph_shape(ch, x0, y0, height, weight=0.13):
    width = height * (0.62 if ch != "x" else 0.5)
    strokes = []
    for line in GLYPHS[ch]:
        pts = [(x0 + u * width, y0 + v * height) for u, v in line]
        strokes.append(thick_polyline(pts, height * weight))
    return union(*strokes), width


def text_shape(chars, x0, y0, height, gap=0.22):
    shapes, x = [], x0
    for ch in chars:
        s, w = glyph_shape(ch, x, y0, height)
        shapes.append(s)
        x += w + height * gap
    return union(*shapes), x - x0
