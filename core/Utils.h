#pragma once
// Static helpers of the game. One header, several sources by concern:
//   Utils_Preferences.cpp  preference accessors (every write is saved at once)
//   Utils_Progress.cpp     player and gun levels and experience
//   Utils_Unlocks.cpp      unlock and purchase questions on the user-data record
//   Utils_Loadout.cpp      equipped gun, skins, slot options and power-ups
//   Utils_Statistics.cpp   kill and play counters
//   Utils_Random.cpp       weighted pick, random points and values
// Everything reads GlobalGameVariables::Instance() and runs on the main thread, except
// IncrementPlayerStatsWithReflection, which is safe from any thread.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Constants.h"
#include "core/Difficulty.h"
#include "core/NavMeshTriangulation.h"
#include "core/PlayerStats.h"
#include "engine/base/DateTime.h"

namespace engine {
class Collider;
struct RaycastHit;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::AI::Utility {
class SpawnWeight;
}

namespace QuarnSoftware::Dunmarch::Utility {

class Utils {
public:
    using PlayerStats = Social::Playfab::Models::PlayerStats;

    static int MAX_ATTEMPTS_TO_FIND_LOCATION_ON_NAVMESH;

    // ---- Preferences ----
    static float GetSFXVolume();
    static float GetMusicVolume();
    static void SetSFXVolume(float Volume);
    static void SetMusicVolume(float Volume);
    // 20 * log10(volume), the volume raised to 0.0001 first: silence is -80 dB, full volume 0 dB.
    static float VolumeToDecibels(float Volume);
    // Mixer: anything with SetFloat(const std::string& parameter, float decibels).
    template <class Mixer>
    static void ApplySFXVolumeToMixer(float Volume, Mixer& mixer) {
        mixer.SetFloat(Constants::SFX_VOLUME, VolumeToDecibels(Volume));
    }
    template <class Mixer>
    static void ApplyMusicVolumeToMixer(float Volume, Mixer& mixer) {
        mixer.SetFloat(Constants::MUSIC_VOLUME, VolumeToDecibels(Volume));
    }
    static bool IsFirstRun();
    static void SetNotFirstRun();
    static bool ShowMenuTutorial();
    static void SetHideMenuTutorial();
    static int GetDifficultyIndex();
    // "Normal", "Hard", "Nightmare" or "Challenge"; any unknown index reads as "Normal".
    static std::string GetDifficulty();
    static void SetDifficulty(const std::string& Difficulty);
    static void SetDifficultyByIndex(int Index);
    static void UpdateTouchInputControlMode(const std::string& Mode);
    static std::string GetTouchInputControlMode();
    static int GetTouchInputControlModeIndex();
    static float GetSwipeSensitivity();
    static float GetJoystickSensitivity();
    static void SetSwipeSensitivity(float Value);
    static void SetJoystickSensitivity(float Value);
    static bool IsFixedCamera();
    static void SetRotateCameraWithPlayerObject(bool Status);
    static bool IsFacebookUser();
    static bool IsEmailUser();
    // The stored backend player id; when absent a new GUID text on every call, not stored.
    static std::string GetPlayFabPlayerId();
    static void SetPlayFabPlayerId(const std::string& id);
    static std::string GetPlayFabPlayerName();
    // The device's custom login id, created and saved on first read.
    static std::string GetPlayFabLoginId();
    // Booleans are stored as "True" / "False"; a value that does not parse reads as the default.
    static bool GetPreferenceBool(const std::string& key, bool defaultValue);
    static void SetPreferenceBool(const std::string& key, bool value);
    // "LastSaleShowTime"; nullopt when absent or unreadable.
    static std::optional<engine::DateTime> GetLastSaleShowTime();
    static void SetLastSaleShowTime(const engine::DateTime& time);

    // ---- Player and gun progress ----
    static int GetPlayerLevel();
    static int GetPlayerExperience();
    // Fraction of the current level done, in [0, 1].
    static float GetPlayerPercentToNextLevel();
    // The "<gun>Experience" counter for the nine guns; 0 for any other name.
    static int GetGunExperience(const std::string& Gun);
    static int GetGunLevel(const std::string& Gun);
    // In [0, 1]; 0 at 19500 and 1 from 27000 at level 10.
    static float GetGunProgressToNextLevel(const std::string& Gun);

