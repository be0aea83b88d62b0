"""Building blocks of the arena scenes: every piece writes the scene objects of one feature.

Solid geometry always carries both a collider and a navigation source of the same shape, so
that what enemies walk around is exactly what stops bullets and bodies. Lengths are metres,
positions are (x, y, z) with y up; the ground's top is at y = 0.
"""

import math
import re

# Navigation areas (engine/navigation/NavMeshTypes.h).
WALKABLE = 0
NOT_WALKABLE = 1

# Navigation agent types of the levels. Index in this list = the designer's agent type index
# (an enemy's or a recipe's AiType); id = what agents and links carry. Index 0 is the engine's
# default type and must stay first.
AGENT_TYPES = [
    {"Id": 0, "Name": "Humanoid", "Radius": 0.5, "Height": 2.0, "MaxClimb": 0.4, "MaxSlope": 45.0},
    {"Id": 1, "Name": "Large", "Radius": 1.0, "Height": 3.0, "MaxClimb": 0.5, "MaxSlope": 45.0},
]

# Layers of the collision geometry (engine/core/Layers.cpp names them).
FLOOR = "Floor"
DEFAULT = "Default"
TERRAIN = "GOTerrain"
# Spawn volumes are triggers on a layer that the game's cover and line-of-sight rays never test.
SPAWN_LAYER = "Ignore Raycast"

# Spawn volumes: boxes of this height whose centre sits this high above the floor, so every
# generated point lies within half a metre of the floor at the agent's base offset of 1 m.
SPAWN_BOX_HEIGHT = 1.0
SPAWN_BOX_ELEVATION = 1.0

# Jump links start this far inside a platform's edge and land this far out from its face, far
# enough from both edges for the widest agent to stand at each end.
LINK_INSET = 1.25
LINK_LANDING = 1.5
LINK_WIDTH = 2.0


def object_id(name):
    """Scene-unique id of a named object: its name without spaces or punctuation."""
    return re.sub(r"[^A-Za-z0-9]", "", name)


def rounded(values):
    """Numbers as written in the scene: whole numbers without a fraction, others to 0.1 mm."""
    out = []
    for v in values:
        r = round(float(v), 4)
        out.append(int(r) if r.is_integer() else r)
    return out


def _box_components(size, area):
    return [
        {"type": "BoxCollider", "Size": rounded(size)},
        {"type": "NavMeshSource", "Shape": "Box", "Size": rounded(size), "Area": area},
    ]


def solid(name, layer, centre, size, area=NOT_WALKABLE):
    """A box obstacle (or walkable block) standing where its centre and full size put it."""
    return {
        "name": name,
        "layer": layer,
        "position": rounded(centre),
        "components": _box_components(size, area),
    }


def block(name, layer, x, z, size):
    """An obstacle of the given full size resting on the ground at (x, z)."""
    return solid(name, layer, (x, size[1] / 2.0, z), size)


def ground(half_extent):
    side = 2.0 * half_extent
    return solid("Ground", FLOOR, (0, -0.5, 0), (side, 1.0, side), WALKABLE)


def perimeter(half_extent, height, prefix="Wall"):
    """Four walls whose inner faces lie half_extent - 1 m from the centre."""
    side = 2.0 * half_extent
    centre = half_extent - 0.5
    y = height / 2.0
    return [
        solid(prefix + " North", DEFAULT, (0, y, centre), (side, height, 1.0)),
        solid(prefix + " South", DEFAULT, (0, y, -centre), (side, height, 1.0)),
        solid(prefix + " East", DEFAULT, (centre, y, 0), (1.0, height, side - 2.0)),
        solid(prefix + " West", DEFAULT, (-centre, y, 0), (1.0, height, side - 2.0)),
    ]


# Thickness of a platform's walkable top. Recast sees surfaces, not volumes, so a walkable block
# would leave walkable floor inside it; the base below the top is an obstacle instead, which cuts
# the ground out of its footprint up to a little above the base (two cells of the widest agent).
PLATFORM_TOP = 0.5


def platform(name, x, z, size):
    """A raised platform: an obstacle base (cover, Default) under a walkable top slab on Floor,
    which the player's ground check stands on."""
    width, height, depth = size
    base = solid(name + " Base", DEFAULT, (0, (height - PLATFORM_TOP) / 2.0, 0),
                 (width, height - PLATFORM_TOP, depth))
    top = solid(name + " Top", FLOOR, (0, height - PLATFORM_TOP / 2.0, 0),
                (width, PLATFORM_TOP, depth), WALKABLE)
    return {"name": name, "position": rounded((x, 0, z)), "children": [base, top]}


