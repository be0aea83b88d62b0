/*
 * Answers point, path and ray queries against a Detour navigation mesh and exports the mesh as
 * triangles. FindNearest is the way in for the other queries: it snaps a world point onto a
 * polygon, whose reference then starts the path search or the ray. A reference of 0 means no
 * polygon; FindNearest also gives it without a query object, so its callers return before they
 * would use one. Vec3 is passed as a pointer to x, so x, y and z must be consecutive floats.
 */
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <unordered_map>

#include "engine/navigation/AgentNavMesh.h"
#include "engine/navigation/NavCrowd.h"

namespace engine {
namespace {

constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxPathCorners = 256;

// Nearest point by straight-line distance over every polygon the query box touches (Detour's own
// nearest-polygon search ranks polygons below a point by height minus the climb instead).
class NearestPolygon : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, const float* center) : m_Query(query), m_Center(center) {}

    // Detour calls this once per batch of polygons, so the best candidate lives in members and
    // carries over between batches. On equal distances the first polygon found stays.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(m_Query.closestPointOnPoly(refs[i], m_Center, closest, nullptr)))
                continue;
            const float distanceSq = dtVdistSqr(closest, m_Center);
            if (distanceSq < m_BestSq) {
                m_BestSq = distanceSq;
                m_Ref = refs[i];
                dtVcopy(m_Nearest, closest);
            }
        }
    }

    const dtNavMeshQuery& m_Query;
    const float* m_Center;
    float m_BestSq = FLT_MAX;
    dtPolyRef m_Ref = 0;
    float m_Nearest[3] = {0, 0, 0};
};

dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter filter;
    // A polygon passes when it shares at least one flag with the mask: mask 5 lets through
    // polygons carrying bit 0 or bit 2.
    filter.setIncludeFlags(AreaMaskToFlags(areaMask));
    filter.setExcludeFlags(0);
    return filter;
}

Vec3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}

int AreaOf(const dtNavMesh& mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly)))
        return -1;
    return poly->getArea();
}

}  // namespace

std::uint32_t AgentNavMesh::FindNearest(const Vec3& point, float maxDistance, int areaMask,
                                        Vec3& nearest) const {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!m_Query || !(maxDistance > 0))
        return 0;
    const dtQueryFilter filter = MakeFilter(areaMask);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    NearestPolygon search(*m_Query, &point.x);
    m_Query->queryPolygons(&point.x, extents, &filter, &search);
    // The query box reaches farther than maxDistance towards its corners.
    if (!search.m_Ref || search.m_BestSq > maxDistance * maxDistance)
        return 0;
    nearest = ToVec(search.m_Nearest);
    return search.m_Ref;
}

bool AgentNavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance,
                                  int areaMask) const {
    hit = NavMeshHit{};
    Vec3 nearest;
    const dtPolyRef ref = FindNearest(source, maxDistance, areaMask, nearest);
    if (!ref)
        return false;
    hit.position = nearest;
    hit.distance = math::Distance(source, nearest);
    hit.area = AreaOf(*m_Mesh, ref);
    hit.hit = true;
    return true;
}

bool AgentNavMesh::CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) const {
    path.Clear();
    Vec3 start, end;
    const dtPolyRef startRef = FindNearest(from, kEndPointSnapDistance, areaMask, start);
    const dtPolyRef endRef = FindNearest(to, kEndPointSnapDistance, areaMask, end);
    if (!startRef || !endRef)
        return false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    int count = 0;
    const dtStatus status = m_Query->findPath(startRef, endRef, &start.x, &end.x, &filter, polygons.data(),
                                              &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0)
        return false;
    // findPath can succeed without reaching the end; its list then stops at the polygon nearest
    // the goal. The comparison with endRef also catches a route cut off at kMaxPathPolygons.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polygons[count - 1] != endRef;
    // The straight path must end on the last polygon reached, so the end moves to that polygon's
    // point nearest the requested target.
    if (partial)
        m_Query->closestPointOnPoly(polygons[count - 1], &to.x, &end.x, nullptr);
    std::vector<float> corners(kMaxPathCorners * 3);
    int cornerCount = 0;
    m_Query->findStraightPath(&start.x, &end.x, polygons.data(), count, corners.data(), nullptr, nullptr,
                              &cornerCount, kMaxPathCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVec(&corners[i * 3]));
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

// Returns true when the ray is stopped, false when it reaches the target. Distance is measured
// from the snapped start, not from source.
bool AgentNavMesh::Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    Vec3 start;
    const dtPolyRef startRef = FindNearest(source, kEndPointSnapDistance, areaMask, start);
    if (!startRef) {
        // Off the mesh the ray ends where it begins.
        hit.position = source;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef visited[kMaxPathPolygons];
    dtRaycastHit result{};
    result.path = visited;
    result.maxPath = kMaxPathPolygons;
    m_Query->raycast(startRef, &start.x, &target.x, &filter, 0, &result);
    // Detour sets t to FLT_MAX when the ray meets no wall; otherwise t is the fraction covered.
    // From x = 0 to x = 10 with t = 0.4 the end is x = 4.
    const bool blocked = result.t != FLT_MAX;
    const dtPolyRef last = result.pathCount > 0 ? visited[result.pathCount - 1] : startRef;
    Vec3 end = blocked ? start + (target - start) * result.t : target;
    // The ray is tested in the xz plane only, so the interpolated height can lie off the ground;
    // the last polygon visited supplies the surface height.
    m_Query->getPolyHeight(last, &end.x, &end.y);
    hit.position = end;
    hit.distance = math::Distance(start, end);
    hit.area = AreaOf(*m_Mesh, last);
    hit.hit = blocked;
    if (blocked)
        hit.normal = ToVec(result.hitNormal);
    return blocked;
}

NavMeshTriangulation AgentNavMesh::Triangulate() const {
    NavMeshTriangulation out;
    const dtNavMesh& mesh = *m_Mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header)
            continue;
        // Polygon corners are shared between polygons; detail vertices belong to one polygon each.
        std::unordered_map<int, int> shared;
        // Keys are vertex indices within one tile, so the map starts afresh for each tile and
        // corners on a tile border are not merged across tiles.
        auto sharedVertex = [&](int index) {
            auto [it, added] = shared.try_emplace(index, static_cast<int>(out.vertices.size()));
            if (added)
                out.vertices.push_back(ToVec(&tile->verts[index * 3]));
            return it->second;
        };
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections have no surface and Detour stores no detail mesh for them, so
            // this test must come before detailMeshes is indexed by p.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            // Taken before the detail vertices are appended as one block; shared corners added
            // later go behind it.
            const int detailBase = static_cast<int>(out.vertices.size());
            for (unsigned v = 0; v < detail.vertCount; ++v) {
                out.vertices.push_back(ToVec(&tile->detailVerts[(detail.vertBase + v) * 3]));
            }
            for (unsigned tri = 0; tri < detail.triCount; ++tri) {
                const unsigned char* corners = &tile->detailTris[(detail.triBase + tri) * 4];
                for (int c = 0; c < 3; ++c) {
                    const int index = corners[c];
                    // Indices below vertCount name polygon corners, the rest detail vertices. With
                    // vertCount 4 and detailBase 10, index 5 gives 10 + 5 - 4 = 11, the second
                    // detail vertex.
                    out.indices.push_back(index < poly.vertCount ? sharedVertex(poly.verts[index])
                                                                 : detailBase + index - poly.vertCount);
                }
                // One area per triangle, so areas[i] belongs to indices 3i to 3i + 2.
                out.areas.push_back(poly.getArea());
            }
        }
    }
    return out;
}

}  // namespace engine
