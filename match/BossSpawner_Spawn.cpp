// Spawning one boss: area and point away from the players, the kind and its scaled copy, the pooled
// boss and its set-up for its kind.
#include <cmath>
#include <span>

#include "core/DifficultyMultiplier.h"
#include "core/SpawnWeight.h"
#include "core/Utils.h"
#include "enemies/AliveEnemyManager.h"
#include "enemies/EnemyScriptableObject.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/NavMeshAgentFollowTargetAtDistance.h"
#include "enemies/bosses/BaseBoss.h"
#include "enemies/bosses/BossConfigurations.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "match/BossSpawner.h"
#include "match/ColliderPointGenerator.h"
#include "match/PointManager.h"
#include "match/WhileAlive.h"
#include "player/Player.h"

namespace QuarnSoftware::Dunmarch {

namespace {
// Avoidance priority of a boss at speed 0; faster bosses yield less to other agents.
constexpr int kBaseAvoidancePriority = 50;
constexpr float kMinMovementDistance = 0.25f;
}  // namespace

// The steps build on each other: NormalizeWeights fills the list that PrepareConfiguration picks
// from, and that sets Boss and ChosenSpawnWeight for the scaling and for TakeBoss. The pool is
// asked last, so a missing area or kind does not use up a pooled boss.
bool BossSpawner::SpawnBoss(int Level) {
    if (!DifficultyMultiplier) {
        engine::Log::Error("BossSpawner has no difficulty multiplier; no boss is spawned");
        return false;
    }
    // Round 1 scales as round 0, as every other scaling of the game does.
    LevelAdjustedDifficultyMultiplier =
        AI::EnemyScriptableObject::MultiplierForLevel(*DifficultyMultiplier, Level);
    NormalizeWeights(Level);
    engine::Vec3 point{0};
    if (!FindSpawnPoint(point) || !PrepareConfiguration())
        return false;
    // Scales the copy held in Boss; the recipe's configuration keeps its base values for the next
    // spawn.
    UpdateStatsFromDifficulty(Level, *Boss);
    AI::Bosses::BaseBoss* boss = TakeBoss();
    if (!boss)
        return false;
    SetupBoss(*boss, point, Level);
    return true;
}

// False only when there is no area to use. Failing to get away from the players is not a failure,
// because the round counts on its boss.
bool BossSpawner::FindSpawnPoint(engine::Vec3& point) {
    if (SpawnAreas.empty()) {
        engine::Log::Error("BossSpawner has no spawn areas; no boss is spawned");
        return false;
    }
    for (int attempt = 0; attempt < MAX_SPAWN_ATTEMPTS; ++attempt) {
        // The upper bound is excluded: three areas give 0, 1 or 2. Each attempt draws the area
        // anew, so one that lies close to the players does not use up all the tries.
        const int index = engine::Random::Shared().Range(0, static_cast<int>(SpawnAreas.size()));
        const engine::Collider* area = SpawnAreas[index].Get();
        // Ends the search at once instead of trying another area, so even one empty entry can make
        // a spawn fail when it is drawn.
        if (!area) {
            engine::Log::Error("A boss spawn area of the level has no collider; no boss is spawned");
            return false;
        }
        point = GeneratePoint(*area);
        if (!IsNearPlayer(point))
            return true;
    }
    engine::Log::Warning("No boss spawn location away from the players found in " +
                         std::to_string(MAX_SPAWN_ATTEMPTS) +
                         " attempts; the boss is placed at the last one");
    // The point still holds the result of the last attempt, since each attempt overwrites it.
    return true;
}

engine::Vec3 BossSpawner::GeneratePoint(const engine::Collider& collider) const {
    return AI::Utility::GeneratePointIn(ColliderPointGenerators, collider);
}

bool BossSpawner::IsNearPlayer(const engine::Vec3& point) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    // Without physics every point counts as far from the players, so the first attempt is
    // accepted. The flag limits the warning to one per spawner.
    if (!physics) {
        if (!m_WarnedNoPhysics)
            engine::Log::Warning("No physics in the world: bosses are not kept away from the players");
        m_WarnedNoPhysics = true;
        return false;
    }
    // Hits has room for one collider, which is enough: the question is only whether a player is in
    // the sphere, not how many are.
    return physics->OverlapSphereNonAlloc(point, PlayerSafetyCheckRadius, std::span<engine::Collider*>(Hits),
                                          PlayerLayer) > 0;
}