def _wedge(length, width, height):
    """Ramp solid in local space: rises along +z from y = 0 at z = 0 to `height` at z = length,
    x in [-width/2, width/2]. Faces wind so that their normals point out of the solid."""
    w = width / 2.0
    vertices = [
        (-w, 0, 0), (w, 0, 0),                 # low edge
        (-w, height, length), (w, height, length),  # high edge
        (-w, 0, length), (w, 0, length),       # foot of the high end
    ]
    faces = [(0, 2, 3), (0, 3, 1), (0, 4, 2), (1, 3, 5), (2, 4, 5), (2, 5, 3)]
    centroid = [sum(v[i] for v in vertices) / len(vertices) for i in range(3)]
    indices = []
    for a, b, c in faces:
        indices.extend(_outward(vertices, centroid, a, b, c))
    return [rounded(v) for v in vertices], indices


def _outward(vertices, centroid, a, b, c):
    va, vb, vc = vertices[a], vertices[b], vertices[c]
    ab = [vb[i] - va[i] for i in range(3)]
    ac = [vc[i] - va[i] for i in range(3)]
    normal = [ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]]
    out = [va[i] - centroid[i] for i in range(3)]
    facing = sum(normal[i] * out[i] for i in range(3))
    return (a, b, c) if facing > 0 else (a, c, b)


# Under a ramp higher than this the ground would stay walkable (the ramp is a surface, not a
# volume) and form a pocket that only the low end reaches. A low obstacle under the high part cuts
# that ground out; its top stays more than two cells of the widest agent below the ramp.
RAMP_SUPPORT_FROM = 1.5
RAMP_SUPPORT_HEIGHT = 0.5


def ramp(name, low, high, width, height):
    """A ramp from the ground at `low` (x, z) up to a platform edge at `high` (x, z)."""
    dx, dz = high[0] - low[0], high[1] - low[1]
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    vertices, indices = _wedge(length, width, height)
    mesh = {"Vertices": vertices, "Indices": indices}
    result = {
        "name": name,
        "layer": FLOOR,
        "position": rounded((low[0], 0, low[1])),
        "rotation": rounded((0, yaw, 0)),
        "components": [
            dict({"type": "MeshCollider"}, **mesh),
            dict({"type": "NavMeshSource", "Shape": "Mesh", "Area": WALKABLE}, **mesh),
        ],
    }
    if height > RAMP_SUPPORT_FROM:
        result["children"] = [_ramp_support(name, length, width, height)]
    return result


def _ramp_support(name, length, width, height):
    begin = length * (RAMP_SUPPORT_HEIGHT * 2.0) / height
    return solid(name + " Support", DEFAULT, (0, RAMP_SUPPORT_HEIGHT / 2.0, (begin + length) / 2.0),
                 (width, RAMP_SUPPORT_HEIGHT, length - begin))


def jump_links(name, top, landing):
    """One link per agent type from a platform top point down to a ground point, both ways."""
    links = []
    for agent in AGENT_TYPES:
        links.append({
            "name": "%s (%s)" % (name, agent["Name"]),
            "components": [{
                "type": "NavMeshLink",
                "StartPoint": rounded(top),
                "EndPoint": rounded(landing),
                "Width": LINK_WIDTH,
                "Bidirectional": True,
                "AgentTypeId": agent["Id"],
            }],
        })
    return links


def edge_link(name, centre, size, side, along=0.0):
    """Jump links over one edge ("north", "south", "east", "west") of a platform at centre (x, z)
    with full size (sx, height, sz); `along` shifts them along the edge."""
    height = size[1]
    half = (size[2] if side in ("north", "south") else size[0]) / 2.0
    direction = {"north": (0, 1), "south": (0, -1), "east": (1, 0), "west": (-1, 0)}[side]
    across = (abs(direction[1]), abs(direction[0]))
    def point(distance, y):
        return (centre[0] + direction[0] * distance + across[0] * along, y,
                centre[1] + direction[1] * distance + across[1] * along)
    return jump_links(name, point(half - LINK_INSET, height), point(half + LINK_LANDING, 0))


def spawn_area(name, x, z, width, depth):
    """A spawn volume: an axis-aligned trigger box with no centre offset, rotation or scale,
    since the spawners generate points from the box's position and size alone."""
    return {
        "name": name,
        "id": object_id(name),
        "layer": SPAWN_LAYER,
        "position": rounded((x, SPAWN_BOX_ELEVATION, z)),
        "components": [{"type": "BoxCollider", "IsTrigger": True,
                        "Size": rounded((width, SPAWN_BOX_HEIGHT, depth))}],
    }


def refs(objects):
    return [{"ref": o["id"]} for o in objects]
