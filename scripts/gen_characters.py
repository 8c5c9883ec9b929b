#!/usr/bin/env python3
"""Writes the character rigs (content/Characters/Rigs/*.json) and their animator controllers
(content/Animations/*.json): figures built from primitives on named bones, each bone of mass a
ragdoll part (collider, kinematic body, joint to its parent bone), and the clips of every state
that the characters' routines play.

Run from anywhere: python3 scripts/gen_characters.py. The generated files are committed; edit
this script and run it again rather than editing them by hand.

Conventions: a human faces +z with its right side at +x; a toilet faces +x with its right
side at -z. A positive x rotation leans a spine forward and swings a hanging limb backward.
Clip tracks name bones without the rig prefix, so one clip serves the prefixed and the
unprefixed human rigs alike.
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import character_looks  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONTENT = os.path.join(ROOT, "content")

# The game's ragdoll bone component: every bone of mass gets one.
BODY_PART_COMPONENT = "BodyPart"

HUMAN_PREFIX = "valdric_3D_rig:"
TOILET_PREFIX = "morvath_3D_rig:"


def r3(v):
    return [round(float(x), 4) for x in v]


# ----------------------------------------------------------------------------------------------
# Rigs


class Bone:
    def __init__(self, name, pos, body=None, joint=None, meshes=(), children=()):
        self.name = name
        self.pos = pos
        self.body = body          # (collider dict, mass) or None
        self.joint = joint        # (swing1, swing2, twist) or None
        self.meshes = list(meshes)  # (primitive, position, scale, materialIndex, rotation)
        self.children = list(children)


def capsule_y(center_y, radius, height):
    return {"type": "CapsuleCollider", "center": [0, center_y, 0], "radius": radius, "height": height,
            "direction": 1}


def human_skeleton(s=1.0, w=1.0, kind="Hero"):
    """A human of about 1.28 * s units, feet at the origin. w widens the body (the brute); the
    head keeps its roundness. The bones, colliders and joints are the same for every kind; the
    meshes are the kind's look (character_looks)."""
    dress = character_looks.look(kind)

    def meshes(bone):
        wide = 1.0 if bone in ("Head_M", "Neck_M") else w
        return [(prim, [pos[0] * s * wide, pos[1] * s, pos[2] * s * wide],
                 [scale[0] * s * wide, scale[1] * s, scale[2] * s * wide], mat, rot)
                for prim, pos, scale, mat, rot in dress[bone]]

    def arm(side):
        x = -1 if side == "L" else 1
        return Bone("Shoulder_" + side, (x * 0.16 * s * w, 0.2 * s, 0),
                    body=(capsule_y(-0.11 * s, 0.05 * s * w, 0.26 * s), 2.0), joint=(80, 80, 30),
                    meshes=meshes("Shoulder_" + side),
                    children=[Bone("Elbow_" + side, (0, -0.22 * s, 0),
                                   body=(capsule_y(-0.1 * s, 0.045 * s * w, 0.24 * s), 1.5), joint=(90, 10, 10),
                                   meshes=meshes("Elbow_" + side),
                                   children=[Bone("Wrist_" + side, (0, -0.21 * s, 0),
                                                  meshes=meshes("Wrist_" + side))])])

    def leg(side):
        x = -1 if side == "L" else 1
        return Bone("Hip_" + side, (x * 0.08 * s * w, -0.02 * s, 0),
                    body=(capsule_y(-0.13 * s, 0.06 * s * w, 0.3 * s), 3.0), joint=(70, 40, 20),
                    meshes=meshes("Hip_" + side),
                    children=[Bone("Knee_" + side, (0, -0.25 * s, 0),
                                   body=(capsule_y(-0.12 * s, 0.05 * s * w, 0.28 * s), 2.0), joint=(90, 5, 5),
                                   meshes=meshes("Knee_" + side),
                                   children=[Bone("Ankle_" + side, (0, -0.24 * s, 0),
                                                  meshes=meshes("Ankle_" + side))])])

    head = Bone("Head_M", (0, 0.05 * s, 0),
                body=({"type": "SphereCollider", "center": [0, 0.13 * s, 0], "radius": 0.14 * s}, 3.0),
                joint=(40, 40, 30), meshes=meshes("Head_M"))
    chest = Bone("Chest_M", (0, 0.12 * s, 0),
                 body=({"type": "BoxCollider", "center": [0, 0.1 * s, 0],
                        "size": r3([0.3 * s * w, 0.24 * s, 0.17 * s * w])}, 6.0),
                 joint=(30, 30, 20), meshes=meshes("Chest_M"),
                 children=[Bone("Neck_M", (0, 0.22 * s, 0), meshes=meshes("Neck_M"), children=[head]),
                           arm("L"), arm("R")])
    spine = Bone("Spine1_M", (0, 0.08 * s, 0), meshes=meshes("Spine1_M"), children=[chest])
    root = Bone("Root_M", (0, 0.55 * s, 0),
                body=({"type": "BoxCollider", "center": [0, 0, 0],
                       "size": r3([0.28 * s * w, 0.16 * s, 0.17 * s * w])}, 6.0),
                meshes=meshes("Root_M"), children=[spine, leg("L"), leg("R")])
    return root


def toilet_skeleton(kind="ArmToiletEnemy"):
    """A toilet on a short base, the bowl facing +x, a head rising from the bowl, two arms."""
    dress = character_looks.look(kind)

    def arm(side):
        z = 1 if side == "L" else -1  # facing +x, the left side is +z
        return Bone("Shoulder_" + side, (0.05, 0.05, z * 0.22),
                    body=(capsule_y(-0.1, 0.045, 0.24), 1.5), joint=(80, 80, 30),
                    meshes=dress["Shoulder_" + side],
                    children=[Bone("Elbow_" + side, (0, -0.2, 0),
                                   body=(capsule_y(-0.09, 0.04, 0.22), 1.0), joint=(90, 10, 10),
                                   meshes=dress["Elbow_" + side],
                                   children=[Bone("Wrist_" + side, (0, -0.19, 0), meshes=dress["Wrist_" + side])])])

    head = Bone("Head_M", (0, 0.08, 0),
                body=({"type": "SphereCollider", "center": [0, 0.14, 0], "radius": 0.16}, 3.0),
                joint=(40, 40, 30), meshes=dress["Head_M"])
    neck = Bone("Neck_M", (0.02, 0.12, 0), meshes=dress["Neck_M"], children=[head])
    bowl = Bone("Spine1_M", (0.05, 0.22, 0),
                body=({"type": "BoxCollider", "center": [0, 0.02, 0], "size": [0.5, 0.16, 0.42]}, 8.0),
                joint=(20, 20, 10), meshes=dress["Spine1_M"], children=[neck, arm("L"), arm("R")])
    root = Bone("Root_M", (0, 0.2, 0),
                body=({"type": "BoxCollider", "center": [-0.05, 0.02, 0], "size": [0.5, 0.42, 0.36]}, 8.0),
                meshes=dress["Root_M"], children=[bowl])
    return root


