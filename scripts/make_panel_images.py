#!/usr/bin/env python3
"""Draws the pictures of the win, lose, rate-us, settings, shop, skin-offer, tutorial and
level-transfer screens into content/UI/Images/, in the screens' one look (ui_look.py), each at
the size the screens show it:  python3 scripts/make_panel_images.py
The buttons and titles carry no words: their captions are text labels of the screens.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_look as look  # noqa: E402
from paint import (grow, intersect, sd_circle, sd_polygon, sd_ring, sd_round_rect, sd_segment, subtract,  # noqa: E402
                   union, vertical)

# The coin spinner's zones, left to right (their amounts are labels of the screen).
ZONES = ["blue", "green", "gold", "red", "gold", "green", "blue"]
SPINNER = (860, 132)


def spinner_bar():
    w, h = SPINNER
    zone = (w - 24) / len(ZONES)
    layers = [(sd_round_rect(0, 6, w, h, h / 2), (0, 0, 0, 90)), (sd_round_rect(0, 0, w, h - 6, h / 2 - 4), look.INK)]
    inner = sd_round_rect(12, 12, w - 12, h - 18, h / 2 - 14)
    for i, shade in enumerate(ZONES):
        light, face, low, _ = look.SHADES[shade]
        x0, x1 = 12 + i * zone, 12 + (i + 1) * zone
        cell = intersect(inner, sd_round_rect(x0 + 2, 0, x1 - 2, h, 1))
        layers.append((cell, vertical(light, low, 12, h - 18), (x0, 0, x1, h)))
    layers.append((intersect(inner, lambda x, y: y - h * 0.36), (255, 255, 255, 50)))
    look.save("spinner_bar.png", w, h, layers)


def needle():
    """The spinner's pointer: a white drop pointing down with a red jewel."""
    w, h = 64, 140
    drop = union(sd_circle(32, 34, 26), sd_polygon([(10, 46), (54, 46), (32, 134)]))
    look.save("spinner_needle.png", w, h, [(grow(drop, 0), look.INK), (grow(drop, -6), look.WHITE),
                                           (sd_circle(32, 34, 11), (236, 58, 48, 255))])


def close_cross(name, size):
    c = size / 2
    cross = union(sd_segment(c - size * 0.17, c - size * 0.17, c + size * 0.17, c + size * 0.17, size * 0.06),
                  sd_segment(c + size * 0.17, c - size * 0.17, c - size * 0.17, c + size * 0.17, size * 0.06))
    look.save(name, size, size, [(sd_circle(c, c + 3, c - 2), (0, 0, 0, 80)), (sd_circle(c, c, c - 3), look.INK),
                                 (sd_circle(c, c, c - 9), (236, 74, 58, 255)), (grow(cross, 0), look.WHITE)])


def switch(name, on):
    w, h = 160, 80
    track_colour = look.SHADES["green"][1] if on else (58, 68, 90, 255)
    knob_x = w - h / 2 if on else h / 2
    look.save(name, w, h, [(sd_round_rect(0, 0, w, h, h / 2), look.INK),
                           (sd_round_rect(6, 6, w - 6, h - 6, h / 2 - 6), track_colour),
                           (sd_circle(knob_x, h / 2 + 3, h / 2 - 10), (0, 0, 0, 80)),
                           (sd_circle(knob_x, h / 2, h / 2 - 10), vertical((255, 255, 255, 255), (212, 220, 232, 255), 8, h))])


def item_frame():
    """The shop's selection frame: a gold rim with a soft glow inside."""
    s, r = 220, 36
    ring = subtract(sd_round_rect(0, 0, s, s, r), sd_round_rect(10, 10, s - 10, s - 10, r - 10))
    glow = subtract(sd_round_rect(10, 10, s - 10, s - 10, r - 10), sd_round_rect(22, 22, s - 22, s - 22, r - 22))
    look.save("item_frame.png", s, s, [(ring, (255, 200, 40, 255)), (glow, (255, 230, 120, 90))])


def sparkle():
    s = 64
    star = sd_polygon([(32, 0), (38, 26), (64, 32), (38, 38), (32, 64), (26, 38), (0, 32), (26, 26)])
    look.save("sparkle.png", s, s, [(grow(star, 2), (255, 180, 40, 120)), (star, (255, 250, 210, 255))])


