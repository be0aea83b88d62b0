// Area damage of explosions: full damage near the blast, falling off to 1 at the rim, and cover.
#include "weapons/Explosion.h"

#include <gtest/gtest.h>

#include <array>

#include "ArsenalFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

TEST(ExplosionFalloffTest, DamageByDistanceFromTheEnemysSurface) {
    struct Case {
        float distance, radius, maxDamageRadius;
        int damage, expected;
    };
    // Between the two radii damage falls in a straight line: at 6 m, (10 - 6) / (10 - 2) = 0.5 of
    // 150 gives 75. At 9.99 m the share is about 0.19 and is raised to 1. Equal radii leave no
    // span to divide by, so the full amount applies even at a distance beyond the radius.
    const Case cases[] = {
        {0.0f, 10, 2, 150, 150},    {2.0f, 10, 2, 150, 150}, {6.0f, 10, 2, 150, 75},
        {10.0f, 10, 2, 150, 1},     {9.99f, 10, 2, 150, 1},  {0.75f, 2.25f, 0.25f, 100, 75},
        {3.0f, 2.0f, 2.0f, 50, 50},  // no falloff span: full damage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " radius " << c.radius);
        EXPECT_EQ(Explosion::FalloffDamage(c.distance, c.radius, c.maxDamageRadius, c.damage), c.expected);
    }
}

class ExplosionTest : public ArsenalFixture {
protected:
    int Explode(const engine::Vec3& at, float radius, float maxDamageRadius, int damage, float force = 0) {
        // Returns the number of enemies damaged. The mask selects the Enemies layer, so walls are
        // not counted as targets although they can still block the blast.
        return Explosion::ExplodeEnemies(at, radius, maxDamageRadius, hits, damage, force,
                                         static_cast<int>(engine::Layers::GetMask({"Enemies"})), pool,
                                         "blaster", true);
    }

    std::array<engine::Collider*, 50> hits{};
    // Stays null unless a test supplies a pool of blood effects, so the explosion has to work
    // without one.
    engine::ObjectPool* pool = nullptr;
};

TEST_F(ExplosionTest, CentreTakesFullDamageTheRimOne) {
    FakeEnemy& centre = MakeEnemy({0, 0, 0});
    FakeEnemy& rim = MakeEnemy({10.45f, 0, 0});  // 9.95 from its surface, just inside the blast
    // Its surface is 12 - 0.5 = 11.5 m away, outside the radius of 10, so it is neither hit nor
    // counted.
    FakeEnemy& outside = MakeEnemy({12, 0, 0});
    EXPECT_EQ(Explode(engine::Vec3(0), 10, 2, 150), 2);
    ASSERT_EQ(centre.hits.size(), 1u);
    ASSERT_EQ(rim.hits.size(), 1u);
    EXPECT_EQ(centre.hits[0].damage, 150);
    EXPECT_EQ(centre.hits[0].playerId, "blaster");
    EXPECT_EQ(rim.hits[0].damage, 1);
    EXPECT_TRUE(outside.hits.empty());
}

TEST_F(ExplosionTest, WorldGeometryGivesCover) {
    struct Case {
        const char* layer;
        bool covered;
    };
    // Terrain and default geometry block the blast, but the floor layer does not, even when it
    // stands upright between blast and enemy.
    const Case cases[] = {{"Default", true}, {"GOTerrain", true}, {"Floor", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        FakeEnemy& enemy = MakeEnemy({0, 0, 5});
        engine::GameObject& wall = MakeWall({0, 0, 2.5f}, engine::Vec3(4, 4, 0.5f), c.layer);
        Explode(engine::Vec3(0), 10, 2, 100);
        EXPECT_EQ(enemy.hits.empty(), c.covered);
        // Both objects go before the next case, or an old wall would still cover the new enemy.
        world.Destroy(wall);
        world.Destroy(enemy.GetGameObject());
        StepFrames(1);
    }
}

TEST_F(ExplosionTest, NoForceNeverKnocksBack) {
    FakeEnemy& enemy = MakeEnemy({1, 0, 0});
    engine::GameObject& prototype = world.CreateGameObject("Blood");
    prototype.SetActive(false);
    pool = &engine::ObjectPool::GetOrCreate(world, "Blood Test Pool", prototype, {.size = 2});
    Explode(engine::Vec3(0), 5, 1, 10);
    EXPECT_EQ(enemy.exploded, 0);
    // Read before the second explosion, since that one may take another effect from the pool.
    EXPECT_EQ(pool->FreeCount(), 1) << "a blood effect at the enemy";
    // The same blast with a force above zero is what triggers the knock-back.
    Explode(engine::Vec3(0), 5, 1, 10, 5.0f);
    EXPECT_EQ(enemy.exploded, 1);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
