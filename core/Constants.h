/*
 * Holds the literals that other code looks up by name, plus one small type for the currency
 * pictures. The constexpr members are compile-time values, so they need no definition elsewhere
 * and can be read while other statics are still being initialised. The const map, the key array
 * and the display vector are only declared here, and each needs one definition in a source file.
 * Several texts occur twice, once as a named constant and once inside a table or a longer key;
 * nothing ties the copies together, so change them as a group. Case, spaces and underscores count
 * wherever a text serves as a key.
 */
#pragma once
// The game's literals: storage keys, backend names, resource paths, layers, prices, unlock levels,
// colours, texts and a few tables. Everything is fixed except BUILD_VERSION, which the main menu
// replaces with the build number of the build resource.
//
// Texts are `const char*` literals so that they join std::string without ceremony; compare them
// through a std::string, never pointer to pointer.

#include <array>
#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace QuarnSoftware::Dunmarch::Utility {

// Serves as a scope: every value is static, so no object is needed to reach one. BUILD_VERSION is
// the one member that can be written, and it is a plain string without a lock, so replace it
// before other threads read it.
class Constants {
public:
    // These classes are defined outside the class body, so larger groups can live in headers of
    // their own. Only CurrencyDisplayStep is completed in this header; code using one of the
    // others must include the header that defines it. The vector of steps can still be declared
    // below, because a declaration does not need the complete element type.
    class CurrencyDisplayStep;
    class ErrorMessages;
    class GunCustomizationDescriptions;
    class ExperienceStairs;
    class GunExperienceStairs;

    // ---- Statics, in the order they are created ----
    static inline std::string BUILD_VERSION = "797";
    // Channels are bytes divided by 255, which brings them into 0 to 1: 104 becomes about 0.408
    // and 205 about 0.804. The hex text below repeats this colour, so change both together.
    static constexpr glm::vec4 QUARN_COLOR{104.0f / 255.0f, 205.0f / 255.0f, 1.0f, 1.0f};
    // 0x68 is 104 and 0xCD is 205, the same channels as QUARN_COLOR. Six digits leave no room for
    // alpha.
    static constexpr const char* QUARN_COLOR_HEX = "#68CDFF";
    // Has no hex twin; its bytes 62, 114 and 152 would be written #3E7298.
    static constexpr glm::vec4 QUARN_COLOR_DARK{62.0f / 255.0f, 114.0f / 255.0f, 152.0f / 255.0f, 1.0f};
    // A dark grey, whatever the name says.
    static constexpr glm::vec4 COLOR_CCCCCC{0.2f, 0.2f, 0.2f, 1.0f};
    // Exists as hex text only; its channels are 208, 168 and 57.
    static constexpr const char* COLOR_GOLD_HEX = "#D0A839";
    // The order of Utils::GetEquippedPowerups.
    static constexpr std::array<const char*, 7> ALL_POWERUPS{
        "Health",    "Grenade",         "DoubleDamage", "DoubleExperience",
        "RapidFire", "Invulnerability", "PerfectAim"};
    // Uses of each power-up in one match.
    static const std::map<std::string, int, std::less<>> POWERUP_USES;
    // No "SpiderKills": the Spider does not count as a boss here.
    static constexpr std::array<const char*, 4> DATA_TYPE_ALL_BOSSES{"GhoulKills", "MummyKills",
                                                                     "SkeletonKills", "VampireKills"};
    // The four leaderboard names are repeated in PLAYFAB_ALL_STATS. Rename in both places, or a
    // lookup by one text misses a value fetched under the other.
    static constexpr const char* PLAYFAB_WEEKLY_LEADERBOARD_NAME = "WeeklyScore";
    static constexpr const char* PLAYFAB_DAILY_LEADERBOARD_NAME = "DailyScore";
    static constexpr const char* PLAYFAB_CHALLENGE_1_LEADERBOARD_NAME = "Challenge1Score";
    static constexpr const char* PLAYFAB_CHALLENGE_2_LEADERBOARD_NAME = "Challenge2Score";
    static constexpr const char* PLAYFAB_PLAYER_ID_KEY = "PlayFabPlayerId";
    static constexpr const char* PLAYFAB_PLAYER_NAME_KEY = "PlayFabPlayerName";
    // A different entry from PLAYFAB_PLAYER_ID_KEY, whose text is "PlayFabPlayerId". Both are
    // plain strings, so the compiler cannot catch a mix-up.
    static constexpr const char* PLAYFAB_PLAYER_LOGIN_ID_KEY = "PlayerId";
    // Keeps the order of the four constants above. The size is written out: one initialiser too
    // many fails to compile, but one too few leaves a null pointer at the end, so change the 4
    // along with the list.
    static constexpr std::array<const char*, 4> PLAYFAB_ALL_STATS{"WeeklyScore", "DailyScore",
                                                                  "Challenge1Score", "Challenge2Score"};
    // The keys of the keyed user-data read. Skins, option unlocks, "PerfectAim_Equipped" and the
    // Glock, Deagle and GrenadeLauncher slots are not among them.
    static const std::array<const char*, 60> PLAYFAB_ALL_USER_DATA_KEYS;
    // Ascending by MaxAmount.
    static const std::vector<CurrencyDisplayStep> CurrencySpriteDisplay;