class RigBuilder:
    def __init__(self, rig_name, prefix, unprefixed=()):
        self.rig_name = rig_name
        self.prefix = prefix
        self.unprefixed = set(unprefixed)

    def bone_name(self, short):
        return short if short in self.unprefixed else self.prefix + short

    def build(self, bone, parent_path, parent_body_path):
        name = self.bone_name(bone.name)
        path = parent_path + "/" + name
        comps = []
        body_path = parent_body_path
        if bone.body:
            collider, mass = bone.body
            col = dict(collider)
            col["enabled"] = False  # the ragdoll's colliders wait for the ragdoll
            comps.append({"type": "Rigidbody", "mass": mass, "isKinematic": True})
            comps.append(col)
            if bone.joint and parent_body_path:
                s1, s2, tw = bone.joint
                comps.append({"type": "Joint", "kind": "ConeTwist", "connectedBody": parent_body_path,
                              "anchor": [0, 0, 0], "axis": [0, -1, 0], "swingAxis": [1, 0, 0],
                              "swingLimit1": s1, "swingLimit2": s2, "twistLimit": tw})
            if BODY_PART_COMPONENT:
                comps.append({"type": BODY_PART_COMPONENT})
            body_path = path
        children = []
        for i, (prim, pos, scale, mat, rot) in enumerate(bone.meshes):
            if isinstance(mat, str):  # a part of its own colour, which no skin changes
                renderer = {"type": "MeshRenderer", "primitive": prim, "materials": [{"color": colour(mat)}]}
            else:
                renderer = {"type": "MeshRenderer", "primitive": prim, "materialFrom": self.rig_name,
                            "materialIndex": mat}
            children.append({"name": "Mesh" if i == 0 else "Mesh%d" % i, "position": r3(pos), "rotation": r3(rot),
                             "scale": r3(scale), "components": [renderer]})
        for c in bone.children:
            children.append(self.build(c, path, body_path))
        obj = {"name": name, "position": r3(bone.pos)}
        if comps:
            obj["components"] = comps
        if children:
            obj["children"] = children
        return obj


def colour(c):
    """"#rrggbb" as it is; "#rrggbbaa" as [r, g, b, a] (content colours take both)."""
    if len(c) == 7:
        return c
    return [round(int(c[i:i + 2], 16) / 255, 3) for i in (1, 3, 5, 7)]


def rig_file(kind, skeleton, prefix, unprefixed, materials, controller, main, rig_rotation=(0, 0, 0),
             look_at=False, tag="Enemy"):
    rig_name = prefix.rstrip(":") if prefix else "rig"
    b = RigBuilder(rig_name, prefix, unprefixed)
    rig = {"name": rig_name, "rotation": r3(rig_rotation),
           "components": [
               # The figure's main renderer: it draws nothing itself; its material slots (body,
               # head) are the ones every part shows, so a skin changes them in one place.
               {"type": "MeshRenderer", "enabled": False, "primitive": "Box",
                "materials": [{"color": c} for c in materials]},
               # One outline style on every kind, on from the start (the kinds that switch it
               # on themselves set the same).
               {"type": "Outline", "enabled": True, "outlineMode": "OutlineVisible",
                "outlineColor": [0, 0, 0, 1], "outlineWidth": 0.75}],
           "children": [b.build(skeleton, rig_name, "")]}
    comps = [main["body"], main["collider"], {"type": "Animator", "controller": "Animations/" + controller}]
    if look_at:
        comps.append({"type": "LookAt", "bones": ["Spine1_M", "Chest_M", "Head_M"], "aimAxis": [0, 0, 1],
                      "weight": 1, "smoothTime": 0.15, "maxAngle": 50})
    return {"name": kind, "tag": tag, "components": comps, "children": [rig]}


# ----------------------------------------------------------------------------------------------
# Clips
#
# A pose is a dict: bone -> (x, y, z) Euler degrees, and "Bone@p" -> (dx, dy, dz), an offset
# from the bone's rest position. A clip is a list of (time, pose) keys.

HUMAN_REST = {"Root_M": (0, 0.55, 0)}
TOILET_REST = {"Root_M": (0, 0.2, 0)}


def clip(name, length, keys, loop=False, rest=None, scale=1.0):
    rest = rest or HUMAN_REST
    if loop and keys and abs(keys[-1][0] - length) > 1e-6:
        keys = keys + [(length, keys[0][1])]
    bones = {}
    for t, pose in keys:
        for k, v in pose.items():
            if k.endswith("@p"):
                b = k[:-2]
                base = rest.get(b, (0, 0, 0))
                val = [base[0] + v[0] * scale, base[1] + v[1] * scale, base[2] + v[2] * scale]
                bones.setdefault(b, {}).setdefault("position", []).append([round(t, 4)] + r3(val))
            else:
                bones.setdefault(k, {}).setdefault("rotation", []).append([round(t, 4)] + r3(v))
    # Every key time of a bone appears once, in order.
    for tracks in bones.values():
        for kind in tracks:
            seen = {}
            for key in tracks[kind]:
                seen[key[0]] = key
            tracks[kind] = [seen[t] for t in sorted(seen)]
    return {"name": name, "length": round(length, 4), "loop": loop, "interpolation": "smooth", "bones": bones}


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


def mirror(pose):
    """Left and right swapped (a human facing +z: x mirrored, so y and z angles flip)."""
    out = {}
    for k, v in pose.items():
        nk = k.replace("_L", "_#").replace("_R", "_L").replace("_#", "_R")
        if k.endswith("@p"):
            out[nk] = (-v[0], v[1], v[2])
        else:
            out[nk] = (v[0], -v[1], -v[2])
    return out


# Human poses ------------------------------------------------------------------------------------

RELAX = {"Shoulder_L": (0, 0, -6), "Shoulder_R": (0, 0, 6), "Elbow_L": (-8, 0, 0), "Elbow_R": (-8, 0, 0),
         "Spine1_M": (0, 0, 0), "Chest_M": (0, 0, 0), "Head_M": (0, 0, 0), "Root_M@p": (0, 0, 0),
         "Hip_L": (0, 0, 0), "Hip_R": (0, 0, 0), "Knee_L": (0, 0, 0), "Knee_R": (0, 0, 0), "Root_M": (0, 0, 0)}
BREATHE = merge(RELAX, {"Chest_M": (-3, 0, 0), "Shoulder_L": (0, 0, -9), "Shoulder_R": (0, 0, 9),
                        "Head_M": (-2, 0, 0)})
CROUCH = merge(RELAX, {"Root_M@p": (0, -0.12, 0), "Hip_L": (-60, 0, -4), "Hip_R": (-60, 0, 4),
                       "Knee_L": (95, 0, 0), "Knee_R": (95, 0, 0), "Spine1_M": (20, 0, 0), "Chest_M": (10, 0, 0),
                       "Shoulder_L": (-20, 0, -25), "Shoulder_R": (-20, 0, 25)})
# On a wall in front (+z), WALL_OFFSET ahead of the origin: the left hand high and the right one
# at the shoulder, the left foot high and the right one low, the knees turned out so that only
# the hands and the toes meet the wall (check_surface_poses keeps it so). The pelvis stays
# where the aim takes its chest point from.
WALL = {"Root_M@p": (0, -0.05, 0.02), "Root_M": (-15, 0, 0), "Spine1_M": (18, 0, 0), "Chest_M": (6, 0, 0),
        "Head_M": (-20, 25, 0),
        "Shoulder_L": (-157, 0, -35), "Shoulder_R": (-108, 0, 72), "Elbow_L": (-19, 0, 0), "Elbow_R": (-19, 0, 0),
        "Hip_L": (-20, 16, -73), "Hip_R": (-15, -1, 41), "Knee_L": (40, 0, 0), "Knee_R": (34, 0, 0),
        "Ankle_L": (-24, 0, 0), "Ankle_R": (-33, 0, 0)}
# The breath leans the chest in; the arms follow so that the hands stay where they hold.
WALL_BREATHE = merge(WALL, {"Spine1_M": (21, 0, 0), "Chest_M": (7, 0, 0), "Head_M": (-36, 32, 0),
                            "Shoulder_L": (-166, 0, -36), "Shoulder_R": (-106, 0, 76), "Elbow_L": (-15, 0, 0),
                            "Elbow_R": (-24, 0, 0)})
