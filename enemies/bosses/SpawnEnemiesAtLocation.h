#pragma once
// Summons adds around this object's position at once (the Skeleton moves it under the player and
// calls Spawn): each add lands within Radius on both horizontal axes, is registered first, and
// chases after SpawnAnimationDelay. An add with a timed disable shows its time left and disappears
// when it runs out. The pool of EnemyPrefab is named after the template's root object + " Pool".

#include <string>

#include "enemies/EnemyScriptableObject.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/ParticleSystem.h"

namespace QuarnSoftware::UI::Utility {
class SimpleProgressBar;
}
namespace QuarnSoftware::Dunmarch::Model {
class DifficultyMultiplier;
}
namespace QuarnSoftware::Dunmarch::Utility {
class PausableTimedDisable;
}
namespace QuarnSoftware::Dunmarch::AI {
class Enemy;
class NavMeshAgentFollowTarget;
}  // namespace QuarnSoftware::Dunmarch::AI

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class BaseBoss;

class SpawnEnemiesAtLocation : public engine::Component {
    DUNMARCH_COMPONENT(SpawnEnemiesAtLocation)
public:
    static constexpr int POOL_SIZE = 20;

    // Template path of the add (an Enemy).
    std::string EnemyPrefab;
    // Metres, on each horizontal axis.
    float Radius = 2;
    // Set by the Skeleton.
    int EnemiesToSpawn = 0;
    // Not used.
    std::shared_ptr<Model::DifficultyMultiplier> LevelAdjustedDifficultyMultiplier;
    engine::Handle<engine::ObjectPool> Pool;
    // Scene; the boss among the parents when left empty.
    engine::Handle<BaseBoss> Boss;
    engine::AssetRef<AI::EnemyScriptableObject> EnemyScriptableObject;
    // The add being summoned.
    engine::Handle<AI::Enemy> Enemy;
    engine::Handle<AI::NavMeshAgentFollowTarget> Agent;
    engine::Handle<::QuarnSoftware::UI::Utility::SimpleProgressBar> TimeleftBar;
    engine::Handle<Dunmarch::Utility::PausableTimedDisable> PausableTimedDisable;
    // The summoning effect, restarted by every Spawn.
    engine::Handle<engine::ParticleSystem> ParticleSystem;
    // Seconds before the adds chase.
    float SpawnAnimationDelay = 2;
    engine::Handle<engine::GameObject> SpawnedEnemy;

    void Spawn();

protected:
    void OnCreate() override;

private:
    void SpawnOne();
    void ShowTimeLeft(AI::Enemy& add, BaseBoss& boss);
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
