#!/usr/bin/env python3
"""Writes the level block and trap templates into content/Blocks/ (boxes of primitives, simple
materials), so that every level places the same button, gate, traps, laser, box and bridge:

    python3 scripts/gen_blocks.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def mesh(primitive, color, unlit=False, texture=None, offset=None, tiling=None):
    m = {"color": color}
    if texture:
        m["texture"] = "Textures/%s.png" % texture
    if offset:
        m["textureOffset"] = offset
    if tiling:
        m["textureScale"] = tiling
    if unlit:
        m["unlit"] = True
    return {"type": "MeshRenderer", "primitive": primitive, "materials": [m]}


# A picture on a quad, drawn with its own transparency (a colour of opacity just under 1 sends
# it to the blended pass).
PICTURE = [1, 1, 1, 0.998]


def picture(name, texture, position, scale, rotation=None, unlit=False):
    return obj(name, position=position, rotation=rotation, scale=scale,
               components=[mesh("Quad", PICTURE, unlit=unlit, texture=texture)])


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
        mesh("Box", "#ffffff", texture="Gate"), box_collider(),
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
    """A burner and its fire: a wide orange-red flame round a narrow white-yellow core, a glow at
    its foot and sparks, all kept in the room's plane."""
    def fire(name, lifetime, speed, size, colour, rate, radius, angle, seed, gravity=-0.2, shrink=0.2):
        return obj(name, position=[0, 0.2, 0], components=[{
            "type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True,
            "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": colour,
            "gravityModifier": gravity, "maxParticles": 160, "rateOverTime": rate,
            "shape": "Cone", "shapeRadius": radius, "shapeAngle": angle, "simulationSpace": "World",
            "planar": True, "planeZ": 0,
            "sizeOverLifetimeEnabled": True,
            "sizeOverLifetime": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": shrink}]},
            "fadeOut": True, "material": {"color": colour, "unlit": True}, "seed": seed}])
    return trap_base("Flame", "Flame", box_collider(size=[0.6, 1.4, 1.0], center=[0, 0.7, 0], trigger=True), [
        obj("Nozzle", position=[0, 0.1, 0], scale=[0.6, 0.2, 0.6], components=[mesh("Box", "#3b3d42")]),
        obj("Grate", position=[0, 0.21, 0], scale=[0.5, 0.03, 0.5], components=[mesh("Box", "#8a4a22")]),
        fire("Fire", 0.6, 2.2, 0.46, "#ff5a14", 55, 0.24, 10, 11),
        fire("Core", 0.36, 2.0, 0.26, "#ffe27a", 50, 0.1, 6, 12),
        fire("Heart", 0.2, 1.6, 0.16, "#fffbe8", 40, 0.05, 4, 13),
        fire("Sparks", 0.8, 3.0, 0.06, "#ffd34d", 8, 0.2, 14, 14, gravity=-0.5, shrink=0.6),
    ])


def saw():
    """A toothed steel blade that spins, drawn on both faces."""
    blade = obj("Blade", components=[{"type": "RotatableBlock", "speed": -360}], children=[
        picture("Front", "SawBlade", [0, 0, -0.03], [1.24, 1.24, 1]),
        picture("Back", "SawBlade", [0, 0, 0.03], [1.24, 1.24, 1], rotation=[0, 180, 0]),
        obj("Hub", position=[0, 0, -0.05], scale=[0.2, 0.2, 0.12], components=[mesh("Sphere", "#3a3d44")]),
    ])
    return trap_base("Saw", "Blocks.Saw", {"type": "SphereCollider", "radius": 0.55, "isTrigger": True}, [blade])


def spikes():
    """A steel strip with four sharp spikes, in front and behind so a turned room shows them too."""
    return trap_base("Spikes", "SpikeTrap", box_collider(size=[2.0, 0.5, 1.0], center=[0, 0.25, 0], trigger=True), [
        obj("Base", position=[0, 0.05, 0], scale=[2.0, 0.1, 0.8], components=[mesh("Box", "#4a4f59")]),
        picture("Front", "Spikes", [0, 0.28, -0.41], [2.0, 0.56, 1]),
        picture("Back", "Spikes", [0, 0.28, 0.41], [2.0, 0.56, 1], rotation=[0, 180, 0]),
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


def wood_piece(name, position, scale, texture, offset=None, tiling=None, layer=None, trigger=False):
    # Each piece has its own body; kept still (kinematic) until the block breaks. Its picture
    # carries its own dark rim, so the whole block's edge is drawn where it is.
    return obj(name, position=position, scale=scale, layer=layer, components=[
        mesh("Box", "#ffffff", texture=texture, offset=offset, tiling=tiling), box_collider(trigger=trigger),
        kinematic_body(),
    ])


def breakable_box():
    pieces = []
    for i, (x, y) in enumerate([(-0.25, -0.25), (0.25, -0.25), (-0.25, 0.25), (0.25, 0.25)]):
        # The pieces are triggers while whole, so they never push the box they sit in. Each shows
        # its quarter of one crate picture.
        pieces.append(wood_piece("Piece%d" % i, [x, y, 0], [0.5, 0.5, 1.0], "Crate",
                                 offset=[0.5 if x > 0 else 0, 0.5 if y > 0 else 0], tiling=[0.5, 0.5], trigger=True))
    return obj("BreakableBox", layer="Wall", components=[
        {"type": "Rigidbody", "mass": 5, "freezePositionZ": True, "freezeRotationX": True, "freezeRotationY": True},
        box_collider(),
        {"type": "BreakableBox"},
    ], children=pieces)


def wooden_bridge():
    planks = [wood_piece("Plank%d" % i, [-1.75 + i * 0.5, 0, 0], [0.48, 0.2, 1.2], "Plank", layer="Wall")
              for i in range(8)]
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
