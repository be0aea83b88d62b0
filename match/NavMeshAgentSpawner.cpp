// The enemy spawner's rounds: starting and stopping, the paced and burst routines, bosses, deaths
// and the cleared round.
#include "match/NavMeshAgentSpawner.h"

#include <algorithm>

#include "core/BurstSpawnConfigScriptableObject.h"
#include "core/DifficultyMultiplier.h"
#include "core/GameSpawnInfoScriptableObject.h"
#include "core/GlobalGameVariables.h"
#include "core/SpawnAreaWeight.h"
#include "core/SpawnWeight.h"
#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "match/ColliderPointGenerator.h"
#include "match/InGameUI.h"
#include "match/PointManager.h"
#include "match/RoundCollaborators.h"
#include "match/WhileAlive.h"
#include "player/Player.h"

namespace QuarnSoftware::Dunmarch::AI {

namespace {
// Lower limit in seconds for the round's spawn interval, so that a large spawn rate multiplier
// cannot bring the wait down to zero or below.
constexpr float kMinimumSpawnInterval = 0.05f;
// Seconds between checks of a boss spawn held back by a pause.
constexpr float kBossResumeCheck = 0.1f;
}  // namespace

const engine::TypeInfo& NavMeshAgentSpawner::StaticType() {
    using N = NavMeshAgentSpawner;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<N, engine::Component>("NavMeshAgentSpawner", [](auto& t) {
            t.Field("BossSpawner", &N::BossSpawner)
                .Field("AliveEnemyManager", &N::AliveEnemyManager)
                .Field("StaticEnemyWeights", &N::StaticEnemyWeights)
                .Field("SpawnDelay", &N::SpawnDelay)
                .Field("StaticSpawnAreaWeights", &N::StaticSpawnAreaWeights)
                .Field("PointManager", &N::PointManager)
                .Field("SpawnBossDelay", &N::SpawnBossDelay)
                .Field("SpawnBossesEveryLevel", &N::SpawnBossesEveryLevel)
                .Field("PlayerSafetyCheckRadius", &N::PlayerSafetyCheckRadius)
                .Field("HealthBarCanvas", &N::HealthBarCanvas)
                .Field("LoadingText", &N::LoadingText)
                .Field("RespawnEnemyWarning", &N::RespawnEnemyWarning)
                .Field("InvalidEnemySetupError", &N::InvalidEnemySetupError)
                .Field("MaxSpawnAttempts", &N::MaxSpawnAttempts)
                .Method("SpawnBoss", &N::SpawnBoss);
        });
    return type;
}

NavMeshAgentSpawner::NavMeshAgentSpawner() {
    ColliderPointGenerators.push_back(std::make_shared<AI::Utility::MeshColliderPointGenerator>());
    ColliderPointGenerators.push_back(std::make_shared<AI::Utility::BoxColliderPointGenerator>());
}

NavMeshAgentSpawner::~NavMeshAgentSpawner() = default;

void NavMeshAgentSpawner::OnCreate() {
    if (BossWaveSpawner* bosses = BossSpawner.Get()) {
        bosses->OnBossDie.Subscribe(
            WhileAlive(*this, [](NavMeshAgentSpawner& self, AI::Enemy& boss, const std::string& id,
                                 const engine::Vec3& position) { self.OnBossDeath(boss, id, position); }));
        // The registry needs its own subscription because OnBossDeath only counts and refreshes
        // the HUDs. For ordinary enemies HandleEnemyDeath tells the registry itself.
        if (Dunmarch::AliveEnemyManager* registry = AliveEnemyManager.Get()) {
            bosses->OnBossDie.Subscribe(WhileAlive(
                *registry, [](Dunmarch::AliveEnemyManager& self, AI::Enemy& boss, const std::string& id,
                              const engine::Vec3& position) { self.OnBossDie(boss, id, position); }));
        }
    }
    PlayerLayer = engine::Layers::GetMask({"Player"});
    // This is a layer index, unlike the mask above. A negative lookup result is raised to 0, so
    // the stored index is never negative.
    EnemiesLayer = std::max(engine::Layers::NameToLayer("Enemies"), 0);
}

void NavMeshAgentSpawner::OnStart() {
    // StartSpawning and StopSpawning stop every routine, this one included, so the pools must be
    // complete before the first round starts.
    StartRoutine(BuildPools());
}

void NavMeshAgentSpawner::OnFrame() {
    CheckRoundCleared();
}

void NavMeshAgentSpawner::OnDestroyed() {
    for (const Subscription& subscription : m_Subscriptions) {
        // The handle is checked because an enemy may have been destroyed before the spawner; then
        // there is nothing left to unsubscribe from.
        if (AI::Enemy* enemy = subscription.enemy.Get()) {
            enemy->OnDie.Unsubscribe(subscription.dieToken);
            enemy->OnTakeDamage.Unsubscribe(subscription.damageToken);
        }
    }
    m_Subscriptions.clear();
}

bool NavMeshAgentSpawner::IsBossRound(int level) const {
    // The first test also guards the remainder against division by zero. With a value of 3, rounds
    // 3, 6 and 9 are boss rounds; with 0 there are none.
    return SpawnBossesEveryLevel >= 1 && level % SpawnBossesEveryLevel == 0;
}

// Resets the round's counters and starts its routines. NumberOfEnemiesToSpawn, BossesToSpawn,
// BaseDifficultyMultiplier and ActiveGameSpawnInfo are read but not set here, so the caller must
// set them first.
void NavMeshAgentSpawner::StartSpawning(int level) {
    StopAllRoutines();
    Level = level;
    BossesSpawned = 0;
    BossesKilled = 0;
    SpawnedEnemies = 0;
    std::shared_ptr<Model::DifficultyMultiplier> round =
        BaseDifficultyMultiplier ? BaseDifficultyMultiplier->MultiplyByLevel(level) : nullptr;
    WaitBetweenSpawns = SpawnDelay;
    // Round 1, or a match without a multiplier, keeps SpawnDelay. Otherwise a delay of 1.25 s and
    // a multiplier of 0.2 give 1.25 - 0.25 = 1 s, while a multiplier of 1 would give 0 and is
    // raised to 0.05 s.
    if (level != 1 && round)
        WaitBetweenSpawns =
            std::max(SpawnDelay - SpawnDelay * round->SpawnRateMultiplier, kMinimumSpawnInterval);
    NormalizeEnemyWeights();
    NormalizeAreaWeights();
    // Must be true before the spawn routine starts, since its loop tests the flag at the first
    // step and would end at once.
    SpawnEnemies = true;
    m_BossSpawnsCancelled = false;
    if (IsBossRound(level))
        ScheduleBosses();
    EnemiesKilled = 0;
    Wait = WaitBetweenSpawns;
    StartRoutine(SpawnEnemiesRoutine());
    StartBursts();
}

// These calls outlive the round: in time trial a boss round's bosses still come in the next one.
void NavMeshAgentSpawner::ScheduleBosses() {
    if (!BossSpawner && BossesToSpawn > 0) {
        engine::Log::Warning("No boss spawner in the scene: boss round " + std::to_string(Level) +
                             " has no bosses");
        // Without this the round could not be cleared, because CheckRoundCleared would wait for
        // boss kills that cannot happen.
        BossesToSpawn = 0;
    }
    // The first boss also waits a full delay: with 7 s and three bosses they come after 7, 14 and
    // 21 s. The shared name lets CancelBossSpawns drop all of them together.
    for (int i = 1; i <= BossesToSpawn; ++i)
        Invoke(SpawnBossMethodName, SpawnBossDelay * static_cast<float>(i), [this] { SpawnBoss(); });
}

void NavMeshAgentSpawner::StartBursts() {
    const Model::GameSpawnInfoScriptableObject* recipe = ActiveGameSpawnInfo.get();
    if (!recipe || !recipe->IsBurstSpawnEnabled || !recipe->BurstSpawnConfig)
        return;
    const std::vector<BurstSpawnConfig>& bursts = recipe->BurstSpawnConfig->BurstSpawnConfigs;
    for (std::size_t k = 0; k < bursts.size(); ++k) {
        // StartLevel is a lower bound, so a burst with StartLevel 4 runs in round 4 and in each
        // later round.
        if (bursts[k].StartLevel <= Level)
            StartRoutine(BurstRoutine(k));
    }
}

void NavMeshAgentSpawner::StopSpawning() {
    // With the flag off CheckRoundCleared returns early, so a stopped round is not reported as
    // cleared. Boss calls still pending are left to CancelBossSpawns.
    SpawnEnemies = false;
    StopAllRoutines();
}

void NavMeshAgentSpawner::KillAllEnemies() {
    for (const auto& [index, handle] : Pools) {
        engine::ObjectPool* pool = handle.Get();
        if (!pool)
            continue;
        // Works on a copy of the child list, so the loop stays valid if deactivating a member
        // changes the pool's children.
        const std::vector<engine::Transform*> members = pool->GetTransform().Children();
        for (engine::Transform* member : members) {
            engine::GameObject& object = member->GetGameObject();
            if (!object.ActiveSelf())
                continue;
            // A dying enemy (its death animation still playing) left the registry when it died.
            AI::Enemy* enemy = object.GetComponentInChildren<AI::Enemy>();
            // Only the registry is told. Going round HandleEnemyDeath means that these removals
            // are not scored from here and do not raise EnemiesKilled.
            if (enemy && !enemy->IsDead() && AliveEnemyManager)
                AliveEnemyManager->OnEnemyDie(*enemy, std::string(), object.GetTransform().Position());
            object.SetActive(false);
        }
    }
    const std::vector<engine::Transform*> children = GetTransform().Children();
    for (engine::Transform* child : children)
        GetWorld().Destroy(child->GetGameObject());
}

void NavMeshAgentSpawner::CancelBossSpawns() {
    CancelInvoke(SpawnBossMethodName);
    // CancelInvoke does not reach a boss already waiting in SpawnBossWhenResumed, which is a
    // routine. The flag stops that one in SpawnBossNow and holds until the next StartSpawning.
    m_BossSpawnsCancelled = true;
}

void NavMeshAgentSpawner::UpdatePlayersHUDs() {
    if (IsTimeLimited || !PointManager)
        return;
    const auto players = PointManager->Players;
    for (const engine::Handle<Dunmarch::Player>& player : players) {
        if (!player)
            continue;
        if (Dunmarch::UI::InGameUI* hud = Dunmarch::UI::InGameUI::Of(*player))
            hud->UpdateEnemies(SpawnedEnemies, NumberOfEnemiesToSpawn, EnemiesKilled, BossesToSpawn,
                               BossesSpawned, BossesKilled);
    }
}

// One step at once, then one after each wait; the event follows one interval after the last spawn.
// Only spawns that happened count towards the round's total.
engine::Routine NavMeshAgentSpawner::SpawnEnemiesRoutine() {
    while (SpawnEnemies && SpawnedEnemies < NumberOfEnemiesToSpawn) {
        // A paused or failed step leaves the count alone, so the loop keeps waiting and trying
        // until the total is reached or spawning stops.
        if (!IsGamePaused() && SpawnEnemy())
            SpawnedEnemies += 1;
        co_await engine::wait::Seconds{Wait};
    }
    RaiseLastEnemySpawn();
}

// Bursts draw on the round's total: they bring its enemies faster, not more of them.
engine::Routine NavMeshAgentSpawner::BurstRoutine(std::size_t configIndex) {
    // Copied rather than referenced, so the burst keeps its own settings across the waits even if
    // the active recipe is replaced.
    const BurstSpawnConfig config = ActiveGameSpawnInfo->BurstSpawnConfig->BurstSpawnConfigs[configIndex];
    const int level = Level;
    int count = 0;
    co_await engine::wait::Seconds{config.SpawnDelay};
    if (Level != level)
        co_return;
    // SpawnedEnemies is shared with the main routine and the other bursts. With 18 of 20 enemies
    // out, a burst of 5 adds at most 2.
    while (SpawnEnemies && SpawnedEnemies < NumberOfEnemiesToSpawn && count < config.SpawnCount) {
        if (!IsGamePaused() && SpawnEnemy()) {
            SpawnedEnemies += 1;
            count += 1;
        }
        co_await engine::wait::Seconds{config.IncrementalDelay};
    }
    // A burst that merely used up its own SpawnCount raises nothing; the main routine goes on to
    // the total.
    if (SpawnedEnemies >= NumberOfEnemiesToSpawn)
        RaiseLastEnemySpawn();
}

void NavMeshAgentSpawner::RaiseLastEnemySpawn() {
    if (!OnLastEnemySpawn.IsEmpty())
        OnLastEnemySpawn.Invoke();
}

void NavMeshAgentSpawner::SpawnBoss() {
    // The pause is tested when the delayed call fires, so a boss that falls due during a pause is
    // held back, not lost.
    if (IsGamePaused())
        StartRoutine(SpawnBossWhenResumed());
    else
        SpawnBossNow();
}

engine::Routine NavMeshAgentSpawner::SpawnBossWhenResumed() {
    while (IsGamePaused())
        co_await engine::wait::Seconds{kBossResumeCheck};
    SpawnBossNow();
}

void NavMeshAgentSpawner::SpawnBossNow() {
    BossWaveSpawner* bosses = BossSpawner.Get();
    // Tested here, at the last moment, because a cancellation may have come while the boss waited
    // for the pause to end.
    if (m_BossSpawnsCancelled || !bosses)
        return;
    if (bosses->SpawnBoss(Level)) {
        BossesSpawned += 1;
    } else {
        engine::Log::Warning("A boss of round " + std::to_string(Level) +
                             " could not be spawned; the round waits for one boss less");
        // Lowers the target so that the round can still be cleared: if one of three bosses fails,
        // two boss kills are enough.
        BossesToSpawn = std::max(BossesToSpawn - 1, 0);
    }
    UpdatePlayersHUDs();
}

void NavMeshAgentSpawner::OnBossDeath(AI::Enemy& /*boss*/, const std::string& /*PlayerId*/,
                                      const engine::Vec3& /*DeathPosition*/) {
    BossesKilled += 1;
    UpdatePlayersHUDs();
}

void NavMeshAgentSpawner::HandleEnemyDeath(AI::Enemy& enemy, const std::string& PlayerId,
                                           const engine::Vec3& DeathPosition) {
    if (PointManager)
        PointManager->OnEnemyDie(PlayerId, enemy.EnemyDataType, enemy.PointValue, enemy.Experience,
                                 DeathPosition);
    if (AliveEnemyManager)
        AliveEnemyManager->OnEnemyDie(enemy, PlayerId, DeathPosition);
    // Counted before the HUD update, so the bars already include this kill. The round's end is
    // left to the next CheckRoundCleared, after scoring and the registry have handled the death.
    EnemiesKilled += 1;
    UpdatePlayersHUDs();
}

void NavMeshAgentSpawner::HandleEnemyDamage(const std::string& PlayerId, int Damage) {
    if (PointManager)
        PointManager->OnEnemyDamage(PlayerId, Damage);
}

void NavMeshAgentSpawner::CheckRoundCleared() {
    // Time-limited rounds are not ended by kills. SpawnEnemies also serves as a latch: it goes
    // false on clearing, so the following frames do not raise EndRoundAction again.
    if (IsTimeLimited || !SpawnEnemies)
        return;
    const bool enemiesDone =
        SpawnedEnemies >= NumberOfEnemiesToSpawn && EnemiesKilled >= NumberOfEnemiesToSpawn;
    // Outside boss rounds the boss counters are ignored; in a boss round with a target of 0 this
    // holds at once.
    const bool bossesDone = !IsBossRound(Level) || BossesKilled >= BossesToSpawn;
    if (!enemiesDone || !bossesDone)
        return;
    // Cleared before the action is raised: a listener may call StartSpawning directly, and
    // resetting the flag afterwards would switch off the new round.
    SpawnEnemies = false;
    if (PointManager)
        PointManager->EndRoundBonus();
    EndRoundAction.Invoke();
}

bool NavMeshAgentSpawner::IsGamePaused() const {
    return Dunmarch::Utility::GlobalGameVariables::Instance().IsPaused;
}

}  // namespace QuarnSoftware::Dunmarch::AI