    // ---- Build, backend and links ----
    static constexpr int CLOUDSCRIPT_REVISION = 479;
    static constexpr const char* PLAYFAB_GAME_NAME = "DUNMARCH";
    static constexpr const char* ADS_APP_ID = "dunmarch-ads";
    static constexpr const char* REWARDED_VIDEO_PLACEMENT_ID = "rewardedVideo";
    static constexpr const char* APP_STORE_URL = "https://store.quarnsoftware.example/dunmarch";
    static constexpr const char* TERMS_AND_CONDITIONS_URL = "https://quarnsoftware.example/dunmarch/terms";
    static constexpr const char* PRIVACY_POLICY_URL = "https://quarnsoftware.example/dunmarch/privacy";
    // Also built into the contact paragraph and the login text of ErrorMessages, so a new address
    // reaches those texts without an edit there.
    static constexpr const char* SUPPORT_EMAIL = "support@quarnsoftware.example";
    static constexpr int LEADERBOARD_RESULTS = 10;

    // ---- Currencies ----
    static constexpr const char* CURRENCY_CODE = "GP";
    // PlayFab identifies a virtual currency by its two-letter code, so requests and balances go by
    // "GP"; this name is wording and cannot stand in for the code.
    static constexpr const char* CURRENCY_NAME = "Gold Pieces";
    static constexpr const char* CHALLENGE_TOKEN_CODE = "CT";
    static constexpr const char* CHALLENGE_TOKEN_NAME = "Challenge Token";
    static constexpr const char* VIDEO_TOKEN = "VT";
    static constexpr const char* FREE_VIDEO_TOKEN = "FV";
    // PlayFab's own code for a real-money price, not a virtual currency with a balance.
    static constexpr const char* REAL_MONEY_CODE = "RM";

