#pragma once
// The code-built modifiers: one class per stat, each changing a gun configuration in place.
// Designer data uses the GunModifierScriptableObject family instead; these exist for code that
// builds modifiers directly.

#include <glm/vec3.hpp>

namespace QuarnSoftware::Dunmarch::Guns {

class GunScriptableObject;

class BaseGunModifier {
public:
    virtual ~BaseGunModifier() = default;
    virtual void Apply(GunScriptableObject& Gun) const = 0;
};

// Adds Offset (STATIC) or multiplies by Multiplier (MULTIPLIER); the constructor's value goes to the
// one its type uses.
class AbstractGunModifier : public BaseGunModifier {
public:
    enum class ModificationType { STATIC = 0, MULTIPLIER = 1 };

    AbstractGunModifier(ModificationType type, float value);

    void Apply(GunScriptableObject& Gun) const override;
    virtual void ApplyStaticOffset(GunScriptableObject& Gun) const = 0;
    virtual void ApplyMultiplier(GunScriptableObject& Gun) const = 0;

    float Multiplier = 0.0f;
    float Offset = 0.0f;
    ModificationType Type;
};

#define DUNMARCH_ABSTRACT_GUN_MODIFIER(Name)                             \
    class Name : public AbstractGunModifier {                            \
    public:                                                              \
        using AbstractGunModifier::AbstractGunModifier;                  \
        void ApplyStaticOffset(GunScriptableObject& Gun) const override; \
        void ApplyMultiplier(GunScriptableObject& Gun) const override;   \
    };

DUNMARCH_ABSTRACT_GUN_MODIFIER(BulletSpeedGunModifier)
DUNMARCH_ABSTRACT_GUN_MODIFIER(BulletWeightGunModifier)
// Rounded up.
DUNMARCH_ABSTRACT_GUN_MODIFIER(BurnDamageGunModifier)
DUNMARCH_ABSTRACT_GUN_MODIFIER(BurnDurationGunModifier)
// Damage, DamageCeiling and DamageFloor, each rounded up.
DUNMARCH_ABSTRACT_GUN_MODIFIER(DamageGunModifier)
DUNMARCH_ABSTRACT_GUN_MODIFIER(RateOfFireGunModifier)

#undef DUNMARCH_ABSTRACT_GUN_MODIFIER

// STATIC subtracts the value from MinTimeAliveToExplode; MULTIPLIER multiplies by it.
class MinTimeToExplodeGunModifier : public AbstractGunModifier {
public:
    MinTimeToExplodeGunModifier(ModificationType type, float value);
    void ApplyStaticOffset(GunScriptableObject& Gun) const override;
    void ApplyMultiplier(GunScriptableObject& Gun) const override;

    float MinTimeToExplode;
};

// STATIC sets NumberOfBullets to Offset rounded down; MULTIPLIER multiplies it, rounded down.
class NumberOfBulletsGunMultiplier : public AbstractGunModifier {
public:
    using AbstractGunModifier::AbstractGunModifier;
    void ApplyStaticOffset(GunScriptableObject& Gun) const override;
    void ApplyMultiplier(GunScriptableObject& Gun) const override;
};

// STATIC subtracts SpreadReduction from ForwardOffsets (each component at least 0); MULTIPLIER
// multiplies component by component.
class SpreadReductionGunModifier : public AbstractGunModifier {
public:
    SpreadReductionGunModifier(ModificationType type, float value);
    SpreadReductionGunModifier& WithSpreadReduction(const glm::vec3& reduction);
    void ApplyStaticOffset(GunScriptableObject& Gun) const override;
    void ApplyMultiplier(GunScriptableObject& Gun) const override;

    glm::vec3 SpreadReduction;
};

}  // namespace QuarnSoftware::Dunmarch::Guns
