#pragma once
// The built navigation mesh of one agent type with its query object, its crowd and the off-mesh
// links built into it. Owned by the NavigationSystem; replaced as a whole by a rebuild. Main
// thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshTypes.h"

class dtNavMeshQuery;

namespace engine {

class AgentNavMesh {
public:
    AgentNavMesh(const NavAgentType& type, NavMeshPtr mesh, const NavMeshInput& input);
    ~AgentNavMesh();
    AgentNavMesh(const AgentNavMesh&) = delete;
    AgentNavMesh& operator=(const AgentNavMesh&) = delete;

    const NavAgentType& Type() const { return m_Type; }
    int PolygonCount() const { return m_PolygonCount; }
    int LinkCount() const { return static_cast<int>(m_Links.size()); }
    NavCrowd& Crowd() { return *m_Crowd; }
    dtNavMeshQuery& Query() const { return *m_Query; }

    // Nearest mesh point within a sphere of maxDistance around point; 0 (no polygon) when none.
    std::uint32_t FindNearest(const Vec3& point, float maxDistance, int areaMask, Vec3& nearest) const;
    bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    bool CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) const;
    bool Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask) const;
    NavMeshTriangulation Triangulate() const;

    // Opens and closes the built links whose components changed state since the last call.
    void RefreshLinks();

    // End points of CalculatePath and Raycast must lie this close to the mesh (metres).
    static constexpr float kEndPointSnapDistance = 1.0f;

private:
    struct BuiltLink {
        Handle<NavMeshLink> component;
        std::vector<std::uint32_t> polygons;
        unsigned short openFlags = 0;
        bool open = true;
    };
    void CollectLinks(const NavMeshInput& input);
    void CheckLinkEnds(const NavMeshInput::Link& link) const;

    NavAgentType m_Type;
    NavMeshPtr m_Mesh;
    dtNavMeshQuery* m_Query = nullptr;
    std::unique_ptr<NavCrowd> m_Crowd;
    std::vector<BuiltLink> m_Links;
    int m_PolygonCount = 0;
};

}  // namespace engine