    // ---- Prices (GP) and unlock levels ----
    static constexpr int HARD_UNLOCK_LEVEL = 5;
    // Challenge opens at 10, before Nightmare at 15, although the stored difficulty index puts
    // Nightmare at 2 and Challenge at 3. Neither order can be derived from the other.
    static constexpr int CHALLENGE_UNLOCK_LEVEL = 10;
    static constexpr int NIGHTMARE_UNLOCK_LEVEL = 15;
    static constexpr int MAX_LEVEL = 500;
    static constexpr int REFRESH_ASSIGNMENTS_COST = 75;
    static constexpr int GUN_POWERUP_UNLOCK_COST = 1500;
    static constexpr int LEVEL_UNLOCK_COST = 1750;
    // The tiers rise by 250 (500, 750, 1000), so one slot of each tier comes to 2250 GP.
    static constexpr int FIRST_TIER_GUN_SLOT_UNLOCK_COST = 500;
    static constexpr int SECOND_TIER_GUN_SLOT_UNLOCK_COST = 750;
    static constexpr int THIRD_TIER_GUN_SLOT_UNLOCK_COST = 1000;
    static constexpr int COST_OF_NAME_CHANGE = 500;
    static constexpr int COST_OF_CHALLENGE_TOKEN = 150;
    // Equal to COST_OF_CHALLENGE_TOKEN but independent of it: changing one leaves the other at
    // 150.
    static constexpr int CHALLENGE_TOKEN_UNLOCK_COST = 150;
    static constexpr int SKIN_UNLOCK_COST_LOW = 500;
    static constexpr int SKIN_UNLOCK_COST_MID = 1000;
    static constexpr int SKIN_UNLOCK_COST_HIGH = 2000;
    // An amount paid out, unlike the costs above it.
    static constexpr int LINKED_ACCOUNT_REWARD = 1000;

    // ---- Preference keys ----
    static constexpr const char* LAST_SHOW_SALE_TIME = "LastSaleShowTime";
    static constexpr const char* APPLICATION_RUNS = "ApplicationRuns";
    static constexpr const char* DO_NOT_PROMPT_AGAIN = "DontRemindMeForReview";
    // Preferences are found by their exact text. Respelling this or another key leaves the values
    // already stored under the old text unread, as if they had never been set.
    static constexpr const char* REVIEWED_APPLICATION = "ReveiwedApplication";
    static constexpr const char* LAST_VERSION_NUMBER = "LastVersionNumber";
    static constexpr const char* SHOW_NEWS_POPOVER = "ShowNewsPopover";
    static constexpr const char* FIRST_RUN = "FirstRun";
    static constexpr const char* SHOW_MENU_TUTORIAL = "ShowMenuTutorial";
    static constexpr const char* TOUCH_INPUT_MODE = "TouchInputMode";
    static constexpr const char* SWIPE_SENSITIVITY = "SwipeSensitivity";
    static constexpr const char* JOYSTICK_SENSITIVITY = "JoystickSensitivity";
    static constexpr const char* SKIP_CREATE_ACCOUNT = "SkipCreateAccount";
    static constexpr const char* SEEN_BUNDLE_FOR_CURRENT_LEVEL = "SeenBundleForCurrentLevel";
    static constexpr const char* OLD_USERNAME = "OldUsername";
    static constexpr const char* CONTACT_EMAIL = "ContactEmail";
    // The stored text is shorter than the constant's name, so search saved preferences for
    // "RotateCamera".
    static constexpr const char* ROTATE_CAMERA_INSTEAD_OF_PLAYER = "RotateCamera";
    static constexpr const char* HIGH_FPS_MODE = "HighFpsMode";
    // Also the names of the audio mixer's exposed parameters.
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    // Because the mixer parameter has the same text, a new spelling must be made in the mixer as
    // well, or the volume no longer reaches it.
    static constexpr const char* SFX_VOLUME = "SoundFXVolume";
    static constexpr const char* LAST_SELECTED_GAME_MODE = "LastSelectedGameMode";
    static constexpr const char* DIFFICULTY = "Difficulty";
    static constexpr const char* IS_FACEBOOK_USER = "IsFacebookUser";
    static constexpr const char* IS_EMAIL_USER = "IsEmailUser";
    static constexpr const char* PASSWORD = "Password";
    static constexpr const char* FACEBOOK_USER_ID = "FacebookUserId";
    // Values of "TouchInputMode".
    static constexpr const char* DUAL_STICK = "Dual Stick";
    // The touch mode is saved as these words, spaces included, and not as a number. Rewording one
    // makes a saved choice match none of the three.
    static constexpr const char* TAP_TO_AIM = "Tap To Aim";
    static constexpr const char* SWIPE_TO_AIM = "Swipe To Aim";

