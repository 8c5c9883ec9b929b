"""The look of every character kind: the primitives each bone of its rig carries, its colours and
its skin palettes. gen_characters.py builds the rigs from it and make_skins_and_labels.py draws
the shop's pictures of the hero from it, so a figure on a card is the figure in the game.

A mesh is (primitive, position, scale, material, rotation) in its bone's space, for a human of
the standard size (gen_characters scales them with the figure). material is the index of one of
the rig's skinnable slots (0 the suit or porcelain, 1 the skin) or a colour of the part's own,
"#rrggbb" or "#rrggbbaa" (a translucent part). A human faces +z, its left side at -x; a toilet
faces +x, its left side at +z. Props that carry colliders (batons, shields, bombs, gear) live in
the character templates; only their drawn parts may change here.
"""
import copy

# Skinnable slots.
SUIT, SKIN = 0, 1

INK = "#1b2340"        # the hero's mask, gloves and boots
SCARF = "#ffc928"      # the hero's scarf and emblem
HAIR = "#3a2418"
WHITE = "#fbfbf8"
BLACK = "#1c1c22"
GOLD = "#f2c230"

# The hero's suits (body, skin) in shop order, ids 1..n.
HERO_SKINS = [
    ("#d93a3a", "#f2c9a0"), ("#2f6fd6", "#f2c9a0"), ("#2fae5b", "#e8b98c"), ("#f0a020", "#f2c9a0"),
    ("#8e44ad", "#d9a77f"), ("#2a2a30", "#f2c9a0"), ("#e8e8ee", "#c98f65"), ("#16a4a8", "#f2c9a0"),
    ("#e85d9c", "#f2c9a0"), ("#6b4a2b", "#e8b98c"), ("#c9b037", "#f2c9a0"), ("#3d4f6b", "#a8713f"),
]

# Each armed kind keeps to one family of colours, so a kind reads by its colour as well as its
# shape: thugs in green tracksuits, bomb throwers in orange, riot police in navy.
ENEMY_SKINS = [
    ("Baton", "#4f8a34"), ("Baton", "#3c7048"), ("Baton", "#6f8a2a"),
    ("Bomb", "#e0781c"), ("Bomb", "#d0611a"),
    ("Shield", "#2b4c7e"), ("Shield", "#23406c"),
    ("Brute", "#7a1f2a"),
    ("Toilet", "#f4f4f0"), ("Toilet", "#e8eef4"),
]

# Default (designed) colours of each rig's slots.
RIG_COLOURS = {
    "Hero": ["#d93a3a", "#f2c9a0"],
    "TutorialEnemy": ["#cdbf9f", "#cdbf9f"],
    "BatonEnemy": ["#4f8a34", "#e8c39e"],
    "BombEnemy": ["#e0781c", "#d9ad85"],
    "ShieldEnemy": ["#2b4c7e", "#e8c39e"],
    "BruteEnemy": ["#7a1f2a", "#c9966e"],
    "Toilet": ["#f4f4f0", "#e6b48c"],
}


def m(prim, pos, scale, mat=SUIT, rot=(0, 0, 0)):
    return (prim, list(pos), list(scale), mat, tuple(rot))


# ----------------------------------------------------------------------------------------------
# Humans


def human_base():
    """The plain body every human kind starts from: bone -> meshes."""
    body = {
        "Root_M": [m("Sphere", (0, -0.01, 0), (0.3, 0.22, 0.19))],
        "Spine1_M": [m("Box", (0, 0.05, 0), (0.26, 0.14, 0.17))],
        "Chest_M": [m("Capsule", (0, 0.11, 0), (0.35, 0.14, 0.21))],
        "Neck_M": [m("Cylinder", (0, 0.03, 0), (0.08, 0.04, 0.08), SKIN)],
        "Head_M": [m("Sphere", (0, 0.14, 0), (0.3, 0.3, 0.3), SKIN)],
    }
    for side in "LR":
        body["Shoulder_" + side] = [m("Capsule", (0, -0.11, 0), (0.12, 0.12, 0.12))]
        body["Elbow_" + side] = [m("Capsule", (0, -0.1, 0), (0.1, 0.11, 0.1))]
        body["Wrist_" + side] = [m("Sphere", (0, -0.03, 0), (0.11, 0.12, 0.1))]
        body["Hip_" + side] = [m("Capsule", (0, -0.13, 0), (0.14, 0.14, 0.14))]
        body["Knee_" + side] = [m("Capsule", (0, -0.12, 0), (0.115, 0.13, 0.115))]
        body["Ankle_" + side] = [m("Box", (0, -0.025, 0.035), (0.095, 0.055, 0.16))]
    return body