    // ---- Unlocks ----
    static bool IsUnlocked(const std::string& Unlockable);
    static bool HasPurchasedUnlockable(const std::string& Unlockable);
    static bool IsSkinUnlocked(const std::string& Skin);
    static bool IsGunUnlockUnlocked(const std::string& Gun, const std::string& GunUnlock);
    static std::string ConvertGunUnlockDisplayNameToUnlockableName(const std::string& GunUnlockName);
    // The name under which a slot option's purchase is stored, after "<gun>_Unlocked_": the display
    // name without blanks and hyphens, except for the few options stored under older names.
    // Both the lookup and the write after a purchase use it.
    static std::string GetGunUnlockStoredName(const std::string& Gun, const std::string& GunUnlock);
    static int CalculateCostForGunUnlock(int autoUnlockAtLevel);
    static bool HasSpent5Dollars();
    static int GetCurrencyAmount();

    // ---- Loadout ----
    static std::string GetEquippedGun();
    static void SetEquippedGun(const std::string& Gun);
    static std::string GetEquippedGunSkin(const std::string& Gun);
    static bool SetGunSkin(const std::string& Gun, const std::string& Skin);
    static bool IsSkinEquipped(const std::string& Gun, const std::string& Skin);
    // Slot 1, 2, 3 = Accuracy, AmmoType, FireMode; other numbers mean Accuracy. A missing gun or
    // slot is logged and changes nothing.
    static void SetGunSlotCustomization(const std::string& Gun, int Slot, const std::string& Customization);
    static bool IsEquipped(const std::string& Powerup);
    static bool IsBoosted(const std::string& Powerup);
    static std::vector<std::string> GetEquippedPowerups();
    static void SetBoosted(const std::string& Powerup, bool Value);

    // ---- Statistics counters ----
    static void IncrementKillsWithGun(PlayerStats& Stats, const std::string& Gun);
    static void IncrementPlaysOnLevel(PlayerStats& Stats);
    static void IncrementPlayerStatsWithReflection(PlayerStats& Stats, const std::string& Key);
    // Whether an enemy data type ("GhoulKills", ...) is one of DATA_TYPE_ALL_BOSSES.
    static bool IsEnemyBoss(const std::string& enemyDataType);

    // ---- Random picks ----
    using SpawnWeightList = std::vector<std::shared_ptr<AI::Utility::SpawnWeight>>;
    // One entry drawn by weight (Value is not used); empty for an empty list or one whose weights
    // sum to 0 or less, which the callers treat as "spawn nothing".
    static std::shared_ptr<AI::Utility::SpawnWeight> WeightedRandomSpawn(const SpawnWeightList& spawnWeights,
                                                                         float Value = 0.0f);
    // The same pick for a given draw r in [0, 1]: the index of the chosen weight.
    static std::optional<std::size_t> PickWeightedIndex(const std::vector<float>& weights, float r);
    // Answers how many colliders of the mask lie within the radius of the point, filling the
    // caller's hit buffer.
    using OverlapQuery = std::function<int(const glm::vec3& point, float radius, int mask)>;
    // A random point on the mesh with nothing of the mask within the radius; the zero vector after
    // MAX_ATTEMPTS_TO_FIND_LOCATION_ON_NAVMESH failed attempts or for an empty triangulation.
    static glm::vec3 PickRandomLocationOnNavmesh(const NavMeshTriangulation& NavMeshData,
                                                 float CheckObjectsRadius, const OverlapQuery& overlap,
                                                 int Mask);
    // Uniform in [x, y], both ends possible.
    static float GetRandomFloatBetweenBounds(const glm::vec2& Bounds);

    // ---- Ray-hit ordering ----
    // Whether a collider's object can be attacked (carries an Attackable, which core cannot name).
    using AttackableTest = std::function<bool(const engine::Collider&)>;
    // Over the first Hits entries (stopping at the first without a collider): true when the nearest
    // attackable hit is strictly nearer than the nearest other hit. Both nearest distances start at
    // 9999, so no attackable hit (or no hit at all) answers false. Hits beyond the array are ignored.
    static bool HitsAttackableColliderFirst(std::span<const engine::RaycastHit> RaycastHits, int Hits,
                                            const AttackableTest& isAttackable);
};

}  // namespace QuarnSoftware::Dunmarch::Utility