# Hanging head down from a ceiling CEIL_OFFSET above the origin: the pelvis rolled over, the
# soles flat against the ceiling, the arms hanging (they cannot reach it from where the pelvis
# has to stay).
CEIL = {"Root_M@p": (0, -0.4, 0), "Root_M": (0, 0, 180), "Spine1_M": (-10, 0, 0), "Chest_M": (0, 0, 0),
        "Head_M": (-25, 0, 0),
        "Hip_L": (-57, 0, -15), "Hip_R": (-38, 0, 15), "Knee_L": (72, 0, 0), "Knee_R": (83, 0, 0),
        "Ankle_L": (-14, 0, 0), "Ankle_R": (-43, 0, 0),
        "Shoulder_L": (-160, 0, -30), "Shoulder_R": (-160, 0, 30), "Elbow_L": (-20, 0, 0), "Elbow_R": (-20, 0, 0)}
CEIL_BREATHE = merge(CEIL, {"Shoulder_L": (-165, 0, -38), "Shoulder_R": (-165, 0, 38), "Head_M": (-30, 0, 0)})
# Landing on a wall, the pelvis still swinging in: the limbs reach for the wall.
WALL_IMPACT = merge(WALL, {"Root_M@p": (0, -0.05, -0.06),
                           "Shoulder_L": (-136, 0, -34), "Shoulder_R": (-85, 0, 65), "Elbow_L": (-31, 0, 0),
                           "Elbow_R": (-28, 0, 0), "Hip_L": (-27, 27, -69), "Hip_R": (-34, -10, 29),
                           "Knee_L": (49, 0, 0), "Knee_R": (60, 0, 0), "Ankle_L": (-22, 0, 0), "Ankle_R": (-39, 0, 0)})
# Landing on a ceiling, the pelvis swung up close to it: the knees take it.
CEIL_IMPACT = merge(CEIL, {"Root_M@p": (0, -0.3, 0), "Hip_L": (-78, 0, -15), "Hip_R": (-52, 0, 15),
                           "Knee_L": (107, 0, 0), "Knee_R": (115, 0, 0), "Ankle_L": (-29, 0, 0),
                           "Ankle_R": (-61, 0, 0)})
# Climbing a wall (mirrored for the other half of the stride): the left hand and the right foot
# high.
WALL_CLIMB = merge(WALL, {"Shoulder_L": (-164, 0, -9), "Shoulder_R": (-89, 0, 76), "Elbow_L": (-15, 0, 0),
                          "Elbow_R": (-21, 0, 0), "Hip_L": (-17, 2, -40), "Hip_R": (-17, -14, 80),
                          "Knee_L": (39, 0, 0), "Knee_R": (28, 0, 0), "Ankle_L": (-35, 0, 0),
                          "Ankle_R": (-13, 0, 0)})
# Walking along a ceiling: the left foot on it, the right one swung down and forward.
CEIL_RUN = merge(CEIL, {"Shoulder_L": (-140, 0, -30), "Shoulder_R": (-180, 0, 30), "Hip_L": (-59, 0, -15),
                        "Hip_R": (-40, 0, 15), "Knee_L": (60, 0, 0), "Knee_R": (117, 0, 0), "Ankle_L": (0, 0, 0),
                        "Ankle_R": (-76, 0, 0)})
# Flying head first along +z, arms ahead.
FLY = {"Root_M": (70, 0, 0), "Spine1_M": (5, 0, 0), "Chest_M": (0, 0, 0), "Head_M": (-50, 0, 0),
       "Shoulder_R": (-160, 0, 10), "Elbow_R": (0, 0, 0), "Shoulder_L": (-30, 0, -35), "Elbow_L": (-30, 0, 0),
       "Hip_L": (5, 0, -8), "Hip_R": (20, 0, 8), "Knee_L": (20, 0, 0), "Knee_R": (50, 0, 0), "Root_M@p": (0, 0, 0)}
FLY_B = merge(FLY, {"Hip_L": (20, 0, -8), "Hip_R": (5, 0, 8), "Knee_L": (50, 0, 0), "Knee_R": (20, 0, 0),
                    "Shoulder_L": (-40, 0, -45)})
# Flying upward, pulled by the raised arm.
FLY_UP = {"Root_M": (0, 0, 0), "Spine1_M": (-8, 0, 0), "Head_M": (-30, 0, 0),
          "Shoulder_R": (-175, 0, 5), "Elbow_R": (0, 0, 0), "Shoulder_L": (-165, 0, -15), "Elbow_L": (-10, 0, 0),
          "Hip_L": (-15, 0, -5), "Hip_R": (10, 0, 5), "Knee_L": (40, 0, 0), "Knee_R": (25, 0, 0),
          "Root_M@p": (0, 0, 0)}
TUCK = {"Root_M": (-30, 0, 0), "Spine1_M": (30, 0, 0), "Chest_M": (15, 0, 0), "Head_M": (10, 0, 0),
        "Hip_L": (-100, 0, -8), "Hip_R": (-100, 0, 8), "Knee_L": (120, 0, 0), "Knee_R": (120, 0, 0),
        "Shoulder_L": (-60, 0, -30), "Shoulder_R": (-60, 0, 30), "Elbow_L": (-60, 0, 0), "Elbow_R": (-60, 0, 0),
        "Root_M@p": (0, 0.1, 0)}
FALL = {"Root_M": (-10, 0, 0), "Spine1_M": (-10, 0, 0), "Head_M": (-10, 0, 0),
        "Shoulder_L": (-150, 0, -40), "Shoulder_R": (-150, 0, 40), "Elbow_L": (-20, 0, 0), "Elbow_R": (-20, 0, 0),
        "Hip_L": (-20, 0, -10), "Hip_R": (10, 0, 10), "Knee_L": (40, 0, 0), "Knee_R": (20, 0, 0),
        "Root_M@p": (0, 0, 0)}
# Legs ahead to meet a surface: the ground below, or a wall in front.
BRACE_GROUND = merge(RELAX, {"Root_M@p": (0, 0.05, 0), "Hip_L": (-35, 0, -10), "Hip_R": (-35, 0, 10),
                             "Knee_L": (55, 0, 0), "Knee_R": (55, 0, 0), "Shoulder_L": (-10, 0, -70),
                             "Shoulder_R": (-10, 0, 70), "Spine1_M": (10, 0, 0)})
BRACE_WALL = {"Root_M": (-40, 0, 0), "Spine1_M": (10, 0, 0), "Head_M": (-10, 0, 0),
              "Hip_L": (-95, 0, -15), "Hip_R": (-95, 0, 15), "Knee_L": (50, 0, 0), "Knee_R": (50, 0, 0),
              "Shoulder_L": (-100, 0, -40), "Shoulder_R": (-100, 0, 40), "Elbow_L": (-20, 0, 0),
              "Elbow_R": (-20, 0, 0), "Root_M@p": (0, 0, 0)}
BRACE_CEIL = {"Root_M": (0, 0, 150), "Spine1_M": (-10, 0, 0), "Head_M": (-20, 0, 0),
              "Hip_L": (-30, 0, -15), "Hip_R": (-30, 0, 15), "Knee_L": (50, 0, 0), "Knee_R": (50, 0, 0),
              "Shoulder_L": (-150, 0, -50), "Shoulder_R": (-150, 0, 50), "Root_M@p": (0, -0.2, 0)}
# A flying kick: the right leg straight ahead, the left tucked.
KICK = {"Root_M": (-20, 0, 0), "Spine1_M": (-15, 0, 0), "Chest_M": (-5, 0, 0), "Head_M": (10, 0, 0),
        "Hip_R": (-95, 0, 5), "Knee_R": (0, 0, 0), "Hip_L": (-40, 0, -10), "Knee_L": (110, 0, 0),
        "Shoulder_L": (-40, 0, -60), "Shoulder_R": (30, 0, 50), "Elbow_L": (-60, 0, 0), "Elbow_R": (-40, 0, 0),
        "Root_M@p": (0, 0, 0)}
