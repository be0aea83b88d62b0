// The round health pickups: count range by difficulty, free points on the mesh, the failures.

#include "tests/match/MatchFixture.h"

#include <cmath>
#include <set>

#include "engine/core/ObjectPool.h"
#include "match/HealthSpawner.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Default for MakeSpawner; the missing-template test passes a path of its own instead.
constexpr const char* kPickupTemplate = "Templates/Pickups/Health";

// Runs a real HealthSpawner over the fixture's floor and reads the result from its object pool.
// MakePlayer and BuildMatch are not needed here, since the spawner works from the nav mesh and the
// colliders alone.
class HealthSpawnerTest : public MatchFixture {
protected:
    // The floor is not something a pickup must keep clear of.
    const char* FloorLayer() const override { return "Floor"; }

    // The object is switched off before the component is added, so the fields are in place by the
    // time it is activated. The frame stepped at the end lets the component start before a test
    // calls Setup or SpawnHealth.
    HealthSpawner& MakeSpawner(std::vector<HealthSpawner::DifficultySpawnChance> chances,
                               const std::string& prefab = kPickupTemplate) {
        engine::GameObject& object = world.CreateGameObject("Health Spawner");
        object.SetActive(false);
        auto& made = object.AddComponent<HealthSpawner>();
        made.HealthSpawnPrefab = prefab;
        made.DifficultySpawnChances = std::move(chances);
        object.SetActive(true);
        Step();
        return made;
    }

    // Pickups handed out and still lying in the level.
    std::vector<engine::GameObject*> Pickups() const {
        std::vector<engine::GameObject*> found;
        engine::ObjectPool* pool =
            engine::ObjectPool::Find(const_cast<engine::World&>(world), HealthSpawner::POOL_NAME);
        // No pool yet means nothing was handed out, which the tests for failures read as an empty
        // list.
        if (!pool)
            return found;
        for (engine::Transform* child : pool->GetTransform().Children()) {
            // An inactive child is a pooled instance waiting for reuse, so it does not count as
            // lying in the level.
            if (child->GetGameObject().ActiveSelf())
                found.push_back(&child->GetGameObject());
        }
        return found;
    }

    // Size is the full extent around the centre: {1, 2, 60} at x = 0 covers x from -0.5 to 0.5.
    // The block gets a collider but no NavMeshSource, and the nav mesh is not rebuilt here, so
    // points under it stay candidates until the free-space test rejects them.
    void MakeObstacle(const engine::Vec3& centre, const engine::Vec3& size, const char* layer) {
        engine::GameObject& block = world.CreateGameObject("Obstacle");
        block.SetLayer(engine::Layers::NameToLayer(layer));
        block.GetTransform().SetPosition(centre);
        block.AddComponent<engine::BoxCollider>().Size = size;
    }
};

TEST_F(HealthSpawnerTest, SetupTakesTheFirstEntryOfTheDifficulty) {
    using D = Model::Difficulty;
    // Classic is listed twice on purpose: the range must come from 1 to 3, not from the later 5 to
    // 9.
    HealthSpawner& spawner = MakeSpawner({{D::Hard, 2, 4}, {D::Classic, 1, 3}, {D::Classic, 5, 9}});
    // The cases share one spawner and depend on their order. Nightmare expects 2 and 4 because
    // Hard ran just before it.
    struct Case {
        D difficulty;
        int min;
        int max;
    };
    // Nightmare has no entry: the range stays where it was.
    for (const Case& c : {Case{D::Classic, 1, 3}, Case{D::Hard, 2, 4}, Case{D::Nightmare, 2, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        spawner.Setup(c.difficulty);
        EXPECT_EQ(spawner.MinHealthToSpawn, c.min);
        EXPECT_EQ(spawner.MaxHealthToSpawn, c.max);
    }
}

TEST_F(HealthSpawnerTest, OneOrTwoPickupsPerRoundNeverThree) {
    HealthSpawner& spawner = MakeSpawner({{Model::Difficulty::Classic, 1, 3}});
    spawner.Setup(Model::Difficulty::Classic);
    // Nothing collects the pickups, so they pile up from round to round and a round's own count is
    // the difference from the total before it.
    std::size_t before = 0;
    std::set<std::size_t> seen;
    for (int round = 0; round < 40; ++round) {
        spawner.SpawnHealth();
        const std::size_t placed = Pickups().size() - before;
        seen.insert(placed);
        before = Pickups().size();
    }
    // The upper bound is exclusive: a range of 1 to 3 gives 1 or 2. Comparing the whole set fails
    // on a 0 or a 3, and also if 40 rounds never produced one of the two counts.
    EXPECT_EQ(seen, (std::set<std::size_t>{1, 2}));
    EXPECT_GT(CountLogs(engine::LogLevel::Info, "Spawning 2 Health."), 0);
}

TEST_F(HealthSpawnerTest, NoEntryForTheDifficultyPlacesNothing) {
    HealthSpawner& spawner = MakeSpawner({{Model::Difficulty::Hard, 1, 3}});
    spawner.Setup(Model::Difficulty::Classic);
    spawner.SpawnHealth();
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "Spawning 0 Health."), 1);
}

