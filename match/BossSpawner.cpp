/*
 * Prepares what a boss spawn relies on and handles what comes back from the bosses. On creation it
 * fills empty scene references; on start it takes the recipe's boss kinds and builds their pools
 * over several frames. NormalizeWeights then narrows the kinds to those usable in a round, and the
 * death and damage handlers pass events on to scoring. The kinds are shared with the recipe, so
 * pools and weights written here are stored in the recipe's own entries.
 */
#include "match/BossSpawner.h"

#include <algorithm>
#include <any>

#include "core/DifficultyMultiplier.h"
#include "core/GameSpawnInfoScriptableObject.h"
#include "core/SpawnWeight.h"
#include "enemies/AliveEnemyManager.h"
#include "enemies/EnemyScriptableObject.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/BaseBoss.h"
#include "enemies/bosses/BossPools.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "match/ColliderPointGenerator.h"
#include "match/NavMeshAgentSpawner.h"
#include "match/PointManager.h"
#include "match/RoundSpawner.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& BossSpawner::StaticType() {
    using B = BossSpawner;
    // Bosses is not registered here, since OnStart takes it from the recipe.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<B, BossWaveSpawner>("BossSpawner", [](auto& t) {
            t.Field("Spawner", &B::Spawner)
                .Field("PlayerSafetyCheckRadius", &B::PlayerSafetyCheckRadius)
                .Field("PointManager", &B::PointManager)
                .Field("AliveEnemyManager", &B::AliveEnemyManager)
                .Field("SpawnAreas", &B::SpawnAreas)
                .Field("HealthBarCanvas", &B::HealthBarCanvas);
        });
    return type;
}

// GeneratePointIn asks the generators in this order and uses the first that applies. A spawn area
// of another collider shape needs its generator added here.
BossSpawner::BossSpawner() {
    ColliderPointGenerators.push_back(std::make_shared<AI::Utility::MeshColliderPointGenerator>());
    ColliderPointGenerators.push_back(std::make_shared<AI::Utility::BoxColliderPointGenerator>());
}

// The references must be filled before OnStart, which reads the recipe through Spawner.
void BossSpawner::OnCreate() {
    FindMissingReferences();
}

// Level scenes may leave the references to the match's singletons empty; each exists once.
void BossSpawner::FindMissingReferences() {
    const engine::World& world = GetWorld();
    if (!Spawner)
        Spawner = world.FindObjectOfType<RoundSpawner>(true);
    if (!PointManager)
        PointManager = world.FindObjectOfType<Dunmarch::PointManager>(true);
    if (!AliveEnemyManager)
        AliveEnemyManager = world.FindObjectOfType<Dunmarch::AliveEnemyManager>(true);
    if (!HealthBarCanvas) {
        if (const AI::NavMeshAgentSpawner* enemies = world.FindObjectOfType<AI::NavMeshAgentSpawner>(true))
            HealthBarCanvas = enemies->HealthBarCanvas;
    }
}

void BossSpawner::OnStart() {
    const RoundSpawner* round = Spawner.Get();
    // This copies the list but not the entries: both lists point to the same SpawnWeight objects.
    if (round && round->ActiveGameSpawnInfo)
        Bosses = round->ActiveGameSpawnInfo->BossSpawnWeights;
    else if (Bosses.empty())
        engine::Log::Warning("BossSpawner has no round controller with a recipe; it has no bosses");
    PlayerLayer = engine::Layers::GetMask({"Player"});
    // PlayerLayer is a mask for the overlap query, EnemiesLayer a single layer index for SetLayer.
    // A negative index, for a layer that is not found, becomes 0.
    EnemiesLayer = std::max(engine::Layers::NameToLayer("Enemies"), 0);
    StartRoutine(BuildPools());
}

bool BossSpawner::RecipeLoadsComplete() const {
    const RoundSpawner* round = Spawner.Get();
    if (!round || !round->ActiveGameSpawnInfo)
        return true;
    // Done only means that a request has ended, so BuildPool still checks for a configuration.
    // Null requests count as done, and an empty list is complete at once.
    const auto& requests = round->ActiveGameSpawnInfo->EnemyScriptableObjectResourceRequests;
    return std::all_of(requests.begin(), requests.end(),
                       [](const auto& request) { return !request || request->IsDone; });
}

// One pool per frame, the first in the frame the recipe's boss configurations are there.
engine::Routine BossSpawner::BuildPools() {
    if (!RecipeLoadsComplete())
        co_await engine::wait::Until{[this] { return RecipeLoadsComplete(); }};
    // Three kinds are spread over three frames, and an empty entry uses up its frame too. Indexing
    // afresh after each wait keeps no iterator or reference into Bosses across frames.
    for (std::size_t i = 0; i < Bosses.size(); ++i) {
        if (i > 0)
            co_await engine::wait::NextFrame{};
        if (Bosses[i])
            BuildPool(*Bosses[i]);
    }
    // Set even when some kinds got no pool; those are left out later by NormalizeWeights.
    m_PoolsBuilt = true;
}

