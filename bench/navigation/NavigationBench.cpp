// N agents chasing a target that circles a 60 x 60 m arena with obstacles: NavMeshAgent components
// stepped by the world's frame against the same agents on a bare dtCrowd, in the same run.
// Every agent takes a new destination every fifth frame (staggered), as the enemies' chase loop
// does every 0.1 s. BM_LayerOverBare interleaves one frame of each and reports their ratio.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.02f;
// Frame f retargets the agents whose index leaves the remainder f % 5, so about a fifth of the
// crowd asks for a new path in each frame instead of the whole crowd at once.
constexpr int kRetargetPeriod = 5;

void AddBox(World& world, const Vec3& centre, const Vec3& size, int area) {
    GameObject& object = world.CreateGameObject("Box");
    object.GetTransform().SetPosition(centre);
    NavMeshSource& source = object.AddComponent<NavMeshSource>();
    source.Size = size;
    source.Area = area;
}

// The floor box is 1 m thick and centred at y -0.5, so its top is the plane y = 0. The obstacles
// are 2 m high and centred at y 1, so they stand on that plane.
void BuildArena(World& world) {
    AddBox(world, {0, -0.5f, 0}, {60, 1, 60}, kNavAreaWalkable);
    const Vec3 pillars[] = {{-15, 1, -15}, {15, 1, -15}, {-15, 1, 15}, {15, 1, 15}, {0, 1, 0}};
    for (const Vec3& p : pillars)
        AddBox(world, p, {4, 2, 4}, kNavAreaNotWalkable);
    AddBox(world, {0, 1, -24}, {20, 2, 1}, kNavAreaNotWalkable);
    AddBox(world, {0, 1, 24}, {20, 2, 1}, kNavAreaNotWalkable);
}

// Spreads the agents over a square grid 52 m wide, which leaves 4 m to each edge of the floor. For
// 100 agents side is 10 and spacing 5.2, so agent 0 starts at (-23.4, 0, -23.4) and agent 99 at
// (23.4, 0, 23.4).
Vec3 StartPosition(int i, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float spacing = 52.0f / side;
    return {-26.0f + (i % side + 0.5f) * spacing, 0, -26.0f + (i / side + 0.5f) * spacing};
}

// The target moves at 0.3 rad/s on a 20 m radius, which is 6 m/s, and depends on the frame number
// alone, so both runs chase the same path. That path cuts through the corner pillars: at 45
// degrees it is at (14.1, 14.1), inside the pillar that covers 13 to 17 m on both axes.
Vec3 TargetAt(int frame) {
    const float angle = frame * kFrame * 0.3f;
    return {20.0f * std::cos(angle), 0, 20.0f * std::sin(angle)};
}

class LayerRun {
public:
    explicit LayerRun(int count) {
        Log::SetConsoleEnabled(false);
        m_World = std::make_unique<World>();
        NavigationSystem& nav = m_World->AddSystem<NavigationSystem>(*m_World);
        BuildArena(*m_World);
        nav.Rebuild();
        for (int i = 0; i < count; ++i) {
            GameObject& object = m_World->CreateGameObject("Agent");
            object.GetTransform().SetPosition(StartPosition(i, count));
            m_Agents.push_back(Handle<NavMeshAgent>(object.AddComponent<NavMeshAgent>()));
        }
    }
    void Frame() {
        const Vec3 target = TargetAt(m_Frame);
        for (std::size_t i = m_Frame % kRetargetPeriod; i < m_Agents.size(); i += kRetargetPeriod) {
            if (NavMeshAgent* agent = m_Agents[i].Get())
                agent->SetDestination(target);
        }
        m_World->Step(kFrame);
        ++m_Frame;
    }

private:
    std::unique_ptr<World> m_World;
    std::vector<Handle<NavMeshAgent>> m_Agents;
    int m_Frame = 0;
};

