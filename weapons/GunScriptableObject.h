#pragma once
// A gun's configuration. Guns never fire with the shared configuration: each takes a private
// copy with the equipped slot options' and skin's modifiers applied (CreateInstanceFromBase).
// The copy shares the options (so their IsEquipped flags) and the trail with its base.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "weapons/GunTrailConfig.h"
#include "weapons/SkinConfigScriptableObject.h"
#include "weapons/SlotModifierMap.h"

namespace QuarnSoftware::Dunmarch::Guns {

class GunScriptableObject {
public:
    virtual ~GunScriptableObject() = default;

    // A new configuration with Base's Name, options, stats (ForwardOffsets through AutoDestroyTime)
    // and trail; UnlockLevel, AutoUnlock and SkinConfig keep their defaults. With ApplyModifiers,
    // the first equipped option of each slot, slot by slot, then the equipped skin's modifiers are
    // applied to it in order. An empty modifier entry is logged and skipped.
    static std::shared_ptr<GunScriptableObject> CreateInstanceFromBase(const GunScriptableObject& Base,
                                                                       bool ApplyModifiers);

    // A configuration read from its JSON document; nullptr (errors logged with the source) when it
    // does not read.
    static std::shared_ptr<GunScriptableObject> FromJson(const nlohmann::json& json,
                                                         const std::string& source);

    // Same run-time type and equal Name through AutoDestroyTime.
    bool Equals(const GunScriptableObject& other) const;
    // The JSON document.
    std::string ToString() const;

    std::string Name;
    // Spread: half-range per axis of the random offset added to each bullet's direction.
    glm::vec3 ForwardOffsets{0.0f};
    bool ExplodeBulletsOnContact = false;
    bool UseBurstFire = false;
    bool UseSplinterShot = false;
    bool UseVariableDamage = false;
    bool BurnEnemies = false;
    bool SlowAmmo = false;
    // Carried, copied and compared only.
    bool EnemiesExplodeOnDeath = false;
    // Seconds.
    float BurnDuration = 0.0f;
    int BurnDamagePerTick = 6;
    int BurnTicksPerSecond = 3;
    int TargetsToPierce = 0;
    // Seconds of flight at full damage.
    float MaxDamageTime = 1.0f;
    int Damage = 13;
    float BossDamageMultiplier = 1.0f;
    // Seconds between two trigger pulls.
    float FireRate = 1.0f;
    int SplinterTargets = 2;
    int MinDamage = 0;
    float ExplosionDamageMultiplier = 5.0f;
    float ExplosionRadius = 1.0f;
    int NumberOfBullets = 1;
    // Variable damage is drawn from [DamageFloor, DamageCeiling).
    int DamageFloor = 3;
    int DamageCeiling = 6;
    glm::vec3 BulletScale{1.0f};
    int BurstFireShots = 3;
    // 0..1.
    float HeadshotChance = 0.025f;
    float HeadshotDamageMultiplier = 3.0f;
    float BulletSpeed = 35.0f;
    // Seconds.
    float MinTimeAliveToExplode = 0.1f;
    float SlowAmount = 1.0f;
    float BulletWeight = 1.0f;
    // Seconds.
    float AutoDestroyTime = 1.0f;
    // Player level that unlocks the gun; first key of the catalogue order.
    int UnlockLevel = 1;
    // Needs no purchase; second key of the catalogue order.
    bool AutoUnlock = true;
    std::vector<SlotModifierMap> CustomizationOptions;
    std::shared_ptr<SkinConfigScriptableObject> SkinConfig;
    std::shared_ptr<GunTrailConfig> TrailConfig;

    static const engine::TypeInfo& StaticType();

private:
    void ApplyOptionModifiers(const Model::Guns::GunCustomizationOption& option);
    void ApplySkinModifiers(const SkinConfigScriptableObject::SkinConfig& skin);
};

}  // namespace QuarnSoftware::Dunmarch::Guns
