// The round controller in ordinary play: the first round after the pools, cleared rounds, the
// round counts, the state event, the choice of the recipe and the jump links.
#include "MatchFixture.h"
#include "match/RoundSpawner.h"

#include "core/AIConfig.h"
#include "core/LinearDifficultyMultiplier.h"
#include "engine/base/Format.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshLink.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using EventType = RoundSpawner::RoundEventType;

class RoundSpawnerTest : public MatchFixture {
protected:
    // Stops as soon as the pools exist, which poolsCreatedAt shows by leaving its negative start
    // value. No round has begun at that point, so a test can still look at the state between
    // rounds or call StartRound itself.
    void StartMatch(std::shared_ptr<Model::GameSpawnInfoScriptableObject> recipe) {
        MakePlayer();
        BuildMatch(std::move(recipe));
        ASSERT_TRUE(StepUntil([this] { return poolsCreatedAt >= 0; }, 2));
    }
    // Needs both the level and a START event. The event is not matched to the level, so after
    // round 1 an earlier START already satisfies that half. The default of 8 s leaves room for the
    // 5 s wait before a round.
    bool WaitForRound(int level, float seconds = 8) {
        return StepUntil([&] { return round->Level == level && !EventsOf(EventType::START).empty(); },
                         seconds);
    }
};

TEST_F(RoundSpawnerTest, FirstRoundStartsFiveSecondsAfterThePoolsAreBuilt) {
    StartMatch(MakeRecipe());
    EXPECT_EQ(round->GetGameState(), GameState::BETWEEN_ROUNDS);
    EXPECT_TRUE(EventsOf(EventType::START).empty());
    ASSERT_TRUE(WaitForRound(1));

    const RoundEventRecord start = EventsOf(EventType::START).front();
    // Measured from the moment the pools were finished, not from the start of the match, and exact
    // to one frame.
    EXPECT_NEAR(start.time - poolsCreatedAt, 5.0f, kFrame);
    EXPECT_EQ(start.message, "Starting Level 1");
    EXPECT_EQ(round->GetGameState(), GameState::SPAWNING);
    // Comparing the whole vector also proves that the pickups were set up just once, with the
    // recipe's difficulty.
    EXPECT_EQ(pickups->setups, std::vector<Model::Difficulty>{Model::Difficulty::Classic});
    EXPECT_EQ(pickups->spawns, 1);
    EXPECT_EQ(hud->LevelText->GetText(), "1");
}

TEST_F(RoundSpawnerTest, ClearedRoundGivesItsBonusAndTheNextRoundFiveSecondsLater) {
    StartMatch(MakeRecipe(3));
    ASSERT_TRUE(WaitForRound(1));
    // KillActiveEnemies reaches only enemies that are already out, so the full three must have
    // spawned before the kill can clear the round.
    ASSERT_TRUE(StepUntil([this] { return spawner->SpawnedEnemies == 3; }, 5));
    EXPECT_EQ(KillActiveEnemies(), 3);
    ASSERT_TRUE(StepUntil([this] { return !EventsOf(EventType::END).empty(); }, 1));

    const RoundEventRecord end = EventsOf(EventType::END).front();
    EXPECT_EQ(end.message, "Level 1 Completed");
    EXPECT_EQ(round->GetGameState(), GameState::BETWEEN_ROUNDS);
    // Full health and no point scaling: 100 + 100 for health, 500 + 500 for time.
    EXPECT_EQ(player->RoundStats.TotalScore, 3 * Kind("Simple Enemy")->PointValue + 1200);
    EXPECT_EQ(player->RoundStats.ZombiesKilled, 3);

    ASSERT_TRUE(StepUntil([this] { return round->Level == 2; }, 6));
    const RoundEventRecord next = EventsOf(EventType::START).back();
    // The wait is counted from the END event of round 1, not from the last kill.
    EXPECT_NEAR(next.time - end.time, 5.0f, kFrame);
    EXPECT_EQ(next.message, "Starting Level 2");
    EXPECT_EQ(round->GetGameState(), GameState::SPAWNING);
}

