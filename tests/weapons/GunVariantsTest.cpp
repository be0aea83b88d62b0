// What the gun variants change: the rocket's blast, the grenade launcher's and flamethrower's set-up.
#include "weapons/GunVariants.h"

#include <gtest/gtest.h>

#include "ArsenalFixture.h"
#include "engine/render/ParticleSystem.h"
#include "weapons/Flamethrower.h"
#include "weapons/GrenadeLauncher.h"
#include "weapons/GunCustomizationOption.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Builds variants whose prefabs and effects are set before they start, because their set-up code
// picks between those fields.
class GunVariantsTest : public ArsenalFixture {
protected:
    // configure runs while the object is still inactive, so what it assigns is in place when the
    // gun starts in the following frame. Callers name G themselves, as it cannot be deduced from a
    // lambda.
    template <class G>
    G& MakeGun(const std::function<void(G&)>& configure) {
        engine::GameObject& object = world.CreateGameObject("Gun");
        object.SetActive(false);
        G& gun = object.AddComponent<G>();
        gun.Configuration = config;
        gun.BulletPrefab = "Templates/Bullet";
        configure(gun);
        object.SetActive(true);
        StepFrames(1);
        return gun;
    }

    // The fixture is built anew for each test, so changes to this configuration stay within one
    // test.
    std::shared_ptr<Guns::GunScriptableObject> config = std::make_shared<Guns::GunScriptableObject>();
};

// The blast deals the bullet's damage times ExplosionDamageMultiplier: 30 * 5 = 150 for an enemy
// at the centre. A radius of 4 scales the effect to 2.
TEST_F(GunVariantsTest, RocketBlastMultipliesTheBulletDamageAndScalesItsEffect) {
    config->ExplosionRadius = 4;
    config->ExplosionDamageMultiplier = 5;
    auto& rocket = MakeGun<Guns::SMAW>(
        [](Guns::SMAW& gun) { gun.ExplosionParticleSystem = "Templates/Effects/Explosion"; });
    ASSERT_TRUE(rocket.ExplosionPool);
    EXPECT_EQ(rocket.ExplosionPool->PoolName(), "SMAW Explosion System");
    FakeEnemy& enemy = MakeEnemy({0, 0, 0});
    rocket.OnExplode(engine::Vec3(0), 30);
    ASSERT_EQ(enemy.hits.size(), 1u);
    EXPECT_EQ(enemy.hits[0].damage, 150);
    EXPECT_TRUE(enemy.slows.empty()) << "rockets neither burn nor slow";
    ASSERT_TRUE(rocket.ParticleSystemInstance);
    EXPECT_EQ(rocket.ParticleSystemInstance->GetTransform().LocalScale(), engine::Vec3(2));
}

// SlowAmmo swaps in the frost shell, frost explosion and frost damage effect. The skin then has
// the last word on the explosion, so the result is "Explosion" and not "Splinter"; in the reverse
// order the frost effect would replace it.
TEST_F(GunVariantsTest, GrenadeLauncherTakesFrostGrenadesAndThePumpkinSkinWins) {
    config->SlowAmmo = true;
    Game().UserData.GrenadeLauncher_Skin = "Pumpkin";
    auto& launcher = MakeGun<Guns::GrenadeLauncher>([](Guns::GrenadeLauncher& gun) {
        // The four fields get different templates, so the paths checked below show which field was
        // used.
        gun.FrostGrenadePrefab = "Templates/GrenadeShell";
        gun.FrostExplosionParticleSystem = "Templates/Effects/Splinter";
        gun.FrostDamageParticleSystem = "Templates/Effects/Blood";
        gun.PumpkinParticleExplosion = "Templates/Effects/Explosion";
    });
    EXPECT_EQ(launcher.BulletPrefab, "Templates/GrenadeShell");
    EXPECT_EQ(launcher.EnemyParticleSystemPrefab, "Templates/Effects/Blood");
    EXPECT_EQ(launcher.ExplosionParticleSystem, "Templates/Effects/Explosion");
    ASSERT_TRUE(launcher.ExplosionPool);
    EXPECT_EQ(launcher.ExplosionPool->PoolName(), "GrenadeLauncher Explosion System");
    EXPECT_TRUE(launcher.ExplosionBloodPool);
}

