// The enemy spawner: pacing, failed spawns, weighted kinds and areas, pools, bosses, bursts and the
// cleared round.
#include "MatchFixture.h"
#include "match/NavMeshAgentSpawner.h"

#include <map>

#include "core/BurstSpawnConfigScriptableObject.h"
#include "core/GameSpawnInfo.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "match/AssetSpawnResourceLoader.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Runs the enemy spawner on the stepped clock and checks how fast, where and from which kinds it
// fills a round, and when the round counts as cleared. A test shapes a recipe, hands it to
// BuildSpawner, starts a round and then steps time. Results are read from the spawner's counters,
// the active enemies, the registry, the log and the events kept in lastSpawnEvents and
// roundsCleared. Tests that run several rounds on one spawner must clear those records between
// them, or an old event would pass for a new one.
class NavMeshAgentSpawnerTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        MakePlayer();
    }
    // Starts round `level` with that many enemies and no bosses.
    void StartRound(int level, int enemies) {
        // Both counts must be in place before StartSpawning, because the first enemy already comes
        // within that call.
        spawner->NumberOfEnemiesToSpawn = enemies;
        spawner->BossesToSpawn = 0;
        spawner->StartSpawning(level);
    }
    // Tallies the enemies active at the time of the call. A kind that is not among them has no key
    // at all, which is why callers can test for it with count().
    std::map<std::string, int> SpawnedKinds() const {
        std::map<std::string, int> kinds;
        for (AI::Enemy* enemy : ActiveEnemies())
            ++kinds[enemy->Name()];
        return kinds;
    }
    // A bare enemy that the spawner did not place. It serves as the argument of OnBossDie.
    AI::Enemy& MakeBoss() {
        engine::GameObject& object = world.CreateGameObject("Boss");
        return object.AddComponent<AI::Enemy>();
    }
};

TEST_F(NavMeshAgentSpawnerTest, SpawnIntervalShrinksFromRoundTwoAndNeverBelowAFiftiethOfASecond) {
    auto recipe = MakeRecipe();
    recipe->SpawnRate = 1.25f;
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(recipe));
    struct Case {
        const char* name;
        int level;
        float rateFactorPerRound;
        float interval;
    };
    // Round 1 ignores the multiplier. At round 2 the factor is doubled and taken off the delay: 2
    // x 0.45 = 0.9 gives 1.25 x 0.1 = 0.125 s. With 2 x 0.495 = 0.99 the result would be 0.0125 s,
    // and the lower bound of 0.05 s applies instead.
    const Case cases[] = {
        {"round 1 keeps the recipe's delay", 1, 0.45f, 1.25f},
        {"0.9 at round 2", 2, 0.45f, 0.125f},
        {"0.99 at round 2 is raised to 0.05", 2, 0.495f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto multiplier = std::make_shared<Model::LinearDifficultyMultiplier>();
        multiplier->SpawnRateMultiplier = c.rateFactorPerRound;
        // The multiplier has to be replaced before the round starts, since the interval is worked
        // out in StartSpawning and read back without a step in between.
        spawner->BaseDifficultyMultiplier = multiplier;
        StartRound(c.level, 1);
        EXPECT_NEAR(spawner->WaitBetweenSpawns, c.interval, 1e-5f);
        spawner->StopSpawning();
    }
}

TEST_F(NavMeshAgentSpawnerTest, EnemiesComeOneIntervalApartAndTheEventOneIntervalAfterTheLast) {
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(MakeRecipe()));
    const float start = Now();
    StartRound(1, 3);
    EXPECT_EQ(spawner->SpawnedEnemies, 1) << "the first enemy comes at once";
    ASSERT_TRUE(StepUntil([this] { return !lastSpawnEvents.empty(); }, 5));
    EXPECT_EQ(spawner->SpawnedEnemies, 3);
    // With an interval of one second the enemies come at 0, 1 and 2 s. The event waits one more
    // interval after the third, which makes 3 s.
    EXPECT_NEAR(lastSpawnEvents.front() - start, 3.0f, kFrame);
    EXPECT_EQ(ActiveEnemies().size(), 3u);
    // Spawned enemies are registered and follow the player.
    for (AI::Enemy* enemy : ActiveEnemies()) {
        EXPECT_EQ(enemy->GetGameObject().Layer(), engine::Layers::NameToLayer("Enemies"));
        ASSERT_TRUE(enemy->FollowTarget);
        EXPECT_EQ(enemy->FollowTarget->FollowTarget.Get(), player->PlayerObject.Get());
    }
    EXPECT_EQ(registry->EnemiesOf("Simple Enemy")->size(), 3u);
}