// The same mesh and agents driven through Detour directly.
class BareRun {
public:
    explicit BareRun(int count) {
        Log::SetConsoleEnabled(false);
        // This world only supplies the boxes for the mesh and is gone when the constructor ends,
        // so no engine world takes part in Frame.
        World world;
        BuildArena(world);
        std::string error;
        NavAgentType type{0, "Humanoid", 0.5f, 2.0f, 0.4f, 45.0f};
        m_Mesh = NavMeshBuilder::Build(NavMeshInput::Gather(world), type, error);
        m_Query = dtAllocNavMeshQuery();
        m_Query->init(m_Mesh.get(), 2048);
        m_Crowd = dtAllocCrowd();
        m_Crowd->init(count, type.radius, m_Mesh.get());
        dtObstacleAvoidanceParams avoidance;
        // Starting from preset 0 lets the fields not set below keep Detour's defaults. The result
        // goes into slot 3, the one AddAgent selects.
        std::memcpy(&avoidance, m_Crowd->getObstacleAvoidanceParams(0), sizeof(avoidance));
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = 7;
        avoidance.adaptiveRings = 3;
        avoidance.adaptiveDepth = 3;
        m_Crowd->setObstacleAvoidanceParams(3, &avoidance);
        for (int i = 0; i < count; ++i)
            AddAgent(StartPosition(i, count));
    }
    // The crowd and the query hold pointers to the mesh, so they are freed here, before m_Mesh is
    // destroyed as a member.
    ~BareRun() {
        dtFreeCrowd(m_Crowd);
        dtFreeNavMeshQuery(m_Query);
    }
    void Frame() {
        const Vec3 target = TargetAt(m_Frame);
        const float extents[3] = {5, 5, 5};
        // getAgentCount is the crowd's capacity, not a count of live agents. The constructor sizes
        // the crowd for exactly the agents it adds, so the two agree here.
        for (int i = m_Frame % kRetargetPeriod; i < m_Crowd->getAgentCount(); i += kRetargetPeriod) {
            dtPolyRef ref = 0;
            float nearest[3];
            // Searches 5 m to each side of the target, as the target may lie inside a pillar where
            // there is no mesh. If nothing is found ref stays 0 and the agent keeps its earlier
            // destination.
            m_Query->findNearestPoly(&target.x, extents, m_Crowd->getFilter(0), &ref, nearest);
            if (ref)
                m_Crowd->requestMoveTarget(i, ref, nearest);
        }
        m_Crowd->update(kFrame, nullptr);
        ++m_Frame;
    }

private:
    void AddAgent(const Vec3& position) {
        // Zeroing the struct leaves the query filter type at 0, the same filter Frame uses to
        // place the target.
        dtCrowdAgentParams params{};
        params.radius = 0.5f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        // The ranges scale with the radius: 6 m for neighbours and 15 m for path shortcuts.
        params.collisionQueryRange = params.radius * 12.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        params.obstacleAvoidanceType = 3;
        m_Crowd->addAgent(&position.x, &params);
    }

    NavMeshPtr m_Mesh;
    dtNavMeshQuery* m_Query = nullptr;
    dtCrowd* m_Crowd = nullptr;
    int m_Frame = 0;
};

// Let the crowd spread out before measuring.
template <class Run>
void WarmUp(Run& run) {
    // 50 frames are one simulated second, in which each agent is given ten destinations.
    for (int i = 0; i < 50; ++i)
        run.Frame();
}

void BM_AgentLayer(benchmark::State& state) {
    LayerRun run(static_cast<int>(state.range(0)));
    WarmUp(run);
    for (auto _ : state)
        run.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareCrowd(benchmark::State& state) {
    BareRun run(static_cast<int>(state.range(0)));
    WarmUp(run);
    for (auto _ : state)
        run.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LayerOverBare(benchmark::State& state) {
    LayerRun layer(static_cast<int>(state.range(0)));
    BareRun bare(static_cast<int>(state.range(0)));
    WarmUp(layer);
    WarmUp(bare);
    using Clock = std::chrono::steady_clock;
    double layerSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        layer.Frame();
        const auto middle = Clock::now();
        bare.Frame();
        const auto end = Clock::now();
        layerSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        // The reported time is that of the pair, and the counters split it: 1.2 ms for the layer
        // and 1.0 ms for the bare crowd give 2.2 ms and a ratio of 1.2.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["layer_ms"] = layerSeconds / frames * 1e3;
    state.counters["bare_ms"] = bareSeconds / frames * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? layerSeconds / bareSeconds : 0;
}

BENCHMARK(BM_AgentLayer)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCrowd)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerOverBare)->Arg(100)->Arg(500)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