    // ---- User-data key parts ----
    static constexpr const char* SELECTED_GUN = "SelectedGun";
    static constexpr const char* LEADERBOARD_REWARD_AMOUNT = "LeaderboardRewardAmount";
    // A prefix that brings its own underscore: "Unlocked_" + "M4A1" gives "Unlocked_M4A1".
    static constexpr const char* UNLOCKED = "Unlocked_";
    // A suffix left open for a slot number: "M4A1" + "_Slot" + "2" gives the same text as "M4A1" +
    // SLOT_2.
    static constexpr const char* SLOT = "_Slot";
    static constexpr const char* SLOT_1 = "_Slot1";
    static constexpr const char* SLOT_2 = "_Slot2";
    static constexpr const char* SLOT_3 = "_Slot3";
    // A composite format, so it is filled in and not appended like the suffixes above: "M4A1"
    // gives "M4A1_Skin".
    static constexpr const char* GUN_SKIN_KEY = "{0}_Skin";
    // "M4A1" gives "M4A1_Standard". STANDARD below is the bare word, so the two texts do not
    // compare equal.
    static constexpr const char* GUN_STANDARD_SKIN = "{0}_Standard";
    static constexpr const char* STANDARD = "Standard";
    // Goes after a power-up's name: "Health" + "_Equipped" is the text of HEALTH_POWERUP_EQUIPPED.
    // BOOSTED joins on the same way.
    static constexpr const char* EQUIPPED = "_Equipped";
    static constexpr const char* BOOSTED = "_Boosted";
    static constexpr const char* INCREMENT = "Increment";
    static constexpr const char* UNLOCKED_GUN_M4A1 = "Unlocked_M4A1";
    static constexpr const char* UNLOCKED_GUN_SHOTGUN = "Unlocked_Shotgun";
    // The final u is lower case, as in AK74U and AK74U_EXPERIENCE. "Unlocked_AK74U" would be a
    // different key.
    static constexpr const char* UNLOCKED_GUN_AK74U = "Unlocked_AK74u";
    static constexpr const char* UNLOCKED_GUN_SMAW = "Unlocked_SMAW";
    static constexpr const char* UNLOCKED_GUN_MINIGUN = "Unlocked_Minigun";
    // The six guns with a written-out unlock key are the same six that have an experience
    // statistic below. GLOCK, DEAGLE and GRENADE_LAUNCHER have neither.
    static constexpr const char* UNLOCKED_GUN_FLAMETHROWER = "Unlocked_Flamethrower";

