// The enemy spawner's pools, built once the recipe's enemy configurations have loaded, and the
// weights of the kinds and areas available in a round.
#include <any>

#include "core/GameSpawnInfoScriptableObject.h"
#include "core/SpawnAreaWeight.h"
#include "core/SpawnWeight.h"
#include "enemies/EnemyScriptableObject.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "match/NavMeshAgentSpawner.h"

namespace QuarnSoftware::Dunmarch::AI {

namespace {

constexpr int kPoolSize = 15;

// Picks the entries available at the level (in list order), draws their weights unless they are
// static, and divides each by the sum, writing the result back into the shared entries. With
// static weights the normalised values stay: a kind available later enters with its designer
// weight while the earlier ones enter summing to 1.
template <class Weight, class Allowed>
float NormalizeWeights(const std::vector<std::shared_ptr<Weight>>& all, bool staticWeights, int level,
                       std::vector<std::shared_ptr<Weight>>& available, Allowed allowed) {
    available.clear();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] && all[i]->StartSpawningAtLevel <= level && allowed(i))
            available.push_back(all[i]);
    }
    float sum = 0;
    for (const auto& weight : available) {
        if (!staticWeights)
            weight->Weight = engine::Random::Shared().Range(weight->MinWeight, weight->MaxWeight);
        sum += weight->Weight;
    }
    if (sum > 0) {
        for (const auto& weight : available)
            weight->Weight /= sum;
    }
    return sum;
}

}  // namespace

bool NavMeshAgentSpawner::RecipeLoadsComplete() const {
    if (!ActiveGameSpawnInfo)
        return true;
    for (const auto& request : ActiveGameSpawnInfo->SpawnWeightResourceRequests) {
        if (request && !request->IsDone)
            return false;
    }
    return true;
}

// One pool per frame, so that no frame builds more than one; the first in the frame the recipe's
// configurations are there.
engine::Routine NavMeshAgentSpawner::BuildPools() {
    if (!RecipeLoadsComplete())
        co_await engine::wait::Until{[this] { return RecipeLoadsComplete(); }};
    for (std::size_t i = 0; i < EnemyPrefabs.size(); ++i) {
        if (i > 0)
            co_await engine::wait::NextFrame{};
        BuildPool(i);
    }
    co_await engine::wait::NextFrame{};
    if (!OnPoolsCreated.IsEmpty())
        OnPoolsCreated.Invoke();
    if (engine::Text* loading = LoadingText.Get())
        loading->GetGameObject().SetActive(false);
}

void NavMeshAgentSpawner::BuildPool(std::size_t index) {
    const SpawnWeightPtr& weight = EnemyPrefabs[index];
    if (!weight || !weight->Enemy) {
        const std::string name = weight ? weight->Enemy.ObjectName : std::string();
        engine::Log::Error("Enemy kind \"" + name +
                           "\" of the spawn recipe has no configuration; it is never spawned");
        return;
    }
    const AI::EnemyScriptableObject& enemy = *weight->Enemy.Object;
    engine::Template source;
    if (!enemy.ModelPrefab.empty())
        source = GetWorld().Assets().LoadTemplate(enemy.ModelPrefab);
    if (!source) {
        engine::Log::Error("Enemy kind " + enemy.Name + " has no model template \"" + enemy.ModelPrefab +
                           "\"; it is never spawned");
        return;
    }
    engine::ObjectPool& pool = engine::ObjectPool::GetOrCreate(
        GetWorld(), enemy.Name, source,
        {.size = kPoolSize, .grow = true, .createAllAtOnce = true, .shared = true});
    Pools[static_cast<int>(index)] = &pool;
    weight->PoolTarget = engine::Handle<engine::ObjectPool>(&pool);
}

bool NavMeshAgentSpawner::CanSpawnKind(std::size_t index) const {
    auto pool = Pools.find(static_cast<int>(index));
    return pool != Pools.end() && pool->second && EnemyPrefabs[index]->Enemy;
}

engine::ObjectPool* NavMeshAgentSpawner::PoolOf(const AI::Utility::SpawnWeight& weight) const {
    const auto* pool = std::any_cast<engine::Handle<engine::ObjectPool>>(&weight.PoolTarget);
    return pool ? pool->Get() : nullptr;
}

// Kinds without a pool (no configuration or template) take no part, so the round can still fill.
void NavMeshAgentSpawner::NormalizeEnemyWeights() {
    SummedWeight = NormalizeWeights(EnemyPrefabs, StaticEnemyWeights, Level, EnemiesAvailableForCurrentLevel,
                                    [this](std::size_t i) { return CanSpawnKind(i); });
}

void NavMeshAgentSpawner::NormalizeAreaWeights() {
    SummedWeight = NormalizeWeights(SpawnAreas, StaticSpawnAreaWeights, Level, AvailableSpawnAreas,
                                    [](std::size_t) { return true; });
}

}  // namespace QuarnSoftware::Dunmarch::AI