KICK_DOWN = merge(KICK, {"Root_M": (20, 0, 0), "Hip_R": (-60, 0, 5), "Head_M": (-10, 0, 0)})
STOMP = {"Root_M": (0, 0, 0), "Spine1_M": (15, 0, 0), "Head_M": (10, 0, 0), "Hip_L": (-10, 0, -5),
         "Hip_R": (-10, 0, 5), "Knee_L": (10, 0, 0), "Knee_R": (10, 0, 0), "Shoulder_L": (-10, 0, -150),
         "Shoulder_R": (-10, 0, 150), "Root_M@p": (0, 0, 0)}


def turned(pose):
    """The same pose facing the other way (the pelvis turned about the vertical)."""
    p = dict(pose)
    x, _, z = p.get("Root_M", (0, 0, 0))
    p["Root_M"] = (x, 180, z)
    return p


def point_arm(pose, shoulder_x, shoulder_z=0, chest_y=0, side="R"):
    p = dict(pose)
    p["Shoulder_" + side] = (shoulder_x, 0, shoulder_z)
    p["Elbow_" + side] = (0, 0, 0)
    if chest_y:
        p["Chest_M"] = (p.get("Chest_M", (0, 0, 0))[0], chest_y, 0)
    return p


def shoot(name, base, arm_x, arm_z=0, chest_y=0, length=0.5):
    """Aim, fire the web at about 0.45 of the clip, hold as the pull starts."""
    aim = point_arm(base, arm_x * 0.8, arm_z * 0.8, chest_y)
    fire = point_arm(base, arm_x, arm_z, chest_y)
    fire["Wrist_R"] = (-25, 0, 0)
    pull = point_arm(base, arm_x * 0.95, arm_z, chest_y)
    return clip(name, length, [(0, base), (0.18 * length / 0.5, aim), (0.24, fire), (0.35, fire), (length, pull)])


def landing(name, impact, settle, length=0.3):
    return clip(name, length, [(0, impact), (length * 0.45, impact), (length, settle)])


def fly_loop(name, a, b, length=0.6):
    return clip(name, length, [(0, a), (length / 2, b)], loop=True)


def run_cycle(base, lean=0.0, stride=30, arms=25):
    a = merge(base, {"Hip_L": (-stride, 0, 0), "Hip_R": (stride * 0.8, 0, 0), "Knee_L": (20, 0, 0),
                     "Knee_R": (60, 0, 0), "Shoulder_L": (arms, 0, -6), "Shoulder_R": (-arms, 0, 6),
                     "Spine1_M": (lean, 0, 0)})
    b = mirror(a)
    b["Spine1_M"] = (lean, 0, 0)
    return a, b


def hero_clips():
    c = []
    c.append(clip("Ground Idle", 2.0, [(0, RELAX), (1.0, BREATHE)], loop=True))
    c.append(clip("Wall Idle", 2.0, [(0, WALL), (1.0, WALL_BREATHE)], loop=True))
    c.append(clip("Ceil Idle", 2.0, [(0, CEIL), (1.0, CEIL_BREATHE)], loop=True))
    c.append(clip("Air Idle", 0.6, [(0, FALL), (0.3, merge(FALL, {"Shoulder_L": (-160, 0, -55)}))], loop=True))
    c.append(landing("Ground Landing", CROUCH, RELAX))
    c.append(landing("Wall Landing", WALL_IMPACT, WALL))
    c.append(landing("Ceil Landing", CEIL_IMPACT, CEIL))
    # From the ground.
    c.append(shoot("Ground Shoot To Ceil", CROUCH, -175, 5))
    c.append(clip("Fly From Ground To Ceil 1", 0.6, [(0, FLY_UP), (0.35, merge(FLY_UP, {"Knee_L": (70, 0, 0),
                                                                                          "Knee_R": (70, 0, 0)})),
                                                      (0.6, TUCK)]))
    c.append(fly_loop("Fly From Ground To Ceil 2", FLY_UP, merge(FLY_UP, {"Hip_L": (10, 0, -5), "Hip_R": (-15, 0, 5),
                                                                        "Knee_L": (25, 0, 0), "Knee_R": (40, 0, 0)})))
    c.append(shoot("Ground Shoot To Wall", merge(CROUCH, {"Root_M@p": (0, -0.06, 0)}), -95))
    c.append(fly_loop("Fly From Ground To Wall", FLY, FLY_B))
    c.append(landing("Before Wall Landing From Ground", BRACE_WALL, BRACE_WALL))
    c.append(clip("Ground Jump To Ground", 0.7, [(0, CROUCH), (0.15, merge(FALL, {"Root_M@p": (0, 0.05, 0)})),
                                                  (0.4, TUCK), (0.58, BRACE_GROUND), (0.7, CROUCH)]))
    c.append(clip("Repel By Shield", 0.6, [(0, merge(RELAX, {"Root_M": (-45, 0, 0), "Spine1_M": (-25, 0, 0),
                                                             "Head_M": (-30, 0, 0), "Shoulder_L": (-60, 0, -80),
                                                             "Shoulder_R": (-60, 0, 80), "Hip_L": (-50, 0, 0),
                                                             "Knee_L": (70, 0, 0)})),
                                            (0.3, merge(RELAX, {"Root_M": (-70, 0, 0), "Spine1_M": (-15, 0, 0),
                                                                "Shoulder_L": (-150, 0, -60),
                                                                "Shoulder_R": (-20, 0, 100), "Hip_R": (-40, 0, 0),
                                                                "Knee_R": (80, 0, 0)})),
                                            (0.6, FALL)]))
    # From a wall (the hero faces the wall; the room lies behind him).
    c.append(clip("Fall Straight From Wall To Ground", 0.5, [(0, WALL), (0.2, merge(WALL, {"Root_M": (-5, 0, 0),
                                                                                           "Shoulder_L": (-90, 0, -40),
                                                                                           "Shoulder_R": (-90, 0, 40)})),
                                                             (0.5, FALL)]))
    c.append(fly_loop("Fly Straight From Wall To Ground", FALL, merge(FALL, {"Shoulder_L": (-165, 0, -50),
                                                                             "Shoulder_R": (-165, 0, 50)})))
    c.append(shoot("Wall Shoot To Ground", WALL, 40, 10, chest_y=-70))
    c.append(fly_loop("Fly From Wall To Ground", merge(FLY, {"Root_M": (110, 0, 0)}),
                      merge(FLY_B, {"Root_M": (110, 0, 0)})))
    c.append(landing("Before Ground Landing From Wall", BRACE_GROUND, BRACE_GROUND))
    c.append(shoot("Wall Shoot To Ceil", WALL, -175, 15))
    c.append(fly_loop("Fly From Wall To Ceil", FLY_UP, merge(FLY_UP, {"Knee_L": (60, 0, 0), "Hip_R": (-20, 0, 5)})))
    c.append(shoot("Wall Shoot To Wall", WALL, 60, 40, chest_y=-110))
    # Across the room the hero flies with his back to the far wall (he turns round on arrival).
    c.append(fly_loop("Fly From Wall To Wall", turned(FLY), turned(FLY_B)))
    c.append(landing("Before Wall Landing From Wall", turned(BRACE_WALL), turned(BRACE_WALL)))
    c.append(clip("Wall Run Up To Wall", 0.5, [(0, WALL_CLIMB), (0.25, mirror(WALL_CLIMB))], loop=True))
    # From the ceiling.
    c.append(clip("Fall Straight From Ceil To Ground", 0.5, [(0, CEIL), (0.25, merge(CEIL, {"Root_M": (0, 0, 120)})),
                                                             (0.5, FALL)]))
    c.append(fly_loop("Fly Straight From Ceil To Ground", FALL, merge(FALL, {"Shoulder_L": (-165, 0, -50),
                                                                             "Shoulder_R": (-165, 0, 50)})))
    c.append(clip("Fall Tilt From Ceil To Ground", 0.5, [(0, CEIL), (0.25, merge(CEIL, {"Root_M": (-40, 0, 120)})),
                                                         (0.5, merge(FLY, {"Root_M": (100, 0, 0)}))]))
    c.append(fly_loop("Fly Tilt From Ceil To Ground", merge(FLY, {"Root_M": (120, 0, 0)}),
                      merge(FLY_B, {"Root_M": (120, 0, 0)})))
    c.append(landing("Before Ground Landing From Ceil", BRACE_GROUND, BRACE_GROUND))
    c.append(clip("Fall From Ceil To Wall", 0.5, [(0, CEIL), (0.25, merge(CEIL, {"Root_M": (-30, 0, 150)})),
                                                  (0.5, FLY)]))
    c.append(fly_loop("Fly From Ceil To Wall", FLY, FLY_B))
    c.append(landing("Before Wall Landing From Ceil", BRACE_WALL, BRACE_WALL))
    c.append(clip("Ceil Run To Ceil", 0.5, [(0, CEIL_RUN), (0.25, mirror(CEIL_RUN))], loop=True))
    # From the air: the shot toward the new surface, the flight, the wind-up.
    for place, arm_x in (("Ground", 20), ("Wall", -95), ("Ceil", -175)):
        c.append(shoot("Air Shoot To " + place, FALL, arm_x))
        if place == "Ceil":
            c.append(fly_loop("Fly From Air To Ceil", FLY_UP, merge(FLY_UP, {"Knee_L": (60, 0, 0)})))
            c.append(landing("Before Ceil Landing From Air", BRACE_CEIL, BRACE_CEIL))
        elif place == "Wall":
            c.append(fly_loop("Fly From Air To Wall", FLY, FLY_B))
            c.append(landing("Before Wall Landing From Air", BRACE_WALL, BRACE_WALL))
        else:
            c.append(fly_loop("Fly From Air To Ground", FALL, merge(FALL, {"Shoulder_L": (-165, 0, -50)})))
            c.append(landing("Before Ground Landing From Air", BRACE_GROUND, BRACE_GROUND))
    # Attacks: kicks held for the whole flight.
    kick_loop = lambda name, pose: clip(name, 0.4, [(0, pose), (0.2, merge(pose, {"Shoulder_L": (-60, 0, -70),
                                                                                  "Knee_L": (95, 0, 0)}))], loop=True)
    c.append(kick_loop("Attack From Ground To Wall", KICK))
    c.append(kick_loop("Attack From Wall To Wall", turned(KICK)))
    c.append(kick_loop("Attack Tilt From Wall To Ground", KICK_DOWN))
    c.append(kick_loop("Attack Straight From Wall To Ground", STOMP))
    c.append(kick_loop("Attack Tilt From Ceil To Ground", KICK_DOWN))
    c.append(kick_loop("Attack Straight From Ceil To Ground", STOMP))
    c.append(kick_loop("Attack From Air To Wall", KICK))
    c.append(kick_loop("Attack From Air To Ground", KICK_DOWN))
    return c