TEST_F(NavMeshAgentSpawnerTest, FailedSpawnsDoNotCountTowardsTheRound) {
    auto recipe = MakeRecipe();
    recipe->SpawnRate = 0.5f;
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(recipe));
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        engine::LogLevel level;
        const char* logged;
    };
    // A copy, because the first case empties the spawner's list and mendIt has to put the same
    // areas back.
    const auto areasBefore = spawner->SpawnAreas;
    const Case cases[] = {
        {"no spawn area", [&] { spawner->SpawnAreas.clear(); }, [&] { spawner->SpawnAreas = areasBefore; },
         engine::LogLevel::Error, "Invalid weight setup - ended up not picking a SpawnArea"},
        {"every place near the player",
         [&] {
             areas[0]->GetTransform().SetPosition({0, 0, 0});
         },
         [&] {
             areas[0]->GetTransform().SetPosition({12, 0, 12});
         },
         engine::LogLevel::Warning, "No spawn location away from the players found in 10 attempts"},
        {"no kind for the round", [&] { recipe->SpawnWeights[0]->StartSpawningAtLevel = 9; },
         [&] { recipe->SpawnWeights[0]->StartSpawningAtLevel = 1; }, engine::LogLevel::Error,
         "Invalid weight setup - ended up not picking an enemy to spawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The event of the previous case would otherwise end the StepUntil below at once.
        lastSpawnEvents.clear();
        c.breakIt();
        StartRound(1, 2);
        // At half a second per attempt this leaves time for several failed attempts, not just the
        // first.
        StepFor(2);
        EXPECT_EQ(spawner->SpawnedEnemies, 0);
        EXPECT_TRUE(lastSpawnEvents.empty());
        // No enemy is alive here, yet the round must stay open: an empty field counts as cleared
        // only after the round's enemies have really come and died.
        EXPECT_TRUE(spawner->SpawnEnemies);
        EXPECT_EQ(roundsCleared, 0);
        // The message may come once per attempt, so only its presence is checked.
        EXPECT_GE(CountLogs(c.level, c.logged), 1);
        c.mendIt();
        // The round is started afresh without a StopSpawning. Exactly two enemies afterwards show
        // that the failed attempts left nothing behind in the count.
        StartRound(1, 2);
        ASSERT_TRUE(StepUntil([&] { return !lastSpawnEvents.empty(); }, 2));
        EXPECT_EQ(spawner->SpawnedEnemies, 2);
        spawner->KillAllEnemies();
        spawner->StopSpawning();
    }
}

