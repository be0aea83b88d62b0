/*
 * Chooses a grenade launcher's assets once at start and then builds its pools. The slow-ammo flag
 * swaps the projectile, the hit effect and the explosion, after which an equipped skin may replace
 * the explosion alone. OnStart must finish these choices before InitializePools reads the paths.
 */
#include "weapons/GrenadeLauncher.h"

#include "core/Utils.h"
#include "engine/core/World.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Guns {

const engine::TypeInfo& GrenadeLauncher::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<GrenadeLauncher, Gun>("GrenadeLauncher", [](auto& t) {
            t.Field("FrostGrenadePrefab", &GrenadeLauncher::FrostGrenadePrefab)
                .Field("FrostDamageParticleSystem", &GrenadeLauncher::FrostDamageParticleSystem)
                .Field("FrostExplosionParticleSystem", &GrenadeLauncher::FrostExplosionParticleSystem)
                .Field("PumpkinParticleExplosion", &GrenadeLauncher::PumpkinParticleExplosion);
        });
    return type;
}

void GrenadeLauncher::OnStart() {
    if (Configuration && Configuration->SlowAmmo) {
        BulletPrefab = FrostGrenadePrefab;
        EnemyParticleSystemPrefab = FrostDamageParticleSystem;
        ExplosionParticleSystem = FrostExplosionParticleSystem;
    }
    // Tested after the frost branch so that its explosion wins, while frost grenades and their hit
    // effect stay.
    if (Utility::Utils::IsSkinEquipped("GrenadeLauncher", "Pumpkin"))
        ExplosionParticleSystem = PumpkinParticleExplosion;
    InitializePools();
}

void GrenadeLauncher::InitializePools() {
    // The base call makes the bullet and hit-effect pools from the paths chosen in OnStart.
    Gun::InitializePools();
    ExplosionPool =
        GetOrCreatePrefabPool(GetWorld(), ExplosionParticleSystem, 6, "GrenadeLauncher Explosion System");
}

}  // namespace QuarnSoftware::Dunmarch::Guns
