// Ray casts, sphere casts, overlaps and batched sphere casts.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/jobs/ParallelFor.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryCallbacks.h"

namespace engine {
namespace {

// Answers ray casts, sphere casts and overlap tests against two Bullet worlds, m_Dynamics and
// m_Triggers. Casts go through Cast, which validates the input, calls PrepareQuery and leaves the
// work to CastAll; overlaps wrap a temporary shape in a collision object and pass it to Overlap.
// Each query feeds both worlds into the same collection and sorts it, so the order of results does
// not depend on how Bullet walks its trees. A batch is prepared once when scheduled, and its job
// then calls CastAll directly.
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

detail::QueryFilter Filter(std::uint32_t mask, QueryTriggers triggers) {
    return detail::QueryFilter{mask, triggers == QueryTriggers::Collide};
}

// Why a cast cannot run, or nullptr. A distance of 0 is valid and finds nothing.
const char* CastProblem(const Vec3& origin, const Vec3& direction, float maxDistance, float radius) {
    if (!Finite(origin) || !Finite(direction))
        return "origin or direction is not finite";
    // NaN needs its own test because it compares false with 0. Infinity is allowed, since
    // ClampQueryDistance later cuts it to a finite length.
    if (std::isnan(maxDistance) || maxDistance < 0)
        return "distance is negative or not a number";
    if (!std::isfinite(radius) || radius < 0)
        return "radius is negative or not finite";
    // Looks at the normalised vector, the one CastAll will use, so whatever Normalize turns into
    // zero is refused too.
    if (math::Normalize(direction) == Vec3(0))
        return "direction is zero";
    return nullptr;
}

void SortHits(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        // Equal distances fall back to the id, so hits at the same distance come out in a
        // repeatable order.
        return a.collider->InstanceId() < b.collider->InstanceId();
    });
}

// Five results and a buffer of three give three copies and a return value of 3; with a larger
// buffer the slots past the count keep their old content. As the input is sorted, a short buffer
// receives the nearest hits, or for overlaps the lowest ids.
template <class T>
int CopyInto(const std::vector<T>& all, std::span<T> buffer) {
    std::size_t count = std::min(all.size(), buffer.size());
    std::copy_n(all.begin(), count, buffer.begin());
    return static_cast<int>(count);
}

}  // namespace

float PhysicsWorld::ClampQueryDistance(const Vec3& origin, float maxDistance, float radius) const {
    // Bullet needs an end point; past the far corner of everything in the world there is nothing to
    // hit, and a shorter cast keeps the hit fractions precise.
    btVector3 low, high;
    m_Broadphase->getBroadphaseAabb(low, high);
    // The trigger world widens the box only when it holds something, as an empty broadphase has no
    // real extent to add.
    if (m_Triggers->getNumCollisionObjects() > 0) {
        btVector3 triggersLow, triggersHigh;
        m_TriggerBroadphase->getBroadphaseAabb(triggersLow, triggersHigh);
        low.setMin(triggersLow);
        high.setMax(triggersHigh);
    }
    // Takes the farther side of the box on each axis. For a box from -10 to 10 on all axes and an
    // origin at (20, 0, 0) this is (30, 10, 10), about 33.2 long; with a radius of 0.5 an infinite
    // cast is cut to about 34.7.
    Vec3 far = glm::max(glm::abs(detail::ToVec3(low) - origin), glm::abs(detail::ToVec3(high) - origin));
    return std::min(maxDistance, glm::length(far) + radius + 1);
}

