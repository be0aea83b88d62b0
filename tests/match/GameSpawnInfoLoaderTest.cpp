// Spawn recipes kept as designer data: the project's three recipes, and documents that are missing
// or hold impossible values.
#include "MatchFixture.h"

#include "core/BurstSpawnConfigScriptableObject.h"
#include "match/GameSpawnInfoLoader.h"
#include "tests/support/TempDirectory.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class GameSpawnInfoLoaderTest : public MatchFixture {
protected:
    RecipePtr LoadProjectRecipe(const std::string& name) {
        RecipePtr recipe = Model::GameSpawnInfoLoader::Load(world.Assets(), "Recipes/" + name);
        // A gtest ASSERT can't be used in a function that returns a value, so a failed load is
        // noted here and the callers assert on the result before using it.
        EXPECT_TRUE(recipe) << name;
        // The enemy configurations arrive in a later frame.
        Step(2);
        return recipe;
    }
    static int EnemiesInRound(const Model::GameSpawnInfoScriptableObject& recipe, int round) {
        // Round 1 of a recipe starting at 0 keeps the initial count; later rounds use the formula.
        if (round == 1)
            return recipe.InitialEnemiesToSpawn;
        const float factor =
            recipe.StandardEnemyLinearDifficulty.MultiplyByLevel(round)->SpawnCountMultiplier;
        // The extra enemies are rounded up, so even a small positive growth adds one. With 12
        // initial enemies, round 5 and a factor of 0.5 this is 12 + ceil(0.5 x 5 x 12) = 42.
        return recipe.InitialEnemiesToSpawn +
               static_cast<int>(std::ceil(factor * static_cast<float>(round * recipe.InitialEnemiesToSpawn)));
    }
};

TEST_F(GameSpawnInfoLoaderTest, ProjectRecipesLoadWithEveryRegularEnemyKind) {
    struct Case {
        const char* name;
        Model::Difficulty difficulty;
    };
    const Case cases[] = {{"Classic", Model::Difficulty::Classic},
                          {"Hard", Model::Difficulty::Hard},
                          {"Nightmare", Model::Difficulty::Nightmare}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecipePtr recipe = LoadProjectRecipe(c.name);
        ASSERT_TRUE(recipe);
        EXPECT_EQ(recipe->Difficulty, c.difficulty);
        EXPECT_EQ(recipe->ObjectName, c.name);
        EXPECT_EQ(recipe->StartingLevel, 0) << "the first round is round 1";
        EXPECT_GE(recipe->BossSpawnLevelInterval, 2) << "round 1 is never a boss round";
        ASSERT_EQ(recipe->SpawnWeights.size(), 4u);
        // Enemy turns true only once the configuration has loaded, so this check depends on the
        // frames stepped in LoadProjectRecipe.
        for (const auto& weight : recipe->SpawnWeights)
            EXPECT_TRUE(weight->Enemy) << weight->Enemy.ObjectName;
        EXPECT_EQ(recipe->SpawnWeights.front()->StartSpawningAtLevel, 1) << "something spawns in round 1";
        EXPECT_EQ(recipe->SpawnAreaWeights.size(), 6u) << "one weight per spawn area of the levels";
        // Flag and burst configuration have to agree: bursts switched on without one, or one left
        // on a recipe with bursts off, both fail.
        EXPECT_EQ(recipe->IsBurstSpawnEnabled, recipe->BurstSpawnConfig != nullptr);
    }
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, ""), 0);
}

TEST_F(GameSpawnInfoLoaderTest, HarderRecipesStartBiggerAndGrowFaster) {
    RecipePtr classic = LoadProjectRecipe("Classic");
    RecipePtr hard = LoadProjectRecipe("Hard");
    RecipePtr nightmare = LoadProjectRecipe("Nightmare");
    ASSERT_TRUE(classic && hard && nightmare);
    // Round 1 compares the starting counts and rounds 5 and 10 the formula, so a recipe that
    // starts bigger but falls behind later is caught too.
    for (int round : {1, 5, 10}) {
        SCOPED_TRACE(round);
        EXPECT_LT(EnemiesInRound(*classic, round), EnemiesInRound(*hard, round));
        EXPECT_LT(EnemiesInRound(*hard, round), EnemiesInRound(*nightmare, round));
    }
    EXPECT_LE(EnemiesInRound(*classic, 1), 10) << "an early round of Classic is winnable";
    // With N initial enemies this asks for N + ceil(10 x factor x N) > 10 x N, so Classic's factor
    // in round 10 has to be above 0.9.
    EXPECT_GT(EnemiesInRound(*classic, 10), 10 * EnemiesInRound(*classic, 1));
    // The order is reversed for SpawnRate: the harder the recipe, the smaller the number.
    EXPECT_GT(classic->SpawnRate, hard->SpawnRate);
    EXPECT_GT(hard->SpawnRate, nightmare->SpawnRate);
    EXPECT_LT(classic->StandardEnemyLinearDifficulty.HealthMultiplier,
              nightmare->StandardEnemyLinearDifficulty.HealthMultiplier);
}

