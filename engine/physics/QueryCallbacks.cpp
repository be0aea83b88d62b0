/*
 * Turns the results of Bullet's ray, sweep and contact tests into collider entries. needsCollision
 * screens whole objects; addSingleResult then resolves the hit to one collider and filters again,
 * because a body's record merges all its children. Cast hits go into a CastHits held by reference,
 * whose answer becomes m_closestHitFraction and so decides how far Bullet keeps looking, while
 * overlaps are appended to the caller's vector. The start-inside test reads cached frames and
 * shapes, so colliders must be synced first.
 */
#include "engine/physics/QueryCallbacks.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "engine/physics/ShapeMath.h"

namespace engine::detail {
namespace {

// Lets a point on the surface count as inside despite rounding.
constexpr float kInsideTolerance = 1e-6f;

// For a compound, Bullet passes the child's index in m_triangleIndex; -1 stands for a hit without
// shape info.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Only the rotation is applied to a local normal, since a direction has no position.
Vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool normalInWorldSpace) {
    btVector3 world = normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    return math::Normalize(ToVec3(world));
}

// Whether any triangle of a concave shape comes within the radius of a point in the shape's space.
class SphereTouchTest final : public btTriangleCallback {
public:
    SphereTouchTest(const Vec3& center, float radius) : m_Center(center), m_RadiusSquared(radius * radius) {}

    void processTriangle(btVector3* triangle, int /*partId*/, int /*triangleIndex*/) override {
        // Bullet offers no way to stop the triangle walk, so the remaining triangles are skipped
        // cheaply.
        if (m_Touched)
            return;
        Vec3 closest = shape::ClosestPointOnTriangle(m_Center, ToVec3(triangle[0]), ToVec3(triangle[1]),
                                                     ToVec3(triangle[2]));
        Vec3 offset = closest - m_Center;
        m_Touched = glm::dot(offset, offset) <= m_RadiusSquared;
    }
    bool Touched() const { return m_Touched; }

private:
    Vec3 m_Center;
    float m_RadiusSquared;
    bool m_Touched = false;
};

}  // namespace

// A coarse test: with mask 0b100, a body with children on layers 2 and 5 passes, and Accepts later
// rejects the child on layer 5. Objects without a record are refused.
bool QueryFilter::MayContain(const btCollisionObject* object) const {
    auto* record = object ? static_cast<const ObjectRecord*>(object->getUserPointer()) : nullptr;
    return record && (record->layerBits & mask) != 0 && (includeTriggers || !record->trigger);
}

// In closest-only mode, hits at 0.6 and then 0.4 leave one hit and return 0.4, so Bullet can skip
// anything farther. Otherwise each collider keeps its nearest hit, as a mesh may report several
// triangles. The hits are not sorted.
float CastHits::Add(const CastHit& hit) {
    if (m_ClosestOnly) {
        if (m_Hits.empty()) {
            m_Hits.push_back(hit);
        } else if (hit.fraction < m_Hits.front().fraction) {
            m_Hits.front() = hit;
        }
        return m_Hits.front().fraction;
    }
    auto same =
        std::find_if(m_Hits.begin(), m_Hits.end(), [&](const CastHit& h) { return h.entry == hit.entry; });
    if (same == m_Hits.end()) {
        m_Hits.push_back(hit);
    } else if (hit.fraction < same->fraction) {
        *same = hit;
    }
    // Keeps the full length open, so colliders behind this one are still reported.
    return 1;
}

bool StartsInside(const ColliderEntry& entry, const Vec3& point, float radius) {
    const ColliderFrame& frame = entry.frame;
    // Rotation and position are undone but scale is not; it is passed on separately or already
    // part of the shape.
    Vec3 local = glm::inverse(frame.rotation) * (point - frame.position);
    if (!entry.collider->IsConvex()) {
        // The isConcave check also guards the cast below.
        if (radius <= 0 || !entry.shape || !entry.shape->isConcave())
            return false;
        SphereTouchTest test(local, radius);
        btVector3 reach(radius, radius, radius);
        static_cast<const btConcaveShape&>(*entry.shape)
            .processAllTriangles(&test, ToBt(local) - reach, ToBt(local) + reach);
        return test.Touched();
    }
    Vec3 offset = entry.collider->ClosestPointInFrame(local, frame.scale) - local;
    float limit = radius + kInsideTolerance;
    return glm::dot(offset, offset) <= limit * limit;
}

RayCollector::RayCollector(const QueryFilter& filter, const Vec3& from, const Vec3& to, CastHits& hits)
    : m_Filter(filter), m_From(from), m_To(to), m_Hits(hits) {
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return m_Filter.MayContain(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    ColliderEntry* entry = ResolveCollider(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
    // Returning the fraction unchanged keeps a rejected collider from hiding those behind it.
    if (!entry || !m_Filter.Accepts(*entry) || StartsInside(*entry, m_From, 0))
        return m_closestHitFraction;
    float fraction = result.m_hitFraction;
    // A ray from (0,0,0) to (10,0,0) with fraction 0.25 hits at (2.5,0,0).
    CastHit hit{entry, fraction, m_From + (m_To - m_From) * fraction,
                WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace)};
    // Bullet's hasHit looks at this member.
    m_collisionObject = result.m_collisionObject;
    m_closestHitFraction = m_Hits.Add(hit);
    return m_closestHitFraction;
}

SweepCollector::SweepCollector(const QueryFilter& filter, const Vec3& from, float radius, CastHits& hits)
    : m_Filter(filter), m_From(from), m_Radius(radius), m_Hits(hits) {}

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return m_Filter.MayContain(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                         bool normalInWorldSpace) {
    ColliderEntry* entry = ResolveCollider(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
    if (!entry || !m_Filter.Accepts(*entry) || StartsInside(*entry, m_From, m_Radius)) {
        return m_closestHitFraction;
    }
    // Despite its name, m_hitPointLocal is in world space, so it is not transformed.
    CastHit hit{entry, result.m_hitFraction, ToVec3(result.m_hitPointLocal),
                WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace)};
    m_closestHitFraction = m_Hits.Add(hit);
    return m_closestHitFraction;
}

OverlapCollector::OverlapCollector(const QueryFilter& filter, const btCollisionObject& query,
                                   std::vector<ColliderEntry*>& found)
    : m_Filter(filter), m_Query(query), m_Found(found) {}

bool OverlapCollector::needsCollision(btBroadphaseProxy* proxy) const {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The query object may itself be in the tested world and must not find itself.
    return object != &m_Query && m_Filter.MayContain(object);
}

btScalar OverlapCollector::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0,
                                           int /*partId0*/, int /*index0*/,
                                           const btCollisionObjectWrapper* wrapper1, int /*partId1*/,
                                           int /*index1*/) {
    // A positive distance means that the shapes are close but still apart.
    if (point.getDistance() > 0)
        return 0;
    // A compound's contacts come through the wrapper of the child that touched, which carries the
    // child's index.
    const btCollisionObjectWrapper* other = wrapper0->getCollisionObject() == &m_Query ? wrapper1 : wrapper0;
    ColliderEntry* entry = ResolveCollider(other->getCollisionObject(), other->m_index);
    // Runs for each contact point, so the same collider can be appended more than once.
    if (entry && m_Filter.Accepts(*entry))
        m_Found.push_back(entry);
    return 0;
}

}  // namespace engine::detail