    // ---- Power-ups: name, loadout keys, unlock key and statistic ----
    static constexpr const char* HEALTH = "Health";
    // Must stay equal to HEALTH and to the entry in ALL_POWERUPS, since the keys below are
    // "Health" with a prefix or suffix.
    static constexpr const char* HEALTH_POWERUP = "Health";
    static constexpr const char* HEALTH_POWERUP_EQUIPPED = "Health_Equipped";
    static constexpr const char* HEALTH_POWERUP_BOOSTED = "Health_Boosted";
    static constexpr const char* UNLOCKED_HEALTH_POWERUP = "Unlocked_Health";
    // Statistics join without an underscore, "Health" + "Used", unlike the "_Equipped" and
    // "_Boosted" keys, so one joining rule does not fit both.
    static constexpr const char* HEALTH_POWERUPS_USED = "HealthUsed";
    static constexpr const char* GRENADE_POWERUP = "Grenade";
    static constexpr const char* GRENADE_POWERUP_EQUIPPED = "Grenade_Equipped";
    static constexpr const char* GRENADE_POWERUP_BOOSTED = "Grenade_Boosted";
    static constexpr const char* UNLOCKED_GRENADE_POWERUP = "Unlocked_Grenade";
    static constexpr const char* GRENADE_POWERUPS_USED = "GrenadeUsed";
    static constexpr const char* DOUBLE_EXPERIENCE_POWERUP = "DoubleExperience";
    static constexpr const char* DOUBLE_EXPERIENCE_POWERUP_EQUIPPED = "DoubleExperience_Equipped";
    static constexpr const char* DOUBLE_EXPERIENCE_POWERUP_BOOSTED = "DoubleExperience_Boosted";
    static constexpr const char* UNLOCKED_DOUBLE_EXPERIENCE_POWERUP = "Unlocked_DoubleExperience";
    static constexpr const char* DOUBLE_EXPERIENCE_POWERUPS_USED = "DoubleExperienceUsed";
    static constexpr const char* DOUBLE_DAMAGE_POWERUP = "DoubleDamage";
    static constexpr const char* DOUBLE_DAMAGE_POWERUP_EQUIPPED = "DoubleDamage_Equipped";
    static constexpr const char* DOUBLE_DAMAGE_POWERUP_BOOSTED = "DoubleDamage_Boosted";
    static constexpr const char* UNLOCKED_DOUBLE_DAMAGE_POWERUP = "Unlocked_DoubleDamage";
    static constexpr const char* DOUBLE_DAMAGE_POWERUPS_USED = "DoubleDamageUsed";
    static constexpr const char* INVULNERABILITY_POWERUP = "Invulnerability";
    static constexpr const char* INVULNERABILITY_POWERUP_EQUIPPED = "Invulnerability_Equipped";
    static constexpr const char* INVULNERABILITY_POWERUP_BOOSTED = "Invulnerability_Boosted";
    static constexpr const char* UNLOCKED_INVULNERABILITY_POWERUP = "Unlocked_Invulnerability";
    static constexpr const char* INVULNERABILITY_POWERUPS_USED = "InvulnerabilityUsed";
    static constexpr const char* RAPID_FIRE_POWERUP = "RapidFire";
    static constexpr const char* RAPID_FIRE_POWERUP_EQUIPPED = "RapidFire_Equipped";
    static constexpr const char* RAPID_FIRE_POWERUP_BOOSTED = "RapidFire_Boosted";
    static constexpr const char* UNLOCKED_RAPID_FIRE_POWERUP = "Unlocked_RapidFire";
    static constexpr const char* RAPID_FIRE_POWERUPS_USED = "RapidFireUsed";
    static constexpr const char* PERFECT_AIM_POWERUP = "PerfectAim";
    // Not part of the keyed user-data read, so do not expect a value for it in that read's answer.
    static constexpr const char* PERFECT_AIM_POWERUP_EQUIPPED = "PerfectAim_Equipped";
    static constexpr const char* PERFECT_AIM_POWERUP_BOOSTED = "PerfectAim_Boosted";
    static constexpr const char* UNLOCKED_PERFECT_AIM_POWERUP = "Unlocked_PerfectAim";
    static constexpr const char* PERFECT_AIM_POWERUPS_USED = "PerfectAimUsed";

