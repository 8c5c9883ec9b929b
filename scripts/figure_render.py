"""A small ray caster of the game's figures for pictures: the rig's own meshes (gen_characters'
skeleton and character_looks' parts) posed, seen face on by an orthographic camera, lit as the
game lights them (a key light from the upper left, a fill from the right, a sky-to-ground
ambient and a soft highlight) and outlined in black, so that a shop card shows the skin as the
figure the player will wear.

Render once per pose (the shapes), then colour it per skin: the slots the skins change are
looked up in a skin's colours, the parts of their own colour keep it.
"""
import math

import gen_characters as gc

KEY = (-0.447, 0.744, -0.496)
FILL = (0.911, 0.130, -0.391)


def norm(v):
    m = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / m for c in v)


HALFWAY = norm((KEY[0], KEY[1], KEY[2] - 1.0))


def rotate(q, v):
    return gc.q_rotate(q, v)


def inverse(q):
    return (-q[0], -q[1], -q[2], q[3])


class Part:
    """One mesh in the world: its primitive, centre, rotation and size."""
    def __init__(self, prim, centre, q, scale, mat):
        self.prim, self.centre, self.q, self.scale, self.mat = prim, centre, q, scale, mat
        self.qi = inverse(q)
        # A bounding sphere of the unit primitive, scaled.
        reach = {"Box": 0.87, "Sphere": 0.5, "Capsule": 1.0, "Cylinder": 1.12, "Quad": 0.71}[prim]
        self.radius = reach * max(abs(s) for s in scale)

    def hit(self, ox, oy):
        """The ray from (ox, oy, -inf) along +z: (distance along z, world normal) or None."""
        # Into the part's unit space: p = qi * (o - c) / s, d = qi * (0, 0, 1) / s.
        o = rotate(self.qi, (ox - self.centre[0], oy - self.centre[1], -50.0 - self.centre[2]))
        d = rotate(self.qi, (0.0, 0.0, 1.0))
        s = self.scale
        o = (o[0] / s[0], o[1] / s[1], o[2] / s[2])
        d = (d[0] / s[0], d[1] / s[1], d[2] / s[2])
        found = None
        if self.prim == "Sphere":
            found = sphere(o, d, (0.0, 0.0, 0.0), 0.5)
        elif self.prim == "Box":
            found = box(o, d)
        elif self.prim == "Capsule":
            found = capsule(o, d)
        elif self.prim == "Cylinder":
            found = cylinder(o, d)
        if not found:
            return None
        t, n = found
        n = (n[0] / s[0], n[1] / s[1], n[2] / s[2])  # the inverse transpose of the scale
        return t, norm(rotate(self.q, n))


def sphere(o, d, c, r):
    oc = (o[0] - c[0], o[1] - c[1], o[2] - c[2])
    a = d[0] * d[0] + d[1] * d[1] + d[2] * d[2]
    b = oc[0] * d[0] + oc[1] * d[1] + oc[2] * d[2]
    cc = oc[0] * oc[0] + oc[1] * oc[1] + oc[2] * oc[2] - r * r
    disc = b * b - a * cc
    if disc < 0:
        return None
    t = (-b - math.sqrt(disc)) / a
    p = (o[0] + d[0] * t - c[0], o[1] + d[1] * t - c[1], o[2] + d[2] * t - c[2])
    return t, p


def box(o, d):
    t0, t1, axis, sign = -1e9, 1e9, 0, 1.0
    for k in range(3):
        if abs(d[k]) < 1e-12:
            if abs(o[k]) > 0.5:
                return None
            continue
        a, b = (-0.5 - o[k]) / d[k], (0.5 - o[k]) / d[k]
        near = min(a, b)
        if near > t0:
            t0, axis, sign = near, k, -1.0 if d[k] > 0 else 1.0
        t1 = min(t1, max(a, b))
    if t0 > t1:
        return None
    n = [0.0, 0.0, 0.0]
    n[axis] = sign
    return t0, tuple(n)


def capsule(o, d):
    best = None
    for cy in (-0.5, 0.5):
        h = sphere(o, d, (0.0, cy, 0.0), 0.5)
        if h and (best is None or h[0] < best[0]):
            best = h
    side = tube(o, d, 0.5, -0.5, 0.5)
    if side and (best is None or side[0] < best[0]):
        best = side
    return best


def tube(o, d, r, y0, y1):
    a = d[0] * d[0] + d[2] * d[2]
    if a < 1e-12:
        return None
    b = o[0] * d[0] + o[2] * d[2]
    c = o[0] * o[0] + o[2] * o[2] - r * r
    disc = b * b - a * c
    if disc < 0:
        return None
    t = (-b - math.sqrt(disc)) / a
    y = o[1] + d[1] * t
    if y < y0 or y > y1:
        return None
    return t, (o[0] + d[0] * t, 0.0, o[2] + d[2] * t)


