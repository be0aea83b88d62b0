#!/usr/bin/env python3
"""Writes the arena scenes, the "ResetLevel" scene, the level catalogue and the scene registry
entries from the layouts in layouts.py. Run from anywhere; files land under the repository's
assets/. With --check nothing is written and the exit code says whether the files are current.

    scripts/levels/generate_levels.py [--check]
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layouts import LEVELS, spawn_areas  # noqa: E402
from level_kit import AGENT_TYPES, camera_over, object_id, refs, rounded  # noqa: E402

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


def match_objects(start):
    """The player and the match's own objects: interface, scoring, pausing, registry, spawner."""
    return [
        {"template": "Templates/Player", "id": "playerRig", "position": rounded(start),
         "components": [{"type": "Player", "id": "player", "HUD": {"ref": "hud"}},
                        {"type": "PlayerHealth", "id": "playerHealth"}]},
        {"name": "HUD", "components": [
            {"type": "InGameUI", "id": "hud", "Player": {"ref": "player"}, "PointManager": {"ref": "points"},
             "RoundSpawner": {"ref": "round"}, "ScoreText": {"ref": "scoreLabel"},
             "LevelText": {"ref": "levelLabel"}, "MultiKillBonus": {"ref": "banner"}}],
         "children": [
            {"name": "Score", "components": [{"type": "Text", "id": "scoreLabel"}]},
            {"name": "Level", "components": [{"type": "Text", "id": "levelLabel"}]},
            {"name": "Multi Kill Banner", "components": [
                {"type": "MultiKillBonusHUD", "id": "banner", "PointManager": {"ref": "points"},
                 "FlavorText": FLAVOR_TEXTS,
                 "OnClose": [{"target": {"ref": "points"}, "method": "AddMultiKillBonus"}]}]},
            alert_banner(),
            round_grade()]},
        {"name": "Score Text", "active": False, "components": [
            {"type": "TextMesh3D", "id": "scoreText"}, {"type": "FadeTextInOut", "Text": {"ref": "scoreText"}}]},
        {"name": "Pauser", "components": [{"type": "Pauser", "id": "pauser"}]},
        {"name": "Alive Enemies", "components": [{"type": "AliveEnemyManager", "id": "registry"}]},
        {"name": "Points", "components": [
            {"type": "PointManager", "id": "points", "ScorePrefab": {"ref": "scoreText"},
             "RoundSpawner": {"ref": "round"}, "multiKillBonusHUD": {"ref": "banner"}}]},
        {"name": "Spawner", "components": [
            {"type": "NavMeshAgentSpawner", "id": "spawner", "AliveEnemyManager": {"ref": "registry"},
             "PointManager": {"ref": "points"}, "BossSpawner": {"ref": "bossSpawner"}}]},
    ] + pickup_objects() + audio_objects()


# The multi-kill banner's texts by streak length, shortest first.
FLAVOR_TEXTS = [
    {"MinKills": 2, "Text": "Double Kill"},
    {"MinKills": 3, "Text": "Triple Kill"},
    {"MinKills": 5, "Text": "Multi Kill"},
    {"MinKills": 8, "Text": "Rampage"},
    {"MinKills": 12, "Text": "Unstoppable"},
    {"MinKills": 20, "Text": "Massacre"},
]

# Alert colours by kind (Alert::AlertType: INFO 0, WARNING 1, DEATH 2).
ALERT_COLOURS = [
    {"AlertType": 0, "Color": [0.55, 0.85, 1.0, 1.0]},
    {"AlertType": 1, "Color": [1.0, 0.8, 0.2, 1.0]},
    {"AlertType": 2, "Color": [0.8, 0.05, 0.05, 1.0]},
]


def alert_banner():
    """The alert banner and its feeder (round events; the power-up manager joins when the scene has one)."""
    return {"name": "Alert", "components": [
        {"type": "Text", "id": "alertLabel"},
        {"type": "Animator", "Controller": "Animators/Alert Banner"},
        {"type": "Alert", "id": "alert", "Text": {"ref": "alertLabel"}, "MessageTypes": ALERT_COLOURS},
        {"type": "AlertManager", "RoundSpawner": {"ref": "round"}, "Alert": {"ref": "alert"}}]}


def round_grade():
    """The round grade panel: title, three stars and the fireworks of a perfect round."""
    stars = [{"name": "Star%d" % i, "components": [
        {"type": "Animator", "Controller": "Animators/Round Grade Star"},
        {"type": "RoundGradeStar", "id": "star%d" % i}]} for i in (1, 2, 3)]
    fireworks = {"name": "Fireworks", "components": [
        {"type": "ParticleSystem", "id": "fireworksParticles", "PlayOnAwake": False, "Loop": False,
         "Duration": 3},
        {"type": "AudioSource", "id": "fireworksSound", "enabled": False, "PlayOnAwake": False,
         "Clip": "audio/Match/Fireworks", "OutputGroup": "SoundFX"},
        {"type": "FireworksPlayer", "id": "fireworks", "ParticleSystem": {"ref": "fireworksParticles"},
         "AudioSource": {"ref": "fireworksSound"}}]}
    return {"name": "Round Grade", "components": [
        {"type": "Text", "id": "gradeTitle"},
        {"type": "Animator", "Controller": "Animators/Round Grade"},
        {"type": "RoundGrader", "PointManager": {"ref": "points"}, "RoundSpawner": {"ref": "round"},
         "Title": {"ref": "gradeTitle"}, "Star1": {"ref": "star1"}, "Star2": {"ref": "star2"},
         "Star3": {"ref": "star3"}, "Player": {"ref": "player"}, "Fireworks": [{"ref": "fireworks"}]}],
        "children": stars + [fireworks]}


