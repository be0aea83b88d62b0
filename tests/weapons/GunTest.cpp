// Gun firing: fire rate, bursts, volleys, headshot and damage rolls, explosions and splinters.
#include "weapons/Gun.h"

#include <gtest/gtest.h>

#include <set>

#include "ArsenalFixture.h"
#include "engine/audio/AudioSource.h"
#include "weapons/Bullet.h"
#include "weapons/GunVariants.h"
#include "weapons/NumericModifierScriptableObject.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Guns::Bullet;
using Guns::GunScriptableObject;

// Gives each test a configuration of its own, a way to build a started gun around it, and counters
// for bullets and sounds.
class GunTest : public ArsenalFixture {
protected:
    // With no gravity and no headshots by default, a bullet's path and damage depend only on what
    // the test itself sets.
    void SetUp() override {
        ArsenalFixture::SetUp();
        physics.SetGravity(engine::Vec3(0));
        config = std::make_shared<GunScriptableObject>();
        config->Name = "TestGun";
        config->HeadshotChance = 0;
        config->AutoDestroyTime = 5;
    }

    // A Deagle (the base behaviour) with the configuration and a shot sound; started after one frame.
    template <class G = Guns::Deagle>
    G& MakeGun(Player* player = nullptr, float frame = kStep) {
        engine::GameObject& object = world.CreateGameObject("Gun");
        // The fields are filled in while the object is inactive, because the gun reads them when
        // it starts. Later changes to config do not reach the gun, which works on its own copy.
        object.SetActive(false);
        // Well away from the origin, where the tests put their enemies and walls.
        object.GetTransform().SetPosition({0, 0, -20});
        auto& audio = object.AddComponent<engine::AudioSource>();
        // Otherwise the source could add a voice of its own, and Sounds would no longer count
        // shots alone.
        audio.PlayOnAwake = false;
        G& gun = object.AddComponent<G>();
        gun.Configuration = config;
        gun.BulletPrefab = "Templates/Bullet";
        gun.FiringPlayer = player;
        gun.AudioSource = &audio;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->Name = "Shot";
        // Longer than the simulated time of the tests that count sounds, so earlier shots are
        // still among the voices.
        clip->Length = 10;
        gun.ShootingClip.asset = clip;
        object.SetActive(true);
        world.Step(frame);
        return gun;
    }

    // Bullets in use are those the pool has made minus those waiting in it. A gun without a pool
    // counts as zero. Guns with the same bullet prefab share a pool, so the number can include
    // bullets of other guns.
    static int BulletsOut(Guns::Gun& gun) {
        engine::ObjectPool* pool = gun.BulletPool.Get();
        return pool ? pool->TotalCount() - pool->FreeCount() : 0;
    }
    // Finds the bullets as children of the pool's object. Unlike BulletsOut, this needs the pool
    // to exist.
    static std::vector<Bullet*> ActiveBullets(Guns::Gun& gun) {
        std::vector<Bullet*> found;
        gun.BulletPool->GetGameObject().GetComponentsInChildren(found);
        return found;
    }
    // Counts voices, so two shots that overlap count as two sounds.
    static std::size_t Sounds(Guns::Gun& gun) { return gun.AudioSource->Voices().size(); }

    std::shared_ptr<GunScriptableObject> config;
};

// Starting the gun swaps its configuration for a copy with the equipped options applied: 13 + 5 =
// 18. The modifier leaves Type at its default, which adds Offset.
TEST_F(GunTest, UsesAPrivateCopyWithTheEquippedModifiers) {
    auto modifier = std::make_shared<Guns::Modifiers::NumericModifierScriptableObject>();
    modifier->Attribute = "Damage";
    modifier->Offset = 5;
    modifier->RoundToInt = true;
    auto option = std::make_shared<Model::Guns::GunCustomizationOption>();
    option->Name = "Heavy";
    option->IsEquipped = true;
    option->Modifiers.push_back(modifier);
    Guns::SlotModifierMap slot;
    slot.Options.push_back(option);
    config->CustomizationOptions.push_back(slot);
    config->Damage = 13;
    Guns::Gun& gun = MakeGun();
    ASSERT_NE(gun.Configuration, nullptr);
    EXPECT_NE(gun.Configuration, config);
    EXPECT_EQ(gun.Configuration->Damage, 18);
    EXPECT_EQ(config->Damage, 13) << "the shared configuration is never changed";
}

