/*
 * Runs the boss spawner in a small scene and checks where a boss appears, how its values are
 * scaled, which kind is chosen and what its death reports. A typical test starts the spawner with
 * StartSpawner and the weights it needs, calls SpawnBoss with a round number and reads the outcome
 * from LastBoss or the logs. Areas of a test's own are made before StartSpawner. Bosses come from
 * a pool, so several tests switch one off to hand it back before the next spawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavMeshAgent.h"
#include "tests/match/BossSpawnerFixture.h"
#include "ui_toolkit/SimpleProgressBar.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class BossSpawnerTest : public BossSpawnerFixture {};

TEST_F(BossSpawnerTest, SpawnsABossInAnAreaSetUpForItsKindAndSentAfterThePlayer) {
    BossSpawner& bosses = StartSpawner({Weight(BossAsset(), 1)});
    ASSERT_TRUE(bosses.SpawnBoss(1));
    TestBoss* boss = LastBoss();
    ASSERT_NE(boss, nullptr);
    const engine::Vec3 at = boss->GetTransform().Position();
    EXPECT_LE(std::abs(at.x - 12), 2.01f);
    EXPECT_LE(std::abs(at.z - 12), 2.01f);
    EXPECT_FLOAT_EQ(boss->SpawnLocation.x, at.x);
    EXPECT_FLOAT_EQ(boss->SpawnLocation.z, at.z);
    EXPECT_EQ(boss->GetTransform().Parent(), &bosses.GetTransform());
    EXPECT_EQ(boss->GetGameObject().Layer(), engine::Layers::NameToLayer("Enemies"));
    EXPECT_EQ(boss->Setups, 1);
    EXPECT_EQ(boss->SetupLevel, 1);
    EXPECT_EQ(boss->AliveEnemyManager.Get(), registry);
    EXPECT_EQ(registry->EnemiesOf("Test Boss")->size(), 1u);
    EXPECT_EQ(boss->HealthBarLookAtTarget.Get(), &player->Camera->GetGameObject());
    EXPECT_EQ(boss->HealthProgressBar->GetTransform().Parent(), &canvas->GetTransform());
    AI::NavMeshAgentFollowTarget* chaser = boss->FollowTarget.Get();
    ASSERT_NE(chaser, nullptr);
    EXPECT_EQ(chaser->FollowTarget.Get(), player->PlayerObject.Get());
    EXPECT_FLOAT_EQ(chaser->MinMovementDistance, 0.25f);
    EXPECT_TRUE(chaser->IsInvoking(AI::NavMeshAgentFollowTarget::START_CHASING_METHOD_NAME));
    EXPECT_TRUE(boss->Agent->Enabled());
    // Speed 3.5: 50 - floor(7).
    EXPECT_EQ(boss->Agent->AvoidancePriority, 43);
}

// The spawner scales the copy once and the kind scales it again: round 3 with +50 % health per
// round is health x (1 + 1.5) twice.
TEST_F(BossSpawnerTest, ABossIsScaledTwice) {
    struct Case {
        int level;
        int health;
        int points;
    };
    // Round 2 doubles the health twice: 1000 x 2 x 2 = 4000. Points grow by 100 % per round, so
    // round 2 gives 100 x 3 x 3 = 900 and round 3 gives 100 x 4 x 4 = 1600. Round 1 keeps the
    // asset's values.
    const Case cases[] = {{1, 1000, 100}, {2, 4000, 900}, {3, 6250, 1600}};
    BossSpawner& bosses = StartSpawner({Weight(BossAsset(), 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(bosses.SpawnBoss(c.level));
        EXPECT_EQ(LastBoss()->Health(), c.health);
        EXPECT_EQ(LastBoss()->PointValue, c.points);
        EXPECT_EQ(LastBoss()->Experience, 50);
        EXPECT_EQ(BossAsset()->Health, 1000) << "the shared asset is never changed";
        LastBoss()->GetGameObject().SetActive(false);
    }
}

TEST_F(BossSpawnerTest, SpawnerScalingOfACopy) {
    struct Case {
        float healthFactor;
        float attackSpeedFactor;
        int health;
        float attackRate;
    };
    // The attack speed factor shortens the asset's rate of 1: 1 - 0.25 = 0.75. With 1.2 the result
    // would be -0.2, so it is held at 0.01 and the rate stays positive. Health grows by its
    // factor: 1000 x (1 + 0.5) = 1500.
    const Case cases[] = {{0.5f, 0.25f, 1500, 0.75f}, {0.0f, 1.2f, 1000, 0.01f}, {2.0f, 0.0f, 3000, 1.0f}};
    BossSpawner& bosses = StartSpawner({Weight(BossAsset(), 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.healthFactor);
        bosses.LevelAdjustedDifficultyMultiplier = std::make_shared<Model::LinearDifficultyMultiplier>(
            c.healthFactor, 0.0f, 0.0f, c.attackSpeedFactor, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        auto copy = BossAsset()->Create();
        // Round 99 must leave no trace, since LevelAdjustedDifficultyMultiplier already holds the
        // round's factors. Applying the round again would turn 0.5 into 49.5 and the health into
        // 50500.
        bosses.UpdateStatsFromDifficulty(99, *copy);
        EXPECT_EQ(copy->Health, c.health);
        EXPECT_FLOAT_EQ(copy->AttackRate, c.attackRate);
    }
}

TEST_F(BossSpawnerTest, AKindIsChosenOnlyFromItsFirstRoundAndWeightsCarryOver) {
    auto early = Weight(BossAsset(), 1, 1);
    auto late = Weight(BossAsset(), 1, 5);
    BossSpawner& bosses = StartSpawner({early, late});
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(bosses.SpawnBoss(3));
        // Both kinds use the same asset, so only the identity of the weight object tells which one
        // was chosen.
        EXPECT_EQ(bosses.ChosenSpawnWeight, early);
    }
    EXPECT_FLOAT_EQ(early->Weight, 1.0f);
    // Round 5 opens the second kind: 1 / (1 + 1) = 0.5 for each. The results are written back into
    // the weight objects, which the test shares with the spawner.
    bosses.NormalizeWeights(5);
    EXPECT_FLOAT_EQ(early->Weight, 0.5f);
    EXPECT_FLOAT_EQ(late->Weight, 0.5f);
    EXPECT_EQ(bosses.BossesAvailableForCurrentLevel.size(), 2u);
}

TEST_F(BossSpawnerTest, AConfigurationOfAnUnknownTypeIsReportedAndSetUpGenerically) {
    // Copying into the base type drops what the boss's own type adds, which leaves a configuration
    // the spawner can't match to a type it knows.
    auto plain = std::make_shared<AI::EnemyScriptableObject>(*BossAsset());
    plain->Name = "Plain Boss";
    plain->Health = 777;
    BossSpawner& bosses = StartSpawner({Weight(plain, 1)});
    ASSERT_TRUE(bosses.SpawnBoss(1));
    EXPECT_EQ(
        CountLogs(engine::LogLevel::Error, "Boss Plain Boss is not properly configured in BossSpawner!"), 1);
    EXPECT_EQ(LastBoss()->Health(), 777);
    EXPECT_EQ(LastBoss()->GetGameObject().Name(), "Plain Boss");
}

TEST_F(BossSpawnerTest, BossesAreKeptAwayFromThePlayer) {
    // The first area lies too near the player, the second about 15.6 units from the first. If both
    // were equally likely, six spawns in a row would miss the first by chance only once in 64.
    MakeArea({0, 0, 0}, {2, 0, 2});
    MakeArea({-12, 0, 10}, {2, 0, 2});
    BossSpawner& bosses = StartSpawner({Weight(BossAsset(), 1)});
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(bosses.SpawnBoss(1));
        EXPECT_NEAR(LastBoss()->GetTransform().Position().x, -12, 1.01f);
        LastBoss()->GetGameObject().SetActive(false);
    }
}

TEST_F(BossSpawnerTest, AnAreaAlwaysNearThePlayerGetsTheBossAfterItsTries) {
    MakeArea({0, 0, 0}, {2, 0, 2});
    BossSpawner& bosses = StartSpawner({Weight(BossAsset(), 1)});
    ASSERT_TRUE(bosses.SpawnBoss(1));
    EXPECT_EQ(
        CountLogs(engine::LogLevel::Warning, "No boss spawn location away from the players found in 10"), 1);
    // A corner of the 2 x 2 area is about 1.41 from its centre, so 1.5 covers the whole area: the
    // boss is still placed in it after the last try.
    EXPECT_LE(engine::math::Magnitude(LastBoss()->GetTransform().Position()), 1.5f);
}

TEST_F(BossSpawnerTest, NothingIsPlacedWithoutAnAreaOrAKind) {
    struct Case {
        const char* name;
        bool withArea;
        int fromLevel;
        const char* error;
    };
    const Case cases[] = {{"no area", false, 1, "BossSpawner has no spawn areas"},
                          {"no kind for the round", true, 4, "No boss kind is available for this round"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossSpawner& bosses = StartSpawner({Weight(BossAsset(), 1, c.fromLevel)});
        // StartSpawner leaves the spawner with an area, so this row has to take it away
        // afterwards.
        if (!c.withArea)
            bosses.SpawnAreas.clear();
        EXPECT_FALSE(bosses.SpawnBoss(2));
        EXPECT_EQ(CountLogs(engine::LogLevel::Error, c.error), 1);
        bosses.GetGameObject().SetActive(false);
    }
}

TEST_F(BossSpawnerTest, ABossDeathIsScoredThenReported) {
    BossSpawner& bosses = StartSpawner({Weight(BossAsset(), 1)});
    ASSERT_TRUE(bosses.SpawnBoss(1));
    TestBoss* boss = LastBoss();
    boss->TakeDamage(40, kPlayerId);
    EXPECT_EQ(player->RoundStats.DamageDone, 40);
    // Far more than the boss's 1000 health. The score is the boss's 100 points in round 1: neither
    // the damage dealt earlier nor the excess adds to it.
    boss->TakeDamage(100000, kPlayerId);
    ASSERT_EQ(bossDeaths.size(), 1u);
    EXPECT_EQ(bossDeaths[0].boss, boss);
    EXPECT_EQ(bossDeaths[0].playerId, kPlayerId);
    EXPECT_EQ(player->RoundStats.BossesKilled, 1);
    EXPECT_EQ(player->RoundStats.TotalScore, 100);
}

TEST_F(BossSpawnerTest, APooledBossKeepsItsSingleSubscription) {
    BossSpawner& bosses = StartSpawner({Weight(BossAsset(), 1)});
    std::vector<TestBoss*> spawned;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(bosses.SpawnBoss(1));
        spawned.push_back(LastBoss());
        LastBoss()->TakeDamage(100000, kPlayerId);
        // The boss is free again only after its dying time, so the next spawn waits for that and a
        // little more.
        StepTo(Now() + LastBoss()->DieDuration + 0.1f);
    }
    // A subscription added on each spawn would make the first boss report its second death twice,
    // giving 4 here.
    EXPECT_EQ(bossDeaths.size(), 3u);
    EXPECT_EQ(spawned[0], spawned[2]) << "the pool hands the first boss out again";
    for (TestBoss* boss : spawned) {
        EXPECT_EQ(boss->OnDie.Count(), 1u);
        EXPECT_EQ(boss->OnTakeDamage.Count(), 1u);
    }
}

TEST_F(BossSpawnerTest, ADestroyedSpawnerTakesItsSubscriptionsBack) {
    BossSpawner& bosses = StartSpawner({Weight(BossAsset(), 1)});
    ASSERT_TRUE(bosses.SpawnBoss(1));
    TestBoss* boss = LastBoss();
    // Spawned bosses are children of the spawner and would be destroyed with it. Detaching keeps
    // this one alive, so its events can still be read.
    boss->GetTransform().SetParent(nullptr, true);
    world.Destroy(bosses.GetGameObject());
    Step();
    EXPECT_TRUE(boss->OnDie.IsEmpty());
    EXPECT_TRUE(boss->OnTakeDamage.IsEmpty());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