// The option has no modifiers and works by its name. Together with SlowAmmo it selects the LN2
// prefabs over the plain fireball ones, which are set too so that a wrong choice would show.
TEST_F(GunVariantsTest, FlamethrowerFireballWithSlowAmmoTakesTheFrostFireball) {
    auto fireball = std::make_shared<Model::Guns::GunCustomizationOption>();
    fireball->Name = "Fireball";
    fireball->IsEquipped = true;
    Guns::SlotModifierMap slot;
    slot.Slot = Model::Guns::SlotType::FireMode;
    slot.Options.push_back(fireball);
    config->CustomizationOptions.push_back(slot);
    config->SlowAmmo = true;
    config->BossDamageMultiplier = 2;
    engine::GameObject& flame = world.CreateGameObject("Flame");
    // Starts switched off, so finding it active later shows that the gun turned on the LN2 system.
    flame.SetActive(false);
    auto& particles = flame.AddComponent<engine::ParticleSystem>();
    auto& gun = MakeGun<Guns::Flamethrower>([&](Guns::Flamethrower& g) {
        g.LN2ShootingSystem = &particles;
        g.LN2FireballBulletPrefab = "Templates/Fireball";
        g.LN2FireballExplosionParticleSystem = "Templates/Effects/Splinter";
        g.FireballBulletPrefab = "Templates/FlameBullet";
        g.FireballExplosionParticleSystem = "Templates/Effects/Explosion";
    });
    EXPECT_EQ(gun.BulletPrefab, "Templates/Fireball");
    EXPECT_EQ(gun.ExplosionParticleSystem, "Templates/Effects/Splinter");
    // The fireball leaves the gun without a shooting system, although the LN2 one was supplied.
    EXPECT_FALSE(gun.ShootingSystem) << "no flame effect";
    EXPECT_TRUE(flame.ActiveSelf());
    // The multiplier is set back to 1 on the gun's own copy only, and the shared configuration
    // keeps its 2.
    EXPECT_FLOAT_EQ(gun.Configuration->BossDamageMultiplier, 1);
    EXPECT_FLOAT_EQ(config->BossDamageMultiplier, 2);
    ASSERT_TRUE(gun.ExplosionPool);
    // This pool is named after the last part of the effect's path, unlike the rocket's pool, which
    // carries the gun's name.
    EXPECT_EQ(gun.ExplosionPool->PoolName(), "Splinter");
}

// The tips carry no modifiers either: the name of the equipped option decides the angle and the
// longest lifetime. Starting from angle 30 and lifetime 1, "Focused Tip" gives 1 and 1.35, while
// "Supercharged" widens the angle to 45 and leaves the lifetime alone.
TEST_F(GunVariantsTest, FlamethrowerTipsShapeTheFlame) {
    struct Case {
        const char* option;
        float angle, lifetime;
    };
    const Case cases[] = {{"Diffuser Tip", 25, 0.95f}, {"Focused Tip", 1, 1.35f}, {"Supercharged", 45, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        auto option = std::make_shared<Model::Guns::GunCustomizationOption>();
        option->Name = c.option;
        option->IsEquipped = true;
        Guns::SlotModifierMap slot;
        slot.Options.push_back(option);
        // A new configuration for each case, or the slots of earlier tips would still be in the
        // list.
        config = std::make_shared<Guns::GunScriptableObject>();
        config->CustomizationOptions.push_back(slot);
        engine::GameObject& flame = world.CreateGameObject("Flame");
        auto& particles = flame.AddComponent<engine::ParticleSystem>();
        // Differs from the three expected angles, so a tip that did nothing would be noticed.
        particles.Shape.Angle = 30;
        particles.StartLifetime = {0.5f, 1};
        MakeGun<Guns::Flamethrower>([&](Guns::Flamethrower& g) { g.ShootingSystem = &particles; });
        EXPECT_FLOAT_EQ(particles.Shape.Angle, c.angle);
        EXPECT_FLOAT_EQ(particles.StartLifetime.Max, c.lifetime);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
