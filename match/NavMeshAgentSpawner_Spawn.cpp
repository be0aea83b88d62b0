// Spawning one enemy: area and point, the players' safety distance, the kind and its scaled
// configuration, and the set-up of the pooled object.
#include <any>
#include <span>

#include "core/SpawnAreaWeight.h"
#include "core/SpawnWeight.h"
#include "core/Utils.h"
#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyScriptableObject.h"
#include "enemies/ExplodeOnDeathAction.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/NavMeshAgentFollowTargetAtDistance.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "match/ColliderPointGenerator.h"
#include "match/NavMeshAgentSpawner.h"
#include "match/PointManager.h"
#include "match/WhileAlive.h"
#include "player/Player.h"

namespace QuarnSoftware::Dunmarch::AI {

namespace {
// Seconds after the spawn before an enemy starts chasing (its spawn animation).
constexpr float kChaseDelay = 4;
}  // namespace

// The interface is refreshed before the caller raises the count, so its spawned count trails by
// one until the next refresh.
bool NavMeshAgentSpawner::SpawnEnemy() {
    // The steps run in this order and stop at the first failure, because each reads fields the one
    // before it filled: the location step leaves SpawnLocation and Value, the configuration step
    // leaves ChosenSpawnWeight and EnemyScriptableObject, and the placing step uses them.
    const bool spawned = FindSpawnLocation() && PrepareConfiguration() && PlaceEnemy();
    UpdatePlayersHUDs();
    return spawned;
}

// Only a point too close to a player costs an attempt and leads to a new draw of area and point. A
// missing area or collider ends the search at once. SpawnLocation is overwritten on every attempt,
// so after a failure it may hold a rejected point.
bool NavMeshAgentSpawner::FindSpawnLocation() {
    for (int attempt = 0; attempt < MaxSpawnAttempts; ++attempt) {
        const AI::Utility::SpawnAreaWeight* area = PickSpawnArea();
        if (!area)
            return false;
        // The pointer form of any_cast gives null for an empty or differently typed SpawnArea
        // instead of throwing. The second test covers a handle that no longer leads to a collider.
        const auto* collider = std::any_cast<engine::Handle<engine::Collider>>(&area->SpawnArea);
        if (!collider || !*collider) {
            engine::Log::Error("A spawn area of the level has no collider; nothing is spawned there");
            return false;
        }
        SpawnLocation = GeneratePoint(**collider);
        if (!IsNearPlayer(SpawnLocation))
            return true;
        engine::Log::Warning(RespawnEnemyWarning);
    }
    engine::Log::Warning("No spawn location away from the players found in " +
                         std::to_string(MaxSpawnAttempts) +
                         " attempts; the spawn is tried again at the next step");
    return false;
}

// Walks the areas, taking each weight off the draw until the rest falls inside one. With weights
// 0.5, 0.3 and 0.2 and a draw of 0.6, the first area is passed, 0.1 remains, and the second is
// picked. This relies on NormalizeAreaWeights having made the weights sum to 1. An empty list ends
// in the error below.
const AI::Utility::SpawnAreaWeight* NavMeshAgentSpawner::PickSpawnArea() {
    Value = engine::Random::Shared().Value();
    float remaining = Value;
    for (const SpawnAreaPtr& area : AvailableSpawnAreas) {
        if (remaining < area->Weight)
            return area.get();
        remaining -= area->Weight;
    }
    engine::Log::Error("Invalid weight setup - ended up not picking a SpawnArea");
    return nullptr;
}

engine::Vec3 NavMeshAgentSpawner::GeneratePoint(const engine::Collider& collider) const {
    return AI::Utility::GeneratePointIn(ColliderPointGenerators, collider);
}

// Only the number of hits matters; the colliders written to OverlapColliders are scratch data.
// Without physics every point counts as far enough away, and the flag limits the warning to one
// per spawner.
bool NavMeshAgentSpawner::IsNearPlayer(const engine::Vec3& point) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics) {
        if (!m_WarnedNoPhysics)
            engine::Log::Warning("No physics in the world: spawns are not kept away from the players");
        m_WarnedNoPhysics = true;
        return false;
    }
    return physics->OverlapSphereNonAlloc(point, PlayerSafetyCheckRadius,
                                          std::span<engine::Collider*>(OverlapColliders), PlayerLayer) > 0;
}

// Picks the kind with the Value left by the last PickSpawnArea, so it depends on FindSpawnLocation
// having run. A false return leaves no pooled object taken.
bool NavMeshAgentSpawner::PrepareConfiguration() {
    ChosenSpawnWeight = Dunmarch::Utility::Utils::WeightedRandomSpawn(EnemiesAvailableForCurrentLevel, Value);
    if (!ChosenSpawnWeight || !ChosenSpawnWeight->Enemy)
        return false;
    EnemyScriptableObject = ChosenSpawnWeight->Enemy->Create();
    if (!EnemyScriptableObject)
        return false;
    // Without a multiplier the enemy keeps the stats that Create gave it.
    if (BaseDifficultyMultiplier)
        EnemyScriptableObject->UpdateStatsFromDifficulty(*BaseDifficultyMultiplier, Level);
    return true;
}

// Needs a successful PrepareConfiguration, since both ChosenSpawnWeight and EnemyScriptableObject
// are dereferenced without a check. EnemyGameObject changes only when the pool hands out an
// object.
bool NavMeshAgentSpawner::PlaceEnemy() {
    engine::ObjectPool* pool = PoolOf(*ChosenSpawnWeight);
    engine::GameObject* object = pool ? pool->NextFree(SpawnLocation, engine::math::kIdentity) : nullptr;
    if (!object) {
        engine::Log::Warning("The pool of " + EnemyScriptableObject->Name + " gave no enemy");
        return false;
    }
    EnemyGameObject = object;
    SetupEnemy(*object);
    return true;
}

