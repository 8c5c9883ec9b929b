#!/usr/bin/env python3
"""Writes the first playable levels (content/Levels/LevelN.json) and the scripted input that wins
each of them (content/solutions/LevelN.json).

Each room is a portrait box in the x-y plane: ground top at y = 0, walls with inner faces at
x = -4.5 and 4.5, a ceiling, blocks, the hero and tutorial enemies under DynamicObjects. A
solution presses and releases without dragging, so the hero shoots from his chest toward the
pressed point; the points are worked out from the main virtual camera of content/Rig/CameraRig.json
(its place, follow offset and weights, and orthographic size) on a 1080x1920 screen, and every
shot waits long enough for the move before it, and a following camera, to settle. Each shot is checked here against the rules of the hero's shot:
the aim ray must reach the intended face first, a wall shot must pass no enemy (it would be an
attack), and the hero's body must sweep the enemies it is meant to kill.

Run it from the repository root after changing a room; the level tests play every solution.
"""
import json
import math
import os

GREY = "#8a8f98"
STONE = "#6f7682"
CHEST = 0.9            # the hero's chest point above his feet
SCREEN = (1080, 1920)
HERO_R, HERO_H = 0.2, 1.28
SETTLE = 600           # frames to wait after a move for the camera to catch up


def main_camera():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "content", "Rig", "CameraRig.json")) as f:
        rig = json.load(f)
    for child in rig.get("children", []):
        if child.get("name") == "MainVirtualCamera":
            vc = next(c for c in child["components"] if c["type"] == "VirtualCamera")
            return (child.get("position", [0, 0, 0]), vc.get("followOffset", [0, 0, -10]),
                    vc.get("followWeight", [1, 1, 1]), vc.get("orthographicSize", 5))
    raise SystemExit("CameraRig.json: no MainVirtualCamera")


CAM_OWN, CAM_OFFSET, CAM_WEIGHT, CAM_SIZE = main_camera()
PPU = SCREEN[1] / (2.0 * CAM_SIZE)  # screen pixels per world unit


def camera_at(feet):
    """Where the main camera settles in x and y while the hero stands at feet."""
    return tuple(CAM_OWN[i] + (feet[i] + CAM_OFFSET[i] - CAM_OWN[i]) * CAM_WEIGHT[i] for i in range(2))


def box(name, centre, size, color=GREY):
    return {"name": name, "layer": "Wall", "position": [centre[0], centre[1], 0], "scale": [size[0], size[1], 2],
            "components": [{"type": "MeshRenderer", "primitive": "Box", "materials": [{"color": color}]},
                           {"type": "BoxCollider"}]}


def room(ceiling):
    h = ceiling + 1
    return [box("Ground", (0, -0.5), (11, 1)),
            box("WallLeft", (-5, h / 2 - 1), (1, h + 1)),
            box("WallRight", (5, h / 2 - 1), (1, h + 1)),
            box("Ceil", (0, ceiling + 0.5), (11, 1))]


def hero(x, y):
    return {"template": "Characters/Hero", "name": "Hero", "position": [x, y, 0]}


def enemy(name, kind, x, y, active=True):
    o = {"template": "Characters/" + kind, "name": name, "position": [x, y, 0]}
    if not active:
        o["active"] = False
    return o


def level(n, ceiling, blocks, dynamic):
    return {"name": "Level%d" % n, "components": [{"type": "Level"}],
            "children": room(ceiling) + blocks +
            [{"name": "DynamicObjects", "components": [{"type": "DynamicObjects"}], "children": dynamic}]}


# --- geometry checks ------------------------------------------------------------------------

class Rect:
    def __init__(self, centre, size):
        self.x0, self.x1 = centre[0] - size[0] / 2, centre[0] + size[0] / 2
        self.y0, self.y1 = centre[1] - size[1] / 2, centre[1] + size[1] / 2


def ray_hit(origin, target, rects):
    """The first rectangle the ray from origin through target meets, with the face it enters."""
    dx, dy = target[0] - origin[0], target[1] - origin[1]
    best = None
    for name, r in rects:
        tmin, tmax, face = -1e9, 1e9, None
        for o, d, lo, hi, faces in ((origin[0], dx, r.x0, r.x1, ("Left", "Right")),
                                    (origin[1], dy, r.y0, r.y1, ("Bottom", "Above"))):
            if abs(d) < 1e-12:
                if o < lo or o > hi:
                    tmin = 1e9
                continue
            t0, t1 = (lo - o) / d, (hi - o) / d
            f = faces[0] if d > 0 else faces[1]
            if t0 > t1:
                t0, t1 = t1, t0
            if t0 > tmin:
                tmin, face = t0, f
            tmax = min(tmax, t1)
        if tmin <= tmax and tmin > 1e-6 and (best is None or tmin < best[0]):
            best = (tmin, name, face)
    return best