// With a multiplier of 0.25 and 25 initial enemies, round n gets 25 + ceil(0.25n x 25n) enemies,
// and a boss round gets 1 + floor(0.25n x n) bosses. Round 3 works out as 0.75 x 75 = 56.25,
// rounded up to 57, hence 82 enemies, and 0.75 x 3 = 2.25, rounded down to 2, hence 3 bosses.
// Round 1 is the exception and keeps the initial count.
TEST_F(RoundSpawnerTest, RoundCountsGrowWithTheSpawnCountMultiplier) {
    auto recipe = MakeRecipe(25);
    recipe->StandardEnemyLinearDifficulty.SpawnCountMultiplier = 0.25f;
    recipe->LinearBossDifficulty.SpawnCountMultiplier = 0.25f;
    StartMatch(recipe);
    struct Case {
        const char* name;
        int previousLevel;
        int enemies;
        int bosses;
        GameState state;
    };
    const Case cases[] = {
        {"round 2: 25 + ceil(0.5 x 50)", 1, 50, 0, GameState::SPAWNING},
        {"round 3 is a boss round: 25 + ceil(0.75 x 75), 1 + floor(0.75 x 3)", 2, 82, 3,
         GameState::BOSS_ALIVE},
        {"round 5 after a start at 4", 4, 25 + 157, 0, GameState::SPAWNING},
        {"round 6 boss round: 25 + ceil(1.5 x 150), 1 + floor(1.5 x 6)", 5, 250, 10, GameState::BOSS_ALIVE},
        {"round 1 of a recipe starting at 0 keeps the initial counts", 0, 25, 0, GameState::SPAWNING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // StartRound changes both counts and raises Level by one, so each case puts back the
        // counts and sets the level before the one it wants. Without this a case would inherit the
        // numbers of the previous one.
        spawner->NumberOfEnemiesToSpawn = recipe->InitialEnemiesToSpawn;
        spawner->BossesToSpawn = 0;
        round->Level = c.previousLevel;
        round->StartRound();
        EXPECT_EQ(round->Level, c.previousLevel + 1);
        EXPECT_EQ(spawner->NumberOfEnemiesToSpawn, c.enemies);
        EXPECT_EQ(spawner->BossesToSpawn, c.bosses);
        EXPECT_EQ(round->GetGameState(), c.state);
        // Ends this round's spawning before the next case starts a round on the same spawner.
        spawner->StopSpawning();
    }
    // Only the cases for rounds 3 and 6 are boss rounds. StartMatch returned before any round
    // began, so it adds no event of its own.
    EXPECT_EQ(EventsOf(EventType::BOSS_SPAWN).size(), 2u);
    EXPECT_EQ(EventsOf(EventType::BOSS_SPAWN).front().message, "BOSS LEVEL!");
}

TEST_F(RoundSpawnerTest, ChangingTheStateRaisesTheEventOnlyOnARealChange) {
    StartMatch(MakeRecipe());
    std::vector<std::pair<GameState, GameState>> changes;
    // Subscribers get the new state first and the old one second, and GetGameState still answers
    // the old one while they run. A handler that needs the new state must take it from its
    // argument.
    round->OnGameStateChange.Subscribe([&](GameState now, GameState old) {
        changes.emplace_back(now, old);
        EXPECT_EQ(round->GetGameState(), old) << "raised before the state changes";
    });
    // The controller is already in BETWEEN_ROUNDS after StartMatch, so this call raises nothing.
    // Together with the repeated SPAWNING, four calls lead to two events.
    round->SetGameState(GameState::BETWEEN_ROUNDS);
    round->SetGameState(GameState::SPAWNING);
    round->SetGameState(GameState::SPAWNING);
    round->SetGameState(GameState::BOSS_ALIVE);
    const std::vector<std::pair<GameState, GameState>> expected = {
        {GameState::SPAWNING, GameState::BETWEEN_ROUNDS}, {GameState::BOSS_ALIVE, GameState::SPAWNING}};
    EXPECT_EQ(changes, expected);
}

TEST_F(RoundSpawnerTest, NormalMatchLeavesTheChallengeRecipeAlone) {
    auto challenge = std::make_shared<Model::GameSpawnInfoScriptableObject>();
    Game().ChallengeGameSpawnInfo = challenge;
    Game().Difficulty = Model::Difficulty::Hard;
    auto classic = MakeRecipe();
    // Seven enemies set this recipe apart from the classic one, so the spawner's count shows which
    // of the two was really used.
    auto hard = MakeRecipe(7);
    hard->Difficulty = Model::Difficulty::Hard;
    MakePlayer();
    BuildMatchWithRecipes({classic, hard});
    EXPECT_EQ(round->ActiveGameSpawnInfo, hard);
    EXPECT_EQ(spawner->ActiveGameSpawnInfo, hard);
    EXPECT_EQ(Game().ChallengeGameSpawnInfo, challenge);
    // The recipe is chosen while the match is built, but the enemy count is read after one more
    // frame.
    Step();
    EXPECT_EQ(spawner->NumberOfEnemiesToSpawn, 7);
}

// The list handed to the controller holds just a classic recipe, so the challenge recipe can come
// only from the game object. IsTimeTrial is set to false beforehand to prove that the recipe's
// time limit switches it on, for the game, the controller and the spawner alike.
TEST_F(RoundSpawnerTest, ChallengePlaysTheChallengeRecipeWithItsTimeLimit) {
    auto challenge = MakeRecipe(4);
    challenge->Difficulty = Model::Difficulty::Challenge;
    challenge->IsTimeLimited = true;
    Game().ChallengeGameSpawnInfo = challenge;
    Game().Difficulty = Model::Difficulty::Challenge;
    Game().IsTimeTrial = false;
    MakePlayer();
    BuildMatchWithRecipes({MakeRecipe()});
    EXPECT_EQ(round->ActiveGameSpawnInfo, challenge);
    EXPECT_TRUE(Game().IsTimeTrial);
    EXPECT_TRUE(round->IsTimeLimited);
    EXPECT_TRUE(spawner->IsTimeLimited);
}

TEST_F(RoundSpawnerTest, MissingRecipeIsReportedAndNoRoundStarts) {
    Game().Difficulty = Model::Difficulty::Nightmare;
    MakePlayer();
    // The list has no entry for Nightmare, and no other difficulty is taken in its place.
    BuildMatchWithRecipes({MakeRecipe()});
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "No spawn recipe for difficulty Nightmare on level"), 1);
    // Goes well beyond the 5 s after which a first round would normally begin.
    StepFor(8);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(round->Level, 0);
    // A direct call must be refused too, not just the automatic start.
    round->StartRound();
    EXPECT_TRUE(events.empty());
}