// The kind's own Create copies the kind's fields too; an unknown configuration type gets the base
// copy, so the boss fights with its base statistics only.
bool BossSpawner::PrepareConfiguration() {
    ChosenSpawnWeight = Dunmarch::Utility::Utils::WeightedRandomSpawn(BossesAvailableForCurrentLevel, Value);
    // Covers an empty list of available kinds too. The second test also protects the dereference
    // of Enemy.Object below.
    if (!ChosenSpawnWeight || !ChosenSpawnWeight->Enemy) {
        engine::Log::Error("No boss kind is available for this round; no boss is spawned");
        return false;
    }
    const AI::EnemyScriptableObject& configuration = *ChosenSpawnWeight->Enemy.Object;
    // Boss must be a copy, because the scaling that follows writes to it.
    Boss = AI::Bosses::BossConfigurations::Create(configuration);
    if (!Boss) {
        engine::Log::Error(engine::Format(NOT_CONFIGURED_FORMAT, configuration.Name));
        Boss = configuration.Create();
    }
    return Boss != nullptr;
}

// Needs ChosenSpawnWeight and Boss from PrepareConfiguration. On success BossGameObject and Enemy
// refer to the boss taken, and SetupBoss relies on the former.
AI::Bosses::BaseBoss* BossSpawner::TakeBoss() {
    engine::ObjectPool* pool = PoolOf(*ChosenSpawnWeight);
    // The boss is taken at the origin with no rotation; SetupBoss moves it to the spawn point once
    // it is configured.
    engine::GameObject* object = pool ? pool->NextFree(engine::Vec3(0.0f), engine::math::kIdentity) : nullptr;
    BossGameObject = object;
    if (!object) {
        engine::Log::Warning("The pool of boss " + Boss->Name + " gave no boss");
        return nullptr;
    }
    AI::Bosses::BaseBoss* boss = object->GetComponentInChildren<AI::Bosses::BaseBoss>();
    if (!boss) {
        engine::Log::Error("The template of boss " + Boss->Name +
                           " has no boss component; no boss is spawned");
        // The object has already left the pool's free ones, so it is switched off rather than left
        // standing at the origin.
        object->SetActive(false);
        return nullptr;
    }
    Enemy = boss;
    boss->AliveEnemyManager = AliveEnemyManager;
    return boss;
}

// The order matters: the boss gets its statistics before anything reads them, its place before
// Spawn, and its target after Spawn. The registry is told last, when the boss is complete.
void BossSpawner::SetupBoss(AI::Bosses::BaseBoss& boss, const engine::Vec3& point, int Level) {
    engine::GameObject& object = *BossGameObject;
    SetupHealthBar(boss);
    SubscribeTo(boss);
    // Receives the unadjusted multiplier together with the level, unlike
    // UpdateStatsFromDifficulty, which uses the multiplier already adjusted for the level.
    boss.SetupFromBossConfiguration(*Boss, *DifficultyMultiplier, Level);
    object.GetTransform().SetParent(&GetTransform(), true);
    AI::NavMeshAgentFollowTarget& chaser = SetupChaser(boss);
    boss.Agent = object.GetComponent<engine::NavMeshAgent>();
    // Reads boss.Speed, so it has to follow the configuration set-up. A speed of 3.2 gives 50 -
    // floor(6.4) = 44. A boss without an agent on this object skips the step.
    if (engine::NavMeshAgent* agent = boss.Agent.Get())
        agent->AvoidancePriority = kBaseAvoidancePriority - static_cast<int>(std::floor(2 * boss.Speed));
    boss.TakeDamage(0, std::string());
    boss.SpawnLocation = point;
    // Set after the parenting, so the spawner's own position does not shift the boss away from the
    // point.
    object.GetTransform().SetPosition(point);
    // Whole degrees from 0 to 359, about the vertical axis only, so the boss stays upright.
    const int yaw = engine::Random::Shared().Range(0, 360);
    object.GetTransform().SetRotation(engine::math::Euler(0.0f, static_cast<float>(yaw), 0.0f));
    boss.Spawn();
    SendAfterRandomPlayer(boss, chaser);
    object.SetLayer(EnemiesLayer);
    if (Dunmarch::AliveEnemyManager* registry = AliveEnemyManager.Get())
        registry->OnEnemySpawn(boss);
}

