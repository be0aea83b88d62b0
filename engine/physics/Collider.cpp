/*
 * Ties a collider's enabled state to its membership of the physics world and answers geometric
 * questions in world space. Bounds and ClosestPoint take a fresh frame from the transform, let the
 * derived shape work in that frame, and turn the result back into world space. They therefore work
 * for a collider outside any physics world as well.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/base/JsonMath.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

const TypeInfo& Collider::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Collider, Component>("Collider", [](auto& t) {
        t.Field("IsTrigger", &Collider::IsTrigger);
        t.Field("Center", &Collider::Center);
    });
    return type;
}

// The derived part is already destroyed here, so Unregister must not call the pure virtual shape
// methods on this collider.
Collider::~Collider() {
    // The disable hook normally removed it already; this covers a world torn down without hooks.
    if (m_Entry)
        m_Entry->world->Unregister(*this);
}

void Collider::OnEnabled() {
    PhysicsWorld::JoinWorldOf(*this);
}

void Collider::OnDisabled() {
    if (m_Entry)
        m_Entry->world->Unregister(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The body stored in the entry is used only while no placement is pending; otherwise the
    // object hierarchy is searched.
    if (m_Entry && !m_Entry->needsPlacement)
        return m_Entry->body ? m_Entry->body->rigidbody : nullptr;
    return detail::FindAttachedBody(GetGameObject());
}

ColliderFrame Collider::Frame() const {
    detail::WorldPose pose = detail::ComputeWorldPose(GetTransform(), Center);
    return ColliderFrame{pose.position, pose.rotation, pose.scale};
}

Aabb Collider::Bounds() const {
    ColliderFrame frame = Frame();
    Aabb local = BoundsInFrame(frame.scale);
    glm::mat3 rotation = glm::mat3_cast(frame.rotation);
    glm::mat3 absolute;
    // With the matrix entries made positive, each world extent sums the largest reach of the three
    // local axes. Half extents of 1 turned 45 degrees about y give about 1.41 on x and z, and 1 on
    // y.
    for (int c = 0; c < 3; ++c)
        absolute[c] = glm::abs(rotation[c]);
    Vec3 center = frame.position + frame.rotation * local.Center();
    Vec3 extents = absolute * local.Extents();
    return Aabb{center - extents, center + extents};
}

Vec3 Collider::ClosestPoint(const Vec3& point) const {
    ColliderFrame frame = Frame();
    // Only position and rotation are undone. The scale is passed on, because the shape methods
    // apply it to their sizes.
    Vec3 local = glm::inverse(frame.rotation) * (point - frame.position);
    return frame.position + frame.rotation * ClosestPointInFrame(local, frame.scale);
}

// Catches both NaN and infinity, which can come from the sizes or from the scale.
bool Collider::CheckFinite(const Vec3& sizes) const {
    if (std::isfinite(sizes.x) && std::isfinite(sizes.y) && std::isfinite(sizes.z))
        return true;
    Log::Error(Type().Name() + " on '" + Name() +
               "' has a size that is not a finite number; it takes no part in physics");
    return false;
}

}  // namespace engine
