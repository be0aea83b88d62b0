/*
 * Fills a spawn asset from a recipe through a fake loader whose requests stay pending until the
 * test completes them. That lets the tests choose the order of completions, refill the asset or
 * destroy it while loads are still under way. Further tests cover rejected names, the conversion
 * back to a recipe, and a single weight that loads its enemy immediately.
 */
#include "core/GameSpawnInfoScriptableObject.h"

#include <gtest/gtest.h>

#include "FakeSpawnResourceLoader.h"
#include "core/GameSpawnInfo.h"
#include "engine/base/Log.h"

namespace {

using namespace QuarnSoftware::Dunmarch;
using Model::GameSpawnInfo;
using Model::GameSpawnInfoScriptableObject;
using Testing::FakeSpawnResourceLoader;

GameSpawnInfo Recipe(std::vector<const char*> enemies, std::vector<const char*> bosses, const char* powerup) {
    GameSpawnInfo info;
    info.Name = "Week 1";
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        info.SpawnWeights.push_back({});
        info.SpawnWeights[i].EnemyScriptableObjectName = enemies[i];
        // Weights rise with position (0.1, 0.2, 0.3), so a check can tell which recipe entry a
        // weight came from.
        info.SpawnWeights[i].Weight = 0.1f * static_cast<float>(i + 1);
    }
    for (const char* name : bosses) {
        info.BossSpawnWeights.push_back({});
        info.BossSpawnWeights.back().EnemyScriptableObjectName = name;
    }
    info.PowerupName = powerup;
    return info;
}

class GameSpawnInfoScriptableObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keys are the full paths the asset must build: standard enemies, bosses and powerups each
        // have their own folder, and a powerup name appears twice in its path. A path not listed
        // here completes without a resource.
        loader.existing = {{"Enemies/Simple Enemy", "simple"},
                           {"Enemies/Fast Enemy", "fast"},
                           {"Enemies/Bosses/Ghoul", "ghoul"},
                           {"Powerups/Grenade/Usable Grenade", "grenade"}};
    }
    FakeSpawnResourceLoader loader;
    engine::LogCapture log;
};

TEST_F(GameSpawnInfoScriptableObjectTest, EachLoadFillsItsOwnWeightWhateverTheOrder) {
    GameSpawnInfoScriptableObject asset;
    asset.SetupFromGameSpawnInfo(
        Recipe({"Simple Enemy", "Missing Enemy", "Fast Enemy"}, {"Ghoul"}, "Grenade"), loader);
    EXPECT_EQ(loader.requested,
              (std::vector<std::string>{"Enemies/Simple Enemy", "Enemies/Missing Enemy", "Enemies/Fast Enemy",
                                        "Enemies/Bosses/Ghoul", "Powerups/Grenade/Usable Grenade"}));
    ASSERT_EQ(asset.SpawnWeights.size(), 3u);
    EXPECT_FALSE(asset.SpawnWeights[0]->Enemy);
    // The index counts pending requests in the order they were made, so 2 is the third enemy. Its
    // result must land in slot 2 although slots 0 and 1 are still waiting.
    loader.Complete(2);  // the fast enemy first
    EXPECT_FALSE(asset.SpawnWeights[0]->Enemy);
    ASSERT_TRUE(asset.SpawnWeights[2]->Enemy);
    EXPECT_EQ(asset.SpawnWeights[2]->Enemy->Name, "fast");
    loader.CompleteAll();
    EXPECT_EQ(asset.SpawnWeights[0]->Enemy->Name, "simple");
    // A failed load leaves its slot in place with no enemy, so the entries after it keep their
    // indexes.
    EXPECT_FALSE(asset.SpawnWeights[1]->Enemy);
    EXPECT_EQ(asset.SpawnWeights[2]->Enemy.ObjectName, "Fast Enemy");
    EXPECT_FLOAT_EQ(asset.SpawnWeights[2]->Weight, 0.3f);
    ASSERT_TRUE(asset.BossSpawnWeights[0]->Enemy);
    EXPECT_EQ(asset.BossSpawnWeights[0]->Enemy->Name, "ghoul");
    ASSERT_TRUE(asset.Powerup);
    EXPECT_EQ(asset.Powerup.ObjectName, "Usable Grenade");
}

TEST_F(GameSpawnInfoScriptableObjectTest, ASecondFillIgnoresTheCompletionsOfTheFirst) {
    GameSpawnInfoScriptableObject asset;
    asset.SetupFromGameSpawnInfo(Recipe({"Simple Enemy", "Fast Enemy"}, {}, ""), loader);
    asset.SetupFromGameSpawnInfo(Recipe({"Fast Enemy"}, {}, ""), loader);
    EXPECT_EQ(asset.SpawnWeightResourceRequests.size(), 1u);
    // Two loads from the first fill and one from the second are pending. The asset tracks just its
    // own latest one, but the loader still delivers the old ones.
    ASSERT_EQ(loader.PendingCount(), 3u);
    loader.Complete(0);  // first fill's "Simple Enemy" would land on index 0 of the new list
    EXPECT_FALSE(asset.SpawnWeights[0]->Enemy);
    // Among the rest is the first fill's load for index 1, which would fall outside the new list
    // of one entry if it were not ignored.
    loader.CompleteAll();
    ASSERT_TRUE(asset.SpawnWeights[0]->Enemy);
    EXPECT_EQ(asset.SpawnWeights[0]->Enemy->Name, "fast");
}