    // ---- Statistic names ----
    static constexpr const char* TOTAL_SCORE = "TotalScore";
    // Among the TOTAL_ constants only TOTAL_SCORE has "Total" in its text; the others drop it, as
    // "DamageTaken" does here.
    static constexpr const char* TOTAL_DAMAGE_TAKEN = "DamageTaken";
    static constexpr const char* TOTAL_DAMAGE_DONE = "DamageDone";
    static constexpr const char* TOTAL_ENEMIES_KILLED = "EnemiesKilled";
    static constexpr const char* TOTAL_POWERUPS_USED = "PowerupsUsed";
    static constexpr const char* TOTAL_DEATHS = "Deaths";
    static constexpr const char* HIGHEST_LEVEL = "HighestLevel";
    static constexpr const char* TOTAL_LEVELS_COMPLETED = "LevelsCompleted";
    static constexpr const char* TOTAL_BOSSES_KILLED = "BossesKilled";
    static constexpr const char* TOTAL_ZOMBIES_KILLED = "ZombiesKilled";
    static constexpr const char* ROUND_LENGTH = "RoundLength";
    static constexpr const char* LEVEL = "Level";
    static constexpr const char* EXPERIENCE = "Experience";
    // A gun's name followed by "Experience", with the gun's own capitals: "AK74u" gives
    // "AK74uExperience". EXPERIENCE above is the same word with no gun in front.
    static constexpr const char* AK74U_EXPERIENCE = "AK74uExperience";
    static constexpr const char* SHOTGUN_EXPERIENCE = "ShotgunExperience";
    static constexpr const char* M4A1_EXPERIENCE = "M4A1Experience";
    static constexpr const char* SMAW_EXPERIENCE = "SMAWExperience";
    static constexpr const char* MINIGUN_EXPERIENCE = "MinigunExperience";
    static constexpr const char* FLAMETHROWER_EXPERIENCE = "FlamethrowerExperience";
    // A boss's name followed by "Kills": "Ghoul" gives "GhoulKills". The four texts are repeated
    // in DATA_TYPE_ALL_BOSSES, so a new statistic of this kind needs an entry there and a larger
    // array size.
    static constexpr const char* DATA_TYPE_GHOUL = "GhoulKills";
    static constexpr const char* DATA_TYPE_MUMMY = "MummyKills";
    static constexpr const char* DATA_TYPE_SKELETON = "SkeletonKills";
    static constexpr const char* DATA_TYPE_VAMPIRE = "VampireKills";

    // ---- Guns and skins ----
    static constexpr const char* GLOCK = "Glock";
    static constexpr const char* DEAGLE = "Deagle";
    static constexpr const char* SHOTGUN = "Shotgun";
    static constexpr const char* M4A1 = "M4A1";
    static constexpr const char* AK74U = "AK74u";
    static constexpr const char* SMAW = "SMAW";
    static constexpr const char* MINIGUN = "Minigun";
    static constexpr const char* FLAMETHROWER = "Flamethrower";
    // Begins with the text of GRENADE_POWERUP, so compare whole names; a prefix test for "Grenade"
    // would match this gun too.
    static constexpr const char* GRENADE_LAUNCHER = "GrenadeLauncher";
    static constexpr const char* PUMPKIN_GUN_SKIN_NAME = "Pumpkin";

    // ---- Difficulty names (stored difficulty index 0..3) ----
    static constexpr const char* NORMAL = "Normal";
    static constexpr const char* HARD = "Hard";
    static constexpr const char* NIGHTMARE = "Nightmare";
    // Index 3, the last. Add a new difficulty after it, because inserting one earlier would change
    // the meaning of indices already stored.
    static constexpr const char* CHALLENGE = "Challenge";

    // ---- Scenes ----
    static constexpr const char* LEVEL_MAIN_MENU = "MainMenu";
    static constexpr const char* LEVEL_TUTORIAL = "Tutorial";
    // The scene's name has the two words the other way round from the constant.
    static constexpr const char* LEVEL_RESET = "ResetLevel";
    static constexpr const char* LEVEL_GRAPEVINE = "Grapevine";
    static constexpr const char* LEVEL_NEW_YORK_CITY = "NewYorkCity";
    static constexpr const char* LEVEL_CHICAGO = "Chicago";