# Health pickups per round by difficulty (Difficulty: Classic 0, Hard 1, Nightmare 2, Challenge 3);
# the upper bound is excluded.
HEALTH_PER_ROUND = [
    {"Difficulty": 0, "MinHealthToSpawn": 1, "MaxHealthToSpawn": 3},
    {"Difficulty": 1, "MinHealthToSpawn": 1, "MaxHealthToSpawn": 3},
    {"Difficulty": 2, "MinHealthToSpawn": 0, "MaxHealthToSpawn": 2},
    {"Difficulty": 3, "MinHealthToSpawn": 1, "MaxHealthToSpawn": 2},
]


def pickup_objects():
    """Health at each round start and explosive props now and then, on free floor."""
    return [
        {"name": "Health Pickups", "components": [
            {"type": "HealthSpawner", "id": "health", "HealthSpawnPrefab": "Templates/Pickups/Health",
             "yOffset": 0, "DifficultySpawnChances": HEALTH_PER_ROUND}]},
        {"name": "Random Objects", "components": [
            {"type": "RandomObjectSpawner", "Spawner": {"ref": "round"},
             "ObjectsToSpawn": ["Templates/Props/Explosive Barrel"]}]},
    ]


def music_source(name, source_id, group="Music"):
    return {"name": name, "components": [
        {"type": "AudioSource", "id": source_id, "PlayOnAwake": False, "OutputGroup": group}]}


def clips(*names):
    return ["audio/Match/" + n for n in names]


def audio_objects():
    """The match music with its stings and heartbeat, and the enemies' ambient sounds."""
    fade_out = {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}
    fade_in = {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}
    return [
        {"name": "Music", "components": [
            {"type": "GameStateMusicPlayer",
             "BlendedAudioSources": [{"ref": "musicA"}, {"ref": "musicB"}],
             "OneShotAudioSource": {"ref": "stings"}, "HeartbeatAudioSource": {"ref": "heartbeat"},
             "HeartbeatClips": clips("Heartbeat"), "SpawningClips": clips("Spawning Music"),
             "BossClips": clips("Boss Music"), "LowHealthClips": clips("Low Health Music"),
             "LoseClips": clips("Lose Music"), "VictoryClips": clips("Victory Music"),
             "FadeOutCurve": fade_out, "FadeInCurve": fade_in,
             "VictoryClip": "audio/Match/Round Won", "DeathClip": "audio/Match/Player Died",
             "RoundSpawner": {"ref": "round"}, "PlayerHealth": {"ref": "playerHealth"}}],
         "children": [music_source("Music A", "musicA"), music_source("Music B", "musicB"),
                      music_source("Stings", "stings", "SoundFX"),
                      music_source("Heartbeat", "heartbeat", "SoundFX")]},
        {"name": "Ambient Enemy Sounds", "components": [
            {"type": "AmbientAudioSoundPlayer", "EnemyTracker": {"ref": "registry"},
             "AudioSourcePrefab": "Templates/Audio/Enemy Sound"}]},
    ]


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
             "Pauser": {"ref": "pauser"}, "HealthSpawner": {"ref": "health"}, "GameSpawnInfoPaths": RECIPES,
             "CorrectlyOrderedSpawnAreas": refs(areas), "NavMeshLinks": refs(links)},
            {"type": "RoundSpawnerPowerupSource"}]},
        {"name": "BossSpawner", "components": [
            {"type": "BossSpawner", "id": "bossSpawner", "Spawner": {"ref": "round"},
             "PointManager": {"ref": "points"}, "AliveEnemyManager": {"ref": "registry"},
             "SpawnAreas": refs(boss_areas)}]},
        {"name": "PlayerStart", "id": "PlayerStart", "position": rounded(start), "rotation": [0, 0, 0]},
        camera_over(start, follow={"ref": "playerRig/body"}),
    ] + match_objects(start)
    return {"objects": objects}


def reset_level_scene():
    return {"objects": [{"name": "SceneLoader", "components": [{"type": "SceneLoader"}]}]}


def catalogue_entry(scene):
    entry = dict(CATALOGUE[scene])
    entry.update({
        "SceneName": scene,
        "AutoUnlockable": True,
        "BossIcon": "BossIcons/" + entry["BossName"],
        "BackgroundIcon": "LevelBackgrounds/" + scene,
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
