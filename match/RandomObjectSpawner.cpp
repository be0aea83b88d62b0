/*
 * Places random objects from a list on the walkable mesh, one at a time, with random waits between
 * them. Creation builds a pool for each usable template, start takes the mesh triangles and
 * launches the PlaceObjects routine, and that routine then alternates waiting and placing. The
 * wait range is scaled by the current round's multiplier and clamped before each new draw. Random
 * numbers come from the spawner's own generator, which is seeded once from the shared one.
 */
#include "match/RandomObjectSpawner.h"

#include <algorithm>
#include <tuple>

#include "core/DifficultyMultiplier.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "match/PickupPlacement.h"
#include "match/RoundSpawner.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& RandomObjectSpawner::StaticType() {
    using R = RandomObjectSpawner;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<R, Utility::Pausable>("RandomObjectSpawner", [](auto& t) {
            t.Field("Spawner", &R::Spawner)
                .Field("ObjectsToSpawn", &R::ObjectsToSpawn)
                .Field("MinWaitBetweenSpawns", &R::MinWaitBetweenSpawns)
                .Field("MaxWaitBetweenSpawns", &R::MaxWaitBetweenSpawns);
        });
    return type;
}

void RandomObjectSpawner::OnCreate() {
    m_Random.Seed(static_cast<std::uint64_t>(engine::Random::Shared().Range(0, 1 << 30)));
    for (const std::string& path : ObjectsToSpawn) {
        engine::Template source = GetWorld().Assets().LoadTemplate(path);
        std::string name = source ? Guns::TemplateRootName(source) : std::string();
        if (name.empty()) {
            engine::Log::Error("RandomObjectSpawner " + Name() + ": template \"" + path +
                               "\" did not load or has no root name; it is never placed");
        } else {
            ObjectPools[name] = &engine::ObjectPool::GetOrCreate(GetWorld(), name + " Pool", source,
                                                                 {.size = POOL_SIZE, .grow = true});
        }
        // A failed template adds an empty name, so this list keeps the same indices as
        // ObjectsToSpawn. PlaceOne finds no pool under that name and places nothing.
        m_TemplateNames.push_back(std::move(name));
    }
    DefaultMask = PickupLayerMask();
}

void RandomObjectSpawner::OnStart() {
    Spawning = true;
    // The mesh is read once, so later changes to it do not affect placement.
    NavMeshData = LevelTriangulation(GetWorld());
    StartRoutine(PlaceObjects());
}

// Raises the lower bound first, then moves an upper bound that fell below it to a fixed width
// above, so the range is never inverted.
std::pair<float, float> RandomObjectSpawner::ClampWaitRange(float minWait, float maxWait) {
    const float low = std::max(minWait, MIN_ADJUSTED_WAIT);
    float high = maxWait;
    if (high < low)
        high = low + INVERTED_RANGE_WIDTH;
    return {low, high};
}

// Both bounds lose their fraction and the upper one is exclusive: 5.9 to 10.2 draws a whole number
// from 5 to 9.
int RandomObjectSpawner::DrawWait(float minWait, float maxWait) {
    return m_Random.Range(static_cast<int>(minWait), static_cast<int>(maxWait));
}

engine::Routine RandomObjectSpawner::PlaceObjects() {
    LevelAdjustedMinWait = MinWaitBetweenSpawns;
    LevelAdjustedMaxWait = MaxWaitBetweenSpawns;
    WaitTime = DrawWait(MinWaitBetweenSpawns, MaxWaitBetweenSpawns);
    while (Spawning && !ObjectsToSpawn.empty()) {
        // Sets the range for the draw at the end of this pass; the wait just below was drawn
        // earlier. A round change during the wait therefore first counts in the next pass.
        AdjustWaitToRound();
        co_await engine::wait::Seconds{static_cast<float>(WaitTime)};
        while (Utility::GlobalGameVariables::Instance().IsPaused)
            co_await engine::wait::NextFrame{};
        // A requested pause is waited out once, after any global pause has ended, and then cleared
        // so that it does not delay the next pass.
        if (PauseDuration > 0) {
            co_await engine::wait::Seconds{PauseDuration};
            ResetPause();
        }
        std::tie(LevelAdjustedMinWait, LevelAdjustedMaxWait) =
            ClampWaitRange(LevelAdjustedMinWait, LevelAdjustedMaxWait);
        WaitTime = DrawWait(LevelAdjustedMinWait, LevelAdjustedMaxWait);
        PlaceOne();
    }
}

void RandomObjectSpawner::AdjustWaitToRound() {
    const RoundSpawner* round = Spawner.Get();
    const auto base = round ? round->GetDifficultyMultiplier() : nullptr;
    Multiplier = base ? base->MultiplyByLevel(round->Level) : nullptr;
    const float factor = Multiplier ? Multiplier->RandomObjectSpawnRateMultiplier : 0;
    // A base of 10 and a factor of 0.25 give 7.5. A factor of 1 or more gives zero or less, which
    // ClampWaitRange corrects before the draw.
    LevelAdjustedMinWait = MinWaitBetweenSpawns * (1 - factor);
    LevelAdjustedMaxWait = MaxWaitBetweenSpawns * (1 - factor);
}

void RandomObjectSpawner::PlaceOne() {
    const glm::vec3 point = Utility::Utils::PickRandomLocationOnNavmesh(
        NavMeshData, 1, FreeSpaceQuery(GetWorld(), Hits), DefaultMask);
    SpawnLocation = point;
    // The zero vector stands for no free point, so the world origin itself is never used. This
    // turn is skipped and the routine goes on.
    if (point == glm::vec3(0.0f)) {
        WarnNoFreeLocation(DefaultMask, 1);
        return;
    }
    // Needs a non-empty list, which the loop condition in PlaceObjects ensures.
    const int index = m_Random.Range(0, static_cast<int>(ObjectsToSpawn.size()));
    const auto pool = ObjectPools.find(m_TemplateNames[static_cast<std::size_t>(index)]);
    ActivePool = pool != ObjectPools.end() ? pool->second : engine::Handle<engine::ObjectPool>();
    engine::ObjectPool* active = ActivePool.Get();
    engine::GameObject* placed = active ? active->NextFree(SpawnLocation, engine::math::kIdentity) : nullptr;
    ExplodingObject = placed;
    // Lifts the object from the ground point: a mesh with a vertical extent of 0.5 is placed 0.5
    // higher.
    if (placed)
        placed->GetTransform().SetPosition(SpawnLocation + engine::Vec3(0, RestingHeight(*placed), 0));
}

// Half the height of the object's mesh, so that it rests on the ground; 0 without a mesh.
float RandomObjectSpawner::RestingHeight(engine::GameObject& object) {
    const engine::MeshFilter* filter = object.GetComponent<engine::MeshFilter>();
    return filter ? filter->MeshBounds().Extents.y : 0.0f;
}

}  // namespace QuarnSoftware::Dunmarch