TEST_F(NavMeshAgentSpawnerTest, KindsAndAreasAreChosenByWeight) {
    MakeArea({12, 0, 12});
    // The order of these two calls matters: the second area, at negative x, gets index 1 and with
    // it the recipe's second area weight of 3.
    MakeArea({-12, 0, 12});
    auto recipe = MakeRecipe();
    recipe->SpawnWeights = {Weight(Kind("Simple Enemy"), 3), Weight(Kind("Slow Enemy"), 1)};
    recipe->SpawnAreaWeights = {std::make_shared<AI::Utility::SpawnAreaWeight>(1.0f, 1.0f, 1.0f, 1),
                                std::make_shared<AI::Utility::SpawnAreaWeight>(3.0f, 3.0f, 3.0f, 1)};
    recipe->SpawnRate = 0.05f;
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(recipe));
    // The share of a kind with weight 0.75 over 120 picks has a standard deviation of sqrt(0.75 x
    // 0.25 / 120), about 0.04. The tolerance of 0.12 is three times that, so a smaller total would
    // need a wider tolerance.
    const int total = 120;
    StartRound(1, total);
    // Starting the round normalises the weights in place: 3 / (3 + 1) = 0.75, for the kinds and
    // the areas alike.
    EXPECT_FLOAT_EQ(recipe->SpawnWeights[0]->Weight, 0.75f);
    EXPECT_FLOAT_EQ(spawner->SpawnAreas[1]->Weight, 0.75f);
    // Each enemy is counted and killed as it comes, so that few are alive at a time.
    std::map<std::string, int> kinds;
    int westward = 0;
    // Only the newest enemy can be reached through spawner->Enemy, so the loop looks once per
    // frame and relies on no more than one spawn in each. A second spawn in the same frame would
    // hide the first one from the tally.
    for (int spawned = 0; spawned < total;) {
        if (spawner->SpawnedEnemies > spawned) {
            ++spawned;
            ++kinds[spawner->Enemy->Name()];
            westward += spawner->Enemy->SpawnLocation.x < 0 ? 1 : 0;
            spawner->Enemy->TakeDamage(100000, kPlayerId);
        }
        Step();
        // Ends the loop if spawning stalls. The 120 enemies need about 6 s at 0.05 s each.
        ASSERT_LT(Now(), 20.0f);
    }
    EXPECT_EQ(kinds["Simple Enemy"] + kinds["Slow Enemy"], total);
    EXPECT_NEAR(kinds["Simple Enemy"] / double(total), 0.75, 0.12);
    EXPECT_NEAR(westward / double(total), 0.75, 0.12);
}

TEST_F(NavMeshAgentSpawnerTest, KindsAndAreasJoinFromTheirRoundAndKeepTheirNormalisedWeights) {
    MakeArea({12, 0, 12});
    MakeArea({-12, 0, 12});
    auto recipe = MakeRecipe();
    recipe->SpawnWeights = {Weight(Kind("Simple Enemy"), 1), Weight(Kind("Slow Enemy"), 1),
                            Weight(Kind("Fast Enemy"), 1, 5)};
    // The last argument is the round from which an area joins, so the area at negative x is out of
    // use in round 2 and in use in round 5.
    recipe->SpawnAreaWeights = {std::make_shared<AI::Utility::SpawnAreaWeight>(1.0f, 1.0f, 1.0f, 1),
                                std::make_shared<AI::Utility::SpawnAreaWeight>(1.0f, 1.0f, 1.0f, 3)};
    recipe->SpawnRate = 0.05f;
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(recipe));
    struct Case {
        int level;
        std::vector<float> kindWeights;
        bool fastSeen;
        bool westSeen;
    };
    // The order of the cases matters, because normalised weights are written back and used again.
    // Round 2 turns 1 and 1 into 0.5 and 0.5 and leaves the kind that has not joined at 1. Round 5
    // then divides 0.5, 0.5 and 1 by their sum of 2, giving 0.25, 0.25 and 0.5. Starting again
    // from the recipe's own weights would give a third each.
    const Case cases[] = {
        {2, {0.5f, 0.5f, 1.0f}, false, false},
        {5, {0.25f, 0.25f, 0.5f}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.level));
        lastSpawnEvents.clear();
        // Thirty picks make a chance miss negligible: a kind with half the weight is left out of
        // all of them with a probability of 0.5^30, about one in a billion.
        StartRound(c.level, 30);
        for (std::size_t i = 0; i < c.kindWeights.size(); ++i)
            EXPECT_FLOAT_EQ(recipe->SpawnWeights[i]->Weight, c.kindWeights[i]) << i;
        ASSERT_TRUE(StepUntil([this] { return !lastSpawnEvents.empty(); }, 5));
        bool west = false;
        for (AI::Enemy* enemy : ActiveEnemies())
            west = west || enemy->SpawnLocation.x < 0;
        EXPECT_EQ(SpawnedKinds().count("Fast Enemy") > 0, c.fastSeen);
        EXPECT_EQ(west, c.westSeen);
        spawner->KillAllEnemies();
    }
}