TEST_F(HealthSpawnerTest, PickupsKeepClearOfObstaclesAndSitAtTheOffset) {
    // A wall along x = 0 on "Default" and a hedge along z = 0 on "GOTerrain".
    MakeObstacle({0, 1, 0}, {1, 2, 60}, "Default");
    MakeObstacle({0, 1, 0}, {60, 2, 1}, "GOTerrain");
    // With the exclusive upper bound, 6 to 7 is a fixed count of 6, so five rounds must leave 30
    // pickups. A smaller total would mean that some point was not found.
    HealthSpawner& spawner = MakeSpawner({{Model::Difficulty::Classic, 6, 7}});
    spawner.yOffset = 0.25f;
    spawner.Setup(Model::Difficulty::Classic);
    for (int round = 0; round < 5; ++round)
        spawner.SpawnHealth();
    ASSERT_EQ(Pickups().size(), 30u);
    for (engine::GameObject* pickup : Pickups()) {
        const engine::Vec3 p = pickup->GetTransform().Position();
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.z));
        // Half the obstacle's width plus the free radius.
        EXPECT_GT(std::abs(p.x), 0.5f + spawner.ObjectSpawnRadius - 0.01f);
        EXPECT_GT(std::abs(p.z), 0.5f + spawner.ObjectSpawnRadius - 0.01f);
        // The floor's top is at y = 0, so the expected height is the offset itself.
        EXPECT_NEAR(p.y, 0.25f, 0.3f);
    }
}

TEST_F(HealthSpawnerTest, NoFreePointWarnsAndPlacesNothing) {
    // The block is 64 wide over a floor of 60 and reaches 2 past every edge, so no point on the
    // mesh is free.
    MakeObstacle({0, 1, 0}, {64, 2, 64}, "Default");
    HealthSpawner& spawner = MakeSpawner({{Model::Difficulty::Classic, 2, 3}});
    spawner.Setup(Model::Difficulty::Classic);
    spawner.SpawnHealth();
    EXPECT_TRUE(Pickups().empty());
    const int mask = static_cast<int>(engine::Layers::GetMask({"Default", "GOTerrain"}));
    EXPECT_EQ(spawner.DefaultMask, mask);
    // A range of 2 to 3 asks for two pickups, and each failed search logs its own warning, hence
    // the count of 2. The text carries the mask as a number and the radius the spawner has by
    // default.
    EXPECT_EQ(CountLogs(engine::LogLevel::Warning,
                        "Could not find a location on nav mesh without something in the way for "
                        "RandomObjectSpawner! LayerMask: " +
                            std::to_string(mask) + " and Radius: 1.5"),
              2);
}

TEST_F(HealthSpawnerTest, MissingTemplateIsReportedAndPlacesNothing) {
    HealthSpawner& spawner =
        MakeSpawner({{Model::Difficulty::Classic, 1, 2}}, "Templates/Pickups/Nothing Here");
    spawner.Setup(Model::Difficulty::Classic);
    spawner.SpawnHealth();
    EXPECT_TRUE(Pickups().empty());
    // The range of 1 to 2 asks for a single pickup, so one failed instance is logged.
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "Could not spawn health instance"), 1);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "has no pickup template"), 1);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
