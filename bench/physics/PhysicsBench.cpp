// Cost of the physics queries and of a bare fixed step.
//
// Queries: a level of 500 colliders (a floor and 499 boxes, spheres and capsules scattered over
// 100 x 100 m, a fifth of them on the "Enemies" layer) answers 10,000 overlap-sphere and 10,000
// sphere-cast queries per iteration; items_per_second is queries per second. The /0 and /1
// arguments run with automatic transform sync off and on (on: every query first compares each
// collider with its transform).
//
// Step: N kinematic capsule bodies (50, 200, 1000) standing on a floor are moved through their
// transforms before every fixed step; one iteration is one SimulatePhysics call, so its time is the
// bare physics cost per step.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/jobs/JobExecutor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr int kQueries = 10000;
constexpr int kLevelColliders = 500;

// The scene and the query inputs are generated together, before any timing, so the measured loops
// only read points and directions. world must stay declared above physics, because members are
// initialised in that order and physics is created inside world.
struct Level {
    World world;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>(world);
    std::vector<Vec3> points;
    std::vector<Vec3> directions;

    Level() {
        Log::SetConsoleEnabled(false);
        GameObject& floor = world.CreateGameObject("Floor");
        floor.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
        floor.AddComponent<BoxCollider>(Vec3(100, 1, 100));
        // The fixed seed gives each run of the same build the same level and the same queries, so
        // timings can be compared. Adding or reordering draws from random changes everything
        // generated after them.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-50, 50), up(0, 3), size(0.3f, 2);
        const int enemies = Layers::NameToLayer("Enemies");
        for (int i = 1; i < kLevelColliders; ++i) {
            GameObject& object = world.CreateGameObject("Prop" + std::to_string(i));
            object.GetTransform().SetPosition(Vec3(across(random), up(random), across(random)));
            // Scales -50..50 to a yaw of -180..180 degrees.
            object.GetTransform().SetEulerAngles(Vec3(0, across(random) * 3.6f, 0));
            // Layer and shape follow the index with periods 5 and 3, which share no factor, so the
            // 99 props on this layer are split evenly into 33 of each shape.
            if (i % 5 == 0)
                object.SetLayer(enemies);
            switch (i % 3) {
                case 0:
                    object.AddComponent<BoxCollider>(Vec3(size(random), size(random), size(random)));
                    break;
                case 1:
                    object.AddComponent<SphereCollider>(size(random) * 0.5f);
                    break;
                default:
                    object.AddComponent<CapsuleCollider>(0.4f, 1.8f);
                    break;
            }
        }
        for (int i = 0; i < kQueries; ++i) {
            points.emplace_back(across(random), up(random), across(random));
            // Scales -50..50 to about -3.14..3.14 radians, so the sine and cosine below give a
            // horizontal unit vector in any direction.
            float angle = across(random) * 0.0628f;
            directions.emplace_back(std::sin(angle), 0, std::cos(angle));
        }
        // One step after the props are placed, since with automatic sync off the queries do not
        // compare the colliders with their transforms.
        world.Step(0.02f);
    }
};

// Built on the first call and then kept for the whole process, so the query benchmarks share one
// level and its construction stays outside their timed loops. The sync setting is shared too,
// which is why each benchmark sets it before its first query.
Level& SharedLevel() {
    static Level level;
    return level;
}

void BM_OverlapSphere(benchmark::State& state) {
    Level& level = SharedLevel();
    level.physics.SetAutoSyncTransforms(state.range(0) != 0);
    std::array<Collider*, 16> buffer{};
    long long found = 0;
    for (auto _ : state) {
        for (const Vec3& point : level.points)
            found += level.physics.OverlapSphereNonAlloc(point, 2, buffer);
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kQueries);
    state.counters["hits_per_query"] = static_cast<double>(found) / (state.iterations() * kQueries);
}
BENCHMARK(BM_OverlapSphere)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SphereCast(benchmark::State& state) {
    Level& level = SharedLevel();
    level.physics.SetAutoSyncTransforms(state.range(0) != 0);
    // "Enemies" is not among the names, so the casts pass through the 99 props on that layer.
    const std::uint32_t mask = Layers::GetMask({"Default", "Player", "GOTerrain"});
    long long hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            RaycastHit hit;
            hits += level.physics.SphereCast(level.points[i], 0.15f, level.directions[i], hit, 20, mask);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
    state.counters["hit_ratio"] = static_cast<double>(hits) / (state.iterations() * kQueries);
}
BENCHMARK(BM_SphereCast)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SphereCastBatch(benchmark::State& state) {
    Level& level = SharedLevel();
    level.physics.SetAutoSyncTransforms(true);
    std::vector<SphereCastCommand> commands;
    // The commands use the same points, radius, directions and length as BM_SphereCast but set no
    // layer mask, so they run with the command's own default.
    for (int i = 0; i < kQueries; ++i) {
        commands.push_back(SphereCastCommand{level.points[i], 0.15f, level.directions[i], 20});
    }
    std::vector<RaycastHit> results(commands.size());
    InlineExecutor executor;
    for (auto _ : state)
        level.physics.ScheduleSphereCastBatch(executor, commands, results, 10).Complete();
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_SphereCastBatch)->Unit(benchmark::kMillisecond);

// Uses a world of its own instead of SharedLevel, so the step sees nothing but the floor and the
// capsules.
void BM_KinematicCapsuleStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>(world);
    world.CreateGameObject("Floor")
        .AddComponent<BoxCollider>(Vec3(200, 1, 200))
        .GetTransform()
        .SetPosition(Vec3(0, -0.5f, 0));
    const int count = static_cast<int>(state.range(0));
    std::vector<Transform*> capsules;
    // The capsules stand 2 m apart in a near-square grid. For 50 of them perRow is 8: the first is
    // at x -8, z -8 and the last, number 49, at x -6, z 4.
    const int perRow = static_cast<int>(std::ceil(std::sqrt(count)));
    for (int i = 0; i < count; ++i) {
        GameObject& object = world.CreateGameObject("Capsule" + std::to_string(i));
        object.GetTransform().SetPosition(
            Vec3((i % perRow) * 2.0f - perRow, 1, (i / perRow) * 2.0f - perRow));
        object.AddComponent<CapsuleCollider>(0.4f, 1.8f);
        object.AddComponent<Rigidbody>().IsKinematic = true;
        capsules.push_back(&object.GetTransform());
    }
    // The first step runs before the timed loop, so the cost of taking in the new bodies is not
    // measured.
    physics.SimulatePhysics(0.02f);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // The offset swings between -0.02 and 0.02 m with a period of about 126 steps, so the
        // capsules drift at most about 0.8 m from their start however long the benchmark runs.
        // They share one offset, which keeps the gaps between them unchanged. The moves are part
        // of the timed iteration.
        const float offset = std::sin(step * 0.05f) * 0.02f;
        for (Transform* capsule : capsules)
            capsule->Translate(Vec3(offset, 0, 0));
        physics.SimulatePhysics(0.02f);
    }
    state.counters["bodies"] = count;
}
BENCHMARK(BM_KinematicCapsuleStep)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