TEST_F(GameSpawnInfoScriptableObjectTest, CompletionsAfterTheAssetIsGoneAreHarmless) {
    {
        GameSpawnInfoScriptableObject asset;
        // The asset dies at the end of this scope with three loads pending. Their completions then
        // run without it, so they must not write through a plain reference to it.
        asset.SetupFromGameSpawnInfo(Recipe({"Simple Enemy"}, {"Ghoul"}, "Grenade"), loader);
    }
    loader.CompleteAll();
    SUCCEED();
}

TEST_F(GameSpawnInfoScriptableObjectTest, UnsafeNamesAreNotLoaded) {
    GameSpawnInfoScriptableObject asset;
    asset.SetupFromGameSpawnInfo(Recipe({"../x", "Fast Enemy"}, {}, "a/b"), loader);
    // Names with path parts are refused before any request is made, yet "../x" keeps slot 0, so
    // "Fast Enemy" still fills slot 1.
    EXPECT_EQ(loader.requested, (std::vector<std::string>{"Enemies/Fast Enemy"}));
    loader.CompleteAll();
    EXPECT_FALSE(asset.SpawnWeights[0]->Enemy);
    EXPECT_TRUE(asset.SpawnWeights[1]->Enemy);
    EXPECT_FALSE(asset.Powerup);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Not loading"), 2u);
}

TEST_F(GameSpawnInfoScriptableObjectTest, CopiesTheRecipeAndBuildsItsJsonFormBack) {
    GameSpawnInfo info = Recipe({"Simple Enemy"}, {"Ghoul"}, "Grenade");
    info.Difficulty = Model::Difficulty::Hard;
    info.BossSpawnLevelInterval = 4;
    info.SpawnRate = 2.5f;
    info.IsBurstSpawnEnabled = true;
    info.BurstSpawnConfigs.push_back(BurstSpawnConfig(1, 2, 3, 0.5f));
    info.AiConfigs.push_back(AI::AIConfig(2, 8));
    info.SpawnAreaWeights.push_back(AI::Utility::SpawnAreaWeight(0.5f, 1.0f, 0.1f, 2));
    info.StandardEnemyLinearDifficulty.HealthMultiplier = 0.3f;

    GameSpawnInfoScriptableObject asset;
    asset.ObjectName = "Challenge Recipe";
    asset.SetupFromGameSpawnInfo(info, loader);
    // The loads finish before the asset is turned back into a recipe, so the names below are read
    // from a fully filled asset.
    loader.CompleteAll();
    EXPECT_EQ(asset.Difficulty, Model::Difficulty::Hard);
    EXPECT_EQ(asset.BossSpawnLevelInterval, 4);
    EXPECT_FALSE(asset.IsBurstSpawnEnabled);  // bursts are not carried over
    ASSERT_EQ(asset.AiConfigs.size(), 1u);
    ASSERT_EQ(asset.SpawnAreaWeights.size(), 1u);
    EXPECT_EQ(asset.SpawnAreaWeights[0]->StartSpawningAtLevel, 2);

    GameSpawnInfo back(asset);
    // The name comes from the asset's ObjectName, not from the recipe's "Week 1". The powerup
    // returns as "Grenade" although its loaded object is called "Usable Grenade".
    EXPECT_EQ(back.Name, "Challenge Recipe");
    EXPECT_EQ(back.PowerupName, "Grenade");
    ASSERT_EQ(back.SpawnWeights.size(), 1u);
    EXPECT_EQ(back.SpawnWeights[0].EnemyScriptableObjectName, "Simple Enemy");
    EXPECT_EQ(back.BossSpawnWeights[0].EnemyScriptableObjectName, "Ghoul");
    EXPECT_FLOAT_EQ(back.SpawnRate, 2.5f);
    EXPECT_FLOAT_EQ(back.StandardEnemyLinearDifficulty.HealthMultiplier, 0.3f);
    EXPECT_TRUE(back.BurstSpawnConfigs.empty());
    EXPECT_TRUE(back.ResetTime.empty());
}

TEST_F(GameSpawnInfoScriptableObjectTest, LiveWeightCanLoadItsEnemyAtOnce) {
    Model::API::SpawnWeight api;
    api.EnemyScriptableObjectName = "Simple Enemy";
    api.StartSpawningAtLevel = 4;
    AI::Utility::SpawnWeight lazy(api);
    EXPECT_FALSE(lazy.Enemy);
    EXPECT_EQ(lazy.StartSpawningAtLevel, 4);
    // With the load flag set, the enemy is there when the constructor returns, with no Complete
    // call; the weight built from the API form alone stays empty.
    AI::Utility::SpawnWeight loaded(api, true, loader);
    ASSERT_TRUE(loaded.Enemy);
    EXPECT_EQ(loaded.Enemy->Name, "simple");
    EXPECT_EQ(Model::API::SpawnWeight(loaded).EnemyScriptableObjectName, "Simple Enemy");
}

}  // namespace
