/*
 * Keeps one mesh slot per agent type and sends queries, rebuilds and the frame step to the right
 * mesh. Slot i of m_Meshes belongs to type i of m_AgentTypes, so the two vectors must grow
 * together, and a lookup by id searches the types and uses the same index. A rebuild takes the
 * agents off their meshes, replaces the meshes and then lets the agents rejoin. Agents are listed
 * by handle and remember their own slot, which makes removal cheap but leaves the list unordered.
 */
#include "engine/navigation/NavigationSystem.h"

#include <chrono>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/AgentNavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshInput.h"

namespace engine {

NavigationSystem::NavigationSystem(World& world) : m_World(world) {
    m_AgentTypes.push_back(NavAgentType{0, "Humanoid", 0.5f, 2.0f, 0.4f, 45.0f});
    m_Meshes.resize(1);
}

NavigationSystem::~NavigationSystem() {
    // Agents can outlive the system, so the ones still listed are told to forget it. A handle that
    // yields null is skipped, here and in the other loops.
    for (const Handle<NavMeshAgent>& handle : m_Agents) {
        if (NavMeshAgent* agent = handle.Get())
            agent->ForgetSystem();
    }
}

NavigationSystem* NavigationSystem::Of(World& world) {
    return world.GetSystem<NavigationSystem>();
}

// Replacing a type keeps its index, so its present mesh stays in the matching slot until the next
// build.
void NavigationSystem::RegisterAgentType(const NavAgentType& type) {
    for (NavAgentType& existing : m_AgentTypes) {
        if (existing.id == type.id) {
            existing = type;
            return;
        }
    }
    m_AgentTypes.push_back(type);
    // The empty slot keeps m_Meshes parallel to m_AgentTypes; it stays null until a build succeeds
    // for the new type.
    m_Meshes.emplace_back();
}

// The result points into m_AgentTypes, so adding another type can invalidate it. Don't keep it
// across RegisterAgentType.
const NavAgentType* NavigationSystem::FindAgentType(int id) const {
    for (const NavAgentType& type : m_AgentTypes) {
        if (type.id == id)
            return &type;
    }
    return nullptr;
}

const NavAgentType* NavigationSystem::AgentTypeAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_AgentTypes.size()))
        return nullptr;
    return &m_AgentTypes[index];
}

void NavigationSystem::SceneActivated() {
    RebuildMeshes(true);
}

void NavigationSystem::Rebuild() {
    RebuildMeshes(false);
}

void NavigationSystem::RebuildMeshes(bool quietWithoutSources) {
    // Agents must leave first, because BuildAll destroys the meshes they stand on. The agent list
    // must not change size while these loops run.
    for (const Handle<NavMeshAgent>& handle : m_Agents) {
        if (NavMeshAgent* agent = handle.Get())
            agent->LeaveMesh();
    }
    BuildAll(quietWithoutSources);
    for (const Handle<NavMeshAgent>& handle : m_Agents) {
        if (NavMeshAgent* agent = handle.Get())
            agent->RejoinMesh();
    }
}

void NavigationSystem::BuildAll(bool quietWithoutSources) {
    // Gathered once and shared, so all types are built from the same geometry.
    const NavMeshInput input = NavMeshInput::Gather(m_World);
    // Only scene activation can leave here, and it still drops the old meshes so that none
    // survives from an earlier scene. Rebuild goes on to the builder even with no sources.
    if (input.sourceCount == 0 && quietWithoutSources) {
        // Menus and loaders have no walkable geometry; only a level without any is worth a warning.
        for (auto& mesh : m_Meshes) mesh.reset();
        return;
    }
    for (std::size_t i = 0; i < m_AgentTypes.size(); ++i) {
        const NavAgentType& type = m_AgentTypes[i];
        // Dropped before the build, so a failure leaves the slot null and queries fail rather than
        // answer from outdated geometry. One type's failure does not stop the others.
        m_Meshes[i].reset();
        const auto started = std::chrono::steady_clock::now();
        std::string error;
        NavMeshPtr built = NavMeshBuilder::Build(input, type, error);
        // Times the builder alone; gathering the input and creating the AgentNavMesh are not
        // included.
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
        const std::string typeName = "agent type \"" + type.name + "\" (" + std::to_string(type.id) + ")";
        if (!built) {
            Log::Warning("No navigation mesh for " + typeName + ": " + error);
            continue;
        }
        m_Meshes[i] = std::make_unique<AgentNavMesh>(type, std::move(built), input);
        char milliseconds[32];
        std::snprintf(milliseconds, sizeof(milliseconds), "%.1f", took.count());
        Log::Info("Built the navigation mesh for " + typeName + " from " + std::to_string(input.sourceCount) +
                  " sources in " + milliseconds + " ms: " + std::to_string(m_Meshes[i]->PolygonCount()) +
                  " polygons, " + std::to_string(m_Meshes[i]->LinkCount()) + " links");
    }
}

