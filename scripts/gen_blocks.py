#!/usr/bin/env python3
"""Writes the level block and trap templates into content/Blocks/ (boxes of primitives, simple
materials), so that every level places the same button, gate, traps, laser, box and bridge:

    python3 scripts/gen_blocks.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def mesh(primitive, color, unlit=False):
    m = {"color": color}
    if unlit:
        m["unlit"] = True
    return {"type": "MeshRenderer", "primitive": primitive, "materials": [m]}


def box_collider(size=None, center=None, trigger=False):
    c = {"type": "BoxCollider"}
    if size:
        c["size"] = size
    if center:
        c["center"] = center
    if trigger:
        c["isTrigger"] = True
    return c


def kinematic_body():
    return {"type": "Rigidbody", "isKinematic": True, "useGravity": False}


def obj(name, components=(), children=(), position=None, rotation=None, scale=None, layer=None, active=None):
    o = {"name": name}
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position:
        o["position"] = position
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def button(name, position, block, enable=False, positive=True):
    return obj(name, position=position, components=[
        box_collider(size=[1.0, 0.4, 1.0], center=[0, 0.2, 0], trigger=True),
        {"type": "Blocks.Button", "enable": enable, "block": block, "blockStatusPositive": positive,
         "duration": 0.1, "buttonImage": name + "/Cap", "collapsePosition": [0, 0.04, 0]},
    ], children=[
        obj("Base", position=[0, 0.04, 0], scale=[1.2, 0.08, 1.0], components=[mesh("Box", "#4a4f59")]),
        obj("Cap", position=[0, 0.14, 0], scale=[0.8, 0.12, 0.8], components=[mesh("Box", "#d8342c")]),
    ])


def gate(name, position, collapse):
    return obj(name, position=position, scale=[0.5, 3.0, 1.6], layer="Wall", components=[
        mesh("Box", "#3e7cc9"), box_collider(),
        {"type": "Gate", "duration": 0.2, "collapse": collapse},
    ])


def button_gate():
    # A button on the floor and the gate it opens, with the gate's collapse point beside it (not
    # under the gate: a child would flatten and move with it).
    return obj("ButtonGate", children=[
        button("Button", [-1.5, 0, 0], "Gate"),
        gate("Gate", [1.5, 1.5, 0], "GateCollapse"),
        obj("GateCollapse", position=[1.5, 0.0, 0]),
    ])


def trap_base(name, kind, trigger, children, extra=()):
    return obj(name, components=[trigger, {"type": kind}, *extra], children=children)


def flame():
    fire = {
        "type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True,
        "startLifetime": 0.6, "startSpeed": 2.2, "startSize": 0.3, "startColor": "#ff8a1c",
        "gravityModifier": -0.2, "maxParticles": 120, "rateOverTime": 60,
        "shape": "Cone", "shapeRadius": 0.25, "shapeAngle": 12, "simulationSpace": "World",
        "sizeOverLifetimeEnabled": True,
        "sizeOverLifetime": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.2}]},
        "fadeOut": True, "material": {"color": "#ff6a12", "unlit": True}, "seed": 11,
    }
    return trap_base("Flame", "Flame", box_collider(size=[0.6, 1.4, 1.0], center=[0, 0.7, 0], trigger=True), [
        obj("Nozzle", position=[0, 0.1, 0], scale=[0.6, 0.2, 0.6], components=[mesh("Box", "#3b3d42")]),
        obj("Fire", position=[0, 0.2, 0], components=[fire]),
    ])


def saw():
    teeth = [obj("Tooth%d" % i, rotation=[0, 0, i * 45], components=[], children=[
        obj("Tip", position=[0, 0.55, 0], rotation=[0, 0, 45], scale=[0.16, 0.16, 0.12],
            components=[mesh("Box", "#b8bcc4")])]) for i in range(8)]
    blade = obj("Blade", components=[{"type": "RotatableBlock", "speed": -360}], children=[
        obj("Disc", rotation=[90, 0, 0], scale=[1.0, 0.06, 1.0], components=[mesh("Cylinder", "#9aa0aa")]),
        obj("Hub", scale=[0.25, 0.25, 0.2], components=[mesh("Sphere", "#50545c")]),
        *teeth,
    ])
    return trap_base("Saw", "Blocks.Saw", {"type": "SphereCollider", "radius": 0.55, "isTrigger": True}, [blade])


def spikes():
    points = [obj("Spike%d" % i, position=[-0.75 + i * 0.5, 0.2, 0], rotation=[0, 0, 45], scale=[0.28, 0.28, 0.6],
                  components=[mesh("Box", "#c9ccd2")]) for i in range(4)]
    return trap_base("Spikes", "SpikeTrap", box_collider(size=[2.0, 0.5, 1.0], center=[0, 0.25, 0], trigger=True), [
        obj("Base", position=[0, 0.05, 0], scale=[2.0, 0.1, 0.8], components=[mesh("Box", "#4a4f59")]),
        *points,
    ])


def laser(name, cycle):
    return obj(name, components=[
        {"type": "Laser", "cycle": cycle, "lineRenderer": "Beam", "laserStart": "GlowStart", "laserEnd": "GlowEnd"},
    ], children=[
        obj("Emitter", position=[-0.2, 0, 0], scale=[0.4, 0.4, 0.4], components=[mesh("Box", "#2f3238")]),
        obj("Beam", components=[{
            "type": "LineRenderer", "useWorldSpace": True, "startWidth": 0.12, "endWidth": 0.12,
            "textureMode": "Stretch", "positions": [[0, 0, 0], [0, 0, 0]],
            "materials": [{"asset": "Materials/Laser"}]}]),
        obj("GlowStart", scale=[0.3, 0.3, 0.3], active=False, components=[mesh("Sphere", "#ff5a4a", unlit=True)]),
        obj("GlowEnd", scale=[0.3, 0.3, 0.3], active=False, components=[mesh("Sphere", "#ff5a4a", unlit=True)]),
    ])


def wood_piece(name, position, scale, layer=None, trigger=False):
    # Each piece has its own body; kept still (kinematic) until the block breaks.
    return obj(name, position=position, scale=scale, layer=layer, components=[
        mesh("Box", "#a06a34"), box_collider(trigger=trigger), kinematic_body(),
        {"type": "Outline", "outlineMode": "OutlineVisible", "outlineColor": [0, 0, 0, 1], "outlineWidth": 2},
        {"type": "Wood"},
    ])


def breakable_box():
    pieces = []
    for i, (x, y) in enumerate([(-0.25, -0.25), (0.25, -0.25), (-0.25, 0.25), (0.25, 0.25)]):
        # The pieces are triggers while whole, so they never push the box they sit in.
        pieces.append(wood_piece("Piece%d" % i, [x, y, 0], [0.5, 0.5, 1.0], trigger=True))
    return obj("BreakableBox", layer="Wall", components=[
        {"type": "Rigidbody", "mass": 5, "freezePositionZ": True, "freezeRotationX": True, "freezeRotationY": True},
        box_collider(),
        {"type": "BreakableBox"},
    ], children=pieces)


def wooden_bridge():
    planks = [wood_piece("Plank%d" % i, [-1.75 + i * 0.5, 0, 0], [0.48, 0.2, 1.2], layer="Wall") for i in range(8)]
    return obj("WoodenBridge", components=[
        box_collider(size=[4.0, 0.5, 1.2], center=[0, 0.2, 0], trigger=True),
        {"type": "WoodenBridge"},
    ], children=planks)


def moving_block():
    # The waypoints sit beside the block, never inside it (a child waypoint would move along).
    return obj("MovingBlock", children=[
        obj("Block", layer="Wall", scale=[2.0, 0.4, 1.6], components=[
            mesh("Box", "#6f7682"), box_collider(), kinematic_body(),
            {"type": "MovableBlock", "positions": ["Waypoints/P0", "Waypoints/P1"], "speed": 1.5}]),
        obj("Waypoints", children=[obj("P0", position=[2, 0, 0]), obj("P1", position=[-2, 0, 0])]),
    ])


def rotating_block():
    return obj("RotatingBlock", layer="Wall", components=[{"type": "RotatableBlock", "speed": 30}], children=[
        obj("Bar", scale=[3.0, 0.3, 1.2], layer="Wall", components=[mesh("Box", "#6f7682"), box_collider(),
                                                                    kinematic_body()]),
    ])


def write(path, tree):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "Blocks"), exist_ok=True)
    write("Blocks/ButtonGate.json", button_gate())
    write("Blocks/Flame.json", flame())
    write("Blocks/Saw.json", saw())
    write("Blocks/Spikes.json", spikes())
    write("Blocks/Laser.json", laser("Laser", 2.0))
    write("Blocks/LaserAlwaysOn.json", laser("LaserAlwaysOn", 0.0))
    write("Blocks/BreakableBox.json", breakable_box())
    write("Blocks/WoodenBridge.json", wooden_bridge())
    write("Blocks/MovingBlock.json", moving_block())
    write("Blocks/RotatingBlock.json", rotating_block())
    with open(os.path.join(ROOT, "Materials", "Laser.json"), "w") as f:
        f.write('{ "color": [1, 0.25, 0.2, 1], "texture": "Textures/Laser.png", "unlit": true }\n')
