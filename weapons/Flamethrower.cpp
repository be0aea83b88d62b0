/*
 * Sets up a flame gun at start and makes its projectile burn enemies. OnStart first picks the
 * normal or frost assets, then applies the equipped options, and creates the pools last because
 * both earlier steps can change the paths the pools use. In flight the projectile's
 * SpawnEnemyBlood finds or fetches a burn effect, configures it from the gun and shooter, and
 * mounts a new one on the enemy.
 */
#include "weapons/Flamethrower.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "player/Player.h"
#include "powerups/PlayerPowerupManager.h"
#include "weapons/EnemyTarget.h"
#include "weapons/GunCustomizationOption.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Guns {

const engine::TypeInfo& Flamethrower::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Flamethrower, Gun>("Flamethrower", [](auto& t) {
            t.Field("LN2ShootingClip", &Flamethrower::LN2ShootingClip)
                .Field("LN2ShootingSystem", &Flamethrower::LN2ShootingSystem)
                .Field("LN2FireballExplosionParticleSystem",
                       &Flamethrower::LN2FireballExplosionParticleSystem)
                .Field("LN2BulletPrefab", &Flamethrower::LN2BulletPrefab)
                .Field("LN2DamageParticleSystem", &Flamethrower::LN2DamageParticleSystem)
                .Field("LN2FireballBulletPrefab", &Flamethrower::LN2FireballBulletPrefab)
                .Field("FireballBulletPrefab", &Flamethrower::FireballBulletPrefab)
                .Field("FireballExplosionParticleSystem", &Flamethrower::FireballExplosionParticleSystem);
        });
    return type;
}

// Serves as the test OnStart uses to pick an option from each slot.
bool Flamethrower::FindEquippedGun(const Model::Guns::GunCustomizationOption& option) {
    return option.IsEquipped;
}

void Flamethrower::OnStart() {
    const bool frost = Configuration && Configuration->SlowAmmo;
    // The frost system replaces ShootingSystem before any option is applied, so the options shape
    // the flame that will be seen.
    if (frost)
        UseFrostVariants();
    else if (engine::ParticleSystem* flame = ShootingSystem.Get())
        flame->GetGameObject().SetActive(true);
    if (Configuration) {
        for (const SlotModifierMap& slot : Configuration->CustomizationOptions) {
            for (const auto& option : slot.Options) {
                // Null options are skipped, and the break lets just the first equipped option of a
                // slot count.
                if (option && FindEquippedGun(*option)) {
                    ApplyOption(option->Name);
                    break;
                }
            }
        }
    }
    // Gun::OnStart is not called. It would do no more than this call, which reaches the override
    // below.
    InitializePools();
}

void Flamethrower::UseFrostVariants() {
    ShootingSystem = LN2ShootingSystem;
    if (engine::ParticleSystem* frost = ShootingSystem.Get())
        frost->GetGameObject().SetActive(true);
    // Gun::InitializePools reads this path and BulletPrefab, so changing them after the pools
    // exist would have no effect on those pools.
    EnemyParticleSystemPrefab = LN2DamageParticleSystem;
    ShootingClip = LN2ShootingClip;
    BulletPrefab = LN2BulletPrefab;
}

// Options are matched by exact name, and an unknown name does nothing. The tips set the angle
// while Supercharged adds to it, so slot order matters: Diffuser Tip and then Supercharged gives
// 25 + 15 = 40, but the reverse gives 25.
void Flamethrower::ApplyOption(const std::string& option) {
    engine::ParticleSystem* flame = ShootingSystem.Get();
    if (option == "Diffuser Tip" && flame) {
        flame->Shape.Angle = 25;
        flame->StartLifetime.Max -= 0.05f;
    } else if (option == "Focused Tip" && flame) {
        flame->Shape.Angle = 1;
        flame->StartLifetime.Max += 0.35f;
    } else if (option == "Supercharged" && flame) {
        flame->Shape.Angle += 15;
    } else if (option == "Fireball") {
        // Configuration is used unchecked here, because OnStart calls this method after testing
        // it.
        const bool frost = Configuration->SlowAmmo;
        BulletPrefab = frost ? LN2FireballBulletPrefab : FireballBulletPrefab;
        ExplosionParticleSystem =
            frost ? LN2FireballExplosionParticleSystem : FireballExplosionParticleSystem;
        // Fireballs fire without a muzzle flame.
        ShootingSystem.Reset();
        Configuration->BossDamageMultiplier = 1;
    }
}

