#pragma once
// Spawns the ordinary enemies of each round, one by one at a paced interval plus optional bursts,
// each in a spawn area and of an enemy kind chosen by weight, from one pool per kind. It schedules
// the round's bosses, counts spawns, kills and bosses, feeds the enemy bars of the players' HUDs and
// forwards kills and damage to scoring.
//
// Per round: StartSpawning -> spawning -> all spawned (OnLastEnemySpawn, one interval after the
// last spawn) -> all killed -> cleared (SpawnEnemies false, round bonus, EndRoundAction) -> the
// next StartSpawning. Only successful spawns count towards the round's total; a spawn that fails
// (no area or kind, no pool object, no free place) is tried again at the next step.
//
// Pools are built one per frame after the recipe's enemy configurations have loaded; a kind whose
// configuration or template is missing is reported and never spawned.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class Collider;
class GameObject;
class ObjectPool;
class Text;
}  // namespace engine
namespace QuarnSoftware::Dunmarch::Model {
class DifficultyMultiplier;
class GameSpawnInfoScriptableObject;
}  // namespace QuarnSoftware::Dunmarch::Model
namespace QuarnSoftware::Dunmarch {
class AliveEnemyManager;
class BossWaveSpawner;
class PointManager;
}  // namespace QuarnSoftware::Dunmarch
namespace QuarnSoftware::Dunmarch::AI::Utility {
class ColliderPointGenerator;
class SpawnAreaWeight;
class SpawnWeight;
}  // namespace QuarnSoftware::Dunmarch::AI::Utility

namespace QuarnSoftware::Dunmarch::AI {

class Enemy;
class EnemyScriptableObject;
class NavMeshAgentFollowTarget;

class NavMeshAgentSpawner : public engine::Component {
    DUNMARCH_COMPONENT(NavMeshAgentSpawner)
public:
    using LastEnemySpawnEvent = engine::Event<>;
    using PoolsCreated = engine::Event<>;
    using SpawnWeightPtr = std::shared_ptr<AI::Utility::SpawnWeight>;
    using SpawnAreaPtr = std::shared_ptr<AI::Utility::SpawnAreaWeight>;

    engine::Handle<Dunmarch::BossWaveSpawner> BossSpawner;
    engine::Handle<Dunmarch::AliveEnemyManager> AliveEnemyManager;
    bool StaticEnemyWeights = true;
    // The recipe's own weights (shared with it).
    std::vector<SpawnWeightPtr> EnemyPrefabs;
    // Keyed by the index in EnemyPrefabs; kinds that cannot spawn have no entry.
    std::map<int, engine::Handle<engine::ObjectPool>> Pools;
    // Seconds between spawns in round 1.
    float SpawnDelay = 1.25f;
    bool StaticSpawnAreaWeights = true;
    // Per-match copies of the recipe's area weights, each holding its collider handle.
    std::vector<SpawnAreaPtr> SpawnAreas;
    engine::Handle<Dunmarch::PointManager> PointManager;
    // Seconds between the bosses of a boss round.
    float SpawnBossDelay = 7;
    // Seconds; the current spawn interval.
    float WaitBetweenSpawns = 0;
    std::shared_ptr<const Model::DifficultyMultiplier> BaseDifficultyMultiplier;
    engine::Event<> EndRoundAction;
    int SpawnBossesEveryLevel = 3;
    LastEnemySpawnEvent OnLastEnemySpawn;
    bool IsTimeLimited = false;
    int BossesToSpawn = 0;
    bool SpawnEnemies = false;
    int SpawnedEnemies = 0;
    int NumberOfEnemiesToSpawn = 0;
    // Metres: no spawn this close to a player.
    float PlayerSafetyCheckRadius = 3.5f;
    engine::Handle<engine::Canvas> HealthBarCanvas;
    int BossesSpawned = 0;
    int BossesKilled = 0;
    std::vector<std::shared_ptr<AI::Utility::ColliderPointGenerator>> ColliderPointGenerators;
    std::vector<SpawnWeightPtr> EnemiesAvailableForCurrentLevel;
    int Level = 0;
    int EnemiesKilled = 0;
    engine::Handle<engine::Text> LoadingText;
    PoolsCreated OnPoolsCreated;
    std::uint32_t PlayerLayer = 0;
    int EnemiesLayer = 0;
    std::string RespawnEnemyWarning = "Enemy Spawn too close to player. Retrying a new location...";
    std::string InvalidEnemySetupError =
        "Missing Enemy script on EnemyScriptableObject ModelPrefab! This means the ModelPrefab has had the "
        "Enemy script removed! Adding dynamically now but this is an improper setup.";
    SpawnWeightPtr ChosenSpawnWeight;
    engine::Handle<engine::GameObject> EnemyGameObject;
    engine::Handle<AI::Enemy> Enemy;
    engine::Handle<AI::NavMeshAgentFollowTarget> Agent;
    std::shared_ptr<AI::EnemyScriptableObject> EnemyScriptableObject;
    std::array<engine::Collider*, 1> OverlapColliders{};
    float SummedWeight = 0;
    float Value = 0;
    engine::Vec3 SpawnLocation{0};
    std::vector<SpawnAreaPtr> AvailableSpawnAreas;
    std::string SpawnBossMethodName = "SpawnBoss";
    // Seconds the main routine waits between steps (WaitBetweenSpawns of the round).
    float Wait = 0;
    // The recipe being played (its bursts); set by the round controller.
    std::shared_ptr<Model::GameSpawnInfoScriptableObject> ActiveGameSpawnInfo;
    // Places tried for one spawn before it is put off to the next step.
    int MaxSpawnAttempts = 10;

