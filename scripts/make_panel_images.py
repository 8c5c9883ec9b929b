#!/usr/bin/env python3
"""Draws the pictures of the win, lose, rate-us, settings, shop, skin-offer, tutorial and
level-transfer screens into content/UI/Images/, in the style of make_ui_images.py (whose canvas
and shapes it reuses):  python3 scripts/make_panel_images.py
The buttons and titles carry no words: their captions are text labels of the screens.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_ui_images as ui  # noqa: E402
from make_ui_images import Canvas, circle, polygon, rounded_rect, thick_line, WHITE  # noqa: E402

GOLD = (241, 196, 15, 255)
GOLD_DARK = (156, 100, 12, 255)
GREEN = (46, 204, 113, 255)
GREEN_DARK = (30, 130, 76, 255)
BLUE = (52, 152, 219, 255)
BLUE_DARK = (21, 67, 96, 255)
RED = (231, 76, 60, 255)
RED_DARK = (120, 40, 31, 255)
GREY = (127, 140, 141, 255)
PANEL = (44, 62, 80, 235)
PANEL_EDGE = (236, 240, 241, 255)


def button(name, fill, border, w=360, h=128, icon=None):
    """A rounded button with a darker rim and a lighter top; an icon, if any, at its left end
    (the caption beside it is a text label of the screen)."""
    c = Canvas(w, h)
    c.fill(rounded_rect(0, 0, w, h, h * 0.34), border)
    c.fill(rounded_rect(6, 6, w - 6, h - 10, h * 0.3), fill)
    c.fill(rounded_rect(14, 12, w - 14, h * 0.42, h * 0.16), (255, 255, 255, 45))
    if icon:
        icon(c, 52, h / 2 - 2)
    c.save(name)


def play_icon(c, cx, cy):
    c.fill(polygon([(cx - 14, cy - 18), (cx - 14, cy + 18), (cx + 18, cy)]), WHITE)


def coin_icon(c, cx, cy, r=22):
    c.fill(circle(cx, cy, r), GOLD_DARK)
    c.fill(circle(cx, cy, r - 4), GOLD)
    c.fill(lambda x, y: abs(x - cx) < 4 and abs(y - cy) < r - 10, GOLD_DARK)


def title(name, fill, border, w=560):
    """A ribbon banner with folded ends, for a screen's title (its words are a text label)."""
    c = Canvas(w, 140)
    c.fill(polygon([(0, 40), (70, 40), (70, 128), (0, 128), (26, 84)]), border)
    c.fill(polygon([(w, 40), (w - 70, 40), (w - 70, 128), (w, 128), (w - 26, 84)]), border)
    c.fill(rounded_rect(40, 8, w - 40, 116, 22), border)
    c.fill(rounded_rect(48, 14, w - 48, 108, 18), fill)
    c.fill(rounded_rect(58, 20, w - 58, 52, 12), (255, 255, 255, 50))
    c.save(name)


def star(name, fill, edge):
    c = Canvas(128, 128)
    outer = [(64 + 60 * math.sin(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45),
              66 - 60 * math.cos(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45)) for i in range(10)]
    inner = [(64 + (x - 64) * 0.84, 66 + (y - 66) * 0.84) for x, y in outer]
    c.fill(polygon(outer), edge)
    c.fill(polygon(inner), fill)
    c.save(name)