def human_enemy_common():
    walk_a, walk_b = run_cycle(RELAX, lean=4, stride=28, arms=22)
    return [clip("Idle", 2.0, [(0, RELAX), (1.0, BREATHE)], loop=True),
            clip("Walk", 1.0, [(0, walk_a), (0.5, walk_b)], loop=True)]


def baton_attack():
    # Right arm up over the head, then down on the target (hit at 0.35 of the clip).
    up = merge(RELAX, {"Shoulder_R": (-170, 0, 20), "Elbow_R": (-60, 0, 0), "Spine1_M": (-10, 0, 0),
                       "Chest_M": (0, -25, 0)})
    strike = merge(RELAX, {"Shoulder_R": (-60, 0, 5), "Elbow_R": (-10, 0, 0), "Spine1_M": (25, 0, 0),
                           "Chest_M": (5, 15, 0), "Hip_L": (-30, 0, 0), "Knee_L": (35, 0, 0)})
    return clip("Attack", 1.0, [(0, RELAX), (0.25, up), (0.36, strike), (0.6, strike), (1.0, RELAX)])


def bomb_attack():
    # Wind up behind, throw overhand at 0.45 s, follow through.
    back = merge(RELAX, {"Shoulder_R": (70, 0, 40), "Elbow_R": (-90, 0, 0), "Chest_M": (-10, -35, 0),
                         "Spine1_M": (-10, 0, 0), "Shoulder_L": (-70, 0, -20), "Hip_R": (-10, 0, 0)})
    release = merge(RELAX, {"Shoulder_R": (-150, 0, 10), "Elbow_R": (-20, 0, 0), "Chest_M": (10, 25, 0),
                            "Spine1_M": (15, 0, 0), "Shoulder_L": (10, 0, -20), "Hip_L": (-35, 0, 0),
                            "Knee_L": (30, 0, 0)})
    follow = merge(RELAX, {"Shoulder_R": (-50, 0, -10), "Elbow_R": (-10, 0, 0), "Chest_M": (15, 30, 0),
                           "Spine1_M": (25, 0, 0)})
    return clip("Attack", 1.2, [(0, RELAX), (0.3, back), (0.45, release), (0.65, follow), (1.2, RELAX)])


def look_around():
    left = merge(RELAX, {"Head_M": (0, 60, 0), "Chest_M": (0, 20, 0)})
    right = merge(RELAX, {"Head_M": (0, -60, 0), "Chest_M": (0, -20, 0)})
    return clip("LookAround", 2.4, [(0, RELAX), (0.6, left), (1.0, left), (1.6, right), (2.0, right), (2.4, RELAX)])


def shield_attack():
    # The shield on the left arm thrust ahead, a lunge (the hit comes at 0.25 s).
    guard = merge(RELAX, {"Shoulder_L": (-70, 0, 20), "Elbow_L": (-70, 0, 0)})
    bash = merge(RELAX, {"Shoulder_L": (-95, 0, 5), "Elbow_L": (-5, 0, 0), "Spine1_M": (20, 0, 0),
                         "Root_M@p": (0, -0.04, 0.08), "Hip_L": (-45, 0, 0), "Knee_L": (50, 0, 0),
                         "Hip_R": (20, 0, 0), "Chest_M": (0, -20, 0)})
    return clip("Attack", 1.0, [(0, guard), (0.12, guard), (0.25, bash), (0.55, bash), (1.0, RELAX)])


def human_actions():
    """Four idle actions of the tutorial figure: wave, stretch, scratch the head, a little dance."""
    wave1 = merge(RELAX, {"Shoulder_R": (-10, 0, 150), "Elbow_R": (0, 0, -30)})
    wave2 = merge(RELAX, {"Shoulder_R": (-10, 0, 150), "Elbow_R": (0, 0, 30)})
    stretch = merge(RELAX, {"Shoulder_L": (-175, 0, -15), "Shoulder_R": (-175, 0, 15), "Chest_M": (-12, 0, 0),
                            "Root_M@p": (0, 0.02, 0)})
    scratch = merge(RELAX, {"Shoulder_R": (-120, 0, 60), "Elbow_R": (-120, 0, 0), "Head_M": (0, 0, 15)})
    scratch2 = merge(scratch, {"Elbow_R": (-135, 0, 0)})
    dance_a = merge(RELAX, {"Root_M@p": (0.03, -0.03, 0), "Root_M": (0, 0, 8), "Shoulder_L": (0, 0, -60),
                            "Shoulder_R": (0, 0, 60), "Elbow_L": (0, 0, -60), "Elbow_R": (0, 0, 60)})
    return [clip("Action 1", 1.2, [(0, wave1), (0.3, wave2), (0.6, wave1), (0.9, wave2)], loop=True),
            clip("Action 2", 2.0, [(0, RELAX), (0.8, stretch), (1.2, stretch)], loop=True),
            clip("Action 3", 1.0, [(0, scratch), (0.25, scratch2), (0.5, scratch), (0.75, scratch2)], loop=True),
            clip("Action 4", 1.0, [(0, dance_a), (0.5, mirror(dance_a))], loop=True)]