    NavMeshAgentSpawner();
    ~NavMeshAgentSpawner() override;

    void StartSpawning(int Level);
    // Stops spawning and every routine of the spawner.
    void StopSpawning();
    // Returns every pooled enemy and removes the bosses parented here.
    void KillAllEnemies();
    // Cancels the boss spawns still pending (the match is ending).
    void CancelBossSpawns();
    void UpdatePlayersHUDs();
    void SpawnBoss();
    void OnBossDeath(AI::Enemy& boss, const std::string& PlayerId, const engine::Vec3& DeathPosition);
    void HandleEnemyDeath(AI::Enemy& Enemy, const std::string& PlayerId, const engine::Vec3& DeathPosition);
    void HandleEnemyDamage(const std::string& PlayerId, int Damage);

    // Round Level has bosses (a multiple of SpawnBossesEveryLevel, which must be at least 1).
    bool IsBossRound(int Level) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // Pools (NavMeshAgentSpawner_Pools.cpp).
    bool RecipeLoadsComplete() const;
    engine::Routine BuildPools();
    void BuildPool(std::size_t index);
    bool CanSpawnKind(std::size_t index) const;
    engine::ObjectPool* PoolOf(const AI::Utility::SpawnWeight& weight) const;
    // Rounds.
    void NormalizeEnemyWeights();
    void NormalizeAreaWeights();
    void ScheduleBosses();
    void StartBursts();
    engine::Routine SpawnEnemiesRoutine();
    engine::Routine BurstRoutine(std::size_t configIndex);
    engine::Routine SpawnBossWhenResumed();
    void SpawnBossNow();
    void CheckRoundCleared();
    void RaiseLastEnemySpawn();
    // One enemy (NavMeshAgentSpawner_Spawn.cpp).
    bool SpawnEnemy();
    bool FindSpawnLocation();
    const AI::Utility::SpawnAreaWeight* PickSpawnArea();
    engine::Vec3 GeneratePoint(const engine::Collider& collider) const;
    bool IsNearPlayer(const engine::Vec3& point);
    bool PrepareConfiguration();
    bool PlaceEnemy();
    engine::Handle<engine::GameObject> FirstPlayerCamera() const;
    void SetupEnemy(engine::GameObject& object);
    AI::NavMeshAgentFollowTarget& SetupChaser(engine::GameObject& object);
    void SubscribeTo(AI::Enemy& enemy);
    void FollowRandomPlayer(AI::NavMeshAgentFollowTarget& chaser);
    bool IsGamePaused() const;

    struct Subscription {
        engine::Handle<AI::Enemy> enemy;
        std::uint64_t dieToken = 0;
        std::uint64_t damageToken = 0;
    };
    // Taken back when the spawner goes, so that pooled enemies kept across scene loads can be
    // subscribed by the next match's spawner.
    std::vector<Subscription> m_Subscriptions;
    bool m_WarnedNoPhysics = false;
    bool m_BossSpawnsCancelled = false;
};

}  // namespace QuarnSoftware::Dunmarch::AI