void Flamethrower::InitializePools() {
    Gun::InitializePools();
    // Plain flames need no explosion, so the pool is made when a path was set, either in the data
    // or by the Fireball option.
    if (!ExplosionParticleSystem.empty())
        ExplosionPool = GetOrCreatePrefabPool(GetWorld(), ExplosionParticleSystem, 5);
}

const engine::TypeInfo& FlamethrowerBullet::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FlamethrowerBullet, Bullet>("FlamethrowerBullet", [](auto&) {});
    return type;
}

void FlamethrowerBullet::DoDisable() {
    // The projectile is pooled, so it forgets its last burn before the base class finishes
    // disabling it. Otherwise its next use would start with a handle to an old enemy's effect.
    BurnInstance.Reset();
    ParticleSystemGameObject.Reset();
    Bullet::DoDisable();
}

engine::GameObject* FlamethrowerBullet::TakeBurnEffect(engine::Collider& hit) {
    engine::ObjectPool* pool = BloodPool.Get();
    if (!pool)
        return nullptr;
    const engine::Vec3 target = hit.GetTransform().Position();
    // The effect appears halfway between flame and enemy: with the flame at x = 2 and the enemy at
    // x = 4 it is placed at x = 3.
    const engine::Vec3 at = (GetTransform().Position() + target) * 0.5f;
    const Player* shooter = ShootingPlayer.Get();
    const engine::GameObject* body = shooter ? shooter->PlayerObject.Get() : nullptr;
    // The effect faces along the line from the shooter's body to the enemy. Without a body the
    // flame's own position is the start of that line.
    const engine::Vec3 from = body ? body->GetTransform().Position() : GetTransform().Position();
    return pool->NextFree(at, engine::math::LookRotation(target - from));
}

void FlamethrowerBullet::SpawnEnemyBlood(std::array<engine::Collider*, 1>& hits) {
    engine::Collider* hit = hits[0];
    EnemyTarget* enemy = hit ? hit->GetGameObject().GetComponent<EnemyTarget>() : nullptr;
    if (!enemy || !ParentConfiguration)
        return;
    engine::GameObject& target = enemy->GetTargetObject();
    // An enemy already burning keeps its effect, so repeated hits neither stack burns nor use up
    // the pool.
    auto* existing = dynamic_cast<engine::Component*>(target.GetComponentInChildren<BurnEffect>(true));
    BurnInstance = existing;
    engine::GameObject* fresh = existing ? nullptr : TakeBurnEffect(*hit);
    if (fresh)
        BurnInstance = dynamic_cast<engine::Component*>(fresh->GetComponent<BurnEffect>());
    auto* burn = dynamic_cast<BurnEffect*>(BurnInstance.Get());
    // Ends here when the pool gave nothing or its object carries no BurnEffect.
    if (!burn)
        return;
    const Player* shooter = ShootingPlayer.Get();
    const bool doubled = shooter && shooter->PowerupManager && shooter->PowerupManager->IsDoubleDamage();
    // Values and target are set before the damage starts. A burn already present is set up again
    // too, so it takes over this gun's values and this shooter's id. Without a shooter the id is
    // blank and the damage is not doubled.
    burn->SetupFromGun(*ParentConfiguration, shooter ? shooter->Id : std::string(), doubled);
    burn->SetBurnTarget(enemy->GetBurnTarget());
    burn->StartDealingDamage();
    // A burn that was already there is mounted and needs no placing.
    if (!fresh)
        return;
    fresh->GetTransform().SetParent(&target.GetTransform(), false);
    // The mount height follows the collider: a capsule of height 2 gives 0.5, a sphere of radius 1
    // also 0.5, and with neither the effect sits at the target's origin.
    engine::Vec3 mount(0);
    if (const auto* capsule = target.GetComponent<engine::CapsuleCollider>())
        mount = {0, 0.25f * capsule->Height, 0};
    else if (const auto* sphere = target.GetComponent<engine::SphereCollider>())
        mount = {0, 0.5f * sphere->Radius, 0};
    // Local position and rotation are relative to the parent, so they are set after SetParent.
    fresh->GetTransform().SetLocalPosition(mount);
    fresh->GetTransform().SetLocalRotation(engine::math::kIdentity);
    ParticleSystemGameObject = fresh;
    if (engine::ParticleSystem* particles = fresh->GetComponent<engine::ParticleSystem>();
        particles && !particles->IsPlaying())
        particles->Play();
}

}  // namespace QuarnSoftware::Dunmarch::Guns
