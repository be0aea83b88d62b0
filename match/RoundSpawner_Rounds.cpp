// Rounds: their start with counts and announcements, the jump links, the time-trial clock and the
// cleared round.
#include <cstdint>

#include "core/AIConfig.h"
#include "core/DifficultyMultiplier.h"
#include "core/GameSpawnInfoScriptableObject.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavigationSystem.h"
#include "match/InGameUI.h"
#include "match/NavMeshAgentSpawner.h"
#include "match/PointManager.h"
#include "match/RoundCollaborators.h"
#include "match/RoundMath.h"
#include "match/RoundSpawner.h"
#include "player/Player.h"

namespace QuarnSoftware::Dunmarch {

namespace {

// base + CeilToInt / FloorToInt(factor x (level x base)), the product of the integers taken exactly.
int ScaledCount(int base, int level, float factor, bool roundUp) {
    // The product is formed in 64 bits because level x base can exceed an int. With base 10, level
    // 3 and factor 0.25 the extra is 7.5, so rounding up gives 10 + 8 = 18 and rounding down gives
    // 10 + 7 = 17.
    const auto product = static_cast<float>(static_cast<std::int64_t>(level) * base);
    const int extra = roundUp ? CeilToInt(factor * product) : FloorToInt(factor * product);
    return SaturatingToInt(static_cast<double>(base) + extra);
}

}  // namespace

void RoundSpawner::StartRound() {
    if (!m_Configured) {
        engine::Log::Warning("RoundSpawner " + Name() + " has no spawn recipe: no round starts");
        return;
    }
    if (m_MatchEnding) {
        engine::Log::Info("Round start ignored: the match is ending");
        return;
    }
    if (m_StartingRound) {
        // A round whose total is reached at once would start the next one from inside this one.
        Invoke(StartRoundMethod, 0, [this] { StartRound(); });
        return;
    }
    // Stays set until the last line of the method, so a nested call is put off to a later Invoke
    // instead of raising Level twice within one start.
    m_StartingRound = true;
    ResetPause();
    if (RoundHealthPickups* pickups = HealthSpawner.Get())
        pickups->SpawnHealth();
    const int previous = Level;
    Level = previous + 1;
    const int level = Level;
    // Round 1 leaves the spawner's counts as they are; scaling begins with round 2. In both cases
    // this has to come before StartSpawning, since ApplyRoundCounts writes the numbers the spawner
    // is to use.
    if (previous != 0)
        ApplyRoundCounts(level);
    else
        SetGameState(GameState::SPAWNING);
    if (Spawner)
        Spawner->UpdatePlayersHUDs();
    UpdateLevelDisplays();
    if (Spawner)
        Spawner->StartSpawning(level);
    AnnounceRound(level);
    EnableJumpLinks(level);
    m_StartingRound = false;
}

// An interval below 1 turns boss rounds off, and testing it first also keeps the modulo from
// dividing by zero. With an interval of 5, rounds 5, 10 and 15 are boss rounds.
bool RoundSpawner::IsBossRound(int level) const {
    return SpawnBossesEveryLevels >= 1 && level % SpawnBossesEveryLevels == 0;
}

void RoundSpawner::ApplyRoundCounts(int level) {
    std::shared_ptr<Model::DifficultyMultiplier> enemies = GetDifficultyMultiplier();
    std::shared_ptr<Model::DifficultyMultiplier> bosses = GetBossDifficultyMultiplier();
    // Scaled from what the getters return and the absolute level, not from the adjusted values of
    // the round before, so the rounding and growth of earlier rounds do not pile up.
    AdjustedDifficulty = enemies ? enemies->MultiplyByLevel(level) : nullptr;
    BossAdjustedDifficulty = bosses ? bosses->MultiplyByLevel(level) : nullptr;
    AI::NavMeshAgentSpawner* spawner = Spawner.Get();
    if (!spawner)
        return;
    // Without a multiplier the factor is 0, and ScaledCount then returns the initial count
    // unchanged.
    const float enemyFactor = AdjustedDifficulty ? AdjustedDifficulty->SpawnCountMultiplier : 0.0f;
    spawner->NumberOfEnemiesToSpawn = ScaledCount(InitialEnemiesToSpawn, level, enemyFactor, true);
    const float bossFactor = BossAdjustedDifficulty ? BossAdjustedDifficulty->SpawnCountMultiplier : 0.0f;
    // Bosses round down, so a small factor adds none until the product reaches a whole number.
    // With 1 initial boss and a factor of 0.125, round 5 gives 1 + 0 and round 10, where the
    // product is 1.25, gives 1 + 1. Other rounds must write 0, or the count of the last boss round
    // would remain.
    spawner->BossesToSpawn =
        IsBossRound(level) ? ScaledCount(InitialBossesToSpawn, level, bossFactor, false) : 0;
}

void RoundSpawner::UpdateLevelDisplays() {
    if (!Points)
        return;
    // Copied so that a change to the player list during the updates cannot break the loop.
    const auto players = Points->Players;
    for (const engine::Handle<Player>& player : players) {
        if (player) {
            if (UI::InGameUI* hud = UI::InGameUI::Of(*player))
                hud->UpdateLevel();
        }
    }
}

// A boss round raises BOSS_SPAWN in place of START and ends in BOSS_ALIVE, while other rounds end
// in SPAWNING.
void RoundSpawner::AnnounceRound(int level) {
    if (IsBossRound(level)) {
        RaiseRoundEvent(RoundEventType::BOSS_SPAWN,
                        engine::Format(IsTimeLimited ? TimeLimitedBossMessage : BossLevelMessage, level));
        SetGameState(GameState::BOSS_ALIVE);
        return;
    }
    RaiseRoundEvent(
        RoundEventType::START,
        engine::Format(IsTimeLimited ? TimeLimitedLevelCompleteMessage : LevelStartingMessage, level));
    if (IsTimeLimited && level != 1 && Points) {
        // The bonus of the round just passed.
        const auto players = Points->Players;
        for (const engine::Handle<Player>& player : players) {
            // Points is tested again on each pass, so the loop copes if it is gone after an
            // earlier bonus.
            if (player && Points)
                Points->AddTimeTrialRoundBonus(player->Id, level - 1);
        }
    }
    SetGameState(GameState::SPAWNING);
}

void RoundSpawner::RaiseRoundEvent(RoundEventType type, const std::string& message) {
    if (!OnRoundEvent.IsEmpty())
        OnRoundEvent.Invoke(type, message);
}

// Links once enabled stay enabled.
void RoundSpawner::EnableJumpLinks(int level) {
    if (!ActiveGameSpawnInfo)
        return;
    const std::vector<AI::AIConfig>& configs = ActiveGameSpawnInfo->AiConfigs;
    for (std::size_t i = 0; i < configs.size(); ++i) {
        // Every config is tested again each round, so links that are already on are simply enabled
        // once more. A threshold of 3 takes effect at the start of round 3.
        if (configs[i].LevelToStartJumping <= level)
            EnableLinksOfConfig(i, configs[i].AiType);
    }
}

void RoundSpawner::EnableLinksOfConfig(std::size_t configIndex, int aiType) {
    const engine::NavigationSystem* navigation = engine::NavigationSystem::Of(GetWorld());
    // The config holds an index into the navigation system's agent types, while the link groups
    // are keyed by the agent type's id, hence the two lookups. A failure in either is logged and
    // ends only this config's turn.
    const engine::NavAgentType* agentType = navigation ? navigation->AgentTypeAt(aiType) : nullptr;
    if (!agentType) {
        engine::Log::Error("Error setting up ai configs: no navigation agent type at index " +
                           std::to_string(aiType));
        return;
    }
    auto group = NavMeshLinksByAIType.find(agentType->id);
    if (group == NavMeshLinksByAIType.end()) {
        engine::Log::Error("Error setting up ai configs: no navigation-mesh links of agent type " +
                           std::to_string(agentType->id));
        return;
    }
    for (std::size_t j = 0; j < group->second.size(); ++j) {
        engine::NavMeshLink* link = group->second[j].Get();
        if (!link) {
            engine::Log::Error(engine::Format(
                "Inner error enabling navmeshlinks by ai type {0} at index {1} and secondary index {2}",
                "the link no longer exists", configIndex, j));
            continue;
        }
        link->SetEnabled(true);
    }
}

// The clock starts at Start: the pool build-up and the wait before round 1 count against the limit;
// a pause between rounds does not stop it.
void RoundSpawner::RunTimeTrialClock() {
    const engine::GameTime& time = GetWorld().Time();
    if (Utility::GlobalGameVariables::Instance().IsPaused) {
        // Moving the start forward by each paused frame's time cancels that frame out, so 10
        // seconds of pause leave Timeleft where it was. This relies on the method running once per
        // frame.
        if (m_GameState != GameState::BETWEEN_ROUNDS)
            StartTime += time.DeltaTime();
        return;
    }
    if (!IsTimeLimited)
        return;
    // With a limit of 120, a start at 10 and the clock at 100, 30 seconds are left.
    Timeleft = TimeLimit - (time.Now() - StartTime);
    if (Timeleft <= 0) {
        // This branch is reached again on later frames while the time stays at or below zero;
        // EndedMatch lets the ending run only once.
        if (!EndedMatch)
            EndTimeTrial();
        EndedMatch = true;
        return;
    }
    const auto players = Players;
    for (const engine::Handle<Player>& player : players) {
        if (player) {
            if (UI::InGameUI* hud = UI::InGameUI::Of(*player))
                hud->UpdateTimeleft(Timeleft, TimeLimit);
        }
    }
}

// Running out of time counts as a win: the field is cleared first, and the victory follows after a
// short delay.
void RoundSpawner::EndTimeTrial() {
    // Has to come first: if clearing the enemies below reports a cleared round, EndRound finds
    // m_MatchEnding set and queues no further round.
    BeginMatchEnd();
    if (AI::NavMeshAgentSpawner* spawner = Spawner.Get()) {
        spawner->StopSpawning();
        spawner->KillAllEnemies();
    }
    // The bonus for the round in progress, which AnnounceRound would otherwise add only when the
    // next round starts.
    if (Points && !Players.empty() && Players.front())
        Points->AddTimeTrialRoundBonus(Players.front()->Id, Level);
    engine::Log::Info("Ending match from time limited out of time");
    Invoke("EndGameSuccess", 2, [this] { EndGameSuccess(); });
}

void RoundSpawner::EndRound() {
    if (m_MatchEnding)
        return;
    RaiseRoundEvent(RoundEventType::END, engine::Format(LevelCompletedMessage, Level));
    SetGameState(GameState::BETWEEN_ROUNDS);
    // Queued under the name that BeginMatchEnd cancels, so a match that ends within these five
    // seconds starts no further round.
    Invoke(StartRoundMethod, 5, [this] { StartRound(); });
}

void RoundSpawner::OnLastEnemySpawn() {
    LastEnemySpawnTime = GetWorld().Time().Now();
}

void RoundSpawner::OnPoolCreationCompleted() {
    Invoke(StartRoundMethod, 5, [this] { StartRound(); });
    // Only a first value: in a time-limited match RunTimeTrialClock works Timeleft out again from
    // StartTime.
    Timeleft = TimeLimit + 5;
}

}  // namespace QuarnSoftware::Dunmarch