TEST_F(RoundSpawnerTest, BossIntervalBelowOneFallsBackToThree) {
    auto recipe = MakeRecipe();
    recipe->BossSpawnLevelInterval = 0;
    StartMatch(recipe);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "BossSpawnLevelInterval 0; it must be at least 1"), 1);
    // The controller and the spawner each hold their own copy of the interval. Both must receive
    // the fallback, or they would disagree about which rounds have bosses.
    EXPECT_EQ(round->SpawnBossesEveryLevels, 3);
    EXPECT_EQ(spawner->SpawnBossesEveryLevel, 3);
}

// The number of areas used is the smaller of the two counts: 3 weights with 2 areas give 2, 1
// weight with 2 areas gives 1. Weights and areas are paired by index, so the first ones are kept.
TEST_F(RoundSpawnerTest, SpawnAreaCountsOfSceneAndRecipeAreMatchedToTheSmaller) {
    struct Case {
        const char* name;
        int recipeWeights;
        int sceneAreas;
        std::size_t used;
        const char* warning;
    };
    const Case cases[] = {
        {"more weights than areas", 3, 2, 2,
         "More SpawnAreasWeights configured than CorrectlyOrderedSpawnAreas on level {0}. Only using first "
         "2 "},
        {"more areas than weights", 1, 2, 1,
         "More Spawn Areas configure in scene than GameSpawnInfo supports. Will only use the first 1 spawn "
         "areas "
         "in scene."},
        {"as many", 2, 2, 2, nullptr},
    };
    MakePlayer();
    // Both areas are created once; each case then passes on as many of them as its sceneAreas
    // says.
    MakeArea({12, 0, 12});
    MakeArea({-12, 0, 12});
    BuildMatch(MakeRecipe());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto recipe = MakeRecipe();
        recipe->SpawnAreaWeights.clear();
        for (int i = 0; i < c.recipeWeights; ++i)
            recipe->SpawnAreaWeights.push_back(
                std::make_shared<AI::Utility::SpawnAreaWeight>(1.0f, 1.0f, 1.0f, 1));
        // Drops what the initial build and the previous case logged, so that the warning counts
        // below belong to this case alone.
        log.Clear();
        RoundSpawner& controller = AddRoundController(recipe, static_cast<std::size_t>(c.sceneAreas));
        const engine::Scene* scene = controller.GetGameObject().GetScene();
        ASSERT_EQ(spawner->SpawnAreas.size(), c.used);
        for (std::size_t i = 0; i < c.used; ++i) {
            // SpawnArea is a std::any. The pointer form of any_cast gives null when another type
            // is stored instead of throwing, which lets the next assertion report it.
            const auto* area =
                std::any_cast<engine::Handle<engine::Collider>>(&spawner->SpawnAreas[i]->SpawnArea);
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->Get(), areas[i]);
            EXPECT_NE(spawner->SpawnAreas[i], recipe->SpawnAreaWeights[i]) << "a copy for this match";
        }
        if (c.warning) {
            const std::string expected = engine::Format(c.warning, scene ? scene->Name() : "");
            EXPECT_EQ(CountLogs(engine::LogLevel::Warning, expected), 1);
        }
        // Both warnings begin with "More ", so this count also catches the wrong one of the two,
        // and any warning at all when the counts match.
        EXPECT_EQ(CountLogs(engine::LogLevel::Warning, "More "), c.warning ? 1 : 0);
    }
}