// Expects input that CastProblem accepts and a world already prepared, and checks neither. Pass an
// empty vector: the sort and the returned count cover everything in it, not just the new hits.
int PhysicsWorld::CastAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                          const detail::QueryFilter& filter, bool closestOnly,
                          std::vector<RaycastHit>& out) const {
    Vec3 unit = math::Normalize(direction);
    float length = ClampQueryDistance(origin, maxDistance, radius);
    // Written as a negation so that NaN is turned away along with 0.
    if (!(length > 0))
        return 0;
    Vec3 to = origin + unit * length;
    // One collection serves both worlds, so closestOnly applies to them together rather than to
    // each.
    detail::CastHits hits(closestOnly);
    if (radius <= 0) {
        detail::RayCollector collector(filter, origin, to, hits);
        m_Dynamics->rayTest(detail::ToBt(origin), detail::ToBt(to), collector);
        m_Triggers->rayTest(detail::ToBt(origin), detail::ToBt(to), collector);
    } else {
        btSphereShape sphere(radius);
        detail::SweepCollector collector(filter, origin, radius, hits);
        // A sphere looks the same in every orientation, so both ends can use the identity
        // rotation.
        const btTransform from = detail::ToBt(origin, math::kIdentity);
        const btTransform end = detail::ToBt(to, math::kIdentity);
        m_Dynamics->convexSweepTest(&sphere, from, end, collector);
        m_Triggers->convexSweepTest(&sphere, from, end, collector);
    }
    for (const detail::CastHit& hit : hits.Hits()) {
        RaycastHit result;
        // Fractions refer to the clamped length that was really cast, not to maxDistance: 0.25 of
        // a cast cut to 40 is a distance of 10.
        result.distance = hit.fraction * length;
        result.point = hit.point;
        // Turns the normal against the cast when a surface is met from behind: direction (0, 0, 1)
        // with normal (0, 0, 1) reports (0, 0, -1).
        result.normal = glm::dot(hit.normal, unit) > 0 ? -hit.normal : hit.normal;
        result.collider = hit.entry->collider;
        result.rigidbody = hit.entry->body ? hit.entry->body->rigidbody : nullptr;
        // With a rigid body this is the body's transform, which can belong to another object than
        // the collider.
        result.transform =
            result.rigidbody ? &result.rigidbody->GetTransform() : &result.collider->GetTransform();
        out.push_back(result);
    }
    SortHits(out);
    return static_cast<int>(out.size());
}

// The query name serves only the warning. Bad input is refused before PrepareQuery, leaving the
// output untouched and returning 0.
int PhysicsWorld::Cast(const char* query, const Vec3& origin, float radius, const Vec3& direction,
                       float maxDistance, std::uint32_t layerMask, QueryTriggers triggers, bool closestOnly,
                       std::vector<RaycastHit>& out) {
    if (const char* problem = CastProblem(origin, direction, maxDistance, radius)) {
        Log::Warning(std::string(query) + ": " + problem + "; nothing is hit");
        return 0;
    }
    // Has to come before CastAll, which is const and does no preparation of its own.
    PrepareQuery(layerMask);
    return CastAll(origin, radius, direction, maxDistance, Filter(layerMask, triggers), closestOnly, out);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Cast("Raycast", origin, 0, direction, maxDistance, layerMask, triggers, true, hits);
    // The caller's hit is overwritten on a miss as well, so no result of an earlier cast survives
    // in it.
    hit = hits.empty() ? RaycastHit{} : hits.front();
    return !hits.empty();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Cast("RaycastAll", origin, 0, direction, maxDistance, layerMask, triggers, false, hits);
    return hits;
}

int PhysicsWorld::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                                  float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Cast("RaycastNonAlloc", origin, 0, direction, maxDistance, layerMask, triggers, false, hits);
    // The copy happens after all hits are found and sorted, so a short buffer loses the farthest
    // ones and not whichever came last.
    return CopyInto(hits, results);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    // A radius of 0 is accepted and makes CastAll use the ray test instead of a sweep.
    Cast("SphereCast", origin, radius, direction, maxDistance, layerMask, triggers, true, hits);
    hit = hits.empty() ? RaycastHit{} : hits.front();
    return !hits.empty();
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                    float maxDistance, std::uint32_t layerMask,
                                                    QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Cast("SphereCastAll", origin, radius, direction, maxDistance, layerMask, triggers, false, hits);
    return hits;
}

int PhysicsWorld::SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                     std::span<RaycastHit> results, float maxDistance,
                                     std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Cast("SphereCastNonAlloc", origin, radius, direction, maxDistance, layerMask, triggers, false, hits);
    return CopyInto(hits, results);
}

