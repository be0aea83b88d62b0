#pragma once
// Internal to the physics library: the Bullet callbacks behind PhysicsWorld's queries and trigger
// tests. Each filters by layer mask and trigger flag, maps Bullet's objects (and compound children)
// back to colliders, and drops colliders the query starts inside.

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsEntries.h"

namespace engine::detail {

struct QueryFilter {
    std::uint32_t mask = kAllLayers;
    bool includeTriggers = true;

    bool MayContain(const btCollisionObject* object) const;
    bool Accepts(const ColliderEntry& entry) const {
        return ((mask >> entry.layer) & 1u) != 0 && (includeTriggers || !entry.trigger);
    }
};

struct CastHit {
    ColliderEntry* entry = nullptr;
    float fraction = 0;
    Vec3 point{0};
    Vec3 normal{0};
};

// Keeps the nearest hit of every collider, or only the nearest hit of all.
class CastHits {
public:
    explicit CastHits(bool closestOnly) : m_ClosestOnly(closestOnly) {}
    // Answers the fraction below which later hits still count.
    float Add(const CastHit& hit);
    const std::vector<CastHit>& Hits() const { return m_Hits; }

private:
    bool m_ClosestOnly;
    std::vector<CastHit> m_Hits;
};

// True when a sphere of the radius at the point (radius 0: the point) overlaps the collider. Mesh
// colliders never contain a point: rays leave them through back faces, which are never hit.
bool StartsInside(const ColliderEntry& entry, const Vec3& point, float radius);

class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const QueryFilter& filter, const Vec3& from, const Vec3& to, CastHits& hits);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

private:
    QueryFilter m_Filter;
    Vec3 m_From;
    Vec3 m_To;
    CastHits& m_Hits;
};

class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const QueryFilter& filter, const Vec3& from, float radius, CastHits& hits);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

private:
    QueryFilter m_Filter;
    Vec3 m_From;
    float m_Radius;
    CastHits& m_Hits;
};

// Colliders whose shapes touch or overlap the query object (which need not be in the world).
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const QueryFilter& filter, const btCollisionObject& query,
                     std::vector<ColliderEntry*>& found);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int partId0,
                             int index0, const btCollisionObjectWrapper* wrapper1, int partId1,
                             int index1) override;

private:
    QueryFilter m_Filter;
    const btCollisionObject& m_Query;
    std::vector<ColliderEntry*>& m_Found;
};

}  // namespace engine::detail
