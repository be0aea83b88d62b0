// A level built from its document the way a scene is: the project's player template, the real
// enemies, the classic recipe by path, and every match piece named by its registered type.
#include "MatchFixture.h"

#include <nlohmann/json.hpp>

#include "engine/base/Format.h"

#include "match/MultiKillBonusHUD.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// References go by id and may point forward: the player names the HUD before the HUD is declared,
// and the HUD names the player back. The score text is inactive because it serves as the template
// that Points copies from. OnClose binds the banner's event to a method of Points by name, so
// renaming that method breaks this document as well as the code.
const char* kLevel = R"({"objects": [
  {"template": "Templates/Player", "position": [0, 0, 0],
   "components": [{"type": "Player", "id": "player", "HUD": {"ref": "hud"}}]},
  {"name": "HUD", "components": [
     {"type": "InGameUI", "id": "hud", "Player": {"ref": "player"}, "PointManager": {"ref": "points"},
      "RoundSpawner": {"ref": "round"}, "ScoreText": {"ref": "score"}, "LevelText": {"ref": "level"},
      "MultiKillBonus": {"ref": "banner"}}],
   "children": [
     {"name": "Score", "components": [{"type": "Text", "id": "score"}]},
     {"name": "Level", "components": [{"type": "Text", "id": "level"}]},
     {"name": "Banner", "components": [{"type": "MultiKillBonusHUD", "id": "banner", "PointManager": {"ref": "points"},
        "FlavorText": [{"MinKills": 2, "Text": "Double Kill"}],
        "OnClose": [{"target": {"ref": "points"}, "method": "AddMultiKillBonus"}]}]}]},
  {"name": "Score Text", "active": false, "components": [
     {"type": "TextMesh3D", "id": "scoreText"}, {"type": "FadeTextInOut", "Text": {"ref": "scoreText"}}]},
  {"name": "Pauser", "components": [{"type": "Pauser", "id": "pauser"}]},
  {"name": "Alive Enemies", "components": [{"type": "AliveEnemyManager", "id": "registry"}]},
  {"name": "Points", "components": [{"type": "PointManager", "id": "points", "ScorePrefab": {"ref": "scoreText"},
     "RoundSpawner": {"ref": "round"}, "multiKillBonusHUD": {"ref": "banner"}}]},
  {"name": "North Area", "position": [0, 0, 15],
   "components": [{"type": "BoxCollider", "id": "north", "IsTrigger": true, "Size": [6, 0, 4]}]},
  {"name": "Spawner", "components": [{"type": "NavMeshAgentSpawner", "id": "spawner",
     "AliveEnemyManager": {"ref": "registry"}, "PointManager": {"ref": "points"}}]},
  {"name": "Round", "components": [{"type": "RoundSpawner", "id": "round", "Spawner": {"ref": "spawner"},
     "Points": {"ref": "points"}, "Pauser": {"ref": "pauser"},
     "GameSpawnInfoPaths": ["Recipes/Classic", "Recipes/Hard", "Recipes/Nightmare"],
     "CorrectlyOrderedSpawnAreas": [{"ref": "north"}]},
     {"type": "RoundSpawnerPowerupSource"}]}
]})";

// Fills the fixture's pointers from the loaded document instead of from MakePlayer and BuildMatch,
// so helpers such as KillActiveEnemies and EventsOf work unchanged.
class LevelDocumentTest : public MatchFixture {
protected:
    // The base call supplies the floor, the nav mesh and the Classic difficulty; the document has
    // no floor of its own.
    void SetUp() override {
        MatchFixture::SetUp();
        // Set before the player is created, as MakePlayer does before activation.
        // KillActiveEnemies deals its damage under the same id.
        Utility::Utils::SetPlayFabPlayerId(kPlayerId);
        // Malformed JSON throws here, so a typing error in the document fails the test before
        // anything is instantiated.
        auto document = std::make_shared<const nlohmann::json>(nlohmann::json::parse(kLevel));
        world.Instantiate(engine::Template{"Levels/Test", document});
        round = world.FindObjectOfType<RoundSpawner>();
        spawner = world.FindObjectOfType<AI::NavMeshAgentSpawner>();
        player = world.FindObjectOfType<Player>();
        hud = world.FindObjectOfType<UI::InGameUI>();
        // A fatal failure in SetUp keeps the test body from running, and it returns before the
        // null pointers would be used below.
        ASSERT_TRUE(round && spawner && player && hud);
        // No frame has been stepped yet, so the events of the first round are still to come and
        // are recorded.
        round->OnRoundEvent.Subscribe([this](RoundSpawner::RoundEventType type, const std::string& message) {
            events.push_back({type, message, Now()});
        });
    }
};

TEST_F(LevelDocumentTest, ClassicMatchPlaysRoundsUntilThePlayerDies) {
    // Checked before the first frame: the recipe must already be chosen from the three paths when
    // the level is instantiated.
    ASSERT_TRUE(round->ActiveGameSpawnInfo);
    EXPECT_EQ(round->ActiveGameSpawnInfo->ObjectName, "Classic");
    ASSERT_TRUE(StepUntil([this] { return round->Level == 1; }, 10));
    EXPECT_EQ(events.back().message, "Starting Level 1");
    EXPECT_EQ(hud->LevelText->GetText(), "1");

    // Round 1: kill each enemy as it comes until the round is cleared.
    ASSERT_TRUE(StepUntil(
        [this] {
            // StepUntil evaluates this before every frame, so enemies die as they appear and the
            // round can end only once its last one has spawned and been killed.
            KillActiveEnemies();
            return !EventsOf(RoundSpawner::RoundEventType::END).empty();
        },
        30));
    EXPECT_EQ(EventsOf(RoundSpawner::RoundEventType::END).front().message, "Level 1 Completed");
    const int kills = player->RoundStats.ZombiesKilled;
    // The first round uses the recipe's starting count without any growth, and each kill must be
    // credited to the player exactly once.
    EXPECT_EQ(kills, round->ActiveGameSpawnInfo->InitialEnemiesToSpawn);
    EXPECT_GT(player->RoundStats.TotalScore, 0);
    EXPECT_EQ(hud->ScoreText->GetText(), engine::FormatInt(player->RoundStats.TotalScore, "N0"));

    // Waiting for a living enemy as well as for the level gives the defeat something to clear;
    // otherwise the empty list checked below would prove nothing.
    ASSERT_TRUE(StepUntil([this] { return round->Level == 2 && !ActiveEnemies().empty(); }, 8));
    EXPECT_EQ(spawner->NumberOfEnemiesToSpawn, 13) << "8 + ceil(0.3 x 16)";
    // The damage is far above any health used here. No frame is stepped afterwards, so the lost
    // state, the cleared enemies and the pause must all follow within this call.
    player->Health->TakeDamage(100000);
    EXPECT_EQ(round->GetGameState(), GameState::LOSE);
    EXPECT_TRUE(ActiveEnemies().empty());
    EXPECT_TRUE(Game().IsPaused);
    // The document assigns no EndMatchController, so defeat is reported by one warning instead of
    // a screen.
    EXPECT_EQ(CountLogs(engine::LogLevel::Warning, "has no end-of-match screen to show"), 1);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
