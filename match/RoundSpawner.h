#pragma once
// The match controller of a level scene: chooses the spawn recipe, configures the enemy spawner,
// scoring, pickups and power-ups from it, starts every round, runs the time-trial clock, handles the
// player's death and the one extra life, and ends the match.
//
// Sequence: OnCreate (recipe, configuration) -> OnStart (subscriptions, extra-life question) ->
// the spawner's pools -> 5 s -> round 1 -> (ordinary play) cleared -> 5 s -> next round ...;
// (time trial) next round at each round's last spawn until the clock runs out -> 2 s -> victory;
// death -> extra life or loss -> end-of-match screen.
//
// Once the match is ending (the time-trial clock ran out, or EndGame ran) pending round starts and
// boss spawns are cancelled, and late round starts, deaths and ad answers are ignored.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Pausable.h"
#include "engine/base/Event.h"
#include "engine/core/Handle.h"
#include "match/GameState.h"

namespace engine {
class Collider;
class NavMeshLink;
}  // namespace engine
namespace QuarnSoftware::Dunmarch::Model {
class DifficultyMultiplier;
class GameSpawnInfoScriptableObject;
class LinearDifficultyMultiplier;
class CurveDifficultyMultiplier;
}  // namespace QuarnSoftware::Dunmarch::Model
namespace QuarnSoftware::Dunmarch::Utility {
class Pauser;
}
namespace QuarnSoftware::Dunmarch::Powerups {
class PowerupManager;
}
namespace QuarnSoftware::Dunmarch::AI {
class NavMeshAgentSpawner;
}

namespace QuarnSoftware::Dunmarch {

class Player;
class PointManager;
class RoundHealthPickups;
class MatchEndScreen;
class ExtraLifeOffer;

class RoundSpawner : public Utility::Pausable {
    DUNMARCH_COMPONENT(RoundSpawner)
public:
    enum class RoundEventType { START = 0, END = 1, BOSS_SPAWN = 2, BOSS_DIE = 3, PLAYER_DIE = 4 };
    // (new state, old state), raised before the state changes.
    using GameStateChange = engine::Event<GameState, GameState>;
    using RoundEvent = engine::Event<RoundEventType, const std::string&>;
    using LinkList = std::vector<engine::Handle<engine::NavMeshLink>>;
    using RecipePtr = std::shared_ptr<Model::GameSpawnInfoScriptableObject>;

    engine::Handle<Powerups::PowerupManager> PowerupManager;
    engine::Handle<RoundHealthPickups> HealthSpawner;
    engine::Handle<AI::NavMeshAgentSpawner> Spawner;
    engine::Handle<PointManager> Points;
    engine::Handle<MatchEndScreen> EndMatchController;
    // Every player of the scene, found when started.
    std::vector<engine::Handle<Player>> Players;
    // The recipe this match plays; empty when the scene has none for the selected difficulty.
    RecipePtr ActiveGameSpawnInfo;
    engine::Handle<Utility::Pauser> Pauser;
    engine::Handle<ExtraLifeOffer> OptInAdModal;
    bool ShowedAdForLife = false;
    std::map<int, LinkList> NavMeshLinksByAIType;
    // Every off-mesh link of the level; found at creation when the scene gives none.
    LinkList NavMeshLinks;
    // The backend allows the extra-life offer; false until it answers.
    bool ShowAdForLife = false;
    GameStateChange OnGameStateChange;
    // The level's recipes, one per difficulty. Filled from GameSpawnInfoPaths when created empty.
    std::vector<RecipePtr> GameSpawnInfos;
    // Asset paths of the recipes ("Recipes/Classic"), for scenes.
    std::vector<std::string> GameSpawnInfoPaths;
    // In the order of the recipe's area weights.
    std::vector<engine::Handle<engine::Collider>> CorrectlyOrderedSpawnAreas;
    std::shared_ptr<Model::LinearDifficultyMultiplier> linearDifficultyMultiplier;
    std::shared_ptr<Model::CurveDifficultyMultiplier> curveDifficultyMultiplier;
    std::shared_ptr<Model::LinearDifficultyMultiplier> bossLinearDifficultyMultiplier;
    std::shared_ptr<Model::CurveDifficultyMultiplier> bossCurveDifficultyMultiplier;
    RoundEvent OnRoundEvent;
    // Time term of the round-end bonus.
    float MaxTimeBonus = 120;
    // Boss-round interval; at least 1.
    int SpawnBossesEveryLevels = 3;
    // The current round.
    int Level = 0;
    bool IsLinearScaling = true;
    bool IsBossLinearScaling = true;
    int InitialEnemiesToSpawn = 25;
    int InitialBossesToSpawn = 1;
    bool IsTimeLimited = false;
    // Seconds.
    float TimeLimit = 0;
    // Game time of the round's last enemy spawn.
    float LastEnemySpawnTime = 0;
    // Seconds allowed to kill the round after its last spawn.
    float MaxEnemyKillTime = 30;
    // Time-trial seconds left.
    float Timeleft = 0;
    // Game time at which the match clock started, shifted by pauses.
    float StartTime = 0;
    // The time-trial clock has run out.
    bool EndedMatch = false;
    std::string LevelCompletedMessage = "Level {0} Completed";
    std::string TimeLimitedLevelCompleteMessage = "Enemies growing stronger...";
    std::string LevelStartingMessage = "Starting Level {0}";
    std::string BossLevelMessage = "BOSS LEVEL!";
    std::string TimeLimitedBossMessage = "Boss Incoming!";
    std::string PlayerDieMessage = "Oh no! You died!";
    std::string StartRoundMethod = "StartRound";
    std::shared_ptr<Model::DifficultyMultiplier> AdjustedDifficulty;
    std::shared_ptr<Model::DifficultyMultiplier> BossAdjustedDifficulty;

