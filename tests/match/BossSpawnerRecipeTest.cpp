// The boss spawner's kinds come from the round controller's recipe, whose boss configurations load
// through the game's resource loader ("Enemies/Bosses/<Name>" is the record "Bosses/<Name>").
#include <gtest/gtest.h>

#include "core/ApiSpawnWeight.h"
#include "core/GameSpawnInfo.h"
#include "core/GameSpawnInfoScriptableObject.h"
#include "match/AssetSpawnResourceLoader.h"
#include "match/RoundSpawner.h"
#include "tests/match/BossSpawnerFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

TEST(AssetSpawnResourceLoaderBossPath, RecipeBossPathsNameTheBossRecords) {
    struct Case {
        const char* path;
        const char* record;
    };
    // Only the whole folder prefix "Enemies/Bosses/" is shortened. The last row lacks its final
    // slash, so a match on the bare text "Enemies/Bosses" would change a path that has to stay as
    // it is. A path already in record form comes back as it went in.
    const Case cases[] = {{"Enemies/Bosses/Ghoul", "Bosses/Ghoul"},
                          {"Enemies/Bosses/Test Boss", "Bosses/Test Boss"},
                          {"Enemies/Simple Enemy", "Enemies/Simple Enemy"},
                          {"Bosses/Ghoul", "Bosses/Ghoul"},
                          {"Enemies/BossesGhoul", "Enemies/BossesGhoul"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Model::AssetSpawnResourceLoader::RecordPath(c.path), c.record);
    }
}

class BossSpawnerRecipeTest : public BossSpawnerFixture {
protected:
    // A classic recipe naming the test boss, loaded through the game's loader.
    std::shared_ptr<Model::GameSpawnInfoScriptableObject> MakeRecipe(const std::string& bossName) {
        Model::GameSpawnInfo info;
        info.Difficulty = Model::Difficulty::Classic;
        Model::API::SpawnWeight boss;
        boss.EnemyScriptableObjectName = bossName;
        boss.Weight = 1;
        info.BossSpawnWeights.push_back(boss);
        auto recipe = std::make_shared<Model::GameSpawnInfoScriptableObject>();
        // The load only starts here. The weight's Enemy is still empty on return, so a caller has
        // to step frames before the configuration can be used.
        recipe->SetupFromGameSpawnInfo(info, loader);
        return recipe;
    }

    Model::AssetSpawnResourceLoader loader{world.Assets()};
};

TEST_F(BossSpawnerRecipeTest, TheLoaderFindsABossRecordByItsRecipePath) {
    auto boss = loader.LoadEnemy("Enemies/Bosses/Test Boss");
    ASSERT_NE(boss, nullptr);
    // The record has to keep its concrete type: a plain EnemyScriptableObject would carry the
    // right name too, but the spawner sets such a boss up only generically.
    EXPECT_NE(dynamic_cast<const TestBossConfiguration*>(boss.get()), nullptr);
    EXPECT_EQ(boss->Name, "Test Boss");
}

TEST_F(BossSpawnerRecipeTest, KindsComeFromTheRecipeOnceItsBossesHaveLoaded) {
    auto recipe = MakeRecipe("Test Boss");
    engine::GameObject& roundObject = world.CreateGameObject("Round");
    // Activation picks the round's recipe, so the object stays off until the recipe is in the
    // list.
    roundObject.SetActive(false);
    auto& round = roundObject.AddComponent<RoundSpawner>();
    round.GameSpawnInfos.push_back(recipe);
    roundObject.SetActive(true);
    ASSERT_EQ(round.ActiveGameSpawnInfo, recipe);
    MakeArea({12, 0, 12});
    engine::GameObject& object = world.CreateGameObject("BossSpawner");
    object.SetActive(false);
    auto& bosses = object.AddComponent<BossSpawner>();
    bosses.SpawnAreas.emplace_back(areas.front());
    object.SetActive(true);
    // The test sets none of these three references. The boss spawner fills them itself while it is
    // being activated, so the round, the points and the registry have to exist by then.
    EXPECT_EQ(bosses.Spawner.Get(), &round) << "found in the scene";
    EXPECT_EQ(bosses.PointManager.Get(), points);
    EXPECT_EQ(bosses.AliveEnemyManager.Get(), registry);
    ASSERT_FALSE(recipe->BossSpawnWeights.front()->Enemy) << "the load completes in a later frame";
    // The pools wait for the configurations. Ten frames bound the wait, so a load that never
    // completes fails the assertion below instead of hanging the test.
    for (int frame = 0; frame < 10 && !bosses.PoolsBuilt(); ++frame)
        Step();
    ASSERT_TRUE(bosses.PoolsBuilt());
    ASSERT_EQ(bosses.Bosses.size(), 1u);
    // Both lists hold the same weight object, so a configuration that arrives in the recipe's
    // weight is seen by the spawner as well.
    EXPECT_EQ(bosses.Bosses.front(), recipe->BossSpawnWeights.front());
    ASSERT_NE(engine::ObjectPool::Find(world, "Test Boss Pool"), nullptr);
    EXPECT_EQ(engine::ObjectPool::Find(world, "Test Boss Pool")->TotalCount(), BossSpawner::POOL_SIZE);
    bosses.DifficultyMultiplier = std::make_shared<Model::LinearDifficultyMultiplier>(multiplier);
    EXPECT_TRUE(bosses.SpawnBoss(1));
}

TEST_F(BossSpawnerRecipeTest, AMissingBossConfigurationIsReportedAndNeverSpawned) {
    auto recipe = MakeRecipe("No Such Boss");
    engine::GameObject& roundObject = world.CreateGameObject("Round");
    roundObject.SetActive(false);
    roundObject.AddComponent<RoundSpawner>().GameSpawnInfos.push_back(recipe);
    roundObject.SetActive(true);
    MakeArea({12, 0, 12});
    engine::GameObject& object = world.CreateGameObject("BossSpawner");
    object.SetActive(false);
    auto& bosses = object.AddComponent<BossSpawner>();
    bosses.SpawnAreas.emplace_back(areas.front());
    object.SetActive(true);
    for (int frame = 0; frame < 10 && !bosses.PoolsBuilt(); ++frame)
        Step();
    // A failed load has to end the wait too: the pools count as built although the only kind has
    // no configuration.
    ASSERT_TRUE(bosses.PoolsBuilt());
    // Exactly one report, however many frames the wait took.
    EXPECT_EQ(CountLogs(engine::LogLevel::Error,
                        "Boss kind \"No Such Boss\" of the spawn recipe has no configuration"),
              1);
    // The multiplier is set as in the successful case, so the refusal comes from the missing kind
    // and not from an incomplete spawner.
    bosses.DifficultyMultiplier = std::make_shared<Model::LinearDifficultyMultiplier>(multiplier);
    EXPECT_FALSE(bosses.SpawnBoss(1));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