def main():
    os.makedirs(ui.OUT, exist_ok=True)

    # A plain card behind every dialog.
    c = Canvas(200, 200)
    c.fill(rounded_rect(0, 0, 200, 200, 36), PANEL_EDGE)
    c.fill(rounded_rect(6, 6, 194, 194, 30), PANEL)
    c.save("panel_back.png")

    # Win: the title, the coin spinner's bar and needle, the two controls, a coin.
    title("stage_clear.png", GOLD, GOLD_DARK)
    zones = [(52, 152, 219), (46, 204, 113), (241, 196, 15), (231, 76, 60),
             (241, 196, 15), (46, 204, 113), (52, 152, 219)]
    c = Canvas(700, 96)
    c.fill(rounded_rect(0, 0, 700, 96, 30), (30, 30, 36, 255))
    for i, col in enumerate(zones):
        c.fill(lambda x, y, i=i: 10 + i * 97.14 <= x < 10 + (i + 1) * 97.14 - 3 and 10 <= y < 86, col + (255,))
    c.save("spinner_bar.png")
    c = Canvas(48, 120)
    c.fill(polygon([(24, 118), (4, 40), (44, 40)]), WHITE)
    c.fill(circle(24, 30, 22), WHITE)
    c.fill(circle(24, 30, 12), RED)
    c.save("spinner_needle.png")
    button("reward_button.png", GREEN, GREEN_DARK, w=420, h=150, icon=play_icon)
    c = Canvas(64, 64)
    coin_icon(c, 32, 32, 30)
    c.save("coin.png")
    button("continue_button.png", GREY, (70, 80, 80, 255))

    # Lose: the title and the three controls.
    title("fail_title.png", RED, RED_DARK, w=440)
    button("retry_button.png", BLUE, BLUE_DARK, w=420, h=150)
    button("revive_button.png", GREEN, GREEN_DARK, w=420, h=150, icon=play_icon)

    # Rate-us: the dark and lit stars, the rate control, a close cross.
    star("star_off.png", (90, 100, 110, 255), (60, 66, 72, 255))
    star("star_on.png", GOLD, GOLD_DARK)
    button("rate_button.png", GOLD, GOLD_DARK)
    c = Canvas(96, 96)
    c.fill(circle(48, 48, 46), (0, 0, 0, 150))
    c.fill(thick_line(30, 30, 66, 66, 6), WHITE)
    c.fill(thick_line(66, 30, 30, 66, 6), WHITE)
    c.save("close_button.png")

    # Settings: a switch's back and its lit knob, the privacy control.
    c = Canvas(160, 80)
    c.fill(rounded_rect(0, 0, 160, 80, 40), (60, 66, 72, 255))
    c.fill(circle(40, 40, 30), GREY)
    c.save("switch_back.png")
    c = Canvas(160, 80)
    c.fill(rounded_rect(0, 0, 160, 80, 40), GREEN)
    c.fill(circle(120, 40, 30), WHITE)
    c.save("switch_on.png")
    button("privacy_button.png", GREY, (70, 80, 80, 255))

    # Shop: the selection frame, the three controls.
    c = Canvas(128, 128)
    c.fill(lambda x, y: rounded_rect(0, 0, 128, 128, 22)(x, y) and not rounded_rect(8, 8, 120, 120, 16)(x, y), GOLD)
    c.save("item_frame.png")
    button("unlock_coins_button.png", GOLD, GOLD_DARK, icon=coin_icon)
    button("unlock_ads_button.png", GREEN, GREEN_DARK, icon=play_icon)
    button("use_button.png", BLUE, BLUE_DARK)

    # Skin offer: the title, the claim control and a sparkle.
    title("new_skin_title.png", BLUE, BLUE_DARK)
    button("claim_button.png", GREEN, GREEN_DARK, w=420, h=150, icon=play_icon)
    c = Canvas(64, 64)
    c.fill(polygon([(32, 0), (38, 26), (64, 32), (38, 38), (32, 64), (26, 38), (0, 32), (26, 26)]),
           (255, 250, 200, 255))
    c.save("sparkle.png")

    # Tutorial: a finger that presses, drags and lets go, and the close control.
    c = Canvas(360, 240)
    c.fill(rounded_rect(0, 0, 360, 240, 30), (0, 0, 0, 120))
    c.fill(thick_line(80, 70, 270, 170, 5), (255, 255, 255, 150))
    c.fill(polygon([(270, 170), (244, 170), (262, 150)]), (255, 255, 255, 150))
    c.fill(circle(80, 70, 26), (255, 255, 255, 90))
    c.fill(rounded_rect(64, 70, 96, 200, 16), WHITE)
    c.save("tutorial_drag.png")
    button("ok_button.png", GREEN, GREEN_DARK, w=240)

    # Level transfer: the logo.
    c = Canvas(256, 256)
    c.fill(circle(128, 128, 126), WHITE)
    c.fill(circle(128, 128, 112), (231, 76, 60, 255))
    for a in range(8):
        ang = a * math.pi / 4
        c.fill(thick_line(128, 128, 128 + 100 * math.cos(ang), 128 + 100 * math.sin(ang), 3), WHITE)
    c.fill(lambda x, y: 38 <= math.hypot(x - 128, y - 128) <= 44, WHITE)
    c.fill(lambda x, y: 70 <= math.hypot(x - 128, y - 128) <= 75, WHITE)
    c.save("transfer_logo.png")


if __name__ == "__main__":
    main()
