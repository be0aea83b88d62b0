#pragma once
// Navigation meshes, queries and agents of a world.
//
// One solo navigation mesh per registered agent type, built from the world's NavMeshSource and
// NavMeshLink components when a scene is activated and on Rebuild(); the build time is logged.
// Agent type 0 ("Humanoid": radius 0.5, height 2, climb 0.4, slope 45) exists from the start.
//
// Frame order (AfterFrameHooks, after the frame hooks of every component): links whose state
// changed are opened or closed; every enabled NavMeshAgent prepares its step; each crowd moves its
// agents; transforms follow the agents.
//
// Queries take an area mask (bit a passes area a; kNavAllAreas passes all) and an agent type id.
// A type without a mesh (nothing walkable, or not built yet) answers every query with failure;
// an unknown type id also logs a warning once. Main thread only.

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {

class AgentNavMesh;
class NavMeshAgent;
class World;

class NavigationSystem : public WorldSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // nullptr when the world has no navigation system.
    static NavigationSystem* Of(World& world);

    // Adds a type, or replaces the one with the same id; meshes change at the next build.
    void RegisterAgentType(const NavAgentType& type);
    // In registration order.
    const std::vector<NavAgentType>& AgentTypes() const { return m_AgentTypes; }
    const NavAgentType* FindAgentType(int id) const;
    // By position in AgentTypes(); nullptr when out of range.
    const NavAgentType* AgentTypeAt(int index) const;

    // Scene activation builds the meshes too, but says nothing when the scene has no sources at all.
    // Builds every agent type's mesh from the world's sources again. Placed agents are put back on
    // the new mesh and keep their destinations.
    void Rebuild();
    bool HasNavMesh(int agentTypeId) const;

    // Nearest mesh point to source within maxDistance, measured as a sphere. False (hit cleared)
    // when none.
    bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask,
                        int agentTypeId = 0) const;
    // Path between the mesh points nearest from and to (each within 1 m). True for a complete or
    // partial path; false (status Invalid, no corners) when there is none.
    bool CalculatePath(const Vec3& from, const Vec3& to, int areaMask, int agentTypeId,
                       NavMeshPath& path) const;
    // Walks a straight line over the mesh from source towards target. True when an edge blocks it
    // before target (hit.position on that edge, hit.normal the edge normal); false when the line
    // reaches target. A source farther than 1 m from the mesh is blocked at once.
    bool Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask,
                 int agentTypeId = 0) const;
    // Empty when the type has no mesh.
    NavMeshTriangulation CalculateTriangulation(int agentTypeId = 0) const;

    // Path-search iterations each crowd may spend per frame (100 by default). Detour's crowd
    // spends 100 by itself, so values below 100 act as 100.
    void SetPathfindingIterationsPerFrame(int iterations) { m_PathfindingIterations = iterations; }
    int PathfindingIterationsPerFrame() const { return m_PathfindingIterations; }

    void AfterFrameHooks(float deltaTime) override;
    void SceneActivated() override;

    // Used by NavMeshAgent.
    AgentNavMesh* MeshFor(int agentTypeId) const;
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

private:
    const AgentNavMesh* MeshForQuery(int agentTypeId) const;
    void RebuildMeshes(bool quietWithoutSources);
    void BuildAll(bool quietWithoutSources);

    World& m_World;
    std::vector<NavAgentType> m_AgentTypes;
    // Parallel to m_AgentTypes; null where a type has no mesh.
    std::vector<std::unique_ptr<AgentNavMesh>> m_Meshes;
    std::vector<Handle<NavMeshAgent>> m_Agents;
    int m_PathfindingIterations = 100;
    mutable std::set<int> m_WarnedTypes;
};

}  // namespace engine
