/*
 * Holds small value objects that each carry one change to a gun's configuration. A caller builds
 * one with its values and later runs Apply through the BaseGunModifier interface, which writes
 * them into the GunScriptableObject. Apply is const and the values are public, so they can be read
 * or altered up to the moment of applying.
 */
#pragma once
// The code-built modifiers that set or add one feature directly (see BaseGunModifier.h).

#include <glm/vec3.hpp>

#include "weapons/BaseGunModifier.h"
#include "weapons/GunModifierScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns {

// Sets the flag either way, so a modifier built with false switches off what an earlier one
// switched on.
class AddLivingBombGunModifier : public BaseGunModifier {
public:
    explicit AddLivingBombGunModifier(bool addLivingBomb) : AddLivingBomb(addLivingBomb) {}
    void Apply(GunScriptableObject& Gun) const override;
    bool AddLivingBomb;
};

// The radius is an amount to add, so 0 changes nothing and a negative value shrinks the blast.
class AdditiveExplosiveRadiusGunModifier : public BaseGunModifier {
public:
    explicit AdditiveExplosiveRadiusGunModifier(float radius) : Radius(radius) {}
    void Apply(GunScriptableObject& Gun) const override;
    float Radius;
};

// Replaces the whole scale and does not multiply it. Gun::SpawnBullet puts it on the bullet unless
// it is (1, 1, 1).
class BulletSizeGunModifier : public BaseGunModifier {
public:
    explicit BulletSizeGunModifier(const glm::vec3& size) : SizeModification(size) {}
    void Apply(GunScriptableObject& Gun) const override;
    glm::vec3 SizeModification;
};

// The bullet type decides; extra values that do not fit it are warned about and unused.
class BulletTypeGunModifier : public BaseGunModifier {
public:
    enum class BulletType { STANDARD = 0, EXPLOSIVE = 1, PIERCING = 2 };

    // With the type alone the defaults below apply: EXPLOSIVE gets multiplier 1 and radius 1, and
    // PIERCING pierces 0 targets.
    explicit BulletTypeGunModifier(BulletType type) : Type(type) {}
    // The type of the second argument picks the constructor: an int means a pierce count and a
    // float a damage multiplier. A double literal such as 2.0 converts equally well to both and
    // does not compile, so write 2.0f.
    BulletTypeGunModifier(BulletType type, int numberOfTargetsToPierce);
    BulletTypeGunModifier(BulletType type, float explosiveDamageMultiplier, float explosionRadius = 1.0f);
    void Apply(GunScriptableObject& Gun) const override;

    BulletType Type;
    int NumberOfTargetsToPierce = 0;
    float ExplosiveDamageMultiplier = 1.0f;
    float ExplosionRadius = 1.0f;
};

// MULTIPLIER multiplies MaxDamageTime and AutoDestroyTime by the two values; STATIC adds them.
class DamageFalloffGunModifier : public BaseGunModifier {
public:
    // The values that change nothing depend on the type: 1 when multiplying, 0 when adding.
    DamageFalloffGunModifier(Modifiers::ModificationType type, float maxDamageTime, float destroyTime)
        : Type(type), MaxDamageTime(maxDamageTime), DestroyTime(destroyTime) {}
    void Apply(GunScriptableObject& Gun) const override;
    Modifiers::ModificationType Type;
    float MaxDamageTime;
    float DestroyTime;
};

// Can stand wherever a BaseGunModifier is needed without changing the gun.
class DoNothingGunModifier : public BaseGunModifier {
public:
    void Apply(GunScriptableObject&) const override {}
};

class EnableBurnGunModifier : public BaseGunModifier {
public:
    explicit EnableBurnGunModifier(bool enabled) : Enabled(enabled) {}
    void Apply(GunScriptableObject& Gun) const override;
    bool Enabled;
};

// Has no value to carry, since applying it can just switch burst fire on. The number of shots
// comes from the configuration's BurstFireShots.
class EnableBurstFireGunModifier : public BaseGunModifier {
public:
    void Apply(GunScriptableObject& Gun) const override;
};

// Flamethrower and GrenadeLauncher read this flag in OnStart to choose their frost assets. It has
// to be applied before the gun starts for those to be used.
class EnableSlowAmmoGunModifier : public BaseGunModifier {
public:
    explicit EnableSlowAmmoGunModifier(bool slowAmmo) : SlowAmmo(slowAmmo) {}
    void Apply(GunScriptableObject& Gun) const override;
    bool SlowAmmo;
};

// Switching splinters on also makes Gun::BindCallbacks give bullets their splinter callback.
class EnableSplinterShotGunModifier : public BaseGunModifier {
public:
    explicit EnableSplinterShotGunModifier(int splinterTargets) : SplinterTargets(splinterTargets) {}
    void Apply(GunScriptableObject& Gun) const override;
    int SplinterTargets;
};

// Replaces the headshot chance and damage factor (the gun defaults when built without values).
class HeadshotModifier : public BaseGunModifier {
public:
    HeadshotModifier() = default;
    // The chance is a fraction, so 0.025 means one bullet in forty. The damage factor is applied
    // in Gun::RollDamage, which rounds up.
    explicit HeadshotModifier(float chance, float damageMultiplier = 3.0f)
        : Chance(chance), DamageMultiplier(damageMultiplier) {}
    void Apply(GunScriptableObject& Gun) const override;
    float Chance = 0.025f;
    float DamageMultiplier = 3.0f;
};

// A factor of 1 changes nothing, and several modifiers multiply together.
class MultiplicativeExplosionDamageGunMultiplier : public BaseGunModifier {
public:
    explicit MultiplicativeExplosionDamageGunMultiplier(float multiplier) : Multiplier(multiplier) {}
    void Apply(GunScriptableObject& Gun) const override;
    float Multiplier;
};

class UseVariableDamageGunModifier : public BaseGunModifier {
public:
    // Give both bounds when passing true, because the defaults make the roll run from 0 to 0.
    explicit UseVariableDamageGunModifier(bool useVariableDamage, int minDamage = 0, int maxDamage = 0)
        : UseVariableDamage(useVariableDamage), MinDamage(minDamage), MaxDamage(maxDamage) {}
    void Apply(GunScriptableObject& Gun) const override;
    bool UseVariableDamage;
    int MinDamage;
    int MaxDamage;
};

}  // namespace QuarnSoftware::Dunmarch::Guns