    // ---- Enemy kinds (keys of the alive-enemy registry) ----
    static constexpr const char* ENEMY_SIMPLE = "Simple Enemy";
    // The space belongs to the key. "SpiderAdd" and the boss names have none, so a key cannot be
    // tidied up by one common rule.
    static constexpr const char* ENEMY_SLOW = "Slow Enemy";
    static constexpr const char* ENEMY_RANGED = "Ranged Enemy";
    static constexpr const char* ENEMY_FAST = "Fast Enemy";
    static constexpr const char* BOSS_GHOUL = "Ghoul";
    static constexpr const char* BOSS_MUMMY = "Mummy";
    static constexpr const char* BOSS_SPIDER = "Spider";
    static constexpr const char* ENEMY_SPIDER_ADD = "SpiderAdd";
    static constexpr const char* BOSS_SKELETON = "Skeleton";
    static constexpr const char* BOSS_VAMPIRE = "Vampire";
    // A different key from BOSS_SKELETON, so spawned skeletons are registered apart from the boss.
    static constexpr const char* ENEMY_SPAWNED_SKELETON = "Spawned Skeleton";
    static constexpr const char* ENEMY_SPAWNED_SCARAB = "Spawned Scarab";
    static constexpr const char* EXPLOSION_BLOOD_POOL = "Explosion Blood Pool";

    // ---- Resource paths ----
    static constexpr const char* POWERUPS_PATH = "Powerups/{0}/Usable {0}";
    static constexpr const char* ENEMIES_PATH = "Enemies/{0}";
    // Bosses lie one folder deeper: "Ghoul" gives "Enemies/Bosses/Ghoul", while ENEMIES_PATH would
    // give "Enemies/Ghoul". The caller has to know which kind it is loading.
    static constexpr const char* BOSS_PATH = "Enemies/Bosses/{0}";
    static constexpr const char* CURRENCY_ICONS_PATH = "Currency/{0}";
    static constexpr const char* GUN_ICON_PATH = "GunIcons/{0}";
    // Shares a root folder with POWERUPS_PATH but takes the name once: "Health" gives
    // "Powerups/Icons/Health" here and "Powerups/Health/Usable Health" there. Whatever fills in
    // that other path must replace both placeholders.
    static constexpr const char* POWERUP_ICONS_PATH = "Powerups/Icons/{0}";
    static constexpr const char* CUSTOMIZATION_ICONS_PATH = "CustomizationIcons/{0}";
    // A finished name and not a format, as are the two list names after it.
    static constexpr const char* ALL_GUNS_FILE_NAME = "GunList";
    static constexpr const char* ALL_POWERUPS_FILE_NAME = "AllPowerups";
    static constexpr const char* ALL_CUSTOMIZATIONS_FILE_NAME = "GunCustomizationIconList";

    // ---- Physics layers ----
    static constexpr const char* LAYER_PLAYER = "Player";
    // Layers are identified by name, so each text must equal the configured layer name letter for
    // letter.
    static constexpr const char* LAYER_ENEMIES = "Enemies";
    static constexpr const char* LAYER_DEFAULT = "Default";
    static constexpr const char* LAYER_FLOOR = "Floor";
    static constexpr const char* LAYER_GOTERRAIN = "GOTerrain";

    // ---- Material properties for switching between opaque and fading ----
    static constexpr const char* MATERIAL_MODE = "_Mode";
    static constexpr const char* MATERIAL_COLOR = "_Color";
    static constexpr const char* MATERIAL_SRC_BLEND = "_SrcBlend";
    static constexpr const char* MATERIAL_DST_BLEND = "_DstBlend";
    static constexpr const char* MATERIAL_Z_WRITE = "_ZWrite";
    static constexpr const char* MATERIAL_ALPHAPREMULTIPLY_ON = "_ALPHAPREMULTIPLY_ON";
    // Goes with RENDER_QUEUE_OPAQUE: fading uses this fixed queue, and the return to opaque hands
    // the choice back to the shader.
    static constexpr int RENDER_QUEUE_TRANSAPRENT = 3000;
    // -1: the shader's own queue.
    static constexpr int RENDER_QUEUE_OPAQUE = -1;