def recolour(body, bones, colour):
    for b in bones:
        body[b] = [(p, pos, sc, colour, rot) for p, pos, sc, _, rot in body[b]]


def add(body, bone, *meshes):
    body[bone] = body[bone] + list(meshes)


def sides():
    """(side, outward sign along x) for both sides."""
    return (("L", -1), ("R", 1))


def face(body, eye=WHITE, pupil=None, brow=None, brow_tilt=0, mouth=None, y=0.15):
    """Eyes on the front of the head (seen from the front and in profile), with optional pupils,
    brows tilted by brow_tilt degrees (positive: angry) and a mouth."""
    for side, x in sides():
        add(body, "Head_M", m("Sphere", (0.055 * x, y, 0.138), (0.065, 0.05, 0.035), eye, (0, 22 * x, 0)))
        if pupil:
            add(body, "Head_M", m("Sphere", (0.058 * x, y - 0.004, 0.152), (0.03, 0.034, 0.015), pupil, (0, 22 * x, 0)))
        if brow:
            add(body, "Head_M", m("Box", (0.056 * x, y + 0.038, 0.14), (0.07, 0.018, 0.02), brow,
                                  (0, 22 * x, -brow_tilt * x)))
    if mouth:
        add(body, "Head_M", m("Box", (0, 0.07, 0.142), (0.06, 0.014, 0.012), mouth))


def boots_and_gloves(body, boots, gloves):
    recolour(body, ["Ankle_L", "Ankle_R"], boots)
    if gloves:
        recolour(body, ["Wrist_L", "Wrist_R"], gloves)


def hero():
    """A masked hero: an ink-blue eye mask with white lenses and tails, swept hair, a yellow scarf
    knotted behind, a belt with a gold buckle, an emblem on the chest, dark gloves and boots."""
    b = human_base()
    add(b, "Head_M",
        m("Sphere", (0, 0.2, -0.03), (0.31, 0.26, 0.31), HAIR),                      # hair
        m("Box", (0.02, 0.3, 0.05), (0.11, 0.05, 0.09), HAIR, (-30, 0, 10)),         # a swept tuft
        m("Sphere", (0, 0.15, 0.02), (0.31, 0.075, 0.29), INK))                       # the mask band
    for side, x in sides():
        add(b, "Head_M",
            m("Sphere", (0.055 * x, 0.155, 0.152), (0.072, 0.046, 0.03), WHITE, (0, 24 * x, 0)),   # lenses
            m("Box", (0.035 * x, 0.13, -0.17), (0.035, 0.11, 0.015), INK, (15, 0, 22 * x)))        # mask tails
    add(b, "Head_M", m("Box", (0, 0.075, 0.142), (0.05, 0.012, 0.012), "#9c4a3a"))               # a set mouth
    add(b, "Chest_M",
        m("Cylinder", (0, 0.235, 0), (0.19, 0.035, 0.16), SCARF),                   # scarf round the neck
        m("Box", (0.03, 0.16, -0.108), (0.055, 0.15, 0.016), SCARF, (-12, 0, 14)),  # its two ends behind
        m("Box", (-0.025, 0.15, -0.104), (0.05, 0.12, 0.016), SCARF, (-8, 0, -20)),
        m("Box", (0, 0.13, 0.102), (0.075, 0.075, 0.02), SCARF, (0, 0, 45)),      # emblem
        m("Box", (0, 0.13, 0.108), (0.035, 0.035, 0.02), INK, (0, 0, 45)))
    add(b, "Spine1_M",
        m("Box", (0, 0.0, 0), (0.28, 0.045, 0.19), INK),                             # belt
        m("Box", (0, 0.0, 0.097), (0.06, 0.04, 0.016), GOLD))                        # buckle
    boots_and_gloves(b, INK, INK)
    for side, _ in sides():
        add(b, "Knee_" + side, m("Cylinder", (0, -0.2, 0), (0.125, 0.035, 0.125), INK))   # boot tops
        add(b, "Elbow_" + side, m("Cylinder", (0, -0.17, 0), (0.108, 0.03, 0.108), INK))  # glove cuffs
    return b