def seg_dist(p, q, a, b):
    """Smallest distance between segments pq and ab (sampled; plenty for these checks)."""
    best = 1e9
    for i in range(41):
        s = i / 40
        x = (p[0] + (q[0] - p[0]) * s, p[1] + (q[1] - p[1]) * s)
        for k in range(41):
            t = k / 40
            y = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            best = min(best, math.hypot(x[0] - y[0], x[1] - y[1]))
    return best


def sweeps(path, enemy_pos, enemy_r=0.2, enemy_h=1.28):
    """True when the hero's capsule, moved along the polyline of feet positions, overlaps the enemy's."""
    ea = (enemy_pos[0], enemy_pos[1] + enemy_r)
    eb = (enemy_pos[0], enemy_pos[1] + enemy_h - enemy_r)
    for (p, q) in zip(path, path[1:]):
        for i in range(61):
            s = i / 60
            f = (p[0] + (q[0] - p[0]) * s, p[1] + (q[1] - p[1]) * s)
            if seg_dist((f[0], f[1] + HERO_R), (f[0], f[1] + HERO_H - HERO_R), ea, eb) < HERO_R + enemy_r - 0.03:
                return True
    return False


def ray_passes_clear(origin, target, enemy_pos, margin=0.08):
    """True when the aim ray from origin through target stays clear of the enemy's capsule."""
    ea = (enemy_pos[0], enemy_pos[1] + 0.2)
    eb = (enemy_pos[0], enemy_pos[1] + 1.08)
    d = (target[0] - origin[0], target[1] - origin[1])
    far = (origin[0] + d[0] * 30, origin[1] + d[1] * 30)
    return seg_dist(origin, far, ea, eb) > 0.2 + margin


class Shot:
    def __init__(self, feet, target):
        self.feet, self.target = feet, target

    def press_point(self):
        chest = (self.feet[0], self.feet[1] + CHEST)
        dx, dy = self.target[0] - chest[0], self.target[1] - chest[1]
        m = math.hypot(dx, dy)
        reach = min(4.0, m)
        w = (chest[0] + dx / m * reach, chest[1] + dy / m * reach)
        cam = camera_at(self.feet)
        sx = SCREEN[0] / 2 + (w[0] - cam[0]) * PPU
        sy = SCREEN[1] / 2 + (w[1] - cam[1]) * PPU
        assert 40 < sx < SCREEN[0] - 40 and 200 < sy < SCREEN[1] - 300, (sx, sy)
        return [round(sx, 1), round(sy, 1)]


def solution(shots, frame_gap=SETTLE):
    # Play; on a first run Play opens the tutorial, whose close control shows after 1.5 s and
    # starts the level. A returning player has no tutorial: the click is skipped, the hero waits.
    steps = [{"frame": 20, "click": "UI/HomePanel/PlayButton"},
             {"frame": 130, "click": "UI/TutorialPanel/CloseButton", "optional": True}]
    f = 160
    for s in shots:
        p = s.press_point()
        steps.append({"frame": f, "press": p})
        steps.append({"frame": f + 4, "release": p})
        f += frame_gap
    steps.append({"frame": f + 240, "quit": True})
    return {"steps": steps}


def check_shot(origin_feet, target, rects, face, sweep=(), clear=(), path=None):
    chest = (origin_feet[0], origin_feet[1] + CHEST)
    hit = ray_hit(chest, target, rects)
    assert hit is not None, ("no hit", target)
    assert hit[2] == face, ("face", hit, face)
    for e in sweep:
        assert sweeps(path, e), ("does not sweep", e, path)
    for e in clear:
        assert ray_passes_clear(chest, target, e), ("aim passes an enemy", e)
    return hit


def rects_of(ceiling, blocks):
    h = ceiling + 1
    out = [("Ground", Rect((0, -0.5), (11, 1))), ("WallLeft", Rect((-5, h / 2 - 1), (1, h + 1))),
           ("WallRight", Rect((5, h / 2 - 1), (1, h + 1))), ("Ceil", Rect((0, ceiling + 0.5), (11, 1)))]
    for b in blocks:
        out.append((b["name"], Rect(b["position"], b["scale"])))
    return out


def wall_path(feet, g, speed_off=1.5):
    d = (g[0] - feet[0], g[1] - feet[1])
    m = math.hypot(*d)
    u = (d[0] / m, d[1] / m)
    jump = (feet[0] + u[0] * 1.35, feet[1] + u[1] * 1.35)
    land = (g[0] - 0.22 if g[0] > feet[0] else g[0] + 0.22, g[1] - 0.25)
    return [feet, jump, land]


def ceil_path(feet, g):
    return [feet, (g[0], g[1] - 0.6)]


levels, solutions = {}, {}

# Level 1: aim along the ground; one jump over the floor knocks both tutorial enemies down.
ceiling = 14
blocks = []
rects = rects_of(ceiling, blocks)
h0 = (-3.0, 0.0)
e1, e2 = (-0.5, 0.0), (1.5, 0.0)
t = (3.5, 0.0)
check_shot(h0, t, rects, "Above", sweep=[e1, e2], path=[h0, t])
levels[1] = level(1, ceiling, blocks, [hero(*h0), enemy("Enemy1", "TutorialEnemy", *e1),
                                        enemy("Enemy2", "TutorialEnemy", *e2),
                                        enemy("Enemy3", "TutorialEnemy", 3.0, 0.0, active=False)])