// Prepares a new or reused pooled object, so anything that differs between two spawns has to be
// set again here. The configuration is applied before the explosion damage and the chaser are set
// up.
void NavMeshAgentSpawner::SetupEnemy(engine::GameObject& object) {
    AI::Enemy* enemy = object.GetComponentInChildren<AI::Enemy>();
    if (!enemy) {
        engine::Log::Error(InvalidEnemySetupError);
        // The fallback component sits on the root object itself, not on a child.
        enemy = &object.AddComponent<AI::Enemy>();
    }
    Enemy = enemy;
    enemy->HealthBarLookAtTarget = FirstPlayerCamera();
    enemy->SetupHealthBar(HealthBarCanvas ? &HealthBarCanvas->GetTransform() : nullptr);
    enemy->SetupFromScriptableObject(*EnemyScriptableObject);
    SubscribeTo(*enemy);
    enemy->TakeDamage(0, std::string());
    AI::NavMeshAgentFollowTarget& chaser = SetupChaser(object);
    if (auto* explosion = enemy->GetGameObject().GetComponent<AI::ExplodeOnDeathAction>())
        explosion->SetupDamage(enemy->Damage);
    enemy->Agent = object.GetComponent<engine::NavMeshAgent>();
    // Puts the enemy back at its parent's origin, as a reused one may have moved away from it.
    // When the component sits on the root, this moves the root too, which is why the world
    // position is set again further down.
    enemy->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
    // The upper bound is exclusive, so the yaw is a whole number of degrees from 0 to 359.
    const int yaw = engine::Random::Shared().Range(0, 360);
    enemy->GetTransform().SetLocalRotation(engine::math::Euler(0.0f, static_cast<float>(yaw), 0.0f));
    enemy->Spawn();
    chaser.MinMovementDistance = 0.25f;
    object.GetTransform().SetPosition(SpawnLocation);
    enemy->SpawnLocation = SpawnLocation;
    FollowRandomPlayer(chaser);
    object.SetLayer(EnemiesLayer);
    if (AliveEnemyManager)
        AliveEnemyManager->OnEnemySpawn(*enemy);
}

// A chaser already on the object is kept, and IsRanged and the two distances are read only when
// one has to be added. The configuration is applied in both cases.
AI::NavMeshAgentFollowTarget& NavMeshAgentSpawner::SetupChaser(engine::GameObject& object) {
    AI::NavMeshAgentFollowTarget* chaser = object.GetComponent<AI::NavMeshAgentFollowTarget>();
    if (!chaser) {
        if (EnemyScriptableObject->IsRanged) {
            auto& ranged = object.AddComponent<AI::NavMeshAgentFollowTargetAtDistance>();
            ranged.AttackDistance = EnemyScriptableObject->RangeDistance;
            ranged.TargetDistance = EnemyScriptableObject->TargetDistance;
            chaser = &ranged;
        } else {
            chaser = &object.AddComponent<AI::NavMeshAgentFollowTarget>();
        }
    }
    chaser->SetupFromScriptableObject(*EnemyScriptableObject);
    Agent = chaser;
    return *chaser;
}

// A pooled enemy keeps the subscriptions of its first spawn.
void NavMeshAgentSpawner::SubscribeTo(AI::Enemy& enemy) {
    // A token of 0 means that this call did not subscribe to that event.
    Subscription subscription{engine::Handle<AI::Enemy>(enemy)};
    // The emptiness test keeps a reused enemy from getting a second handler, which would make one
    // death count twice.
    if (enemy.OnDie.IsEmpty()) {
        subscription.dieToken = enemy.OnDie.Subscribe(WhileAlive(
            *this, [](NavMeshAgentSpawner& self, AI::Enemy& dead, const std::string& id,
                      const engine::Vec3& position) { self.HandleEnemyDeath(dead, id, position); }));
    }
    if (enemy.OnTakeDamage.IsEmpty()) {
        subscription.damageToken = enemy.OnTakeDamage.Subscribe(
            WhileAlive(*this, [](NavMeshAgentSpawner& self, const std::string& id, int damage) {
                self.HandleEnemyDamage(id, damage);
            }));
    }
    // Reuse without a new subscription adds no record, so the list does not grow with each spawn.
    if (subscription.dieToken != 0 || subscription.damageToken != 0)
        m_Subscriptions.push_back(subscription);
}

// With one player the range 0 to 1, upper bound exclusive, yields index 0. If there is no player,
// or the chosen handle is empty, FollowTarget stays as it was, but chasing is still started.
void NavMeshAgentSpawner::FollowRandomPlayer(AI::NavMeshAgentFollowTarget& chaser) {
    const std::vector<engine::Handle<Dunmarch::Player>> players =
        PointManager ? PointManager->Players : std::vector<engine::Handle<Dunmarch::Player>>{};
    if (!players.empty()) {
        const int index = engine::Random::Shared().Range(0, static_cast<int>(players.size()));
        if (Dunmarch::Player* player = players[index].Get())
            chaser.FollowTarget = player->PlayerObject;
    }
    chaser.StartChasing(kChaseDelay);
}

// Gives the health bar the object to look at; the handle is empty when there is no player or no
// camera.
engine::Handle<engine::GameObject> NavMeshAgentSpawner::FirstPlayerCamera() const {
    if (!PointManager || PointManager->Players.empty())
        return {};
    const Dunmarch::Player* player = PointManager->Players.front().Get();
    if (!player || !player->Camera)
        return {};
    return engine::Handle<engine::GameObject>(player->Camera->GetGameObject());
}

}  // namespace QuarnSoftware::Dunmarch::AI