// The query object is never added to a world; contactTest takes it as it is. Like CastAll, this
// sorts and counts the whole output vector, so callers pass an empty one.
int PhysicsWorld::Overlap(btCollisionObject& query, const detail::QueryFilter& filter,
                          std::vector<Collider*>& out) const {
    std::vector<detail::ColliderEntry*> found;
    detail::OverlapCollector collector(filter, query, found);
    m_Dynamics->contactTest(&query, collector);
    m_Triggers->contactTest(&query, collector);
    for (const detail::ColliderEntry* entry : found)
        out.push_back(entry->collider);
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->InstanceId() < b->InstanceId(); });
    // Unique removes only neighbours, which is why the sort comes first: ids 7, 3, 7 become 3, 7,
    // 7 and then 3, 7.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return static_cast<int>(out.size());
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> found;
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) {
        Log::Warning("OverlapSphere: centre or radius is not valid; nothing overlaps");
        return found;
    }
    PrepareQuery(layerMask);
    // A zero radius still tests the point.
    btSphereShape sphere(std::max(radius, 1e-5f));
    // The object keeps a pointer to the local shape, so the shape must stay alive until Overlap
    // returns.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(detail::ToBt(center, math::kIdentity));
    Overlap(query, Filter(layerMask, triggers), found);
    return found;
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> results,
                                        std::uint32_t layerMask, QueryTriggers triggers) {
    // Invalid input yields an empty vector here, so the return value is 0 and the buffer is not
    // touched.
    return CopyInto(OverlapSphere(center, radius, layerMask, triggers), results);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                const Quat& rotation, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    std::vector<Collider*> found;
    // A quaternion of zero length cannot be normalised and counts as no rotation. Other lengths
    // are scaled to 1, so callers need not pass a unit quaternion.
    Quat unit = glm::dot(rotation, rotation) > 0 ? glm::normalize(rotation) : math::kIdentity;
    if (!Finite(center) || !Finite(halfExtents) || !std::isfinite(unit.w)) {
        Log::Warning("OverlapBox: centre, size or rotation is not valid; nothing overlaps");
        return found;
    }
    PrepareQuery(layerMask);
    // The sign of an extent does not matter and a flat box keeps a sliver of thickness: (-2, 0, 1)
    // becomes (2, 0.00001, 1).
    btBoxShape box(detail::ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-5f))));
    btCollisionObject query;
    query.setCollisionShape(&box);
    query.setWorldTransform(detail::ToBt(center, unit));
    Overlap(query, Filter(layerMask, triggers), found);
    return found;
}

int PhysicsWorld::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                     std::span<Collider*> results, std::uint32_t layerMask,
                                     QueryTriggers triggers) {
    return CopyInto(OverlapBox(center, halfExtents, rotation, layerMask, triggers), results);
}

// The job captures the spans, not their elements, so the arrays behind commands and results must
// live until it has finished. Commands are also read here, for warnings and layers, and so must be
// filled in before the call.
JobHandle PhysicsWorld::ScheduleSphereCastBatch(JobExecutor& executor,
                                                std::span<const SphereCastCommand> commands,
                                                std::span<RaycastHit> results, int /*minCommandsPerJob*/,
                                                JobHandle dependsOn) {
    std::size_t count = commands.size();
    if (results.size() < count) {
        Log::Error("ScheduleSphereCastBatch: " + std::to_string(results.size()) + " result slots for " +
                   std::to_string(count) + " commands; the rest are not cast");
        // With five commands and three slots, the first three are cast and the last two ignored,
        // which keeps the job inside the results.
        count = results.size();
    }
    // Problems are reported here, at scheduling. The job repeats the check without logging and
    // skips the same commands.
    for (std::size_t i = 0; i < count; ++i) {
        const SphereCastCommand& c = commands[i];
        if (const char* problem = CastProblem(c.origin, c.direction, c.distance, c.radius)) {
            Log::Warning("SphereCastCommand " + std::to_string(i) + ": " + problem + "; nothing is hit");
        }
    }
    std::uint32_t layers = 0;
    for (std::size_t i = 0; i < count; ++i)
        layers |= commands[i].layerMask;
    // One preparation covers the batch, so it gets the union of the masks: 001 and 100 in binary
    // give 101. It must precede Schedule, because the job only calls CastAll.
    PrepareQuery(layers);
    JobHandle job = Schedule(
        executor,
        [this, commands, results, count] {
            std::vector<RaycastHit> hits;
            for (std::size_t i = 0; i < count; ++i) {
                const SphereCastCommand& c = commands[i];
                // The vector is reused to save allocations. Without the clear, CastAll would sort
                // the new hits among those of the previous command, and a nearer old one could
                // win.
                hits.clear();
                if (!CastProblem(c.origin, c.direction, c.distance, c.radius)) {
                    CastAll(c.origin, c.radius, c.direction, c.distance, Filter(c.layerMask, c.triggers),
                            true, hits);
                }
                // A miss or a refused command writes an empty hit, so each slot up to count is set
                // and stale results cannot remain.
                results[i] = hits.empty() ? RaycastHit{} : hits.front();
            }
        },
        dependsOn);
    // The world keeps its own copy of the handle, so it can still refer to the batch if the caller
    // drops the returned one.
    m_PendingBatches.push_back(job);
    return job;
}

}  // namespace engine