    GameState GetGameState() const { return m_GameState; }
    // A different value raises OnGameStateChange(new, old) first; the same value does nothing.
    void SetGameState(GameState state);

    void ResetPause() override;
    void StartRound();
    void OnPlayerDeath(const std::string& Id);
    // Linear or curve by IsLinearScaling (IsBossLinearScaling); empty before a recipe was applied.
    std::shared_ptr<Model::DifficultyMultiplier> GetDifficultyMultiplier() const;
    std::shared_ptr<Model::DifficultyMultiplier> GetBossDifficultyMultiplier() const;

    void OnPoolCreationCompleted();
    void OnLastEnemySpawn();
    void EndRound();
    void OnCompletedAd(bool Completed);
    void EndGameSuccess();
    void EndGame();
    void EndGame(bool IsVictory);

    // The match is ending: no further round starts, deaths or ad answers count.
    bool IsMatchEnding() const { return m_MatchEnding; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    // Creation.
    RecipePtr ChooseRecipe();
    void LoadRecipesFromPaths();
    void CopyFromRecipe(const Model::GameSpawnInfoScriptableObject& recipe);
    void SetupSpawnAreas(const Model::GameSpawnInfoScriptableObject& recipe);
    void ConfigureSpawner(const Model::GameSpawnInfoScriptableObject& recipe);
    void ConfigureScoringAndPowerups(const Model::GameSpawnInfoScriptableObject& recipe);
    void CollectNavMeshLinks();
    // Start.
    void BindSpawnerEvents();
    void FindPlayers();
    void AskForExtraLife();
    // Rounds (RoundSpawner_Rounds.cpp).
    bool IsBossRound(int level) const;
    void ApplyRoundCounts(int level);
    void UpdateLevelDisplays();
    void AnnounceRound(int level);
    void EnableJumpLinks(int level);
    void EnableLinksOfConfig(std::size_t configIndex, int aiType);
    void RunTimeTrialClock();
    void EndTimeTrial();
    void RaiseRoundEvent(RoundEventType type, const std::string& message);
    // Ending (RoundSpawner_End.cpp).
    void BeginMatchEnd();
    void DisablePlayerControls();
    bool AllPlayersDead() const;

    GameState m_GameState = GameState::BETWEEN_ROUNDS;
    bool m_Configured = false;
    bool m_MatchEnding = false;
    bool m_GameEnded = false;
    bool m_AwaitingAdAnswer = false;
    bool m_StartingRound = false;
};

}  // namespace QuarnSoftware::Dunmarch