// A shot needs more than FireRate since the last one, or more than half of it under rapid fire:
// with 0.5, a pull at 0.5 fails and one at 0.51 fires, and rapid fire moves the limit to 0.25.
TEST_F(GunTest, FireRateIsStrictAndHalvedUnderRapidFire) {
    struct Case {
        const char* name;
        bool rapid;
        float pullAt;
        bool fires;
    };
    const Case cases[] = {
        {"exactly FireRate after", false, 0.5f, false},
        {"just after FireRate", false, 0.51f, true},
        {"rapid fire, exactly half", true, 0.25f, false},
        {"rapid fire, just after half", true, 0.26f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world per case sets the clock back to 0, which the pull times are measured from. It is
        // not the fixture's world, so it needs its own physics system.
        engine::World local(Config());
        local.AddSystem<engine::PhysicsWorld>(local);
        config->FireRate = 0.5f;
        engine::GameObject& root = local.CreateGameObject("Player");
        Player& player = root.AddComponent<Player>();
        auto& powerups = root.AddComponent<Powerups::PlayerPowerupManager>();
        player.PowerupManager = &powerups;
        engine::GameObject& effectObject = local.CreateGameObject("Effect");
        auto& effect = effectObject.AddComponent<FakePowerup>();
        if (c.rapid)
            powerups.PickupRapidFire(100, effect);
        engine::GameObject& object = local.CreateGameObject("Gun");
        object.SetActive(false);
        auto& gun = object.AddComponent<Guns::Deagle>();
        gun.Configuration = config;
        gun.BulletPrefab = "Templates/Bullet";
        gun.FiringPlayer = &player;
        object.SetActive(true);
        // The last pull "fired" at time 0 (LastFireTime's start); frames land exactly on the times.
        local.Step(0.25f);
        if (c.pullAt > 0.3f)
            local.Step(0.25f);
        // The last step covers what is left: 0.25 + 0.25 + 0.01 for a pull at 0.51, and a step of
        // zero for the exact cases. Since 0.25 and 0.5 have exact float values, no rounding error
        // blurs the comparison.
        local.Step(c.pullAt - local.Time().Now());
        gun.Shoot();
        EXPECT_EQ(gun.BulletPool->TotalCount() - gun.BulletPool->FreeCount(), c.fires ? 1 : 0);
    }
}

TEST_F(GunTest, VolleyFiresEveryBulletWithOneSound) {
    config->NumberOfBullets = 8;
    // Small enough that the single frame stepped in MakeGun already allows a shot.
    config->FireRate = 0.01f;
    config->ForwardOffsets = engine::Vec3(0.2f, 0.2f, 0);
    Guns::Gun& gun = MakeGun();
    gun.Shoot();
    EXPECT_EQ(BulletsOut(gun), 8);
    EXPECT_EQ(Sounds(gun), 1u);
    // A set keeps only different values, so more than one entry means the bullets did not share a
    // single spread.
    std::set<float> directions;
    for (Bullet* bullet : ActiveBullets(gun))
        directions.insert(bullet->GetTransform().Forward().x);
    EXPECT_GT(directions.size(), 1u) << "each bullet rolls its own spread";
}

// With a rate of 0.6 and three shots, the gap is 0.6 / 18, about 0.033, and under rapid fire 0.6 /
// 36, about 0.017.
TEST_F(GunTest, BurstSpacesItsShotsBySixthsOrTwelfthsOfTheRate) {
    struct Case {
        bool rapid;
        float gap;
    };
    for (const Case& c : {Case{false, 0.6f / 18}, Case{true, 0.6f / 36}}) {
        SCOPED_TRACE(c.rapid ? "rapid fire" : "normal");
        config->UseBurstFire = true;
        config->BurstFireShots = 3;
        config->FireRate = 0.6f;
        // A burst must ignore this. If its first shot fired a volley of five, the loop below would
        // end at once with a single time recorded.
        config->NumberOfBullets = 5;
        Player& player = MakePlayer();
        if (c.rapid)
            player.PowerupManager->PickupRapidFire(100, MakeEffect());
        Guns::Gun& gun = MakeGun(&player);
        // Waits past the 0.6 rate so that the new gun may fire.
        StepUntil(Now() + 0.7f);
        const int earlier = BulletsOut(gun);  // the pool is shared with earlier guns
        gun.Shoot();
        // The first shot leaves within Shoot itself, so its time is taken here and the loop looks
        // for the other two.
        std::vector<float> times{Now()};
        const float frame = 0.002f;
        // The limit of 100 frames is 0.2 seconds, about three times the longer burst, so a burst
        // that stalls ends the loop and fails the size check.
        for (int i = 0; i < 100 && BulletsOut(gun) - earlier < 3; ++i) {
            const int before = BulletsOut(gun);
            world.Step(frame);
            if (BulletsOut(gun) > before)
                times.push_back(Now());
        }
        ASSERT_EQ(times.size(), 3u) << "a burst fires single bullets";
        // Shots can only land on frames, so a measured gap may be off by about one frame of 0.002.
        EXPECT_NEAR(times[1] - times[0], c.gap, frame * 1.5f);
        EXPECT_NEAR(times[2] - times[1], c.gap, frame * 1.5f);
        EXPECT_EQ(Sounds(gun), 3u);
        // The gun and its player go before the next case, and the extra frame lets the removal
        // take effect.
        world.Destroy(gun.GetGameObject());
        world.Destroy(player.GetGameObject());
        StepFrames(1);
    }
}

// Perfect aim gives headshots even at a chance of 0. A headshot multiplies the damage, 10 * 2.5 =
// 25. SpawnBullet is called directly, so the fire rate plays no part.
TEST_F(GunTest, HeadshotsFollowTheChanceOrPerfectAim) {
    struct Case {
        const char* name;
        float chance;
        bool perfectAim;
        int expectedHeadshots;
    };
    const Case cases[] = {{"never", 0, false, 0}, {"perfect aim", 0, true, 20}, {"always", 1, false, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->HeadshotChance = c.chance;
        config->Damage = 10;
        config->HeadshotDamageMultiplier = 2.5f;
        Player& player = MakePlayer();
        if (c.perfectAim)
            player.PowerupManager->PickupPerfectAim(100, MakeEffect());
        Guns::Gun& gun = MakeGun(&player);
        int headshots = 0;
        for (int i = 0; i < 20; ++i) {
            Bullet* bullet = gun.SpawnBullet();
            ASSERT_NE(bullet, nullptr);
            headshots += bullet->IsHeadshot ? 1 : 0;
            EXPECT_EQ(bullet->Damage, bullet->IsHeadshot ? 25 : 10);
        }
        EXPECT_EQ(headshots, c.expectedHeadshots);
        world.Destroy(gun.GetGameObject());
        StepFrames(1);
    }
}

// The range is half open: floor 3 and ceiling 6 give 3, 4 or 5. With 200 rolls it is next to
// impossible to miss one of three values by chance.
TEST_F(GunTest, VariableDamageExcludesTheCeiling) {
    config->UseVariableDamage = true;
    config->DamageFloor = 3;
    config->DamageCeiling = 6;
    Guns::Gun& gun = MakeGun();
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(gun.SpawnBullet()->Damage);
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST_F(GunTest, ExplosionFallsOffFromTheFullDamageRadius) {
    config->ExplosionRadius = 2.25f;
    Player& player = MakePlayer("bomber");
    Guns::Gun& gun = MakeGun<Guns::Shotgun>(&player);
    gun.ExplosionParticleSystem = "Templates/Effects/Explosion";
    FakeEnemy& enemy = MakeEnemy({1.25f, 0, 0});
    FakeEnemy& centre = MakeEnemy({0, 0, 0.1f});
    // The effect was named only after the gun had started, so the test makes the pool itself.
    // Without a pool OnExplode would hit nobody, as the next test shows.
    gun.ExplosionPool =
        Guns::GetOrCreatePrefabPool(world, gun.ExplosionParticleSystem, 1, "Explosion System");
    // The enemy 0.1 from the centre takes the full 100, while the one at 1.25 within the radius of
    // 2.25 takes 75. Both distances matter, since a flat blast would pass with the near enemy
    // alone.
    gun.OnExplode(engine::Vec3(0), 100);
    ASSERT_EQ(enemy.hits.size(), 1u);
    EXPECT_EQ(enemy.hits[0].damage, 75);
    EXPECT_EQ(enemy.hits[0].playerId, "bomber");
    ASSERT_EQ(centre.hits.size(), 1u);
    EXPECT_EQ(centre.hits[0].damage, 100);
    EXPECT_TRUE(enemy.slows.empty());
}

// The enemy stands only 0.5 from the blast, so the missing pool and not the distance is what
// spares it.
TEST_F(GunTest, GunsWithoutAnExplosionPoolDealNoExplosionDamage) {
    Guns::Gun& gun = MakeGun();
    FakeEnemy& enemy = MakeEnemy({0.5f, 0, 0});
    gun.OnExplode(engine::Vec3(0), 100);
    EXPECT_TRUE(enemy.hits.empty());
}

// The struck enemy and the covered one are created first, so by overlap order they would use up
// both targets if they were not ruled out. The wall stands between the origin and the covered
// enemy. The last enemy is in the clear and as near as the two that are hit, so only
// SplinterTargets keeps it out.
TEST_F(GunTest, SplintersReachTheFirstClearTargetsButNeverTheEnemyHit) {
    config->SplinterTargets = 2;
    Guns::Gun& gun = MakeGun<Guns::M4A1>();
    gun.SplinterPool = Guns::GetOrCreatePrefabPool(world, "Templates/Effects/Splinter", 1, "Splinter Pool");
    FakeEnemy& hit = MakeEnemy({0, 0, 0}, 0.3f);
    FakeEnemy& covered = MakeEnemy({-1.5f, 0, 0}, 0.3f);
    MakeWall({-0.8f, 0, 0}, engine::Vec3(0.2f, 2, 2));
    FakeEnemy& a = MakeEnemy({1.2f, 0, 0}, 0.3f);
    FakeEnemy& b = MakeEnemy({0, 0, 1.2f}, 0.3f);
    FakeEnemy& c = MakeEnemy({0, 0, -1.2f}, 0.3f);
    gun.OnSplinter(engine::Vec3(0), 20, hit);
    EXPECT_TRUE(hit.hits.empty());
    EXPECT_TRUE(covered.hits.empty());
    // Overlap order is creation order: the first two clear enemies, ceiling(20 / 2.75) each.
    ASSERT_EQ(a.hits.size(), 1u);
    ASSERT_EQ(b.hits.size(), 1u);
    EXPECT_EQ(a.hits[0].damage, 8);
    EXPECT_EQ(b.hits[0].damage, 8);
    EXPECT_TRUE(c.hits.empty());
}

TEST_F(GunTest, WithoutAConfigurationItLogsAndNeverFires) {
    // Must come before MakeGun, which hands the pointer to the gun. In the expected text the
    // second "Gun" is the name of the object.
    config.reset();
    Guns::Gun& gun = MakeGun();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Gun Gun has no configuration and will not fire"));
    // Waits long enough that the fire rate cannot be the reason why CanShoot is false.
    StepUntil(2);
    EXPECT_FALSE(gun.CanShoot());
    gun.Shoot();
    EXPECT_EQ(gun.SpawnBullet(), nullptr);
}

// Shots one, three and five play a sound, so the count runs 1, 1, 2, 2, 3. Five shots put out five
// bullets, not fifteen, so NumberOfBullets has no effect on this gun.
TEST_F(GunTest, GatlingGunPlaysEverySecondShotAndFiresOneBullet) {
    config->FireRate = 0.01f;
    config->NumberOfBullets = 3;
    auto& gun = MakeGun<Guns::GatlingGun>();
    std::vector<std::size_t> sounds;
    for (int shot = 0; shot < 5; ++shot) {
        // One frame between pulls is enough for the tiny FireRate; without it the later pulls
        // would come at the same time as the first.
        StepFrames(1);
        gun.Shoot();
        sounds.push_back(Sounds(gun));
    }
    EXPECT_EQ(sounds, (std::vector<std::size_t>{1, 1, 2, 2, 3}));
    EXPECT_EQ(BulletsOut(gun), 5);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