// Null covers both an unknown id and a known type without a mesh. No warning is logged here;
// MeshForQuery adds that for the public queries.
AgentNavMesh* NavigationSystem::MeshFor(int agentTypeId) const {
    for (std::size_t i = 0; i < m_AgentTypes.size(); ++i) {
        if (m_AgentTypes[i].id == agentTypeId)
            return m_Meshes[i].get();
    }
    return nullptr;
}

const AgentNavMesh* NavigationSystem::MeshForQuery(int agentTypeId) const {
    // The insert runs only for unknown ids, and its second value is true only the first time,
    // which limits the warning to one per id. The set is mutable because queries are const.
    if (!FindAgentType(agentTypeId) && m_WarnedTypes.insert(agentTypeId).second) {
        Log::Warning("Navigation query for unknown agent type id " + std::to_string(agentTypeId));
    }
    return MeshFor(agentTypeId);
}

bool NavigationSystem::HasNavMesh(int agentTypeId) const {
    return MeshFor(agentTypeId) != nullptr;
}

bool NavigationSystem::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask,
                                      int agentTypeId) const {
    // Cleared before the mesh lookup, so a caller's earlier result does not survive when there is
    // no mesh.
    hit = NavMeshHit{};
    const AgentNavMesh* mesh = MeshForQuery(agentTypeId);
    return mesh && mesh->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavigationSystem::CalculatePath(const Vec3& from, const Vec3& to, int areaMask, int agentTypeId,
                                     NavMeshPath& path) const {
    path.Clear();
    const AgentNavMesh* mesh = MeshForQuery(agentTypeId);
    return mesh && mesh->CalculatePath(from, to, areaMask, path);
}

bool NavigationSystem::Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask,
                               int agentTypeId) const {
    hit = NavMeshHit{};
    const AgentNavMesh* mesh = MeshForQuery(agentTypeId);
    // True means blocked here, so a missing mesh must return true, unlike in the other queries.
    // The ray stops at its source with distance 0, a zero normal and area -1.
    if (!mesh) {
        hit.position = source;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    return mesh->Raycast(source, target, hit, areaMask);
}

NavMeshTriangulation NavigationSystem::CalculateTriangulation(int agentTypeId) const {
    const AgentNavMesh* mesh = MeshForQuery(agentTypeId);
    return mesh ? mesh->Triangulate() : NavMeshTriangulation{};
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    // A slot of 0 or more means the agent is already listed, so adding it twice has no effect.
    if (agent.m_SystemSlot >= 0)
        return;
    agent.m_SystemSlot = static_cast<int>(m_Agents.size());
    m_Agents.emplace_back(agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    const int slot = agent.m_SystemSlot;
    if (slot < 0 || slot >= static_cast<int>(m_Agents.size()))
        return;
    agent.m_SystemSlot = -1;
    // The last handle fills the gap, so nothing else shifts: removing slot 1 of 4 moves slot 3
    // into slot 1. The moved agent must then learn its new slot, or its own removal would take out
    // another agent.
    m_Agents[slot] = m_Agents.back();
    m_Agents.pop_back();
    // False when the removed agent was the last one, as nothing moved then.
    if (slot < static_cast<int>(m_Agents.size())) {
        if (NavMeshAgent* moved = m_Agents[slot].Get())
            moved->m_SystemSlot = slot;
    }
}

// The passes stay separate because one crowd update moves many agents at once: each agent's input
// has to be in place before it, and results can be read only after it.
void NavigationSystem::AfterFrameHooks(float deltaTime) {
    for (const std::unique_ptr<AgentNavMesh>& mesh : m_Meshes) {
        if (mesh)
            mesh->RefreshLinks();
    }
    for (const Handle<NavMeshAgent>& handle : m_Agents) {
        if (NavMeshAgent* agent = handle.Get())
            agent->BeforeCrowdUpdate();
    }
    for (const std::unique_ptr<AgentNavMesh>& mesh : m_Meshes) {
        if (mesh)
            mesh->Crowd().Update(deltaTime, m_PathfindingIterations);
    }
    for (const Handle<NavMeshAgent>& handle : m_Agents) {
        if (NavMeshAgent* agent = handle.Get())
            agent->AfterCrowdUpdate(deltaTime);
    }
}

}  // namespace engine