def brute_clips(s):
    walk_a, walk_b = run_cycle(merge(RELAX, {"Shoulder_L": (0, 0, -20), "Shoulder_R": (0, 0, 20)}), lean=8,
                               stride=22, arms=18)
    run_a, run_b = run_cycle(RELAX, lean=25, stride=50, arms=45)
    rest = {"Root_M": (0, 0.55 * s, 0)}
    raise_ = merge(RELAX, {"Shoulder_L": (-170, 0, -30), "Shoulder_R": (-170, 0, 30), "Spine1_M": (-15, 0, 0),
                           "Chest_M": (-10, 0, 0), "Root_M@p": (0, 0.02, 0)})
    slam = merge(RELAX, {"Shoulder_L": (-70, 0, -5), "Shoulder_R": (-70, 0, 5), "Spine1_M": (45, 0, 0),
                         "Chest_M": (15, 0, 0), "Root_M@p": (0, -0.12, 0), "Hip_L": (-60, 0, 0),
                         "Hip_R": (-60, 0, 0), "Knee_L": (80, 0, 0), "Knee_R": (80, 0, 0)})
    recoil_front = merge(RELAX, {"Spine1_M": (-25, 0, 0), "Chest_M": (-15, 0, 0), "Head_M": (-25, 0, 0),
                                 "Shoulder_L": (-40, 0, -50), "Shoulder_R": (-40, 0, 50),
                                 "Root_M@p": (0, 0, -0.08)})
    recoil_back = merge(RELAX, {"Spine1_M": (30, 0, 0), "Chest_M": (15, 0, 0), "Head_M": (20, 0, 0),
                                "Shoulder_L": (40, 0, -40), "Shoulder_R": (40, 0, 40),
                                "Root_M@p": (0, 0, 0.08)})
    return [clip("Idle", 2.4, [(0, RELAX), (1.2, BREATHE)], loop=True, rest=rest, scale=s),
            clip("Walk", 1.2, [(0, walk_a), (0.6, walk_b)], loop=True, rest=rest, scale=s),
            clip("Run", 0.6, [(0, run_a), (0.3, run_b)], loop=True, rest=rest, scale=s),
            clip("Slap", 1.4, [(0, RELAX), (0.5, raise_), (0.63, slam), (1.0, slam), (1.4, RELAX)], rest=rest,
                 scale=s),
            clip("Hit Front", 0.6, [(0, RELAX), (0.12, recoil_front), (0.35, recoil_front), (0.6, RELAX)],
                 rest=rest, scale=s),
            clip("Hit Behind", 0.6, [(0, RELAX), (0.12, recoil_back), (0.35, recoil_back), (0.6, RELAX)],
                 rest=rest, scale=s)]


# Toilet poses (facing +x: a positive z rotation swings a hanging arm forward; a negative z
# rotation leans the bowl or the head forward).

T_REST = {"Root_M@p": (0, 0, 0), "Root_M": (0, 0, 0), "Spine1_M": (0, 0, 0), "Neck_M": (0, 0, 0),
          "Head_M": (0, 0, 0), "Shoulder_L": (20, 0, 0), "Shoulder_R": (-20, 0, 0), "Elbow_L": (0, 0, 15),
          "Elbow_R": (0, 0, 15)}


def tclip(name, length, keys, loop=False):
    return clip(name, length, keys, loop=loop, rest=TOILET_REST)


def toilet_actions(count):
    bob = merge(T_REST, {"Neck_M": (0, 0, -15), "Head_M": (0, 0, -10)})
    sway = merge(T_REST, {"Root_M": (12, 0, 0), "Head_M": (-10, 0, 0)})
    wave = merge(T_REST, {"Shoulder_L": (150, 0, 0), "Shoulder_R": (-150, 0, 0), "Elbow_L": (0, 0, 30),
                          "Elbow_R": (0, 0, 30)})
    hop = merge(T_REST, {"Root_M@p": (0, 0.12, 0), "Shoulder_L": (60, 0, 0), "Shoulder_R": (-60, 0, 0),
                         "Head_M": (0, 0, 10)})
    actions = [tclip("Action 1", 0.8, [(0, T_REST), (0.4, bob)], loop=True),
               tclip("Action 2", 1.2, [(0, sway), (0.6, {k: (-v[0], v[1], v[2]) if not k.endswith("@p") else v
                                                         for k, v in sway.items()})], loop=True),
               tclip("Action 3", 1.0, [(0, T_REST), (0.3, wave), (0.5, merge(wave, {"Elbow_L": (0, 0, 70),
                                                                                   "Elbow_R": (0, 0, 70)})),
                                       (0.7, wave)], loop=True),
               tclip("Action 4", 0.6, [(0, T_REST), (0.3, hop)], loop=True)]
    return actions[:count]


def toilet_attack(kind):
    if kind == "arm":  # a slap with the right arm; the hit at 0.2 of the clip
        wind = merge(T_REST, {"Shoulder_R": (-150, 0, 40), "Elbow_R": (0, 0, 40), "Spine1_M": (10, 0, 0)})
        slap = merge(T_REST, {"Shoulder_R": (-40, 0, 110), "Elbow_R": (0, 0, 0), "Spine1_M": (-10, 0, -15),
                              "Head_M": (0, 0, -10)})
        return tclip("Attack", 0.8, [(0, T_REST), (0.1, wind), (0.17, slap), (0.45, slap), (0.8, T_REST)])
    if kind == "shield":  # both arms thrust ahead behind the shield
        push = merge(T_REST, {"Shoulder_L": (20, 0, 90), "Shoulder_R": (-20, 0, 90), "Elbow_L": (0, 0, 0),
                              "Elbow_R": (0, 0, 0), "Spine1_M": (0, 0, -20), "Root_M@p": (0.08, 0, 0)})
        return tclip("Attack", 1.0, [(0, T_REST), (0.1, push), (0.5, push), (1.0, T_REST)])
    if kind == "bomb":  # an overhand throw, the bomb leaving at 0.35 s
        back = merge(T_REST, {"Shoulder_R": (-20, 0, -120), "Elbow_R": (0, 0, 60), "Spine1_M": (0, 0, 15),
                              "Head_M": (0, 0, 10)})
        release = merge(T_REST, {"Shoulder_R": (-20, 0, 150), "Elbow_R": (0, 0, 10), "Spine1_M": (0, 0, -15)})
        follow = merge(T_REST, {"Shoulder_R": (-20, 0, 70), "Spine1_M": (0, 0, -20)})
        return tclip("Attack", 1.0, [(0, T_REST), (0.22, back), (0.35, release), (0.55, follow), (1.0, T_REST)])
    # The flying toilet's dive: head ahead, arms swept back, shaking.
    dive = merge(T_REST, {"Root_M": (0, 0, -35), "Neck_M": (0, 0, -25), "Head_M": (0, 0, -20),
                          "Shoulder_L": (0, 0, -100), "Shoulder_R": (0, 0, -100)})
    return tclip("Attack", 0.3, [(0, dive), (0.15, merge(dive, {"Root_M": (6, 0, -35)}))], loop=True)