TEST_F(RoundSpawnerTest, JumpLinksOpenFromTheirRoundAndBadConfigurationsAreReported) {
    engine::GameObject& linkObject = world.CreateGameObject("Jump");
    auto& link = linkObject.AddComponent<engine::NavMeshLink>();
    // Ties the link to the agent type at index 0, the one that the first config below refers to.
    link.AgentTypeId = nav.AgentTypeAt(0)->id;
    auto recipe = MakeRecipe(1);
    // The first config lets agent type 0 jump from round 2 on. The second names index 5, which
    // does not exist; it must be reported without keeping the first from working.
    recipe->AiConfigs = {AI::AIConfig(0, 2), AI::AIConfig(5, 1)};
    StartMatch(recipe);
    EXPECT_EQ(CountLogs(engine::LogLevel::Warning, "Nav Mesh Links are not assigned in inspector"), 1);
    // The link was enabled when created, so the controller must have closed it before the first
    // round.
    EXPECT_FALSE(link.Enabled());

    ASSERT_TRUE(WaitForRound(1));
    EXPECT_FALSE(link.Enabled()) << "round 1 is before the jumping round";
    EXPECT_EQ(CountLogs(engine::LogLevel::Error,
                        "Error setting up ai configs: no navigation agent type at index 5"),
              1);
    // Calling StartRound directly moves on to rounds 2 and 3 without playing the rounds before
    // them.
    round->StartRound();
    EXPECT_TRUE(link.Enabled());
    round->StartRound();
    EXPECT_TRUE(link.Enabled()) << "links once enabled stay enabled";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
