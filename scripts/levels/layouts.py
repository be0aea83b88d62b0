"""The three arenas. Each layout lists its geometry, platforms with their ramps and jump links,
and the player start; the spawn volumes are shared so that one recipe's area weights fit every
level (a weekly challenge may name any of them).

Arenas are 64 m across (inner walls at +-31 m). Spawn volumes keep at least 1.5 m from every
obstacle so that the widest agent still finds floor under all of their points.
"""

from level_kit import DEFAULT, TERRAIN, block, edge_link, ground, perimeter, platform, ramp, spawn_area

HALF_EXTENT = 32.0

# In the order of a recipe's SpawnAreaWeights.
SPAWN_AREAS = [
    ("SpawnArea North", 0, 28, 12, 3),
    ("SpawnArea East", 28, 0, 3, 12),
    ("SpawnArea South", 0, -28, 12, 3),
    ("SpawnArea West", -28, 0, 3, 12),
    ("SpawnArea NorthWest", -26, 26, 5, 5),
    ("SpawnArea SouthEast", 26, -26, 5, 5),
]
BOSS_SPAWN_AREAS = [
    ("BossSpawnArea NorthEast", 25, 25, 6, 6),
    ("BossSpawnArea SouthWest", -25, -25, 6, 6),
]


def spawn_areas():
    return [spawn_area(*a) for a in SPAWN_AREAS], [spawn_area(*a) for a in BOSS_SPAWN_AREAS]


def grapevine():
    """A vineyard estate: vine rows to hide behind, the winery, and a wooden stage."""
    stage = ((14, -14), (10, 1.5, 8))
    geometry = [ground(HALF_EXTENT)] + perimeter(HALF_EXTENT, 2.5, "Stone Wall")
    geometry += [block("Vine Row East %d" % (i + 1), TERRAIN, x, 14, (0.6, 1.4, 12))
                 for i, x in enumerate((8, 12, 16, 20))]
    geometry += [block("Vine Row West %d" % (i + 1), TERRAIN, -15, z, (14, 1.4, 0.6))
                 for i, z in enumerate((10, 14, 18))]
    geometry += [
        block("Winery", DEFAULT, -19, -8, (10, 6, 8)),
        block("Barrel Rack", DEFAULT, -12, -6, (1.2, 1.2, 3)),
        block("Water Trough", DEFAULT, 8, -2, (3, 0.8, 1)),
        block("Hay Cart", DEFAULT, -20, 24, (2, 1.5, 3.5)),
        block("Oak Tree 1", TERRAIN, -6, 20, (0.8, 5, 0.8)),
        block("Oak Tree 2", TERRAIN, 4, 22, (0.8, 5, 0.8)),
        block("Oak Tree 3", TERRAIN, -22, 4, (0.8, 5, 0.8)),
        block("Hay Bale 1", TERRAIN, -4, 6, (2, 1, 1)),
        block("Hay Bale 2", TERRAIN, 6, 4, (1, 1, 2)),
        block("Hay Bale 3", TERRAIN, -8, -16, (2, 1, 1)),
        block("Hay Bale 4", TERRAIN, 0, -20, (2, 1, 1)),
        block("Boulder", TERRAIN, 22, -2, (3, 2, 2.5)),
        platform("Stage", stage[0][0], stage[0][1], stage[1]),
        ramp("Stage Ramp", (3, -14), (9, -14), 4, stage[1][1]),
    ]
    links = (edge_link("Stage Jump North", *stage, "north") + edge_link("Stage Jump South", *stage, "south")
             + edge_link("Stage Jump East", *stage, "east"))
    return {"geometry": geometry, "links": links, "start": (0, 0, -4)}