def tutorial_picture():
    """Press by the hero, drag to aim, let go to shoot: a figure on a ledge, a finger on the screen
    with its drag, and the rope flying up to a splat of web on the ceiling."""
    w, h = 720, 480
    layers = [(sd_round_rect(0, 0, w, h, 44), (10, 14, 26, 200)),
              (sd_round_rect(8, 8, w - 8, h - 8, 38), vertical((70, 120, 180, 255), (40, 70, 120, 255), 8, h)),
              (sd_round_rect(40, 40, w - 40, 76, 8), (40, 44, 60, 255)),     # ceiling
              (sd_round_rect(40, h - 90, w - 40, h - 50, 8), (40, 44, 60, 255))]  # floor
    # The figure: head, body, legs.
    fx, fy = 170, h - 90
    figure = union(sd_circle(fx, fy - 118, 20), sd_round_rect(fx - 20, fy - 96, fx + 20, fy - 44, 14),
                   sd_segment(fx - 9, fy - 46, fx - 14, fy - 2, 8), sd_segment(fx + 9, fy - 46, fx + 14, fy - 2, 8),
                   sd_segment(fx + 14, fy - 86, fx + 52, fy - 112, 7))
    layers += [(grow(figure, 5), look.INK), (figure, (236, 74, 58, 255))]
    # The rope up to the ceiling, and its splat.
    rope = sd_segment(fx + 52, fy - 112, 470, 78, 7)
    layers += [(grow(rope, 5), look.INK), (rope, look.WHITE)]
    for k in range(6):
        a = math.radians(200 + k * 28)
        layers.append((sd_segment(470, 82, 470 + 30 * math.cos(a), 82 - 30 * math.sin(a) * -1, 4), look.WHITE))
    # The finger's drag: from the press, a dotted path to where it lets go, the finger there.
    for k in range(7):
        t = k / 6
        layers.append((sd_circle(300 + 200 * t, 330 - 70 * t, 7), (255, 214, 80, 255)))
    finger = union(sd_round_rect(506, 250, 546, 370, 20), sd_circle(526, 252, 20))
    layers += [(sd_ring(300, 330, 30, 6), (255, 255, 255, 180)), (grow(finger, 6), look.INK), (finger, (246, 214, 186, 255))]
    look.save("tutorial_drag.png", w, h, layers)


def transfer_logo():
    """The level transfer's logo: a splat of web in a red disc with a white rim."""
    s, c = 300, 150
    layers = [(sd_circle(c, c + 5, 146), (0, 0, 0, 80)), (sd_circle(c, c, 146), look.WHITE),
              (sd_circle(c, c, 132), vertical((255, 110, 90, 255), (206, 44, 36, 255), 20, 280))]
    spokes = [sd_segment(c, c, c + 112 * math.cos(k * math.pi / 4 + 0.2), c + 112 * math.sin(k * math.pi / 4 + 0.2), 6)
              for k in range(8)]
    rings = []
    for radius in (46, 84):
        pts = [(c + radius * math.cos(k * math.pi / 4 + 0.2), c + radius * math.sin(k * math.pi / 4 + 0.2)) for k in range(8)]
        rings += [sd_segment(*pts[k], *pts[(k + 1) % 8], 5) for k in range(8)]
    web = union(*spokes, *rings, sd_circle(c, c, 16))
    layers += [(intersect(web, sd_circle(c, c, 128)), look.WHITE)]
    look.save("transfer_logo.png", s, s, layers)


def rays():
    """Soft light rays round a glow, laid behind a prize (a skin on offer, the won level's hero)."""
    s, c = 720, 360

    def pixel(x, y):
        dx, dy = x + 0.5 - c, y + 0.5 - c
        r = math.hypot(dx, dy) / c
        if r >= 1:
            return (0, 0, 0, 0)
        beam = max(0.0, math.cos(math.atan2(dy, dx) * 8)) ** 3
        fade = (1 - r) ** 1.5
        glow = max(0.0, 1 - r * 1.8) ** 2
        a = min(1.0, beam * fade * 0.55 + glow * 0.6)
        return (255, 236, 160, int(round(255 * a)))
    look.write_png(os.path.join(look.OUT, "rays.png"), s, s, pixel)


def main():
    os.makedirs(look.OUT, exist_ok=True)

    # The dialog cards, at the sizes of the rate-us and settings screens.
    look.card("card_rate.png", 920, 760)
    look.card("card_settings.png", 900, 900)

    # Win: the title, the coin spinner's bar and needle, the two controls, a coin.
    look.ribbon("stage_clear.png", 720, 150, "gold")
    spinner_bar()
    needle()
    look.button("reward_button.png", 460, 170, "green", icon=look.video_icon)
    look.button("continue_button.png", 380, 120, "grey")
    look.coin("coin.png", 72)

    # Lose: the title and the three controls.
    look.ribbon("fail_title.png", 560, 150, "red")
    look.button("retry_button.png", 440, 160, "blue")
    look.button("revive_button.png", 440, 160, "green", icon=look.video_icon)

    # Rate-us: the dark and lit stars, the rate control, a close cross.
    look.star("star_off.png", 140, False)
    look.star("star_on.png", 140, True)
    look.button("rate_button.png", 380, 136, "gold")
    close_cross("close_button.png", 96)

    # Settings: a switch's back and its lit knob, the privacy control.
    switch("switch_back.png", False)
    switch("switch_on.png", True)
    look.button("privacy_button.png", 380, 128, "grey")

    # Shop: the sheet under the strip of skins, its tray, the selection frame, the three controls.
    look.sheet("shop_sheet.png", 1080, 660)
    look.tray("shop_tray.png", 1000, 300)
    item_frame()
    look.button("unlock_coins_button.png", 380, 136, "gold", icon=look.coin_icon)
    look.button("unlock_ads_button.png", 380, 136, "green", icon=look.video_icon)
    look.button("use_button.png", 380, 136, "blue")

    # Skin offer and win: rays behind the prize. Skin offer: the title, the claim control and a sparkle.
    rays()
    look.ribbon("new_skin_title.png", 600, 150, "blue")
    look.button("claim_button.png", 460, 170, "green", icon=look.video_icon)
    sparkle()

    # Tutorial: the picture of a shot and the close control.
    tutorial_picture()
    look.button("ok_button.png", 300, 136, "green")

    # Level transfer: the logo.
    transfer_logo()


if __name__ == "__main__":
    main()
