/*
 * Sets up the query, crowd and link list for one agent type's Detour mesh, and opens or closes
 * links by changing polygon flags. The constructor matches the input links to the off-mesh
 * connections found in the mesh, then calls RefreshLinks to bring the flags in line with the
 * components. Later RefreshLinks calls touch only links whose state has changed.
 */
#include "engine/navigation/AgentNavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/navigation/NavText.h"

namespace engine {
namespace {

constexpr int kMaxSearchNodes = 4096;

}  // namespace

AgentNavMesh::AgentNavMesh(const NavAgentType& type, NavMeshPtr mesh, const NavMeshInput& input)
    : m_Type(type), m_Mesh(std::move(mesh)) {
    m_Query = dtAllocNavMeshQuery();
    if (!m_Query || dtStatusFailed(m_Query->init(m_Mesh.get(), kMaxSearchNodes))) {
        Log::Error("Navigation query for agent type \"" + m_Type.name + "\" could not be created");
    }
    m_Crowd = std::make_unique<NavCrowd>(*m_Mesh, m_Type.radius);
    const dtNavMesh& built = *m_Mesh;
    for (int i = 0; i < built.getMaxTiles(); ++i) {
        const dtMeshTile* tile = built.getTile(i);
        // A tile slot without a header is unused. Detour stores each off-mesh connection as a
        // polygon too, so these are subtracted to count surface polygons only.
        if (tile && tile->header)
            m_PolygonCount += tile->header->polyCount - tile->header->offMeshConCount;
    }
    CollectLinks(input);
    RefreshLinks();
}

AgentNavMesh::~AgentNavMesh() {
    // The crowd and the query refer to the mesh; release them first.
    m_Crowd.reset();
    dtFreeNavMeshQuery(m_Query);
}

void AgentNavMesh::CollectLinks(const NavMeshInput& input) {
    std::unordered_map<unsigned int, std::size_t> byInputIndex;
    for (std::size_t i = 0; i < input.links.size(); ++i) {
        const NavMeshInput::Link& link = input.links[i];
        if (link.agentTypeId != m_Type.id)
            continue;
        // The key is the position in the full input list, skipped links included, because userId
        // is looked up by it below; the value is the position in m_Links. If the input links
        // belong to types A, B, A and this mesh is for A, the map holds 0 to 0 and 2 to 1.
        byInputIndex[static_cast<unsigned int>(i)] = m_Links.size();
        BuiltLink built;
        built.component = link.component;
        // One flag bit per area: area 3 gives 1 << 3 = 8.
        built.openFlags = static_cast<unsigned short>(1u << link.area);
        m_Links.push_back(std::move(built));
    }
    const dtNavMesh& mesh = *m_Mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header)
            continue;
        // A Detour polygon reference is the tile's base reference with the polygon's index in the
        // low bits, hence the OR below.
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int c = 0; c < tile->header->offMeshConCount; ++c) {
            const dtOffMeshConnection& connection = tile->offMeshCons[c];
            auto found = byInputIndex.find(connection.userId);
            if (found != byInputIndex.end())
                m_Links[found->second].polygons.push_back(base | connection.poly);
        }
    }
    for (const auto& [inputIndex, builtIndex] : byInputIndex) {
        if (m_Links[builtIndex].polygons.empty()) {
            Log::Warning("NavMeshLink on \"" + input.links[inputIndex].name +
                         "\" starts outside the navigation mesh of agent type \"" + m_Type.name +
                         "\" and was not built");
        } else {
            CheckLinkEnds(input.links[inputIndex]);
        }
    }
}

void AgentNavMesh::CheckLinkEnds(const NavMeshInput::Link& link) const {
    // An agent radius of 0.5 gives a reach of 1.5.
    const float reach = m_Type.radius * 2.0f + 0.5f;
    Vec3 nearest;
    for (const Vec3& end : {link.start, link.end}) {
        if (FindNearest(end, reach, kNavAllAreas, nearest) == 0) {
            Log::Warning("NavMeshLink on \"" + link.name + "\" has an end point " + navtext::Point(end) +
                         " farther than " + navtext::Metres(reach) +
                         " from the navigation mesh of agent type \"" + m_Type.name +
                         "\"; it cannot be crossed");
            // One warning per link is enough, so a bad start point leaves the end point unchecked.
            return;
        }
    }
}

void AgentNavMesh::RefreshLinks() {
    for (BuiltLink& link : m_Links) {
        const NavMeshLink* component = link.component.Get();
        // A link whose component handle yields null counts as closed.
        const bool open = component && component->IsOpen();
        // BuiltLink starts out as open, so the first call writes flags only for links that are
        // closed.
        if (open == link.open)
            continue;
        link.open = open;
        // Flags of 0 share no bit with a filter's include flags, so Detour's standard filter
        // rejects the polygon; restoring openFlags makes it passable again for filters that
        // include its area's bit.
        for (std::uint32_t polygon : link.polygons)
            m_Mesh->setPolyFlags(polygon, open ? link.openFlags : 0);
    }
}

}  // namespace engine
