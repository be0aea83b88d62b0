"""The match rig of an arena scene: the player, the in-match display, scoring, pausing, the enemy
spawner, pickups, power-ups, sound, the extra-life offer and the end-of-match screen. Objects refer
to each other by the ids used here; the round spawner ("round", with its power-up source
"roundPowerups") and the boss spawner ("bossSpawner") are written by generate_levels.py.
"""

from level_kit import rounded


def match_objects(start):
    """The player and the match's own objects: interface, scoring, pausing, registry, spawner,
    pickups, power-ups, sound, the extra-life offer and the end-of-match screen."""
    return [
        {"template": "Templates/Player", "id": "playerRig", "position": rounded(start),
         "components": [{"type": "Player", "id": "player", "HUD": {"ref": "hud"}},
                        {"type": "PlayerHealth", "id": "playerHealth"},
                        {"type": "PlayerPowerupManager", "RoundSpawner": {"ref": "roundPowerups"}}]},
        {"name": "HUD", "components": screen_canvas(HUD_ORDER) + [
            {"type": "InGameUI", "id": "hud", "Player": {"ref": "player"}, "PointManager": {"ref": "points"},
             "RoundSpawner": {"ref": "round"}, "ScoreText": {"ref": "scoreLabel"},
             "LevelText": {"ref": "levelLabel"}, "GrenadesText": {"ref": "grenadesLabel"},
             "MultiKillBonus": {"ref": "banner"}}],
         "children": [
            {"name": "Score", "components": [placed((0, 1), (40, -40), (400, 60)),
                                             {"type": "Text", "id": "scoreLabel"}]},
            {"name": "Level", "components": [placed((0.5, 1), (0, -40), (400, 60)),
                                             {"type": "Text", "id": "levelLabel"}]},
            {"name": "Grenades", "components": [placed((0, 0), (40, 40), (300, 60)),
                                                {"type": "Text", "id": "grenadesLabel"},
                                                {"type": "GrenadeUIDisabler"}]},
            {"name": "Multi Kill Banner", "components": [placed((0.5, 0.75), (0, 0), (800, 80)),
                {"type": "MultiKillBonusHUD", "id": "banner", "PointManager": {"ref": "points"},
                 "FlavorText": FLAVOR_TEXTS,
                 "OnClose": [{"target": {"ref": "points"}, "method": "AddMultiKillBonus"}]}]},
            alert_banner(),
            round_grade(),
            powerup_buttons()]},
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
    ] + pickup_objects() + powerup_objects() + audio_objects() + extra_life_objects() + [end_screen()]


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


# The screen-space canvases of the match, drawn in this order (the end-of-match screen brings its own).
HUD_ORDER, OFFER_ORDER = 0, 20


def screen_canvas(order):
    """What makes an object a screen-space root canvas that takes clicks, as the main menu's."""
    return [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
            {"type": "Canvas", "RenderMode": "ScreenSpaceOverlay", "SortingOrder": order,
             "ScaleMode": "ScaleWithScreenSize", "ReferenceResolution": [1920, 1080]},
            {"type": "GraphicRaycaster"}]


def placed(anchor, position, size):
    """A rectangle pinned to one point of the screen (canvas units of the 1920 x 1080 reference)."""
    return {"type": "RectTransform", "AnchorMin": list(anchor), "AnchorMax": list(anchor),
            "Pivot": list(anchor), "AnchoredPosition": list(position), "SizeDelta": list(size)}


def alert_banner():
    """The alert banner and its feeder (round events and used power-ups)."""
    return {"name": "Alert", "components": [
        placed((0.5, 0.85), (0, 0), (1000, 80)), {"type": "Text", "id": "alertLabel"},
        {"type": "Animator", "Controller": "Animators/Alert Banner"},
        {"type": "Alert", "id": "alert", "Text": {"ref": "alertLabel"}, "MessageTypes": ALERT_COLOURS},
        {"type": "AlertManager", "RoundSpawner": {"ref": "round"}, "PowerupManager": {"ref": "powerups"},
         "Alert": {"ref": "alert"}}]}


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
        placed((0.5, 0.6), (0, 0), (600, 200)), {"type": "Text", "id": "gradeTitle"},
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


# Constants::ALL_POWERUPS: each has its configuration and its usable object under Powerups/<Name>/.
POWERUPS = ["Health", "Grenade", "DoubleDamage", "DoubleExperience", "RapidFire", "Invulnerability",
            "PerfectAim"]


def button_id(powerup):
    return "use" + powerup


def powerup_buttons():
    """One button per power-up; the ones not in the player's loadout remove themselves."""
    buttons = []
    for powerup in POWERUPS:
        buttons.append({"name": powerup + " Button", "components": [
            placed((1, 0), (-40 - 130 * len(buttons), 40), (110, 110)),
            {"type": "Image", "id": button_id(powerup) + "Icon"},
            {"type": "Text", "id": button_id(powerup) + "Uses"},
            {"type": "UIGradient", "id": button_id(powerup) + "Gradient"},
            {"type": "EventTrigger", "id": button_id(powerup) + "Click"},
            {"type": "UsePowerupUI", "id": button_id(powerup), "PowerupName": powerup,
             "Text": {"ref": button_id(powerup) + "Uses"}, "Icon": {"ref": button_id(powerup) + "Icon"},
             "UIGradient": {"ref": button_id(powerup) + "Gradient"},
             "EventTrigger": {"ref": button_id(powerup) + "Click"}}]})
    return {"name": "Powerup Buttons", "components": [
        {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}],
        "children": buttons}


def powerup_objects():
    """The level's power-up manager: a pool of usable objects per equipped power-up."""
    holders = [{"Powerup": "Powerups/%s/%s" % (p, p), "SpawnPrefab": "Powerups/%s/Usable %s" % (p, p)}
               for p in POWERUPS]
    return [{"name": "Powerups", "components": [
        {"type": "PowerupManager", "id": "powerups", "Powerups": holders,
         "UIPowerups": [{"ref": button_id(p)} for p in POWERUPS],
         "Spawner": {"ref": "roundPowerups"}, "RoundSpawner": {"ref": "roundPowerups"}}]}]


def extra_life_objects():
    """The extra-life offer and the one rewarded-video player of the scene."""
    return [
        {"name": "Video Ads", "components": [{"type": "VideoAdPlayer", "id": "videoAds"}]},
        {"name": "Extra Life Canvas", "components": screen_canvas(OFFER_ORDER), "children": [
            {"template": "Templates/Menus/Store/OptInAdModal", "id": "adModalRoot", "components": [
                {"type": "OptInAdModal", "id": "adModal", "VideoAdPlayer": {"ref": "videoAds"}}]}]},
    ]


def end_screen():
    """The end-of-match screen, hidden until the round controller ends the match, with the
    leaderboard page it opens on the lists around the player."""
    return {"template": "Templates/Match/EndMatchScreen", "id": "endScreenRoot", "components": [
        {"type": "EndMatchController", "id": "endScreen", "Spawner": {"ref": "round"},
         "Pauser": {"ref": "pauser"}, "LeaderboardModal": {"ref": "endLeaderboard"}}],
        "children": [{"template": "Templates/Menus/Leaderboard", "id": "endLeaderboard"}]}