void BossSpawner::BuildPool(AI::Utility::SpawnWeight& weight) {
    const AI::EnemyScriptableObject* boss = weight.Enemy.Object.get();
    if (!boss) {
        engine::Log::Error("Boss kind \"" + weight.Enemy.ObjectName +
                           "\" of the spawn recipe has no configuration; it is never spawned");
        return;
    }
    engine::ObjectPool* pool =
        AI::Bosses::GetOrCreateTemplatePool(GetWorld(), boss->ModelPrefab, POOL_SIZE, "boss " + boss->Name);
    // PoolTarget is a std::any, so it must hold exactly this handle type for PoolOf to read it
    // back.
    if (pool)
        weight.PoolTarget = engine::Handle<engine::ObjectPool>(pool);
}

engine::ObjectPool* BossSpawner::PoolOf(const AI::Utility::SpawnWeight& weight) const {
    // The pointer form of any_cast gives null instead of throwing when PoolTarget is empty or
    // holds another type. A handle whose pool is gone also ends as null.
    const auto* pool = std::any_cast<engine::Handle<engine::ObjectPool>>(&weight.PoolTarget);
    return pool ? pool->Get() : nullptr;
}

// Kinds without a configuration or a pool take no part, so that the others keep their shares.
void BossSpawner::NormalizeWeights(int Level) {
    // Rebuilt on each call, so kinds from an earlier round do not stay in the list.
    BossesAvailableForCurrentLevel.clear();
    for (const SpawnWeightPtr& weight : Bosses) {
        if (weight && weight->StartSpawningAtLevel <= Level && weight->Enemy && PoolOf(*weight))
            BossesAvailableForCurrentLevel.push_back(weight);
    }
    float sum = 0;
    for (const SpawnWeightPtr& weight : BossesAvailableForCurrentLevel)
        sum += weight->Weight;
    // Guards the division when no kind is available or all weights are 0; the list and its weights
    // then stay as they are.
    if (sum <= 0)
        return;
    // Weights 3 and 1 become 0.75 and 0.25. Calling again with the same kinds changes nothing
    // beyond rounding, as the sum is then 1.
    for (const SpawnWeightPtr& weight : BossesAvailableForCurrentLevel)
        weight->Weight /= sum;
}

void BossSpawner::UpdateStatsFromDifficulty(int /*Level*/,
                                            AI::EnemyScriptableObject& BossScriptableObject) const {
    if (!LevelAdjustedDifficultyMultiplier)
        return;
    // The multipliers are shares added on top, not plain factors: a speed of 4 with a
    // SpeedMultiplier of 0.5 becomes 4 + 4 * 0.5 = 6. Each call scales the current values again,
    // so it must be given a fresh copy and not the recipe's configuration.
    const Model::DifficultyMultiplier& m = *LevelAdjustedDifficultyMultiplier;
    AI::EnemyScriptableObject& boss = BossScriptableObject;
    boss.Health = AI::EnemyScriptableObject::ScaleUp(boss.Health, m.HealthMultiplier);
    boss.Damage = AI::EnemyScriptableObject::ScaleUp(boss.Damage, m.DamageMultiplier);
    boss.Speed = boss.Speed + boss.Speed * m.SpeedMultiplier;
    boss.AttackRate = AI::EnemyScriptableObject::ScaleDurationDown(boss.AttackRate, m.AttackSpeedMultiplier);
    boss.PointValue = AI::EnemyScriptableObject::ScaleUp(boss.PointValue, m.PointMultiplier);
}

void BossSpawner::HandleEnemyDeath(AI::Enemy& Boss, const std::string& PlayerId,
                                   const engine::Vec3& DeathPosition) {
    // Points are booked first, so listeners of OnBossDie run after scoring has seen the death.
    if (Dunmarch::PointManager* points = PointManager.Get())
        points->OnBossDie(Boss, PlayerId, DeathPosition);
    if (!OnBossDie.IsEmpty())
        OnBossDie.Invoke(Boss, PlayerId, DeathPosition);
}

void BossSpawner::HandleEnemyDamage(const std::string& PlayerId, int Damage) {
    if (Dunmarch::PointManager* points = PointManager.Get())
        points->OnEnemyDamage(PlayerId, Damage);
}

void BossSpawner::OnDestroyed() {
    for (const Subscription& subscription : m_Subscriptions) {
        // A boss may be destroyed before this spawner, in which case its handle gives null and
        // there is nothing to unsubscribe from.
        if (AI::Enemy* boss = subscription.boss.Get()) {
            boss->OnDie.Unsubscribe(subscription.dieToken);
            boss->OnTakeDamage.Unsubscribe(subscription.damageToken);
        }
    }
    m_Subscriptions.clear();
}

}  // namespace QuarnSoftware::Dunmarch