TEST_F(NavMeshAgentSpawnerTest, KindWithoutAConfigurationIsReportedAndNeverSpawned) {
    auto recipe = MakeRecipe();
    recipe->SpawnWeights.push_back(Weight(nullptr, 5));
    // There is no configuration to take a name from, so the name for the error message is set on
    // the reference itself.
    recipe->SpawnWeights.back()->Enemy.ObjectName = "Ghost";
    recipe->SpawnRate = 0.05f;
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(recipe));
    EXPECT_EQ(CountLogs(engine::LogLevel::Error,
                        "Enemy kind \"Ghost\" of the spawn recipe has no configuration; it is never spawned"),
              1);
    // Pools are keyed by the kind's index in the recipe. The kind without a configuration leaves
    // its index out and does not shift the others.
    EXPECT_EQ(spawner->Pools.count(0), 1u);
    EXPECT_EQ(spawner->Pools.count(1), 0u);
    StartRound(1, 10);
    ASSERT_TRUE(StepUntil([this] { return !lastSpawnEvents.empty(); }, 2));
    // All ten places go to the remaining kind, so the missing one does not use up any spawns
    // either.
    EXPECT_EQ(SpawnedKinds(), (std::map<std::string, int>{{"Simple Enemy", 10}}));
}

TEST_F(NavMeshAgentSpawnerTest, PoolsAreBuiltOnlyAfterTheRecipesLoadsComplete) {
    Model::GameSpawnInfo info;
    // The last name has no asset behind it, so its load completes without a result.
    for (const char* name : {"Simple Enemy", "Fast Enemy", "Ghost"}) {
        Model::API::SpawnWeight weight;
        weight.EnemyScriptableObjectName = name;
        weight.Weight = 1;
        info.SpawnWeights.push_back(weight);
    }
    info.SpawnAreaWeights = {AI::Utility::SpawnAreaWeight(1, 1, 1, 1)};
    info.SpawnRate = 1;
    auto recipe = std::make_shared<Model::GameSpawnInfoScriptableObject>();
    Model::AssetSpawnResourceLoader loader(world.Assets());
    recipe->SetupFromGameSpawnInfo(info, loader);
    // SetupFromGameSpawnInfo only starts the loads. A spawner that built its pools right away
    // would find every kind empty.
    ASSERT_FALSE(recipe->SpawnWeights[0]->Enemy) << "loads complete in a later frame";
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(recipe));
    for (const auto& request : recipe->SpawnWeightResourceRequests)
        EXPECT_TRUE(request->IsDone);
    // Two pools for three names: one for each kind whose load brought a configuration.
    EXPECT_EQ(spawner->Pools.size(), 2u);
    EXPECT_TRUE(engine::ObjectPool::Find(world, "Fast Enemy"));
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "Enemy kind \"Ghost\""), 1);
}

TEST_F(NavMeshAgentSpawnerTest, BossesComeAtTheirTimesAndAfterAPauseWithinATenthOfASecond) {
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(MakeRecipe()));
    // Bosses are due at 7 and 14 s after the start. The pause from 6.5 to 9 s covers the first of
    // these times.
    spawner->SpawnBossDelay = 7;
    spawner->NumberOfEnemiesToSpawn = 1;
    spawner->BossesToSpawn = 2;
    const float start = Now();
    spawner->StartSpawning(3);
    StepTo(start + 6.5f);
    Game().IsPaused = true;
    // The clock runs on during the pause, so the first boss is overdue when the pause ends.
    StepTo(start + 9.0f);
    EXPECT_TRUE(bosses->calls.empty());
    Game().IsPaused = false;
    ASSERT_TRUE(StepUntil([this] { return bosses->calls.size() == 2; }, 6));
    EXPECT_EQ(bosses->calls[0].level, 3);
    EXPECT_GE(bosses->calls[0].time, start + 9.0f);
    // The overdue boss may come up to a tenth of a second after the pause ends, plus the frame in
    // which that falls.
    EXPECT_LE(bosses->calls[0].time, start + 9.1f + kFrame);
    // The second time counts from the start of the round, 2 x 7 = 14 s, so the delay of the first
    // boss is not passed on.
    EXPECT_NEAR(bosses->calls[1].time - start, 14.0f, kFrame);
    EXPECT_EQ(spawner->BossesSpawned, 2);
}