    // ---- Animator parameters and triggers ----
    static constexpr const char* FADE_IN = "FadeIn";
    static constexpr const char* FADE_OUT = "FadeOut";
    static constexpr const char* SLIDE_IN = "SlideIn";
    static constexpr const char* SLIDE_OUT = "SlideOut";
    static constexpr const char* ZOOM_IN = "ZoomIn";
    static constexpr const char* ZOOM_OUT = "ZoomOut";
    static constexpr const char* HIGHLIGHT = "Highlight";
    static constexpr const char* FLASH = "Flash";
    static constexpr const char* IS_OPEN = "IsOpen";
    static constexpr const char* SPEED = "Speed";
    // Also a key in backend answers.
    static constexpr const char* SUCCESS = "Success";
    static constexpr const char* DIE = "Die";
    static constexpr const char* WALK = "Walk";
    static constexpr const char* SPAWN = "Spawn";
    static constexpr const char* FORWARD_SPEED = "ForwardSpeed";
    static constexpr const char* RIGHT_SPEED = "RightSpeed";
    static constexpr const char* JUMP = "Jump";
    static constexpr const char* GROUNDED = "Grounded";
    static constexpr const char* SHOOTING = "Shooting";
    static constexpr const char* ATTACK = "Attack";
    // The first attack has no number: "Attack", "Attack2", "Attack3". Code that builds the trigger
    // from a counter must treat 1 separately.
    static constexpr const char* ATTACK_2 = "Attack2";
    static constexpr const char* ATTACK_3 = "Attack3";
    static constexpr const char* COMBO = "Combo";
    static constexpr const char* FULL_COMBO = "FullCombo";
    static constexpr const char* CHARGE = "Charge";
    static constexpr const char* ENRAGE = "Enrage";
    static constexpr const char* THROW_OBJECT = "ThrowObject";

    // ---- Reward kinds, answer keys and labels ----
    static constexpr const char* UNLOCK = "Unlock";
    static constexpr const char* GUN_UNLOCK = "GunUnlock";
    static constexpr const char* ASSIGNMENT = "Assignment";
    static constexpr const char* POWERUP = "Powerup";
    static constexpr const char* CURRENCY = "Currency";
    static constexpr const char* LOCKED = "Locked";
    static constexpr const char* LOADING = "Loading";

    // ---- Texts and formats ----
    static constexpr const char* UNLOCK_MESSAGE = "Unlocks at level {0}";
    // Takes the same single value as UNLOCK_MESSAGE: 15 gives "Unlockable at level 15".
    static constexpr const char* UNLOCKABLE_AT_MESSAGE = "Unlockable at level {0}";
    // With 1500 for {0} this reads "Unlock Now (1500)"; the brackets are part of the text.
    static constexpr const char* UNLOCK_COST_MESSAGE = "Unlock Now ({0})";
    // The x2 is fixed text and multiplies nothing: 75 and "GP" give "75 GP x2!", so pass the
    // amount before doubling.
    static constexpr const char* AD_REWARD_AMOUNT = "{0} {1} x2!";
    static constexpr const char* REWARD_AMOUNT = "{0} {1}";
    // No space comes before the value: 42 gives "Player42".
    static constexpr const char* DEFAULT_PLAYER_NAME = "Player{0}";
    static constexpr const char* SPACE = " ";
    // Method name of delayed disables.
    static constexpr const char* DISABLE = "Disable";
};

// One step of the currency picture ladder: amounts up to MaxAmount show ImageName
// (loaded from "Currency/{0}").
class Constants::CurrencyDisplayStep {
public:
    // Has to be written out because the constructor below suppresses the implicit one. It leaves a
    // step with limit 0 and no picture name.
    CurrencyDisplayStep() = default;
    // Not explicit, so a table can list its steps as plain pairs in braces.
    CurrencyDisplayStep(int maxAmount, std::string imageName)
        : MaxAmount(maxAmount), ImageName(std::move(imageName)) {}

    // Inclusive limit. If two neighbouring steps had limits 100 and 500, an amount of 100 would
    // belong to the first and 101 to the second, which is why the table must stay ascending.
    int MaxAmount = 0;
    std::string ImageName;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
