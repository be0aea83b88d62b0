#!/usr/bin/env python3
"""Writes the arena scenes, the "ResetLevel" scene, the level catalogue and the scene registry
entries from the layouts in layouts.py and the match rig in match_rig.py. Run from anywhere; files
land under the repository's assets/. With --check nothing is written and the exit code says whether
the files are current.

    scripts/levels/generate_levels.py [--check]
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layouts import LEVELS, spawn_areas  # noqa: E402
from level_kit import AGENT_TYPES, object_id, refs, rounded  # noqa: E402
from match_rig import match_objects  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# GameMode values (core/GameMode.h): the card tabs list a level under the modes it offers.
TIME_TRIAL, ENDLESS = 1, 2

CATALOGUE = {
    "Grapevine": {
        "LevelName": "Grapevine",
        "FlavorText": "Rows of vines around an old winery. The dead have come for the harvest.",
        "UnlockLevel": 1,
        "BossName": "Ghoul",
    },
    "NewYorkCity": {
        "LevelName": "New York City",
        "FlavorText": "The square that never sleeps, and now neither do the dead.",
        "UnlockLevel": 3,
        "BossName": "Vampire",
    },
    "Chicago": {
        "LevelName": "Chicago",
        "FlavorText": "The park under the L tracks is overrun. Hold the platform.",
        "UnlockLevel": 6,
        "BossName": "Mummy",
    },
}


def with_ids(objects):
    for o in objects:
        o["id"] = object_id(o["name"])
    return objects


# Recipes the round controller chooses from by difficulty (assets/Recipes).
RECIPES = ["Recipes/Classic", "Recipes/Hard", "Recipes/Nightmare"]


def level_scene(name, layout):
    areas, boss_areas = spawn_areas()
    links = with_ids(layout["links"])
    start = layout["start"]
    objects = [
        {"name": "Navigation", "components": [{"type": "NavigationSettings", "AgentTypes": AGENT_TYPES}]},
        {"name": "Level Geometry", "children": layout["geometry"]},
        {"name": "Jump Links", "children": links},
        {"name": "Spawn Areas", "children": areas},
        {"name": "Boss Spawn Areas", "children": boss_areas},
        {"name": "RoundSpawner", "components": [
            {"type": "RoundSpawner", "id": "round", "Spawner": {"ref": "spawner"}, "Points": {"ref": "points"},
             "Pauser": {"ref": "pauser"}, "HealthSpawner": {"ref": "health"},
             "PowerupManager": {"ref": "powerups"}, "EndMatchController": {"ref": "endScreen"},
             "OptInAdModal": {"ref": "adModal"}, "GameSpawnInfoPaths": RECIPES,
             "CorrectlyOrderedSpawnAreas": refs(areas), "NavMeshLinks": refs(links)},
            {"type": "RoundSpawnerPowerupSource", "id": "roundPowerups"}]},
        {"name": "BossSpawner", "components": [
            {"type": "BossSpawner", "id": "bossSpawner", "Spawner": {"ref": "round"},
             "PointManager": {"ref": "points"}, "AliveEnemyManager": {"ref": "registry"},
             "SpawnAreas": refs(boss_areas)}]},
        {"name": "PlayerStart", "id": "PlayerStart", "position": rounded(start), "rotation": [0, 0, 0]},
    ] + match_objects(start)
    return {"objects": objects}


def reset_level_scene():
    return {"objects": [{"name": "SceneLoader", "components": [{"type": "SceneLoader"}]}]}


def catalogue_entry(scene):
    entry = dict(CATALOGUE[scene])
    entry.update({
        "SceneName": scene,
        "AutoUnlockable": True,
        "BossIcon": "sprites/BossIcons/" + entry["BossName"],
        "BackgroundIcon": "sprites/LevelBackgrounds/" + scene,
        "AvailableModes": [TIME_TRIAL, ENDLESS],
    })
    order = ["LevelName", "SceneName", "FlavorText", "AutoUnlockable", "UnlockLevel", "BossIcon",
             "BackgroundIcon", "BossName", "AvailableModes"]
    return {key: entry[key] for key in order}


def registry(existing, added):
    """The registry's own entries first, in their order, then the ones it lacks."""
    scenes = list(existing.get("scenes", []))
    scenes += [s for s in added if s not in scenes]
    return dict(existing, scenes=scenes)


def dump(value, indent=0):
    """JSON with one key per line, but arrays of numbers (vectors, indices) kept on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ['%s  %s: %s' % (pad, json.dumps(k), dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(isinstance(v, (int, float, str)) and not isinstance(v, bool) for v in value):
            return "[" + ", ".join(json.dumps(v) for v in value) + "]"
        items = ["%s  %s" % (pad, dump(v, indent + 1)) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def outputs():
    files = {}
    for name, build in LEVELS:
        files["scenes/%s.json" % name] = level_scene(name, build())
        files["Levels/%s.json" % name] = catalogue_entry(name)
    files["scenes/ResetLevel.json"] = reset_level_scene()
    with open(os.path.join(ASSETS, "scenes", "index.json")) as f:
        existing = json.load(f)
    files["scenes/index.json"] = registry(existing, [n for n, _ in LEVELS] + ["ResetLevel"])
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only report files that differ")
    args = parser.parse_args()
    stale = []
    for path, value in outputs().items():
        full = os.path.join(ASSETS, path)
        text = dump(value) + "\n"
        current = open(full).read() if os.path.exists(full) else None
        if current == text:
            continue
        stale.append(path)
        if not args.check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
    for path in stale:
        print(("stale: " if args.check else "wrote: ") + "assets/" + path)
    return 1 if args.check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