solutions[1] = solution([Shot(h0, t)])

# Level 2: a jump along the floor, then a jump up onto a low step.
ceiling = 14
blocks = [box("Step", (3.0, 0.25), (3.0, 0.5), STONE)]
rects = rects_of(ceiling, blocks)
h0 = (-3.5, 0.0)
a, b, c = (-1.5, 0.0), (0.8, 0.0), (2.6, 0.5)
t1 = (0.0, 0.0)
check_shot(h0, t1, rects, "Above", sweep=[a], path=[h0, t1])
assert not sweeps([h0, t1], b)
t2 = (3.8, 0.5)
check_shot(t1, t2, rects, "Above", sweep=[b, c], path=[t1, t2])
levels[2] = level(2, ceiling, blocks, [hero(*h0), enemy("Enemy1", "TutorialEnemy", *a),
                                        enemy("Enemy2", "TutorialEnemy", *b),
                                        enemy("Enemy3", "TutorialEnemy", *c)])
solutions[2] = solution([Shot(h0, t1), Shot(t1, t2)])

# Level 3: a jump past a toilet, then a swing to the far wall that sweeps the last enemy.
ceiling = 14
blocks = []
rects = rects_of(ceiling, blocks)
h0 = (-3.0, 0.0)
a, b = (-1.0, 0.0), (1.2, 0.0)
t1 = (0.2, 0.0)
check_shot(h0, t1, rects, "Above", path=[h0, t1])
assert sweeps([h0, t1], a, enemy_r=0.3, enemy_h=0.9)
assert not sweeps([h0, t1], b)
t2 = (4.5, 3.05)
check_shot(t1, t2, rects, "Left", sweep=[b], clear=[b], path=wall_path(t1, t2))
levels[3] = level(3, ceiling, blocks, [hero(*h0), enemy("Enemy1", "TutorialToiletEnemy", *a),
                                        enemy("Enemy2", "TutorialEnemy", *b)])
solutions[3] = solution([Shot(h0, t1), Shot(t1, t2)])

# Level 4: a jump along the floor, then a swing up to the ceiling past an enemy on a ledge.
ceiling = 8
blocks = [box("Ledge", (2.0, 3.75), (1.2, 0.5), STONE)]
rects = rects_of(ceiling, blocks)
h0 = (-3.5, 0.0)
a, b = (-2.0, 0.0), (2.0, 4.0)
t1 = (-0.5, 0.0)
check_shot(h0, t1, rects, "Above", sweep=[a], path=[h0, t1])
t2 = (3.2, 8.0)
check_shot(t1, t2, rects, "Bottom", sweep=[b], path=ceil_path(t1, t2))
# The landing may sit 0.25 back toward the hero (the probe rule); that flight sweeps it too.
assert sweeps(ceil_path(t1, (2.95, 8.0)), b)
levels[4] = level(4, ceiling, blocks, [hero(*h0), enemy("Enemy1", "TutorialEnemy", *a),
                                        enemy("Enemy2", "TutorialEnemy", *b)])
solutions[4] = solution([Shot(h0, t1), Shot(t1, t2)])

# Level 5: onto a step past a toilet, down again past an enemy, then a swing to the wall.
ceiling = 12
blocks = [box("Step", (-1.5, 0.3), (2.0, 0.6), STONE)]
rects = rects_of(ceiling, blocks)
h0 = (-3.8, 0.0)
a, b, c = (-1.8, 0.6), (1.4, 0.0), (3.0, 0.0)
t1 = (-0.8, 0.6)
check_shot(h0, t1, rects, "Above", path=[h0, t1])
assert sweeps([h0, t1], a, enemy_r=0.3, enemy_h=0.9)
t2 = (2.0, 0.0)
check_shot(t1, t2, rects, "Above", sweep=[b], path=[t1, t2])
assert not sweeps([t1, t2], c)
t3 = (4.5, 3.6)
check_shot(t2, t3, rects, "Left", sweep=[c], clear=[c], path=wall_path(t2, t3))
levels[5] = level(5, ceiling, blocks, [hero(*h0), enemy("Enemy1", "TutorialToiletEnemy", *a),
                                        enemy("Enemy2", "TutorialEnemy", *b),
                                        enemy("Enemy3", "TutorialEnemy", *c)])
solutions[5] = solution([Shot(h0, t1), Shot(t1, t2), Shot(t2, t3)])

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
for n, lv in levels.items():
    with open(os.path.join(root, "Levels", "Level%d.json" % n), "w") as f:
        json.dump(lv, f, indent=2)
        f.write("\n")
    with open(os.path.join(root, "solutions", "Level%d.json" % n), "w") as f:
        json.dump(solutions[n], f, indent=2)
        f.write("\n")
print("levels and solutions written:", sorted(levels))