def toilet_walk():
    a = merge(T_REST, {"Root_M": (8, 0, 0), "Root_M@p": (0, 0.04, 0), "Shoulder_L": (20, 0, 30),
                       "Shoulder_R": (-20, 0, -30)})
    b = merge(T_REST, {"Root_M": (-8, 0, 0), "Root_M@p": (0, 0.04, 0), "Shoulder_L": (20, 0, -30),
                       "Shoulder_R": (-20, 0, 30)})
    return tclip("Walk", 0.8, [(0, a), (0.2, T_REST), (0.4, b), (0.6, T_REST)], loop=True)


def toilet_idle():
    return tclip("Idle", 1.6, [(0, T_REST), (0.8, merge(T_REST, {"Head_M": (0, 8, -5)}))], loop=True)


def toilet_laughs():
    back = merge(T_REST, {"Neck_M": (0, 0, 25), "Head_M": (0, 0, 20), "Shoulder_L": (20, 0, 60),
                          "Shoulder_R": (-20, 0, 60), "Elbow_L": (0, 0, 80), "Elbow_R": (0, 0, 80)})
    shake = merge(back, {"Head_M": (0, 0, 30), "Root_M@p": (0, 0.02, 0)})
    point = merge(T_REST, {"Shoulder_R": (-20, 0, 95), "Elbow_R": (0, 0, 0), "Head_M": (0, 0, 20),
                           "Shoulder_L": (20, 0, 60), "Elbow_L": (0, 0, 90)})
    slap_knee = merge(T_REST, {"Spine1_M": (0, 0, -20), "Head_M": (0, 0, 25), "Shoulder_L": (20, 0, 40),
                               "Shoulder_R": (-20, 0, 40)})
    return [tclip("Laugh 1", 0.6, [(0, back), (0.15, shake), (0.3, back), (0.45, shake)], loop=True),
            tclip("Laugh 2", 0.8, [(0, point), (0.2, merge(point, {"Head_M": (0, 0, 30)})), (0.4, point),
                                   (0.6, merge(point, {"Head_M": (0, 0, 30)}))], loop=True),
            tclip("Laugh 3", 0.8, [(0, slap_knee), (0.2, merge(slap_knee, {"Shoulder_L": (20, 0, 10),
                                                                          "Shoulder_R": (-20, 0, 10)})),
                                   (0.4, slap_knee), (0.6, merge(slap_knee, {"Root_M@p": (0, 0.03, 0)}))],
                  loop=True)]


# ----------------------------------------------------------------------------------------------
# Surface check: the hero's poses on a wall and under a ceiling, against the landing offsets.
#
# The hero lands WALL_OFFSET short of a wall's face and CEIL_OFFSET below a ceiling's face
# (characters/HeroShot.cpp). Each pose there is posed on the rig and every mesh measured along
# the surface's normal: nothing may go into the surface, and in the resting poses the parts
# that hold on must touch it.

WALL_OFFSET = 0.22
CEIL_OFFSET = 0.6
SINK_TOLERANCE = 0.005   # how far a part may go into the surface (the meshes are faceted)
TOUCH_TOLERANCE = 0.015  # how far a holding part may stay off it


def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def q_axis(deg, axis):
    h = math.radians(deg) / 2
    return (axis[0] * math.sin(h), axis[1] * math.sin(h), axis[2] * math.sin(h), math.cos(h))


def q_euler(e):
    """The game's Euler rotation: z, then x, then y."""
    return q_mul(q_mul(q_axis(e[1], (0, 1, 0)), q_axis(e[0], (1, 0, 0))), q_axis(e[2], (0, 0, 1)))


def q_rotate(q, v):
    u = q[:3]
    t = [2 * c for c in cross(u, v)]
    c2 = cross(u, t)
    return tuple(v[i] + t[i] * q[3] + c2[i] for i in range(3))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def posed_reach(skeleton, pose, normal, rest=None):
    """Bone name -> how far its meshes reach along normal, for the skeleton in the pose."""
    rest = rest or HUMAN_REST
    reach = {}

    def walk(bone, parent_q, parent_p):
        local = bone.pos
        if bone.name + "@p" in pose:
            base, d = rest.get(bone.name, (0, 0, 0)), pose[bone.name + "@p"]
            local = tuple(base[i] + d[i] for i in range(3))
        p = tuple(parent_p[i] + c for i, c in enumerate(q_rotate(parent_q, local)))
        q = q_mul(parent_q, q_euler(pose.get(bone.name, (0, 0, 0))))
        for prim, pos, scale, _, rot in bone.meshes:
            mq = q_mul(q, q_euler(rot))
            centre = dot(p, normal) + dot(q_rotate(q, pos), normal)
            n = q_rotate((-mq[0], -mq[1], -mq[2], mq[3]), normal)  # the normal in the mesh's frame
            if prim == "Box":
                r = 0.5 * sum(abs(n[i]) * scale[i] for i in range(3))
            elif prim == "Cylinder":  # radius 0.5 and 2 high before scaling
                r = abs(n[1]) * scale[1] + 0.5 * math.hypot(n[0] * scale[0], n[2] * scale[2])
            else:  # a sphere of diameter 1, or a capsule of two such ends 1 apart
                r = 0.5 * math.sqrt(sum((n[i] * scale[i]) ** 2 for i in range(3)))
                if prim == "Capsule":
                    r += 0.5 * abs(n[1]) * scale[1]
            reach[bone.name] = max(reach.get(bone.name, -1e9), centre + r)
        for c in bone.children:
            walk(c, q, p)

    walk(skeleton, (0, 0, 0, 1), (0, 0, 0))
    return reach


def check_surface_poses():
    """Fails the run when a wall or ceiling pose puts a part into the surface, or a resting
    pose leaves a holding hand or foot off it."""
    skeleton = human_skeleton()
    hands_feet = ("Wrist_L", "Wrist_R", "Ankle_L", "Ankle_R")
    feet = ("Ankle_L", "Ankle_R")
    cases = [("WALL", WALL, (0, 0, 1), WALL_OFFSET, hands_feet),
             ("WALL_BREATHE", WALL_BREATHE, (0, 0, 1), WALL_OFFSET, hands_feet),
             ("WALL_IMPACT", WALL_IMPACT, (0, 0, 1), WALL_OFFSET, ()),
             ("WALL_CLIMB", WALL_CLIMB, (0, 0, 1), WALL_OFFSET, ()),
             ("mirrored WALL_CLIMB", mirror(WALL_CLIMB), (0, 0, 1), WALL_OFFSET, ()),
             ("CEIL", CEIL, (0, 1, 0), CEIL_OFFSET, feet),
             ("CEIL_BREATHE", CEIL_BREATHE, (0, 1, 0), CEIL_OFFSET, feet),
             ("CEIL_IMPACT", CEIL_IMPACT, (0, 1, 0), CEIL_OFFSET, ()),
             ("CEIL_RUN", CEIL_RUN, (0, 1, 0), CEIL_OFFSET, ()),
             ("mirrored CEIL_RUN", mirror(CEIL_RUN), (0, 1, 0), CEIL_OFFSET, ())]
    faults = []
    for name, pose, normal, surface, holding in cases:
        reach = posed_reach(skeleton, pose, normal)
        for bone, r in sorted(reach.items()):
            if r > surface + SINK_TOLERANCE:
                faults.append("%s: %s goes %.3f into the surface" % (name, bone, r - surface))
        for bone in holding:
            if reach[bone] < surface - TOUCH_TOLERANCE:
                faults.append("%s: %s stays %.3f off the surface" % (name, bone, surface - reach[bone]))
    if faults:
        raise SystemExit("gen_characters: " + "; ".join(faults))