TEST_F(NavMeshAgentSpawnerTest, BossThatCannotBePlacedLeavesTheRoundOneBossShort) {
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(MakeRecipe()));
    bosses->placeBosses = false;
    spawner->SpawnBossDelay = 1;
    spawner->NumberOfEnemiesToSpawn = 1;
    spawner->BossesToSpawn = 1;
    spawner->StartSpawning(3);
    StepFor(1.5f);
    // The boss that found no place is taken off the round's number. If it still counted, the round
    // would wait for a death that cannot come.
    EXPECT_EQ(spawner->BossesToSpawn, 0);
    KillActiveEnemies();
    Step();
    EXPECT_EQ(roundsCleared, 1);
}

TEST_F(NavMeshAgentSpawnerTest, RoundIsClearedWhenItsEnemiesAndBossesAreDead) {
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(MakeRecipe()));
    struct Case {
        const char* name;
        int level;
        int bosses;
    };
    const Case cases[] = {{"ordinary round", 1, 0}, {"boss round", 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case reuses the spawner, so the count has to start again from zero.
        // EnemiesKilled is reset by StartSpawning itself and is 2 in both cases.
        roundsCleared = 0;
        spawner->NumberOfEnemiesToSpawn = 2;
        spawner->BossesToSpawn = c.bosses;
        spawner->SpawnBossDelay = 0.1f;
        spawner->StartSpawning(c.level);
        ASSERT_TRUE(
            StepUntil([&] { return spawner->SpawnedEnemies == 2 && spawner->BossesSpawned == c.bosses; }, 3));
        EXPECT_EQ(KillActiveEnemies(), 2);
        Step();
        EXPECT_EQ(spawner->EnemiesKilled, 2);
        for (int i = 0; i < c.bosses; ++i) {
            EXPECT_EQ(roundsCleared, 0) << "a boss is still alive";
            AI::Enemy& boss = MakeBoss();
            // The spawner hears of a boss's death through this event alone, so raising it by hand
            // stands for the death. With two bosses the round must still be open after the first.
            bosses->OnBossDie.Invoke(boss, kPlayerId, engine::Vec3(0.0f));
            Step();
        }
        EXPECT_EQ(roundsCleared, 1);
        EXPECT_FALSE(spawner->SpawnEnemies);
    }
}

TEST_F(NavMeshAgentSpawnerTest, PooledEnemyKeepsItsFirstSubscriptionOnly) {
    // A pool of one, so that the second spawn takes the same object again.
    engine::ObjectPool::GetOrCreate(
        world, "Simple Enemy", world.Assets().LoadTemplate(Kind("Simple Enemy")->ModelPrefab), {.size = 1});
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(MakeRecipe()));
    StartRound(1, 1);
    AI::Enemy* first = ActiveEnemies().at(0);
    KillActiveEnemies();
    // The only object of the pool must be inactive again before round 2 can take it.
    ASSERT_TRUE(StepUntil([&] { return !first->GetGameObject().ActiveSelf(); }, 3));
    StartRound(2, 1);
    ASSERT_EQ(ActiveEnemies().at(0), first);
    // A second subscription on reuse would make every later death count twice.
    EXPECT_EQ(first->OnDie.Count(), 1u);
    EXPECT_EQ(first->OnTakeDamage.Count(), 1u);
    KillActiveEnemies();
    EXPECT_EQ(spawner->EnemiesKilled, 1);
    // Two rounds with one kill each. The spawner's own count above starts again with each round,
    // while the player's runs on.
    EXPECT_EQ(player->RoundStats.ZombiesKilled, 2);
}

