// The round controller's set-up: the recipe, the configuration of its neighbours, and the
// subscriptions made when it starts.
#include "match/RoundSpawner.h"

#include "core/CurveDifficultyMultiplier.h"
#include "core/GameSpawnInfoScriptableObject.h"
#include "core/GlobalGameVariables.h"
#include "core/LinearDifficultyMultiplier.h"
#include "core/Pauser.h"
#include "core/SpawnAreaWeight.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/physics/Collider.h"
#include "match/AssetSpawnResourceLoader.h"
#include "match/GameSpawnInfoLoader.h"
#include "match/NavMeshAgentSpawner.h"
#include "match/PointManager.h"
#include "match/RoundCollaborators.h"
#include "match/WhileAlive.h"
#include "player/Player.h"
#include "powerups/PlayerPowerupManager.h"
#include "powerups/PowerupManager.h"

namespace QuarnSoftware::Dunmarch {

namespace {

using Utility::GlobalGameVariables;

// Used for the log text when no recipe fits. The switch has no default case, so a value outside
// the four enumerators leaves it and reads "unknown".
const char* DifficultyName(Model::Difficulty difficulty) {
    switch (difficulty) {
        case Model::Difficulty::Classic:
            return "Classic";
        case Model::Difficulty::Hard:
            return "Hard";
        case Model::Difficulty::Nightmare:
            return "Nightmare";
        case Model::Difficulty::Challenge:
            return "Challenge";
    }
    return "unknown";
}

}  // namespace

// The registered fields are the scene's references, recipe paths, bonus limits and messages.
// Values that CopyFromRecipe overwrites, such as Level or TimeLimit, are not registered. The two
// methods are registered by name, and StartRoundMethod defaults to the same string as the first,
// so a rename has to cover both.
const engine::TypeInfo& RoundSpawner::StaticType() {
    using R = RoundSpawner;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<R, Utility::Pausable>("RoundSpawner", [](auto& t) {
            t.Field("PowerupManager", &R::PowerupManager)
                .Field("HealthSpawner", &R::HealthSpawner)
                .Field("Spawner", &R::Spawner)
                .Field("Points", &R::Points)
                .Field("EndMatchController", &R::EndMatchController)
                .Field("Pauser", &R::Pauser)
                .Field("OptInAdModal", &R::OptInAdModal)
                .Field("NavMeshLinks", &R::NavMeshLinks)
                .Field("GameSpawnInfoPaths", &R::GameSpawnInfoPaths)
                .Field("CorrectlyOrderedSpawnAreas", &R::CorrectlyOrderedSpawnAreas)
                .Field("MaxTimeBonus", &R::MaxTimeBonus)
                .Field("MaxEnemyKillTime", &R::MaxEnemyKillTime)
                .Field("LevelCompletedMessage", &R::LevelCompletedMessage)
                .Field("TimeLimitedLevelCompleteMessage", &R::TimeLimitedLevelCompleteMessage)
                .Field("LevelStartingMessage", &R::LevelStartingMessage)
                .Field("BossLevelMessage", &R::BossLevelMessage)
                .Field("TimeLimitedBossMessage", &R::TimeLimitedBossMessage)
                .Field("PlayerDieMessage", &R::PlayerDieMessage)
                .Method("StartRound", &R::StartRound)
                .Method("EndGameSuccess", &R::EndGameSuccess);
        });
    return type;
}

void RoundSpawner::SetGameState(GameState state) {
    if (state == m_GameState)
        return;
    const GameState old = m_GameState;
    // Listeners run before the assignment below, so GetGameState() called inside one still returns
    // the old state; they must take the new one from the first argument.
    if (!OnGameStateChange.IsEmpty())
        OnGameStateChange.Invoke(state, old);
    m_GameState = state;
}

// Resets its own pause first, then passes the reset on to each player's power-up manager. Before
// FindPlayers has run the list is empty and only the own pause is reset.
void RoundSpawner::ResetPause() {
    Pausable::ResetPause();
    for (const engine::Handle<Player>& player : Players) {
        if (player && player->PowerupManager)
            player->PowerupManager->ResetPause();
    }
}

// The flag is read at each call, so a caller that stores the result, as BindSpawnerEvents does for
// the spawner, keeps that multiplier even if the flag changes later.
std::shared_ptr<Model::DifficultyMultiplier> RoundSpawner::GetDifficultyMultiplier() const {
    if (IsLinearScaling)
        return linearDifficultyMultiplier;
    return curveDifficultyMultiplier;
}

std::shared_ptr<Model::DifficultyMultiplier> RoundSpawner::GetBossDifficultyMultiplier() const {
    if (IsBossLinearScaling)
        return bossLinearDifficultyMultiplier;
    return bossCurveDifficultyMultiplier;
}

// The order matters: ChooseRecipe settles the time-trial flag for a challenge, CopyFromRecipe
// reads that flag into IsTimeLimited, and ConfigureSpawner hands IsTimeLimited to the enemy
// spawner. Resetting the stats and collecting the links happen even when no recipe was found.
void RoundSpawner::OnCreate() {
    if (ExtraLifeOffer* offer = OptInAdModal.Get()) {
        offer->OnSuccessfullyWatchedAd.Subscribe(
            WhileAlive(*this, [](RoundSpawner& self, bool completed) { self.OnCompletedAd(completed); }));
    }
    // Recipes already in the list win; the paths are then not loaded at all.
    if (GameSpawnInfos.empty())
        LoadRecipesFromPaths();
    ActiveGameSpawnInfo = ChooseRecipe();
    if (ActiveGameSpawnInfo) {
        CopyFromRecipe(*ActiveGameSpawnInfo);
        SetupSpawnAreas(*ActiveGameSpawnInfo);
        ConfigureSpawner(*ActiveGameSpawnInfo);
        ConfigureScoringAndPowerups(*ActiveGameSpawnInfo);
        // OnStart and OnFrame test this flag. Without a recipe it stays false, so no spawner or
        // player events are bound and the clock does not run.
        m_Configured = true;
    }
    GlobalGameVariables::Instance().ResetStats();
    CollectNavMeshLinks();
}

void RoundSpawner::LoadRecipesFromPaths() {
    for (const std::string& path : GameSpawnInfoPaths) {
        // A path that yields no recipe is skipped, so positions in GameSpawnInfos need not match
        // those in GameSpawnInfoPaths. ChooseRecipe searches by difficulty and does not depend on
        // them.
        if (RecipePtr recipe = Model::GameSpawnInfoLoader::Load(GetWorld().Assets(), path))
            GameSpawnInfos.push_back(std::move(recipe));
    }
}

// A normal match plays its level's recipe for the difficulty; the challenge's recipe in the game
// state is read only for a challenge and never replaced.
RoundSpawner::RecipePtr RoundSpawner::ChooseRecipe() {
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    const std::string level = GetGameObject().GetScene() ? GetGameObject().GetScene()->Name() : std::string();
    if (game.Difficulty == Model::Difficulty::Challenge) {
        if (!game.ChallengeGameSpawnInfo) {
            engine::Log::Error("No challenge spawn recipe to play on level " + level +
                               ": the match cannot start");
            return nullptr;
        }
        // Written to the shared game state because CopyFromRecipe takes the time-trial flag from
        // there. For the other difficulties this function leaves the flag as it finds it.
        game.IsTimeTrial = game.ChallengeGameSpawnInfo->IsTimeLimited;
        return game.ChallengeGameSpawnInfo;
    }
    // The first recipe with the selected difficulty is taken; a later duplicate is ignored and
    // empty entries are passed over.
    for (const RecipePtr& recipe : GameSpawnInfos) {
        if (recipe && recipe->Difficulty == game.Difficulty)
            return recipe;
    }
    engine::Log::Error(std::string("No spawn recipe for difficulty ") + DifficultyName(game.Difficulty) +
                       " on level " + level + ": the match cannot start");
    return nullptr;
}

// Builds both the linear and the curve multiplier for enemies and for bosses, whatever the scaling
// flags say, so that the two getters can return either kind. The objects are new for this
// controller.
void RoundSpawner::CopyFromRecipe(const Model::GameSpawnInfoScriptableObject& recipe) {
    Level = recipe.StartingLevel;
    IsLinearScaling = recipe.IsStandardEnemyLinearScaling;
    linearDifficultyMultiplier =
        std::make_shared<Model::LinearDifficultyMultiplier>(recipe.StandardEnemyLinearDifficulty);
    curveDifficultyMultiplier =
        std::make_shared<Model::CurveDifficultyMultiplier>(recipe.StandardEnemyCurveDifficulty);
    InitialBossesToSpawn = recipe.BossSpawnCount;
    IsBossLinearScaling = recipe.IsBossLinearScaling;
    bossLinearDifficultyMultiplier =
        std::make_shared<Model::LinearDifficultyMultiplier>(recipe.LinearBossDifficulty);
    bossCurveDifficultyMultiplier =
        std::make_shared<Model::CurveDifficultyMultiplier>(recipe.CurveBossDifficulty);
    SpawnBossesEveryLevels = recipe.BossSpawnLevelInterval;
    // An interval below 1 cannot space out boss rounds. A recipe with 0, for example, logs the
    // error and plays with 3, and BindSpawnerEvents later gives the spawner this corrected value.
    if (SpawnBossesEveryLevels < 1) {
        engine::Log::Error("Spawn recipe " + recipe.ObjectName + " has BossSpawnLevelInterval " +
                           std::to_string(SpawnBossesEveryLevels) + "; it must be at least 1. Using 3");
        SpawnBossesEveryLevels = 3;
    }
    InitialEnemiesToSpawn = recipe.InitialEnemiesToSpawn;
    // Whether the match is timed comes from the game state, while its length comes from the
    // recipe. For a challenge both agree with the recipe, since ChooseRecipe has just copied its
    // flag.
    IsTimeLimited = GlobalGameVariables::Instance().IsTimeTrial;
    TimeLimit = recipe.TimeLimitSeconds;
}

// Pairs weight i of the recipe with collider i of the scene, up to the shorter list. With 5
// weights and 3 areas, used drops from 5 to 3 and the last two weights are left out; with 3
// weights and 5 areas it stays 3 and the last two areas get no entry.
void RoundSpawner::SetupSpawnAreas(const Model::GameSpawnInfoScriptableObject& recipe) {
    const std::size_t weights = recipe.SpawnAreaWeights.size();
    const std::size_t areas = CorrectlyOrderedSpawnAreas.size();
    std::size_t used = weights;
    if (areas < weights) {
        const std::string level =
            GetGameObject().GetScene() ? GetGameObject().GetScene()->Name() : std::string();
        engine::Log::Warning(
            engine::Format("More SpawnAreasWeights configured than CorrectlyOrderedSpawnAreas on level {0}. "
                           "Only using first {1} ",
                           level, areas));
        used = areas;
    } else if (weights < areas) {
        engine::Log::Warning(
            engine::Format("More Spawn Areas configure in scene than GameSpawnInfo supports. Will "
                           "only use the first {0} spawn areas in scene.",
                           weights));
    }
    AI::NavMeshAgentSpawner* spawner = Spawner.Get();
    if (!spawner)
        return;
    // Replaces whatever areas the spawner had, so areas set on it directly in the scene do not
    // survive a configured match.
    spawner->SpawnAreas.clear();
    for (std::size_t i = 0; i < used; ++i) {
        // An empty weight drops its area too, but the index still advances, so the pairs after it
        // stay aligned.
        if (!recipe.SpawnAreaWeights[i])
            continue;
        // The weight is copied before its collider is set. The recipe is shared and may outlive
        // this scene, so the scene's collider must not be written into it.
        auto area = std::make_shared<AI::Utility::SpawnAreaWeight>(*recipe.SpawnAreaWeights[i]);
        area->SpawnArea = CorrectlyOrderedSpawnAreas[i];
        spawner->SpawnAreas.push_back(std::move(area));
    }
}

// Needs CopyFromRecipe to have run, because IsTimeLimited is taken from this controller and not
// from the recipe. A missing spawner is logged but does not stop the rest of the set-up.
void RoundSpawner::ConfigureSpawner(const Model::GameSpawnInfoScriptableObject& recipe) {
    AI::NavMeshAgentSpawner* spawner = Spawner.Get();
    if (!spawner) {
        engine::Log::Error("RoundSpawner " + Name() + " has no enemy spawner: no enemies will come");
        return;
    }
    spawner->EnemyPrefabs = recipe.SpawnWeights;
    spawner->StaticSpawnAreaWeights = recipe.StaticSpawnAreaWeights;
    spawner->SpawnDelay = recipe.SpawnRate;
    spawner->IsTimeLimited = IsTimeLimited;
    // Clearing removes every earlier subscriber, not just this controller's own, so other code
    // that wants this event has to subscribe after this point. Subscribing here and not in OnStart
    // also catches pools that are finished before the controller starts.
    spawner->OnPoolsCreated.Clear();
    spawner->OnPoolsCreated.Subscribe(
        WhileAlive(*this, [](RoundSpawner& self) { self.OnPoolCreationCompleted(); }));
    spawner->SpawnBossDelay = static_cast<float>(recipe.BossSpawnDelay);
    spawner->ActiveGameSpawnInfo = ActiveGameSpawnInfo;
}

// Scoring and power-ups are independent: a scene without a point manager can still grant the
// permanent power-up, and the reverse.
void RoundSpawner::ConfigureScoringAndPowerups(const Model::GameSpawnInfoScriptableObject& recipe) {
    if (PointManager* points = Points.Get()) {
        points->BaseHealthBonus = recipe.BaseHealthBonus;
        points->BaseTimeleftBonus = recipe.BaseTimeleftBonus;
    }
    Powerups::PowerupManager* powerups = PowerupManager.Get();
    if (!recipe.PermanentPowerup || !powerups)
        return;
    // The template path is known before its load completes; the power-up manager loads it itself.
    std::string path;
    // The request takes precedence over the loaded template. If a request exists but its path is
    // empty, the template is not tried and the warning below follows.
    if (recipe.PowerupResourceRequest)
        path = recipe.PowerupResourceRequest->Path;
    else if (recipe.Powerup)
        path = recipe.Powerup->Path;
    if (path.empty()) {
        engine::Log::Warning("Spawn recipe " + recipe.ObjectName +
                             " grants a permanent power-up but names none");
        return;
    }
    // Both values are set together, and only for a non-empty path, so the grant is not switched on
    // here without a template to go with it.
    powerups->PermanentPowerup = path;
    powerups->AlwaysGrantPlayerPowerup = true;
}

// Groups the links by agent type and switches them all off, so each starts the match disabled
// until a round enables it. This happens without a recipe as well. The scene is searched only if
// its list is empty.
void RoundSpawner::CollectNavMeshLinks() {
    if (NavMeshLinks.empty()) {
        for (engine::NavMeshLink* link : GetWorld().FindObjectsOfType<engine::NavMeshLink>(true))
            NavMeshLinks.emplace_back(link);
        engine::Log::Warning(
            "Nav Mesh Links are not assigned in inspector. This adds a delay to game start. Assign in "
            "inspector "
            "instead of making it find them all at runtime");
    }
    for (const engine::Handle<engine::NavMeshLink>& link : NavMeshLinks) {
        // An empty handle in the scene's list is skipped before its agent type is read.
        if (!link)
            continue;
        NavMeshLinksByAIType[link->AgentTypeId].push_back(link);
        link->SetEnabled(false);
    }
}

// Clearing the pause flag and taking the start time happen for every scene; the rest needs the
// recipe chosen in OnCreate.
void RoundSpawner::OnStart() {
    GlobalGameVariables::Instance().IsPaused = false;
    StartTime = GetWorld().Time().Now();
    if (!m_Configured)
        return;
    // Set again from the recipe, so a change made to Level between creation and start is lost.
    Level = ActiveGameSpawnInfo->StartingLevel;
    BindSpawnerEvents();
    FindPlayers();
    AskForExtraLife();
    // The state already begins as BETWEEN_ROUNDS, so listeners hear of this call only if something
    // changed the state before the start.
    SetGameState(GameState::BETWEEN_ROUNDS);
    if (RoundHealthPickups* pickups = HealthSpawner.Get())
        pickups->Setup(ActiveGameSpawnInfo->Difficulty);
}

void RoundSpawner::BindSpawnerEvents() {
    AI::NavMeshAgentSpawner* spawner = Spawner.Get();
    if (!spawner)
        return;
    spawner->SpawnBossesEveryLevel = SpawnBossesEveryLevels;
    // In a time trial the last spawn of a round starts the next one directly, and EndRoundAction
    // is left unbound because rounds do not wait to be cleared. In ordinary play the last spawn
    // and the end of the round each have their own handler.
    if (IsTimeLimited) {
        spawner->OnLastEnemySpawn.Subscribe(WhileAlive(*this, [](RoundSpawner& self) { self.StartRound(); }));
    } else {
        spawner->OnLastEnemySpawn.Subscribe(
            WhileAlive(*this, [](RoundSpawner& self) { self.OnLastEnemySpawn(); }));
        spawner->EndRoundAction.Subscribe(WhileAlive(*this, [](RoundSpawner& self) { self.EndRound(); }));
    }
    spawner->BaseDifficultyMultiplier = GetDifficultyMultiplier();
    spawner->NumberOfEnemiesToSpawn = InitialEnemiesToSpawn;
    // The boss spawner is reached through the enemy spawner, so a scene without the latter leaves
    // the boss multiplier unset here.
    if (BossWaveSpawner* bosses = spawner->BossSpawner.Get())
        bosses->DifficultyMultiplier = GetBossDifficultyMultiplier();
}

// Clearing the list does not undo the death subscriptions. A second call would subscribe again and
// OnPlayerDeath would run twice for one death, so this is meant to run once, from OnStart.
void RoundSpawner::FindPlayers() {
    Players.clear();
    for (Player* player : GetWorld().FindObjectsOfType<Player>()) {
        Players.emplace_back(player);
        player->OnDie.Subscribe(
            WhileAlive(*this, [](RoundSpawner& self, const std::string& id) { self.OnPlayerDeath(id); }));
    }
}

// The match does not wait for the answer; without one no extra life is offered.
void RoundSpawner::AskForExtraLife() {
    if (ExtraLifeOffer* offer = OptInAdModal.Get()) {
        // The handler only stores the answer, so the flag may still turn true in the middle of a
        // round.
        offer->ShouldShowAdForLife(
            WhileAlive(*this, [](RoundSpawner& self, bool allowed) { self.ShowAdForLife = allowed; }));
    }
}

void RoundSpawner::OnFrame() {
    // Without an applied recipe TimeLimit is still its default 0, so the clock would have no match
    // time to count.
    if (m_Configured)
        RunTimeTrialClock();
}

}  // namespace QuarnSoftware::Dunmarch
