/*
 * Builds a navigation mesh by turning triangles into voxels, the voxels into polygons and the
 * polygons into a single Detour tile. Run calls the stages in turn and stops at the first one that
 * returns false; each stage reads what earlier ones left in the members, so their order is fixed.
 * Links only widen the bounds at first and become off-mesh connections in Assemble. The error
 * string is written only on failure, so callers should test the returned pointer.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

// The mesh comes from Detour's own allocator, so it goes back through dtFreeNavMesh rather than
// delete. The tile is added with DT_TILE_FREE_DATA, so this releases the tile's data as well.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// A grid larger than this many columns is refused rather than exhausting memory.
constexpr long long kMaxGridColumns = 20'000'000;
// Caps the parallel connections one wide link can produce. Beyond the cap the lanes spread farther
// apart instead of growing in number.
constexpr int kMaxLinkConnections = 16;

// One overload per Recast type lets a single deleter serve each RecastPtr, pairing each object
// with its matching free function.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Off-mesh connections in the layout dtNavMeshCreateParams expects.
struct Connections {
    // Six floats per connection, start then end. The other arrays hold one entry per connection,
    // so they must grow together: index i means the same connection in each.
    std::vector<float> verts;
    std::vector<float> radii;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas;
    std::vector<unsigned char> directions;
    std::vector<unsigned int> userIds;

    void Add(const Vec3& a, const Vec3& b, float radius, const NavMeshInput::Link& link,
             unsigned int userId) {
        verts.insert(verts.end(), {a.x, a.y, a.z, b.x, b.y, b.z});
        radii.push_back(radius);
        // Links use the same scheme as ground polygons in Polygonize: area 3 sets flag 1 << 3 = 8.
        // The flags are 16 bits wide, so only areas 0 to 15 have a bit.
        flags.push_back(static_cast<unsigned short>(1u << link.area));
        areas.push_back(static_cast<unsigned char>(link.area));
        directions.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        userIds.push_back(userId);
    }
    int Count() const { return static_cast<int>(radii.size()); }
};

class RecastBuild {
public:
    RecastBuild(const NavMeshInput& input, const NavAgentType& type) : m_Input(input), m_Type(type) {}

    NavMeshPtr Run(std::string& error) {
        if (!Configure(error) || !Rasterize(error) || !Compact(error) || !Partition(error) ||
            !Polygonize(error)) {
            return nullptr;
        }
        return Assemble(error);
    }

private:
    // Returns false so that a stage can report and leave in one statement. CreateMesh returns a
    // pointer, so it ignores the result and returns null itself.
    bool Fail(std::string& error, const std::string& what) {
        error = what;
        return false;
    }

    bool Configure(std::string& error) {
        Vec3 min, max;
        if (!m_Input.Bounds(min, max))
            return Fail(error, "no navigation sources");
        // A radius of 0.6 gives cells about 0.2 wide and 0.1 high; a radius of 2 would give 0.67
        // and is cut to 0.5.
        const float cs = std::clamp(m_Type.radius / 3.0f, 0.05f, 0.5f);
        const float ch = std::max(0.025f, cs * 0.5f);
        m_Config = rcConfig{};
        m_Config.cs = cs;
        m_Config.ch = ch;
        m_Config.walkableSlopeAngle = std::clamp(m_Type.maxSlope, 0.0f, 89.9f);
        // Cell counts with a little slack so that 1.0 / (1/3) counts 3 cells, not 4.
        m_Config.walkableHeight = std::max(3, static_cast<int>(std::ceil(m_Type.height / ch - 1e-3f)));
        // Climb rounds down while height and radius round up, so rounding errs towards less
        // walkable ground. With cells 0.1 high, a climb of 0.45 counts 4 cells and a height of
        // 1.85 counts 19.
        m_Config.walkableClimb = std::max(0, static_cast<int>(std::floor(m_Type.maxClimb / ch + 1e-3f)));
        m_Config.walkableRadius = std::max(0, static_cast<int>(std::ceil(m_Type.radius / cs - 1e-3f)));
        m_Config.maxEdgeLen = static_cast<int>(12.0f / cs);
        m_Config.maxSimplificationError = 1.3f;
        // Recast wants region sizes in cells, so square metres are divided by the area of one
        // cell. With cs at 0.2 the two limits come to about 25 and 250 cells.
        m_Config.minRegionArea = static_cast<int>(1.0f / (cs * cs));
        m_Config.mergeRegionArea = static_cast<int>(10.0f / (cs * cs));
        m_Config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        m_Config.detailSampleDist = cs * 6.0f;
        m_Config.detailSampleMaxError = ch;
        const Vec3 pad{cs * 2.0f, ch * 2.0f, cs * 2.0f};
        Vec3 low = min - pad;
        // Recast rounds surface heights up to the next cell. Aligning the grid to whole cells
        // (nudged a hair up against rounding noise) keeps surfaces at multiples of the cell
        // height, such as whole and half metres, exactly where they are.
        low.y = std::floor(low.y / ch) * ch + ch * 1e-3f;
        const Vec3 high = max + pad + Vec3(0, m_Type.height, 0);
        std::copy_n(&low.x, 3, m_Config.bmin);
        std::copy_n(&high.x, 3, m_Config.bmax);
        rcCalcGridSize(m_Config.bmin, m_Config.bmax, cs, &m_Config.width, &m_Config.height);
        // The product is taken in 64 bits because two large int sizes could overflow before the
        // comparison. A grid of 4,000 x 5,000 is exactly at the limit and still passes.
        if (static_cast<long long>(m_Config.width) * m_Config.height > kMaxGridColumns) {
            return Fail(error, "the sources span " + std::to_string(m_Config.width) + " x " +
                                   std::to_string(m_Config.height) + " cells, more than one mesh can hold");
        }
        return true;
    }

    bool Rasterize(std::string& error) {
        const int count = m_Input.TriangleCount();
        // Corners are not shared between triangles, so the index list Recast asks for is simply 0,
        // 1, 2 and so on. This relies on three corners for each entry in areas.
        std::vector<int> indices(static_cast<std::size_t>(count) * 3);
        for (std::size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<int>(i);
        // Recast area ids: 0 is "not walkable", so area a is stored as a + 1 until the mesh is made.
        std::vector<unsigned char> areas(count);
        for (int i = 0; i < count; ++i) {
            const int area = m_Input.areas[i];
            areas[i] = area == kNavAreaNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
        }
        // Taking front() is valid because Configure has already refused an input without corners.
        // The vectors are read as one packed run of floats.
        const float* verts = &m_Input.corners.front().x;
        const int vertCount = static_cast<int>(m_Input.corners.size());
        // Triangles that are too steep or face downwards lose their area but are still rasterised
        // below, so they remain solid and can block the space they occupy.
        rcClearUnwalkableTriangles(&m_Context, m_Config.walkableSlopeAngle, verts, vertCount, indices.data(),
                                   count, areas.data());
        m_Solid.reset(rcAllocHeightfield());
        if (!m_Solid || !rcCreateHeightfield(&m_Context, *m_Solid, m_Config.width, m_Config.height,
                                             m_Config.bmin, m_Config.bmax, m_Config.cs, m_Config.ch)) {
            return Fail(error, "out of memory for the height field");
        }
        if (!rcRasterizeTriangles(&m_Context, verts, vertCount, indices.data(), areas.data(), count, *m_Solid,
                                  m_Config.walkableClimb)) {
            return Fail(error, "rasterising the sources failed");
        }
        // No ledge filter: erosion already keeps the radius from drops too steep to climb, and the
        // filter would take one more cell off every edge.
        rcFilterLowHangingWalkableObstacles(&m_Context, m_Config.walkableClimb, *m_Solid);
        // Must follow the low-obstacle filter, which can make spans walkable again; running last,
        // this one also strips those that lack headroom.
        rcFilterWalkableLowHeightSpans(&m_Context, m_Config.walkableHeight, *m_Solid);
        return true;
    }

    bool Compact(std::string& error) {
        m_Compact.reset(rcAllocCompactHeightfield());
        if (!m_Compact || !rcBuildCompactHeightfield(&m_Context, m_Config.walkableHeight,
                                                     m_Config.walkableClimb, *m_Solid, *m_Compact)) {
            return Fail(error, "building the compact height field failed");
        }
        // Nothing after this point reads the solid field, so its memory is released before the
        // later stages allocate theirs.
        m_Solid.reset();
        // Carve before eroding so agents keep their radius away from obstacles too.
        for (const NavMeshInput::Carve& carve : m_Input.carves) {
            // Recast tests only x and z of these vertices and takes the height range as separate
            // arguments, so y can be 0.
            std::vector<float> verts;
            for (const Vec2& p : carve.footprint)
                verts.insert(verts.end(), {p.x, 0.0f, p.y});
            // Reach down a step and up two cells: a flat obstacle lying on the floor still carves it.
            rcMarkConvexPolyArea(&m_Context, verts.data(), static_cast<int>(carve.footprint.size()),
                                 carve.minY - m_Type.maxClimb, carve.maxY + m_Config.ch * 2.0f, RC_NULL_AREA,
                                 *m_Compact);
        }
        // Pulls the walkable area back by walkableRadius cells, so the finished mesh describes
        // where an agent's centre may be, not its whole body.
        if (!rcErodeWalkableArea(&m_Context, m_Config.walkableRadius, *m_Compact)) {
            return Fail(error, "eroding the walkable area failed");
        }
        return true;
    }

    bool Partition(std::string& error) {
        // Regions grow from the distance field, so it has to be built first. The border size is 0
        // because a single tile has no neighbours to match up with.
        if (!rcBuildDistanceField(&m_Context, *m_Compact) ||
            !rcBuildRegions(&m_Context, *m_Compact, 0, m_Config.minRegionArea, m_Config.mergeRegionArea)) {
            return Fail(error, "partitioning the walkable area failed");
        }
        m_Contours.reset(rcAllocContourSet());
        if (!m_Contours || !rcBuildContours(&m_Context, *m_Compact, m_Config.maxSimplificationError,
                                            m_Config.maxEdgeLen, *m_Contours)) {
            return Fail(error, "tracing the region contours failed");
        }
        return true;
    }

    bool Polygonize(std::string& error) {
        m_Polys.reset(rcAllocPolyMesh());
        if (!m_Polys || !rcBuildPolyMesh(&m_Context, *m_Contours, m_Config.maxVertsPerPoly, *m_Polys)) {
            return Fail(error, "building the polygon mesh failed");
        }
        // Recast reports success even with no polygons, for instance when erosion has consumed
        // narrow surfaces entirely, so the empty result needs its own check.
        if (m_Polys->npolys == 0)
            return Fail(error, "no walkable surface for this agent type");
        m_Detail.reset(rcAllocPolyMeshDetail());
        if (!m_Detail || !rcBuildPolyMeshDetail(&m_Context, *m_Polys, *m_Compact, m_Config.detailSampleDist,
                                                m_Config.detailSampleMaxError, *m_Detail)) {
            return Fail(error, "building the detail mesh failed");
        }
        // Undoes the + 1 from Rasterize: a stored 4 becomes area 3 with flag 8. Recast leaves the
        // flags at zero, which Detour's default filter rejects, so without this step no polygon
        // could be used.
        for (int i = 0; i < m_Polys->npolys; ++i) {
            const int area = std::max(0, m_Polys->areas[i] - 1);
            m_Polys->areas[i] = static_cast<unsigned char>(area);
            m_Polys->flags[i] = static_cast<unsigned short>(1u << area);
        }
        return true;
    }

    Connections LinkConnections() const {
        Connections connections;
        // How far from an end point Detour looks for the mesh. Erosion moves the mesh edge back by
        // about one agent radius, so an end placed right on a ledge needs this reach. For very
        // small agents the four-cell minimum takes over: radius 0.05 gives 0.2, not 0.1.
        const float radius = std::max(m_Type.radius * 2.0f, m_Config.cs * 4.0f);
        for (std::size_t i = 0; i < m_Input.links.size(); ++i) {
            const NavMeshInput::Link& link = m_Input.links[i];
            if (link.agentTypeId != m_Type.id)
                continue;
            const Vec3 along = link.end - link.start;
            // Sideways direction in the ground plane: a link running along +z spreads its lanes
            // along x.
            const Vec3 across = math::Normalize(Vec3(along.z, 0, -along.x));
            // One lane, plus one for each full agent diameter that fits in the width. Width 3 with
            // radius 0.5 gives 4 lanes at offsets -1.5, -0.5, 0.5 and 1.5. Width 0 gives one
            // centred lane, handled apart below because lanes - 1 would then divide by zero.
            const int lanes =
                std::clamp(1 + static_cast<int>(link.width / std::max(0.01f, m_Type.radius * 2.0f)), 1,
                           kMaxLinkConnections);
            // All lanes of a link share the user id i, which indexes the full link list, including
            // links skipped for other agent types.
            for (int lane = 0; lane < lanes; ++lane) {
                const float offset = lanes == 1 ? 0.0f : link.width * (lane / float(lanes - 1) - 0.5f);
                connections.Add(link.start + across * offset, link.end + across * offset, radius, link,
                                static_cast<unsigned int>(i));
            }
        }
        return connections;
    }

    NavMeshPtr Assemble(std::string& error) {
        // The parameters only point into this local and into m_Polys and m_Detail, so all of them
        // must stay alive until CreateMesh returns.
        const Connections links = LinkConnections();
        dtNavMeshCreateParams params{};
        params.verts = m_Polys->verts;
        params.vertCount = m_Polys->nverts;
        params.polys = m_Polys->polys;
        params.polyAreas = m_Polys->areas;
        params.polyFlags = m_Polys->flags;
        params.polyCount = m_Polys->npolys;
        params.nvp = m_Polys->nvp;
        params.detailMeshes = m_Detail->meshes;
        params.detailVerts = m_Detail->verts;
        params.detailVertsCount = m_Detail->nverts;
        params.detailTris = m_Detail->tris;
        params.detailTriCount = m_Detail->ntris;
        if (links.Count() > 0) {
            params.offMeshConVerts = links.verts.data();
            params.offMeshConRad = links.radii.data();
            params.offMeshConFlags = links.flags.data();
            params.offMeshConAreas = links.areas.data();
            params.offMeshConDir = links.directions.data();
            params.offMeshConUserID = links.userIds.data();
            params.offMeshConCount = links.Count();
        }
        // These three are in metres, unlike the fields of the same names in m_Config, which count
        // cells.
        params.walkableHeight = m_Type.height;
        params.walkableRadius = m_Type.radius;
        params.walkableClimb = m_Type.maxClimb;
        std::copy_n(m_Polys->bmin, 3, params.bmin);
        std::copy_n(m_Polys->bmax, 3, params.bmax);
        params.cs = m_Config.cs;
        params.ch = m_Config.ch;
        // The bounding-volume tree lets position queries skip most polygons instead of testing
        // them one by one.
        params.buildBvTree = true;
        return CreateMesh(params, error);
    }

    NavMeshPtr CreateMesh(dtNavMeshCreateParams& params, std::string& error) {
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size)) {
            Fail(error, "the polygon mesh has too many vertices for one navigation mesh");
            return nullptr;
        }
        NavMeshPtr mesh(dtAllocNavMesh());
        // Once init succeeds the mesh owns data and frees it along with the tile. On failure
        // ownership has not passed over, so the buffer is freed here.
        if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
            dtFree(data);
            Fail(error, "initialising the navigation mesh failed");
            return nullptr;
        }
        return mesh;
    }

    // Both are held by reference and must outlive this object; Build ensures that by creating and
    // running it within one call.
    const NavMeshInput& m_Input;
    const NavAgentType& m_Type;
    // Passing false turns off Recast's logging and timers, so the messages given to Fail are the
    // only diagnostics.
    rcContext m_Context{false};
    rcConfig m_Config{};
    RecastPtr<rcHeightfield> m_Solid;
    RecastPtr<rcCompactHeightfield> m_Compact;
    RecastPtr<rcContourSet> m_Contours;
    RecastPtr<rcPolyMesh> m_Polys;
    RecastPtr<rcPolyMeshDetail> m_Detail;
};

}  // namespace

NavMeshPtr NavMeshBuilder::Build(const NavMeshInput& input, const NavAgentType& type, std::string& error) {
    RecastBuild build(input, type);
    return build.Run(error);
}

}  // namespace engine
