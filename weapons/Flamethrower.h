#pragma once
// The flamethrower and its flame projectile. When started the gun swaps in its frost ("LN2")
// variants under slow ammunition and shapes its flame from the equipped options; the flame sets
// enemies alight instead of bleeding them.

#include <string>

#include "engine/core/Handle.h"
#include "weapons/Bullet.h"
#include "weapons/Gun.h"

namespace QuarnSoftware::Dunmarch::Model::Guns {
class GunCustomizationOption;
}

namespace QuarnSoftware::Dunmarch::Guns {

class Flamethrower : public Gun {
    DUNMARCH_COMPONENT(Flamethrower)
public:
    engine::AssetRef<engine::AudioClip> LN2ShootingClip;
    engine::Handle<engine::ParticleSystem> LN2ShootingSystem;
    // Template paths.
    std::string LN2FireballExplosionParticleSystem;
    std::string LN2BulletPrefab;
    std::string LN2DamageParticleSystem;
    std::string LN2FireballBulletPrefab;
    std::string FireballBulletPrefab;
    std::string FireballExplosionParticleSystem;

    static bool FindEquippedGun(const Model::Guns::GunCustomizationOption& option);

protected:
    void OnStart() override;
    void InitializePools() override;

private:
    void UseFrostVariants();
    void ApplyOption(const std::string& option);
};

class FlamethrowerBullet : public Bullet {
    DUNMARCH_COMPONENT(FlamethrowerBullet)
public:
    // The burn effect last set going (a BurnEffect component); empty for none.
    engine::Handle<engine::Component> BurnInstance;

    void DoDisable() override;
    // Refreshes the burn the enemy already carries, or puts a new one on it.
    void SpawnEnemyBlood(std::array<engine::Collider*, 1>& Hits) override;

private:
    engine::GameObject* TakeBurnEffect(engine::Collider& hit);
};

}  // namespace QuarnSoftware::Dunmarch::Guns