void BossSpawner::SetupHealthBar(AI::Bosses::BaseBoss& boss) {
    const Dunmarch::PointManager* points = PointManager.Get();
    // Health bars turn to the camera of the first player in the list, whichever player the boss is
    // sent after. Without a player or camera the look-at target is left unchanged.
    const Player* player = points && !points->Players.empty() ? points->Players.front().Get() : nullptr;
    if (player && player->Camera)
        boss.HealthBarLookAtTarget = engine::Handle<engine::GameObject>(player->Camera->GetGameObject());
    boss.SetupHealthBar(HealthBarCanvas ? &HealthBarCanvas->GetTransform() : nullptr);
}

// A pooled boss keeps the subscriptions of its first spawn.
void BossSpawner::SubscribeTo(AI::Bosses::BaseBoss& boss) {
    Subscription subscription{engine::Handle<AI::Enemy>(boss)};
    // Without this test a boss on its second spawn would report one death twice and score it
    // twice. Each event is tested by itself, so one may be subscribed while the other is left
    // alone.
    if (boss.OnDie.IsEmpty()) {
        subscription.dieToken = boss.OnDie.Subscribe(WhileAlive(
            *this, [](BossSpawner& self, AI::Enemy& dead, const std::string& id,
                      const engine::Vec3& position) { self.HandleEnemyDeath(dead, id, position); }));
    }
    if (boss.OnTakeDamage.IsEmpty()) {
        subscription.damageToken = boss.OnTakeDamage.Subscribe(
            WhileAlive(*this, [](BossSpawner& self, const std::string& id, int damage) {
                self.HandleEnemyDamage(id, damage);
            }));
    }
    // A token of 0 means nothing was subscribed. Reused bosses add no entry, so the list does not
    // grow with every spawn.
    if (subscription.dieToken != 0 || subscription.damageToken != 0)
        m_Subscriptions.push_back(subscription);
}

// The chaser is added on the first spawn and found again on later ones. The attack and target
// distances are therefore set only when it is added, while SetupFromScriptableObject runs on every
// spawn.
AI::NavMeshAgentFollowTarget& BossSpawner::SetupChaser(AI::Bosses::BaseBoss& boss) {
    engine::GameObject& object = boss.GetGameObject();
    AI::NavMeshAgentFollowTarget* chaser = object.GetComponent<AI::NavMeshAgentFollowTarget>();
    if (!chaser) {
        // A ranged kind gets the variant that follows at a distance; the pointer to the base type
        // lets the rest of the set-up treat both alike.
        if (Boss->IsRanged) {
            auto& ranged = object.AddComponent<AI::NavMeshAgentFollowTargetAtDistance>();
            ranged.AttackDistance = Boss->RangeDistance;
            ranged.TargetDistance = Boss->TargetDistance;
            chaser = &ranged;
        } else {
            chaser = &object.AddComponent<AI::NavMeshAgentFollowTarget>();
        }
    }
    chaser->SetupFromScriptableObject(*Boss);
    boss.FollowTarget = chaser;
    Agent = chaser;
    return *chaser;
}

void BossSpawner::SendAfterRandomPlayer(AI::Bosses::BaseBoss& boss, AI::NavMeshAgentFollowTarget& chaser) {
    chaser.MinMovementDistance = kMinMovementDistance;
    const Dunmarch::PointManager* points = PointManager.Get();
    // With no players, or when the drawn handle is empty, FollowTarget stays as it was and
    // StartChasing is called all the same.
    if (points && !points->Players.empty()) {
        const int index = engine::Random::Shared().Range(0, static_cast<int>(points->Players.size()));
        if (const Player* player = points->Players[index].Get())
            chaser.FollowTarget = player->PlayerObject;
    }
    // Called after the target and the minimum distance are set, so the chase begins with both in
    // place.
    chaser.StartChasing(boss.SPAWN_ANIMATION_TIME);
}

}  // namespace QuarnSoftware::Dunmarch