TEST_F(NavMeshAgentSpawnerTest, PooledEnemiesCanBeSubscribedAgainByTheNextMatchsSpawner) {
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(MakeRecipe()));
    StartRound(1, 1);
    AI::Enemy* enemy = ActiveEnemies().at(0);
    ASSERT_EQ(enemy->OnDie.Count(), 1u);
    // The shared pools outlive the scene; its spawner does not.
    world.Destroy(spawner->GetGameObject());
    // Lets the destruction take effect. A handler left on the pooled enemy would then call into a
    // spawner that is gone.
    Step();
    EXPECT_TRUE(enemy->OnDie.IsEmpty());
    EXPECT_TRUE(enemy->OnTakeDamage.IsEmpty());
}

TEST_F(NavMeshAgentSpawnerTest, BurstsBringTheRoundsEnemiesFasterNotMoreOfThem) {
    auto recipe = MakeRecipe();
    recipe->SpawnRate = 10;
    recipe->IsBurstSpawnEnabled = true;
    auto bursts = std::make_shared<Model::BurstSpawnConfigScriptableObject>();
    // The second value is the round a burst belongs to, so only the first entry applies in round
    // 1. It offers eight enemies, but the round has room for five more.
    bursts->BurstSpawnConfigs = {BurstSpawnConfig(0.5f, 1, 8, 0.1f), BurstSpawnConfig(0.5f, 4, 8, 0.1f)};
    recipe->BurstSpawnConfig = bursts;
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(recipe));
    StartRound(1, 6);
    // At ten seconds per enemy the normal pace brings just the first one in this time, so the
    // others must come from the burst.
    StepFor(1.2f);
    EXPECT_EQ(spawner->SpawnedEnemies, 6) << "one at once, five of the burst, none of the round-4 burst";
    EXPECT_EQ(lastSpawnEvents.size(), 1u);
    // More time for surplus enemies to appear: the burst still has three left that must not come.
    StepFor(2);
    EXPECT_EQ(ActiveEnemies().size(), 6u);
}

TEST_F(NavMeshAgentSpawnerTest, KillAllEnemiesReturnsThePooledOnesAndRemovesTheRegistrations) {
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(MakeRecipe()));
    // A child of the spawner that belongs to no pool. KillAllEnemies has to destroy it, while
    // pooled enemies are handed back for reuse.
    engine::GameObject& child = world.CreateGameObject("Boss Body", &spawner->GetTransform());
    StartRound(1, 1);
    ASSERT_EQ(ActiveEnemies().size(), 1u);
    spawner->KillAllEnemies();
    EXPECT_TRUE(ActiveEnemies().empty());
    EXPECT_TRUE(registry->EnemiesOf("Simple Enemy")->empty());
    EXPECT_TRUE(child.IsPendingDestroy());
}

TEST_F(NavMeshAgentSpawnerTest, KillAllEnemiesLeavesTheRegistryAloneForAnEnemyStillDying) {
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(MakeRecipe()));
    StartRound(1, 2);
    StepFor(2);
    ASSERT_EQ(ActiveEnemies().size(), 2u);
    AI::Enemy& dying = *ActiveEnemies().front();
    dying.TakeDamage(100000, "player");
    ASSERT_TRUE(dying.IsDead());
    // A death takes the enemy out of the registry at once, although its object stays active for a
    // while.
    ASSERT_EQ(registry->EnemiesOf("Simple Enemy")->size(), 1u);
    log.Clear();
    spawner->KillAllEnemies();
    EXPECT_TRUE(registry->EnemiesOf("Simple Enemy")->empty());
    // Removing the dying enemy a second time would log this warning. The log was cleared just
    // before the call, so only that call can be the source.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "was not removed from EnemiesAlive"), 0u);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