def cylinder(o, d):
    best = tube(o, d, 0.5, -1.0, 1.0)
    for cy, ny in ((1.0, 1.0), (-1.0, -1.0)):
        if abs(d[1]) < 1e-12:
            continue
        t = (cy - o[1]) / d[1]
        x, z = o[0] + d[0] * t, o[2] + d[2] * t
        if x * x + z * z <= 0.25 and (best is None or t < best[0]):
            best = (t, (0.0, ny, 0.0))
    return best


def posed_parts(skeleton, pose, yaw):
    """Every mesh of the skeleton in the pose, the figure turned by yaw degrees about y."""
    parts = []
    turn = gc.q_euler((0, yaw, 0))

    def walk(bone, parent_q, parent_p):
        local = bone.pos
        if bone.name + "@p" in pose:
            base, dd = gc.HUMAN_REST.get(bone.name, (0, 0, 0)), pose[bone.name + "@p"]
            local = tuple(base[i] + dd[i] for i in range(3))
        p = tuple(parent_p[i] + c for i, c in enumerate(rotate(parent_q, local)))
        q = gc.q_mul(parent_q, gc.q_euler(pose.get(bone.name, (0, 0, 0))))
        for prim, pos, scale, mat, rot in bone.meshes:
            centre = tuple(p[i] + c for i, c in enumerate(rotate(q, pos)))
            parts.append(Part(prim, centre, gc.q_mul(q, gc.q_euler(rot)), scale, mat))
        for c in bone.children:
            walk(c, q, p)

    walk(skeleton, turn, (0.0, 0.0, 0.0))
    return parts


class Shapes:
    """The figure rendered to a grid: per pixel the material and the light there (None: empty)."""
    def __init__(self, parts, size, centre, units):
        self.size = size
        self.cells = [[None] * size for _ in range(size)]
        depth = [[1e9] * size for _ in range(size)]
        k = size / units  # pixels per world unit
        for part in parts:
            cx = (part.centre[0] - centre[0]) * k + size / 2
            cy = size / 2 - (part.centre[1] - centre[1]) * k
            r = part.radius * k + 1
            for py in range(max(0, int(cy - r)), min(size, int(cy + r) + 1)):
                wy = centre[1] - (py + 0.5 - size / 2) / k
                for px in range(max(0, int(cx - r)), min(size, int(cx + r) + 1)):
                    wx = centre[0] + (px + 0.5 - size / 2) / k
                    h = part.hit(wx, wy)
                    if h and h[0] < depth[py][px]:
                        depth[py][px] = h[0]
                        self.cells[py][px] = (part.mat, light(h[1]))

        self.edge = [[False] * size for _ in range(size)]

    def outline(self, width):
        """Marks the empty pixels within width of the figure: its dark rim."""
        size = self.size
        ring = [(dx, dy) for dx in range(-width, width + 1) for dy in range(-width, width + 1)
                if dx * dx + dy * dy <= width * width]
        for y in range(size):
            for x in range(size):
                if self.cells[y][x] is None:
                    continue
                # Only the figure's own border reaches outward.
                if all(0 <= x + dx < size and 0 <= y + dy < size and self.cells[y + dy][x + dx] is not None
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    continue
                for dx, dy in ring:
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < size and 0 <= yy < size and self.cells[yy][xx] is None:
                        self.edge[yy][xx] = True


def light(n):
    key = max(0.0, n[0] * KEY[0] + n[1] * KEY[1] + n[2] * KEY[2])
    fill = max(0.0, n[0] * FILL[0] + n[1] * FILL[1] + n[2] * FILL[2])
    ambient = 0.26 + (0.5 - 0.26) * (0.5 + 0.5 * n[1])
    shine = max(0.0, n[0] * HALFWAY[0] + n[1] * HALFWAY[1] + n[2] * HALFWAY[2]) ** 16
    return ambient + 0.55 * key + 0.18 * fill, 0.2 * shine


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def colour_picture(shapes, slots, tint=None):
    """RGBA rows (y down) of the figure in the slots' colours ("#rrggbb" per slot index), with its
    rim where Shapes.outline put it; tint, if given, maps each lit colour to another (a locked
    card's grey)."""
    size = shapes.size
    rows = []
    own = {}
    for y in range(size):
        row = []
        for x in range(size):
            cell = shapes.cells[y][x]
            if cell is None:
                row.append((12, 14, 20, 255) if shapes.edge[y][x] else (0, 0, 0, 0))
                continue
            mat, (lit, shine) = cell
            if isinstance(mat, str):
                base = own.setdefault(mat, hex_rgb(mat[:7]))
            else:
                base = hex_rgb(slots[mat])
            c = tuple(min(255, int(base[i] * lit + 255 * shine)) for i in range(3))
            if tint:
                c = tint(c)
            row.append(c + (255,))
        rows.append(row)
    return rows