TEST_F(GameSpawnInfoLoaderTest, MissingOrImpossibleRecipesAreRefusedWithTheirReason) {
    // A folder and database of their own keep the impossible recipes apart from the project's.
    engine::testing::TempDirectory root;
    std::filesystem::create_directories(root / "Recipes");
    // Leaving fields out is no reason for a refusal, as the burst recipe shows by loading, so each
    // bad document holds just the one value under test.
    engine::testing::WriteText(root / "Recipes/NoBossRounds.json", R"({"BossSpawnLevelInterval": 0})");
    engine::testing::WriteText(root / "Recipes/Broken.json", R"({"SpawnRate": "fast"})");
    engine::testing::WriteText(root / "Recipes/Bursts.json",
                               R"({"IsBurstSpawnEnabled": true,
                                   "BurstSpawnConfigs": [{"SpawnDelay": 3, "StartLevel": 2, "SpawnCount": 4}]})");
    engine::AssetDatabase assets(root.Path(), world.Time());
    struct Case {
        const char* path;
        const char* error;
    };
    const Case cases[] = {
        {"Recipes/Absent", "Spawn recipe Recipes/Absent could not be loaded"},
        {"Recipes/NoBossRounds",
         "Rejected spawn recipe from Recipes/NoBossRounds: BossSpawnLevelInterval must be at least 1"},
        {"Recipes/Broken", "Rejected spawn recipe from Recipes/Broken: it does not read as a recipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Clears the log for each row, so an error left by the row before can't be counted.
        log.Clear();
        EXPECT_FALSE(Model::GameSpawnInfoLoader::Load(assets, c.path));
        EXPECT_EQ(CountLogs(engine::LogLevel::Error, c.error), 1);
    }
    RecipePtr bursts = Model::GameSpawnInfoLoader::Load(assets, "Recipes/Bursts");
    ASSERT_TRUE(bursts);
    ASSERT_TRUE(bursts->BurstSpawnConfig);
    ASSERT_EQ(bursts->BurstSpawnConfig->BurstSpawnConfigs.size(), 1u);
    EXPECT_EQ(bursts->BurstSpawnConfig->BurstSpawnConfigs[0].SpawnCount, 4);
}

TEST_F(GameSpawnInfoLoaderTest, RoundControllerLoadsTheScenesRecipePaths) {
    // Has to be set before the controller is activated, because activation picks the recipe by
    // difficulty.
    Game().Difficulty = Model::Difficulty::Hard;
    MakePlayer();
    MakeArea({12, 0, 12});
    // The match's own round controller gets no recipe, so what is checked below can only come from
    // the second controller and its paths.
    BuildMatchWithRecipes({});
    EXPECT_FALSE(round->ActiveGameSpawnInfo);
    auto& controller = Prepare<RoundSpawner>("Level Rounds");
    controller.Spawner = spawner;
    controller.GameSpawnInfoPaths = {"Recipes/Classic", "Recipes/Hard", "Recipes/Nightmare"};
    controller.GetGameObject().SetActive(true);
    // No frame is stepped: the recipes are read during activation, unlike the enemy configurations
    // they name. All three are kept, not just the chosen one.
    ASSERT_TRUE(controller.ActiveGameSpawnInfo);
    EXPECT_EQ(controller.ActiveGameSpawnInfo->ObjectName, "Hard");
    EXPECT_EQ(controller.GameSpawnInfos.size(), 3u);
    EXPECT_EQ(controller.InitialEnemiesToSpawn, 12);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
