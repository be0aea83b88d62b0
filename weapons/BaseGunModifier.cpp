/*
 * Changes one stat of a gun configuration in place, by a fixed offset or by a factor. Apply picks
 * the branch from Type and each concrete class supplies both operations, so a caller needs only
 * the base interface. The old value is not kept, and applying a factor twice compounds it. Order
 * matters when both kinds act on one stat: 10 plus 5 then times 2 gives 30, while the reverse
 * gives 25.
 */
#include "weapons/BaseGunModifier.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns {

namespace {
// Rounds towards positive infinity, so a fractional cut can vanish: 10 with an offset of -0.5 is
// 9.5, which becomes 10 again.
int Ceil(float value) {
    return static_cast<int>(std::ceil(value));
}
int Floor(float value) {
    return static_cast<int>(std::floor(value));
}
}  // namespace

// The field that the type does not use stays 0, so changing Type later without filling the other
// field would add 0 or multiply the stat by 0.
AbstractGunModifier::AbstractGunModifier(ModificationType type, float value) : Type(type) {
    (type == ModificationType::STATIC ? Offset : Multiplier) = value;
}

void AbstractGunModifier::Apply(GunScriptableObject& Gun) const {
    if (Type == ModificationType::STATIC) {
        ApplyStaticOffset(Gun);
    } else {
        ApplyMultiplier(Gun);
    }
}

void BulletSpeedGunModifier::ApplyStaticOffset(GunScriptableObject& Gun) const {
    Gun.BulletSpeed += Offset;
}
void BulletSpeedGunModifier::ApplyMultiplier(GunScriptableObject& Gun) const {
    Gun.BulletSpeed *= Multiplier;
}

void BulletWeightGunModifier::ApplyStaticOffset(GunScriptableObject& Gun) const {
    Gun.BulletWeight += Offset;
}
void BulletWeightGunModifier::ApplyMultiplier(GunScriptableObject& Gun) const {
    Gun.BulletWeight *= Multiplier;
}

void BurnDamageGunModifier::ApplyStaticOffset(GunScriptableObject& Gun) const {
    Gun.BurnDamagePerTick = Ceil(static_cast<float>(Gun.BurnDamagePerTick) + Offset);
}
void BurnDamageGunModifier::ApplyMultiplier(GunScriptableObject& Gun) const {
    Gun.BurnDamagePerTick = Ceil(static_cast<float>(Gun.BurnDamagePerTick) * Multiplier);
}

void BurnDurationGunModifier::ApplyStaticOffset(GunScriptableObject& Gun) const {
    Gun.BurnDuration += Offset;
}
void BurnDurationGunModifier::ApplyMultiplier(GunScriptableObject& Gun) const {
    Gun.BurnDuration *= Multiplier;
}

void DamageGunModifier::ApplyStaticOffset(GunScriptableObject& Gun) const {
    // Each value is rounded separately, so proportions can shift: a factor of 1.25 turns 10 into
    // 13 but 20 into 25.
    for (int* value : {&Gun.Damage, &Gun.DamageCeiling, &Gun.DamageFloor}) {
        *value = Ceil(static_cast<float>(*value) + Offset);
    }
}
void DamageGunModifier::ApplyMultiplier(GunScriptableObject& Gun) const {
    for (int* value : {&Gun.Damage, &Gun.DamageCeiling, &Gun.DamageFloor}) {
        *value = Ceil(static_cast<float>(*value) * Multiplier);
    }
}

void RateOfFireGunModifier::ApplyStaticOffset(GunScriptableObject& Gun) const {
    Gun.FireRate += Offset;
}
void RateOfFireGunModifier::ApplyMultiplier(GunScriptableObject& Gun) const {
    Gun.FireRate *= Multiplier;
}

// Both operations read MinTimeToExplode, so later changes to Offset or Multiplier do not affect
// this modifier.
MinTimeToExplodeGunModifier::MinTimeToExplodeGunModifier(ModificationType type, float value)
    : AbstractGunModifier(type, value), MinTimeToExplode(value) {}
void MinTimeToExplodeGunModifier::ApplyStaticOffset(GunScriptableObject& Gun) const {
    Gun.MinTimeAliveToExplode -= MinTimeToExplode;
}
void MinTimeToExplodeGunModifier::ApplyMultiplier(GunScriptableObject& Gun) const {
    Gun.MinTimeAliveToExplode *= MinTimeToExplode;
}

void NumberOfBulletsGunMultiplier::ApplyStaticOffset(GunScriptableObject& Gun) const {
    Gun.NumberOfBullets = Floor(Offset);
}
void NumberOfBulletsGunMultiplier::ApplyMultiplier(GunScriptableObject& Gun) const {
    // 8 bullets times 1.3 is 10.4, kept as 10; a factor below 1 takes a single bullet to 0.
    Gun.NumberOfBullets = Floor(Multiplier * static_cast<float>(Gun.NumberOfBullets));
}

// The single value fills all three components until WithSpreadReduction replaces them.
SpreadReductionGunModifier::SpreadReductionGunModifier(ModificationType type, float value)
    : AbstractGunModifier(type, value), SpreadReduction(value) {}
SpreadReductionGunModifier& SpreadReductionGunModifier::WithSpreadReduction(const glm::vec3& reduction) {
    SpreadReduction = reduction;
    return *this;
}
void SpreadReductionGunModifier::ApplyStaticOffset(GunScriptableObject& Gun) const {
    Gun.ForwardOffsets = glm::max(Gun.ForwardOffsets - SpreadReduction, glm::vec3(0.0f));
}
void SpreadReductionGunModifier::ApplyMultiplier(GunScriptableObject& Gun) const {
    Gun.ForwardOffsets *= SpreadReduction;
}

}  // namespace QuarnSoftware::Dunmarch::Guns