def controller(default, clips):
    return {"defaultState": default, "states": [c["name"] for c in clips], "clips": clips}


# ----------------------------------------------------------------------------------------------


def main_body(mass, kinematic):
    """The character's own body: upright, in the room's plane."""
    return {"type": "Rigidbody", "mass": round(mass, 3), "isKinematic": kinematic, "useGravity": not kinematic,
            "freezePositionZ": True, "freezeRotationX": True, "freezeRotationY": True, "freezeRotationZ": True}


def human_main(kinematic, s=1.0, w=1.0):
    body = main_body(60 * s * s * w, kinematic)
    return {"body": body,
            "collider": {"type": "CapsuleCollider", "center": [0, 0.64 * s, 0], "radius": 0.2 * s * w,
                         "height": 1.28 * s, "direction": 1}}


def toilet_main(kinematic):
    body = main_body(40, kinematic)
    return {"body": body, "collider": {"type": "BoxCollider", "center": [-0.05, 0.45, 0], "size": [0.6, 0.9, 0.46]}}


def main():
    check_surface_poses()
    human_unprefixed = ()
    shield_unprefixed = ("Shoulder_L", "Shoulder_R", "Head_M", "Hip_L", "Hip_R")
    brute_s, brute_w = 1.35, 1.3
    skin = character_looks.RIG_COLOURS
    rigs = [
        ("Hero", human_skeleton(kind="Hero"), HUMAN_PREFIX, human_unprefixed, skin["Hero"], human_main(True), True, "Player",
         (0, 0, 0), controller("Ground Idle", hero_clips())),
        ("TutorialEnemy", human_skeleton(kind="TutorialEnemy"), HUMAN_PREFIX, (), skin["TutorialEnemy"], human_main(False), False, "Enemy",
         (0, 0, 0), controller("Idle", human_enemy_common()[:1] + human_actions())),
        ("BatonEnemy", human_skeleton(kind="BatonEnemy"), HUMAN_PREFIX, (), skin["BatonEnemy"], human_main(False), False, "Enemy",
         (0, 0, 0), controller("Idle", human_enemy_common() + [baton_attack()])),
        ("BombEnemy", human_skeleton(kind="BombEnemy"), HUMAN_PREFIX, (), skin["BombEnemy"], human_main(False), False, "Enemy",
         (0, 0, 0), controller("Idle", human_enemy_common()[:1] + [bomb_attack(), look_around()])),
        # The shield kind's model names its bones (the five tearable ones among them) without
        # the rig prefix.
        ("ShieldEnemy", human_skeleton(kind="ShieldEnemy"), "", shield_unprefixed, skin["ShieldEnemy"], human_main(False),
         False, "Enemy", (0, 0, 0), controller("Idle", human_enemy_common()[:1] + [shield_attack()])),
        ("BruteEnemy", human_skeleton(brute_s, brute_w, "BruteEnemy"), HUMAN_PREFIX, (), skin["BruteEnemy"],
         human_main(False, brute_s, brute_w), False, "Enemy", (0, 0, 0), controller("Idle", brute_clips(brute_s))),
        ("ArmToiletEnemy", toilet_skeleton("ArmToiletEnemy"), TOILET_PREFIX, (), skin["Toilet"], toilet_main(False), False, "Enemy",
         (0, 0, 0), controller("Action 1", toilet_actions(4) + [toilet_attack("arm"), toilet_idle(), toilet_walk()])),
        # The shield toilet turns to the hero between yaw -90 and +90, as the shield enemy does: its
        # figure sits a quarter turn round so that it faces -x at yaw -90.
        ("ShieldToiletEnemy", toilet_skeleton("ShieldToiletEnemy"), TOILET_PREFIX, (), skin["Toilet"], toilet_main(False), False, "Enemy",
         (0, -90, 0), controller("Action 1", toilet_actions(4) + [toilet_attack("shield")])),
        ("BombToiletEnemy", toilet_skeleton("BombToiletEnemy"), TOILET_PREFIX, (), skin["Toilet"], toilet_main(False), False, "Enemy",
         (0, 0, 0), controller("Action 1", toilet_actions(4) + [toilet_attack("bomb")])),
        # The flying toilet turns between yaw -90 and 0: its figure sits a quarter turn round so
        # that it faces its target at yaw -90.
        ("FlyToiletEnemy", toilet_skeleton("FlyToiletEnemy"), TOILET_PREFIX, (), skin["Toilet"], toilet_main(True), False, "Enemy",
         (0, 90, 0), controller("Action 1", toilet_actions(4) + [toilet_walk(), toilet_attack("fly")])),
        ("SawToiletEnemy", toilet_skeleton("SawToiletEnemy"), TOILET_PREFIX, (), skin["Toilet"], toilet_main(False), False, "Enemy",
         (0, 0, 0), controller("Idle", [toilet_idle()] + toilet_actions(3) + toilet_laughs())),
        # The tutorial toilet keeps the human kinds' tearable names, so its bones carry them.
        ("TutorialToiletEnemy", toilet_skeleton("TutorialToiletEnemy"), HUMAN_PREFIX, (), skin["Toilet"], toilet_main(False), False, "Enemy",
         (0, 0, 0), controller("Action 1", toilet_actions(4))),
    ]
    os.makedirs(os.path.join(CONTENT, "Characters", "Rigs"), exist_ok=True)
    os.makedirs(os.path.join(CONTENT, "Animations"), exist_ok=True)
    os.makedirs(os.path.join(CONTENT, "scenes"), exist_ok=True)
    for kind, skel, prefix, unpref, mats, mainparts, look, tag, rot, ctl in rigs:
        rig = rig_file(kind, skel, prefix, unpref, mats, kind, mainparts, rot, look, tag)
        write(os.path.join(CONTENT, "Characters", "Rigs", kind + ".json"), rig)
        write(os.path.join(CONTENT, "Animations", kind + ".json"), ctl)
    write(os.path.join(CONTENT, "scenes", "RigGallery.json"), gallery([r[0] for r in rigs]))
    return 0


def gallery(kinds):
    """A scene with every rig on a shelf, turned three quarters toward the viewer so that face and
    profile both show, each cycling through its states."""
    def box(name, pos, scale, color, collider=False):
        comps = [{"type": "MeshRenderer", "primitive": "Box", "materials": [{"color": color}]}]
        if collider:
            comps.append({"type": "BoxCollider"})
        return {"name": name, "position": pos, "scale": scale, "components": comps}

    children = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2.3, -10],
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 4.0,
                         "backgroundColor": "#8cb8dc"}]},
        box("Back", [0, 2.4, 1.5], [7, 13, 0.2], "#d9cfbf"),
    ]
    rows = [4.9, 2.3, -0.3]
    for i, y in enumerate(rows):
        children.append(box("Shelf%d" % (i + 1), [0, y - 0.25, 0], [6.6, 0.5, 2], "#7a5c44", collider=True))
    for i, kind in enumerate(kinds):
        row, col = divmod(i, 4)
        toilet = "Toilet" in kind
        children.append({"template": "Characters/Rigs/" + kind, "name": kind,
                         "position": [-1.65 + col * 1.1, rows[row] + 0.01, 0],
                         "rotation": [0, 60 if toilet else 150, 0],
                         "overrides": {"": {"components": [{"type": "AnimatorPreview", "holdSeconds": 1.5}]}}})
    return {"name": "RigGallery", "children": children}


NUMBER_LIST = re.compile(r"\[\s*(-?[0-9.e+-]+(?:,\s*-?[0-9.e+-]+)*)\s*\]")


def write(path, data):
    """Indented JSON with every list of numbers (a vector, a key) on one line."""
    text = json.dumps(data, indent=1)
    text = NUMBER_LIST.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


if __name__ == "__main__":
    sys.exit(main())
