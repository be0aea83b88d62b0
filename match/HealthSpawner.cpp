/*
 * Places health pickups for a round on random free points of the level's navigation mesh. Setup
 * chooses the count range for the difficulty and has to come before SpawnHealth, which draws a
 * count from it and places the pickups one by one. Pool, layer mask and mesh data are prepared
 * once, by whichever comes first, the component's start or the first round that places something.
 */
#include "match/HealthSpawner.h"

#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "match/PickupPlacement.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& HealthSpawner::DifficultySpawnChance::StaticType() {
    using C = DifficultySpawnChance;
    static const engine::TypeInfo type = engine::TypeInfo::Make<C>("DifficultySpawnChance", [](auto& t) {
        t.Field("Difficulty", &C::Difficulty)
            .Field("MinHealthToSpawn", &C::MinHealthToSpawn)
            .Field("MaxHealthToSpawn", &C::MaxHealthToSpawn);
    });
    return type;
}

const engine::TypeInfo& HealthSpawner::StaticType() {
    using H = HealthSpawner;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<H, RoundHealthPickups>("HealthSpawner", [](auto& t) {
            t.Field("ObjectSpawnRadius", &H::ObjectSpawnRadius)
                .Field("HealthSpawnPrefab", &H::HealthSpawnPrefab)
                .Field("yOffset", &H::yOffset)
                .Field("DifficultySpawnChances", &H::DifficultySpawnChances);
        });
    return type;
}

void HealthSpawner::OnStart() {
    Prepare();
}

void HealthSpawner::Prepare() {
    if (m_Prepared)
        return;
    // Set before the work, so a pickup template that fails to load is not tried again.
    m_Prepared = true;
    EnsurePool();
    DefaultMask = PickupLayerMask();
    NavMeshData = LevelTriangulation(GetWorld());
}

void HealthSpawner::Setup(Model::Difficulty difficulty) {
    // The first entry for the difficulty wins; without one the range keeps its earlier values.
    for (const DifficultySpawnChance& chance : DifficultySpawnChances) {
        if (chance.Difficulty == difficulty) {
            MinHealthToSpawn = chance.MinHealthToSpawn;
            MaxHealthToSpawn = chance.MaxHealthToSpawn;
            return;
        }
    }
}

void HealthSpawner::SpawnHealth() {
    // The maximum is exclusive: 2 and 5 give 2, 3 or 4 pickups.
    const int count = engine::Random::Shared().Range(MinHealthToSpawn, MaxHealthToSpawn);
    engine::Log::Info(engine::Format("Spawning {0} Health.", count));
    if (count <= 0)
        return;
    // A round may start before this component did (start order is not fixed within a frame).
    Prepare();
    for (int i = 0; i < count; ++i)
        SpawnOne();
}

void HealthSpawner::SpawnOne() {
    const glm::vec3 point = Utility::Utils::PickRandomLocationOnNavmesh(
        NavMeshData, ObjectSpawnRadius, FreeSpaceQuery(GetWorld(), Hits), DefaultMask);
    // The zero vector stands for "no free point". Only this pickup is skipped; the loop in
    // SpawnHealth goes on with the next.
    if (point == glm::vec3(0.0f)) {
        WarnNoFreeLocation(DefaultMask, ObjectSpawnRadius);
        return;
    }
    engine::ObjectPool* pool = Pool.Get();
    // With the default offset of -2.5, a point at height 3 puts the pickup at 0.5. A missing pool
    // and a pool that returns nothing both end in the error below.
    engine::GameObject* pickup =
        pool ? pool->NextFree(point + engine::Vec3(0, yOffset, 0), engine::math::kIdentity) : nullptr;
    // Holds the latest pickup only, and is cleared when the pool gives none.
    HealthSpawnInstance = pickup;
    if (!pickup)
        engine::Log::Error("Could not spawn health instance");
}

bool HealthSpawner::EnsurePool() {
    if (Pool)
        return true;
    engine::Template source = GetWorld().Assets().LoadTemplate(HealthSpawnPrefab);
    if (!source) {
        engine::Log::Error("HealthSpawner " + Name() + " has no pickup template \"" + HealthSpawnPrefab +
                           "\": no health is placed");
        return false;
    }
    // Uncollected pickups stay out between rounds, so the number in use can pass POOL_SIZE; the
    // pool is therefore allowed to grow.
    Pool = &engine::ObjectPool::GetOrCreate(
        GetWorld(), POOL_NAME, source,
        {.size = POOL_SIZE, .grow = true, .createAllAtOnce = true, .shared = true});
    return true;
}

}  // namespace QuarnSoftware::Dunmarch