def thug():
    """The baton kind: a dark beanie, a scowl, a tracksuit with white side stripes, white trainers."""
    b = human_base()
    add(b, "Head_M",
        m("Sphere", (0, 0.2, -0.01), (0.32, 0.24, 0.32), "#2e2e33"),
        m("Cylinder", (0, 0.185, -0.005), (0.323, 0.035, 0.323), "#45454d"))
    face(b, eye=WHITE, pupil=BLACK, brow="#2a1a10", brow_tilt=18, mouth="#7a3a2a", y=0.135)
    add(b, "Chest_M", m("Box", (0, 0.1, 0.103), (0.014, 0.22, 0.012), "#e6e6e6"))   # zip
    for side, x in sides():
        for bone, length, r in (("Shoulder_", 0.2, 0.058), ("Elbow_", 0.18, 0.048), ("Hip_", 0.26, 0.068),
                                ("Knee_", 0.22, 0.056)):
            y = -0.11 if bone == "Shoulder_" else -0.1 if bone == "Elbow_" else -0.13 if bone == "Hip_" else -0.12
            add(b, bone + side, m("Box", (r * x, y, 0), (0.014, length, 0.03), WHITE))
        add(b, "Ankle_" + side, m("Box", (0, -0.05, 0.035), (0.1, 0.016, 0.168), "#3a3a3a"))
    boots_and_gloves(b, "#f2f2f2", None)
    recolour(b, ["Wrist_L", "Wrist_R"], SKIN)
    return b


def bomber():
    """The bomb kind: a dark balaclava with round goggles, a bandolier of bombs across the chest,
    reflective bands on the orange suit, black boots and gloves."""
    b = human_base()
    recolour(b, ["Head_M"], "#2d2d33")
    add(b, "Head_M",
        m("Box", (0, 0.15, 0.128), (0.17, 0.06, 0.04), SKIN),                  # the opening round the eyes
        m("Cylinder", (0, 0.155, 0), (0.314, 0.02, 0.314), BLACK))           # goggle strap
    for side, x in sides():
        add(b, "Head_M",
            m("Cylinder", (0.052 * x, 0.155, 0.148), (0.075, 0.014, 0.075), BLACK, (90, 0, 0)),
            m("Sphere", (0.052 * x, 0.155, 0.158), (0.052, 0.052, 0.016), "#7fd0ff"))
    add(b, "Chest_M",
        m("Box", (0, 0.1, 0), (0.05, 0.36, 0.226), "#5a3d22", (0, 0, -35)),
        m("Sphere", (-0.055, 0.17, 0.112), (0.06, 0.06, 0.05), BLACK),
        m("Sphere", (0.04, 0.05, 0.112), (0.06, 0.06, 0.05), BLACK),
        m("Sphere", (-0.055, 0.17, -0.112), (0.06, 0.06, 0.05), BLACK),
        m("Sphere", (0.04, 0.05, -0.112), (0.06, 0.06, 0.05), BLACK))
    for side, _ in sides():
        add(b, "Elbow_" + side, m("Cylinder", (0, -0.08, 0), (0.106, 0.02, 0.106), "#e8e84a"))
        add(b, "Knee_" + side, m("Cylinder", (0, -0.1, 0), (0.12, 0.022, 0.12), "#e8e84a"))
    boots_and_gloves(b, BLACK, BLACK)
    return b


def riot():
    """The shield kind: a helmet with a dark visor, a vest with a yellow band, knee pads."""
    b = human_base()
    add(b, "Head_M",
        m("Sphere", (0, 0.175, -0.01), (0.345, 0.31, 0.345), "#1f2b40"),
        m("Box", (0, 0.13, 0.15), (0.24, 0.085, 0.04), "#3a6a94", (8, 0, 0)),
        m("Box", (0, 0.082, 0.15), (0.07, 0.012, 0.012), "#7a3a2a"))
    add(b, "Chest_M",
        m("Box", (0, 0.1, 0), (0.37, 0.22, 0.232), "#2a3850"),
        m("Box", (0, 0.03, 0), (0.374, 0.03, 0.236), "#e8d23a"))
    for side, _ in sides():
        add(b, "Knee_" + side, m("Sphere", (0, -0.02, 0.05), (0.1, 0.09, 0.05), "#1f2b40"))
    boots_and_gloves(b, BLACK, BLACK)
    return b