def new_york_city():
    """A square between high-rise fronts: cabs, a bus, the red steps and a loading dock."""
    steps = ((0, 14), (12, 2, 6))
    dock = ((22, -12), (6, 1, 10))
    geometry = [ground(HALF_EXTENT)] + perimeter(HALF_EXTENT, 12, "Building Front")
    geometry += [
        block("Taxi 1", DEFAULT, -14, 2, (2, 1.5, 4.5)),
        block("Taxi 2", DEFAULT, -10, -10, (4.5, 1.5, 2)),
        block("Taxi 3", DEFAULT, 12, 4, (2, 1.5, 4.5)),
        block("Taxi 4", DEFAULT, 8, -20, (4.5, 1.5, 2)),
        block("Taxi 5", DEFAULT, -20, 18, (4.5, 1.5, 2)),
        block("City Bus", DEFAULT, -22, -10, (2.5, 3, 10)),
        block("Barrier 1", DEFAULT, -4, -14, (3, 1, 0.6)),
        block("Barrier 2", DEFAULT, 4, -14, (3, 1, 0.6)),
        block("Barrier 3", DEFAULT, 16, 14, (0.6, 1, 3)),
        block("Barrier 4", DEFAULT, -16, -22, (3, 1, 0.6)),
        block("Newsstand", DEFAULT, 14, 22, (3, 2.5, 2)),
        block("Subway Entrance", DEFAULT, -12, 10, (4, 2.5, 2.5)),
        block("Lamp Post 1", DEFAULT, 8, 8, (0.4, 6, 0.4)),
        block("Lamp Post 2", DEFAULT, -8, -4, (0.4, 6, 0.4)),
        platform("Red Steps", steps[0][0], steps[0][1], steps[1]),
        ramp("Red Steps Ramp", (0, 5), (0, 11), 5, steps[1][1]),
        platform("Loading Dock", dock[0][0], dock[0][1], dock[1]),
        ramp("Loading Dock Ramp", (22, -1), (22, -7), 4, dock[1][1]),
    ]
    links = (edge_link("Red Steps Jump East", *steps, "east")
             + edge_link("Red Steps Jump West", *steps, "west")
             + edge_link("Red Steps Jump North", *steps, "north")
             + edge_link("Loading Dock Jump West", *dock, "west")
             + edge_link("Loading Dock Jump South", *dock, "south")
             + edge_link("Loading Dock Jump East", *dock, "east"))
    return {"geometry": geometry, "links": links, "start": (0, 0, -4)}


def chicago():
    """A park under the elevated train: the L platform with stairs at both ends, the sculpture,
    planters and food trucks."""
    track = ((0, 20), (30, 3, 6))
    geometry = [ground(HALF_EXTENT)] + perimeter(HALF_EXTENT, 6, "Park Wall")
    geometry += [
        block("Cloud Sculpture", TERRAIN, 0, -2, (7, 3.5, 4)),
        block("Planter 1", TERRAIN, -14, 4, (4, 1, 4)),
        block("Planter 2", TERRAIN, 14, 4, (4, 1, 4)),
        block("Planter 3", TERRAIN, -14, -14, (4, 1, 4)),
        block("Planter 4", TERRAIN, 14, -14, (4, 1, 4)),
        block("Food Truck 1", DEFAULT, -20, -4, (6, 3, 2.5)),
        block("Food Truck 2", DEFAULT, 20, -20, (6, 3, 2.5)),
        block("Bench 1", DEFAULT, -6, -12, (2, 0.5, 0.6)),
        block("Bench 2", DEFAULT, 6, -12, (2, 0.5, 0.6)),
        block("Bench 3", DEFAULT, -6, 8, (2, 0.5, 0.6)),
        block("Bench 4", DEFAULT, 6, 8, (2, 0.5, 0.6)),
        platform("L Platform", track[0][0], track[0][1], track[1]),
        ramp("L Stairs West", (-24, 20), (-15, 20), 4, track[1][1]),
        ramp("L Stairs East", (24, 20), (15, 20), 4, track[1][1]),
    ]
    links = []
    for i, along in enumerate((-9, 0, 9)):
        links += edge_link("L Platform Jump South %d" % (i + 1), *track, "south", along)
    links += edge_link("L Platform Jump North", *track, "north")
    return {"geometry": geometry, "links": links, "start": (0, 0, -10)}


LEVELS = [("Grapevine", grapevine), ("NewYorkCity", new_york_city), ("Chicago", chicago)]
