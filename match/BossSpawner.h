#pragma once
// The boss spawner of a level: the enemy spawner calls SpawnBoss(Level) once per boss of a boss
// round; it picks a kind by weight among those allowed for the round, copies the kind's
// configuration through the kind's own Create, scales the copy for the round, takes a boss from the
// kind's pool, sets it up for its kind (which scales it a second time) and sends it after a player.
// Boss deaths go to scoring, then to OnBossDie (the enemy spawner's count, the registry).
//
//   created: point generators, scene look-ups of missing references -> started: the recipe's boss
//   kinds, one pool per kind and frame once the recipe's boss configurations have loaded ->
//   SpawnBoss(Level) per boss.
//
// Boss objects are parented under this spawner (KillAllEnemies destroys them). A pooled boss keeps
// the subscriptions of its first spawn; this spawner takes them back when it is destroyed.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Routine.h"
#include "match/RoundCollaborators.h"

namespace engine {
class Canvas;
class Collider;
class GameObject;
class ObjectPool;
}  // namespace engine
namespace QuarnSoftware::Dunmarch {
class AliveEnemyManager;
class PointManager;
class RoundSpawner;
}  // namespace QuarnSoftware::Dunmarch
namespace QuarnSoftware::Dunmarch::AI {
class Enemy;
class EnemyScriptableObject;
class NavMeshAgentFollowTarget;
}  // namespace QuarnSoftware::Dunmarch::AI
namespace QuarnSoftware::Dunmarch::AI::Bosses {
class BaseBoss;
}
namespace QuarnSoftware::Dunmarch::AI::Utility {
class ColliderPointGenerator;
class SpawnWeight;
}  // namespace QuarnSoftware::Dunmarch::AI::Utility

namespace QuarnSoftware::Dunmarch {

class BossSpawner : public BossWaveSpawner {
    DUNMARCH_COMPONENT(BossSpawner)
public:
    using SpawnWeightPtr = std::shared_ptr<AI::Utility::SpawnWeight>;

    BossSpawner();

    static constexpr int POOL_SIZE = 2;
    // Tries of an area and point away from the players before the boss is placed at the last one.
    static constexpr int MAX_SPAWN_ATTEMPTS = 10;
    static constexpr const char* NOT_CONFIGURED_FORMAT =
        "Boss {0} is not properly configured in BossSpawner!";

    // The round controller, whose recipe supplies the boss kinds; found in the scene when empty.
    engine::Handle<RoundSpawner> Spawner;
    // Metres: no boss spawns this close to a player.
    float PlayerSafetyCheckRadius = 5;
    // Found in the scene when empty.
    engine::Handle<Dunmarch::PointManager> PointManager;
    // Found in the scene when empty.
    engine::Handle<Dunmarch::AliveEnemyManager> AliveEnemyManager;
    // The recipe's boss kinds (its own entries; weights are normalised in place). Without a round
    // controller's recipe at start, the kinds given here stay.
    std::vector<SpawnWeightPtr> Bosses;
    std::vector<SpawnWeightPtr> BossesAvailableForCurrentLevel;
    // The level's boss spawn areas (scene).
    std::vector<engine::Handle<engine::Collider>> SpawnAreas;
    // Parent of the bosses' health bars; the enemy spawner's canvas when empty.
    engine::Handle<engine::Canvas> HealthBarCanvas;
    std::uint32_t PlayerLayer = 0;
    int EnemiesLayer = 0;
    // Handed to the weighted pick, which draws its own number.
    float Value = 0;
    // The last boss spawned.
    engine::Handle<AI::NavMeshAgentFollowTarget> Agent;
    std::shared_ptr<AI::EnemyScriptableObject> Boss;
    engine::Handle<engine::GameObject> BossGameObject;
    SpawnWeightPtr ChosenSpawnWeight;
    engine::Handle<AI::Bosses::BaseBoss> Enemy;
    std::array<engine::Collider*, 1> Hits{};
    std::shared_ptr<Model::DifficultyMultiplier> LevelAdjustedDifficultyMultiplier;
    std::vector<std::shared_ptr<AI::Utility::ColliderPointGenerator>> ColliderPointGenerators;

    // One boss for round Level; false when none was placed (no kind, area, pool object or boss).
    bool SpawnBoss(int Level) override;
    void HandleEnemyDeath(AI::Enemy& Boss, const std::string& PlayerId, const engine::Vec3& DeathPosition);
    void HandleEnemyDamage(const std::string& PlayerId, int Damage);
    // Scales a configuration copy with LevelAdjustedDifficultyMultiplier (Level is not consulted):
    // health, damage and points rounded up, speed up, attack interval down to at least 0.01 s.
    void UpdateStatsFromDifficulty(int Level, AI::EnemyScriptableObject& BossScriptableObject) const;
    // The kinds allowed from Level, in order, with their weights divided by their sum.
    void NormalizeWeights(int Level);
    // Every boss kind of the recipe has its pool (or was reported as unusable).
    bool PoolsBuilt() const { return m_PoolsBuilt; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    struct Subscription {
        engine::Handle<AI::Enemy> boss;
        engine::EventToken dieToken = 0;
        engine::EventToken damageToken = 0;
    };

    void FindMissingReferences();
    bool RecipeLoadsComplete() const;
    engine::Routine BuildPools();
    void BuildPool(AI::Utility::SpawnWeight& weight);
    engine::ObjectPool* PoolOf(const AI::Utility::SpawnWeight& weight) const;

    bool FindSpawnPoint(engine::Vec3& point);
    engine::Vec3 GeneratePoint(const engine::Collider& collider) const;
    bool IsNearPlayer(const engine::Vec3& point);
    bool PrepareConfiguration();
    AI::Bosses::BaseBoss* TakeBoss();
    void SetupBoss(AI::Bosses::BaseBoss& boss, const engine::Vec3& point, int Level);
    void SetupHealthBar(AI::Bosses::BaseBoss& boss);
    void SubscribeTo(AI::Bosses::BaseBoss& boss);
    AI::NavMeshAgentFollowTarget& SetupChaser(AI::Bosses::BaseBoss& boss);
    void SendAfterRandomPlayer(AI::Bosses::BaseBoss& boss, AI::NavMeshAgentFollowTarget& chaser);

    std::vector<Subscription> m_Subscriptions;
    bool m_PoolsBuilt = false;
    bool m_WarnedNoPhysics = false;
};

}  // namespace QuarnSoftware::Dunmarch
