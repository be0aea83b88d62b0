/*
 * Writes each modifier's stored values into the gun configuration passed to Apply. Some
 * assignments replace what is there while others add to it or scale it, so the order in which
 * modifiers are applied can change the result. Apply leaves the modifier itself unchanged, so one
 * modifier can serve several guns.
 */
#include "weapons/FeatureGunModifiers.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns {

void AddLivingBombGunModifier::Apply(GunScriptableObject& Gun) const {
    Gun.EnemiesExplodeOnDeath = AddLivingBomb;
}

void AdditiveExplosiveRadiusGunModifier::Apply(GunScriptableObject& Gun) const {
    // Several of these add up: a radius of 1 with two modifiers of 0.5 becomes 2. An explosive
    // BulletTypeGunModifier applied later replaces the sum.
    Gun.ExplosionRadius += Radius;
}

void BulletSizeGunModifier::Apply(GunScriptableObject& Gun) const {
    Gun.BulletScale = SizeModification;
}

BulletTypeGunModifier::BulletTypeGunModifier(BulletType type, int numberOfTargetsToPierce)
    : Type(type), NumberOfTargetsToPierce(numberOfTargetsToPierce) {
    // A mismatch is logged and the object is still built. Apply goes by the type, so the pierce
    // count stays unread.
    if (type != BulletType::PIERCING) {
        engine::Log::Warning(
            engine::Format("Constructed BulletTypeGunModifier to pierce {0} targets but did not set "
                           "BulletType to PIERCING. BulletType take presedence.",
                           numberOfTargetsToPierce));
    }
}

BulletTypeGunModifier::BulletTypeGunModifier(BulletType type, float explosiveDamageMultiplier,
                                             float explosionRadius)
    : Type(type), ExplosiveDamageMultiplier(explosiveDamageMultiplier), ExplosionRadius(explosionRadius) {
    if (type != BulletType::EXPLOSIVE) {
        engine::Log::Warning(
            engine::Format("Constructed BulletTypeGunModifier to multiply explosive damage by {0}, "
                           "but did not set BulletType to EXPLOSIVE. BulletType take presedence.",
                           explosiveDamageMultiplier));
    }
}

void BulletTypeGunModifier::Apply(GunScriptableObject& Gun) const {
    if (Type == BulletType::EXPLOSIVE) {
        // Explosive bullets do not pierce, so a count left by an earlier modifier is cleared.
        Gun.TargetsToPierce = 0;
        Gun.ExplodeBulletsOnContact = true;
        Gun.ExplosionDamageMultiplier = ExplosiveDamageMultiplier;
        Gun.ExplosionRadius = ExplosionRadius;
        return;
    }
    // The other types clear the flag but leave the explosion radius and multiplier as they were.
    // STANDARD also sets the pierce count to 0.
    Gun.ExplodeBulletsOnContact = false;
    Gun.TargetsToPierce = Type == BulletType::PIERCING ? NumberOfTargetsToPierce : 0;
}

void DamageFalloffGunModifier::Apply(GunScriptableObject& Gun) const {
    // The same values mean different things by type: 0.5 turns a time of 2 into 1 when multiplied
    // and into 2.5 when added.
    if (Type == Modifiers::ModificationType::MULTIPLIER) {
        Gun.MaxDamageTime *= MaxDamageTime;
        Gun.AutoDestroyTime *= DestroyTime;
    } else {
        Gun.MaxDamageTime += MaxDamageTime;
        Gun.AutoDestroyTime += DestroyTime;
    }
}

void EnableBurnGunModifier::Apply(GunScriptableObject& Gun) const {
    Gun.BurnEnemies = Enabled;
}

void EnableBurstFireGunModifier::Apply(GunScriptableObject& Gun) const {
    Gun.UseBurstFire = true;
}

void EnableSlowAmmoGunModifier::Apply(GunScriptableObject& Gun) const {
    Gun.SlowAmmo = SlowAmmo;
}

void EnableSplinterShotGunModifier::Apply(GunScriptableObject& Gun) const {
    Gun.UseSplinterShot = true;
    Gun.SplinterTargets = SplinterTargets;
}

void HeadshotModifier::Apply(GunScriptableObject& Gun) const {
    Gun.HeadshotDamageMultiplier = DamageMultiplier;
    Gun.HeadshotChance = Chance;
}

void MultiplicativeExplosionDamageGunMultiplier::Apply(GunScriptableObject& Gun) const {
    // Factors compound, so 1.5 and then 2 give 3 times the starting value.
    Gun.ExplosionDamageMultiplier *= Multiplier;
}

void UseVariableDamageGunModifier::Apply(GunScriptableObject& Gun) const {
    // The bounds are written even when the flag is false. Gun::RollDamage then ignores them and
    // uses the fixed damage.
    Gun.UseVariableDamage = UseVariableDamage;
    Gun.DamageFloor = MinDamage;
    Gun.DamageCeiling = MaxDamage;
}

}  // namespace QuarnSoftware::Dunmarch::Guns