def brute():
    """The brute: bare arms, a dark red vest, a champion's belt, spiked wristbands, a beard."""
    b = human_base()
    recolour(b, ["Shoulder_L", "Shoulder_R", "Elbow_L", "Elbow_R", "Wrist_L", "Wrist_R"], SKIN)
    recolour(b, ["Root_M", "Hip_L", "Hip_R", "Knee_L", "Knee_R"], "#2d2f38")
    face(b, eye=WHITE, pupil=BLACK, brow="#3a2216", brow_tilt=24, y=0.16)
    add(b, "Head_M",
        m("Sphere", (0, 0.06, 0.07), (0.22, 0.16, 0.17), "#4a2c1a"),     # beard
        m("Box", (0, 0.12, 0.15), (0.04, 0.05, 0.03), SKIN))              # nose
    add(b, "Spine1_M",
        m("Box", (0, 0.0, 0), (0.3, 0.075, 0.2), "#3a2a18"),
        m("Box", (0, 0.0, 0.1), (0.12, 0.085, 0.02), GOLD))
    for side, _ in sides():
        add(b, "Elbow_" + side, m("Cylinder", (0, -0.17, 0), (0.12, 0.035, 0.12), BLACK))
        for k in range(3):
            add(b, "Elbow_" + side, m("Box", (0.0, -0.17, 0.0), (0.028, 0.03, 0.15), "#c0c4cc", (0, 60 * k, 0)))
    boots_and_gloves(b, BLACK, None)
    return b


def dummy():
    """The tutorial figure: a burlap training dummy with a target on its chest and back and
    stitched eyes. Every part has its own colour, so no skin changes it."""
    b = human_base()
    for bone in list(b):
        recolour(b, [bone], "#cdbf9f")
    recolour(b, ["Wrist_L", "Wrist_R", "Ankle_L", "Ankle_R"], "#8a7352")
    for z, flip in ((0.1, 1), (-0.1, -1)):
        for k, (r, colour) in enumerate(((0.19, "#f4f1ea"), (0.13, "#d33a32"), (0.07, "#f4f1ea"))):
            add(b, "Chest_M", m("Cylinder", (0, 0.12, z + flip * 0.004 * k), (r, 0.006, r), colour, (90, 0, 0)))
    for side, x in sides():
        for tilt in (45, -45):
            add(b, "Head_M", m("Box", (0.055 * x, 0.15, 0.142), (0.06, 0.012, 0.012), "#6b4a2b", (0, 22 * x, tilt)))
    add(b, "Head_M", m("Box", (0, 0.07, 0.145), (0.08, 0.01, 0.01), "#6b4a2b"))
    return b


HUMAN_LOOKS = {"Hero": hero, "TutorialEnemy": dummy, "BatonEnemy": thug, "BombEnemy": bomber,
               "ShieldEnemy": riot, "BruteEnemy": brute}


# ----------------------------------------------------------------------------------------------
# Toilets

# Each toilet kind has its own seat and lid colour and headgear.
TOILET_TRIM = {
    "ArmToiletEnemy": "#c8392b", "ShieldToiletEnemy": "#2f5d8c", "BombToiletEnemy": "#2d2d33",
    "FlyToiletEnemy": "#3d8f4a", "SawToiletEnemy": "#e0a81c", "TutorialToiletEnemy": "#9aa3ad",
}


def toilet_base(kind):
    trim = TOILET_TRIM[kind]
    body = {
        # Base and tank stand on the root; the tank carries its lid and lever, so they move as one.
        "Root_M": [m("Cylinder", (0, -0.1, 0), (0.26, 0.1, 0.24)),
                   m("Box", (-0.3, 0.32, 0), (0.2, 0.34, 0.44)),
                   m("Box", (-0.3, 0.5, 0), (0.24, 0.045, 0.48)),
                   m("Box", (-0.19, 0.44, -0.2), (0.08, 0.022, 0.022), "#c0c4cc")],
        "Spine1_M": [m("Sphere", (0, 0.0, 0), (0.5, 0.3, 0.42)),
                     m("Cylinder", (0, 0.04, 0), (0.52, 0.022, 0.44), trim),
                     m("Box", (-0.27, 0.25, 0), (0.1, 0.5, 0.36), trim, (0, 0, -8))],
        "Neck_M": [m("Cylinder", (0, 0.05, 0), (0.14, 0.06, 0.14), SKIN)],
        "Head_M": [m("Sphere", (0, 0.14, 0), (0.32, 0.32, 0.32), SKIN)],
    }
    for side in "LR":
        body["Shoulder_" + side] = [m("Capsule", (0, -0.1, 0), (0.08, 0.11, 0.08), SKIN)]
        body["Elbow_" + side] = [m("Capsule", (0, -0.09, 0), (0.07, 0.1, 0.07), SKIN)]
        body["Wrist_" + side] = [m("Sphere", (0, -0.02, 0), (0.09, 0.09, 0.09), SKIN)]
    return body


def toilet_face(body, brow_tilt=20, grin=True):
    """A face on the front (+x) of the head: eyes with pupils, brows, a grin of teeth."""
    for side, z in (("L", 1), ("R", -1)):
        add(body, "Head_M",
            m("Sphere", (0.138, 0.17, 0.058 * z), (0.036, 0.062, 0.07), WHITE, (0, -22 * z, 0)),
            m("Sphere", (0.154, 0.165, 0.06 * z), (0.016, 0.032, 0.032), BLACK, (0, -22 * z, 0)),
            m("Box", (0.14, 0.215, 0.058 * z), (0.02, 0.02, 0.08), "#3a2216", (-brow_tilt * z, -22 * z, 0)))
    if grin:
        add(body, "Head_M",
            m("Box", (0.13, 0.075, 0), (0.05, 0.05, 0.16), "#5a1f1f"),
            m("Box", (0.148, 0.09, 0), (0.03, 0.018, 0.14), WHITE))
    else:
        add(body, "Head_M", m("Box", (0.14, 0.08, 0), (0.03, 0.015, 0.1), "#5a1f1f"))


def toilet(kind):
    b = toilet_base(kind)
    if kind == "ArmToiletEnemy":
        # Big arms with boxing gloves.
        for side in "LR":
            b["Shoulder_" + side] = [m("Capsule", (0, -0.1, 0), (0.11, 0.12, 0.11), SKIN)]
            b["Elbow_" + side] = [m("Capsule", (0, -0.09, 0), (0.1, 0.11, 0.1), SKIN)]
            b["Wrist_" + side] = [m("Sphere", (0, -0.04, 0), (0.16, 0.16, 0.15), "#c8392b"),
                                  m("Cylinder", (0, 0.04, 0), (0.12, 0.03, 0.12), WHITE)]
        toilet_face(b, brow_tilt=28)
    elif kind == "ShieldToiletEnemy":
        add(b, "Head_M", m("Sphere", (0, 0.19, 0), (0.355, 0.27, 0.355), "#1f2b40"),
            m("Box", (0.15, 0.2, 0), (0.05, 0.03, 0.3), "#3a6a94"))
        toilet_face(b, brow_tilt=14, grin=False)
    elif kind == "BombToiletEnemy":
        add(b, "Head_M", m("Sphere", (-0.01, 0.2, 0), (0.335, 0.24, 0.335), "#2d2d33"),
            m("Box", (-0.16, 0.18, 0.02), (0.03, 0.06, 0.12), "#2d2d33", (0, 0, 30)))
        toilet_face(b, brow_tilt=24)
    elif kind == "FlyToiletEnemy":
        # An aviator's cap with goggles pushed up; the lid is the kind's own prop (see its template).
        b["Spine1_M"] = b["Spine1_M"][:2]
        add(b, "Head_M", m("Sphere", (-0.01, 0.19, 0), (0.34, 0.26, 0.34), "#6b4a2b"),
            m("Cylinder", (0.1, 0.24, 0.06), (0.07, 0.015, 0.07), "#7fd0ff", (0, 0, 70)),
            m("Cylinder", (0.1, 0.24, -0.06), (0.07, 0.015, 0.07), "#7fd0ff", (0, 0, 70)),
            m("Cylinder", (0, 0.24, 0), (0.345, 0.02, 0.345), BLACK, (0, 0, -15)))
        toilet_face(b, brow_tilt=30)
    elif kind == "SawToiletEnemy":
        toilet_face(b, brow_tilt=22)
    else:
        toilet_face(b, brow_tilt=-8, grin=False)
    return b


# Human heads are drawn this much bigger than their collider (about the chin, so they grow
# upward), so that faces read at the size the room's camera shows the cast.
HEAD_SCALE = 1.15
CHIN = (0, -0.01, 0)


def scaled_head(meshes, k):
    out = []
    for prim, pos, scale, mat, rot in meshes:
        pos = [CHIN[i] + (pos[i] - CHIN[i]) * k for i in range(3)]
        out.append((prim, pos, [v * k for v in scale], mat, rot))
    return out


def look(kind):
    """bone -> meshes of a kind's figure (a fresh copy)."""
    if kind in HUMAN_LOOKS:
        body = copy.deepcopy(HUMAN_LOOKS[kind]())
        body["Head_M"] = scaled_head(body["Head_M"], HEAD_SCALE)
        return body
    return copy.deepcopy(toilet(kind))
