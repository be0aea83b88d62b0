#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine::detail {

ColliderEntry* ResolveCollider(const btCollisionObject* object, int childIndex) {
    if (!object)
        return nullptr;
    auto* record = static_cast<ObjectRecord*>(object->getUserPointer());
    if (!record)
        return nullptr;
    if (record->kind == ObjectRecord::Kind::Collider)
        return static_cast<ColliderEntry*>(record);
    auto* body = static_cast<BodyEntry*>(record);
    if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size()))
        return nullptr;
    return body->children[static_cast<std::size_t>(childIndex)];
}

WorldPose ComputeWorldPose(const Transform& transform, const Vec3& localPoint) {
    // The same composition as Transform::Position()/Rotation(), in one walk up the chain. Queries
    // run this for every collider, so the common cases (no offset, no parent) stay short.
    WorldPose pose;
    pose.position = transform.LocalPosition();
    if (localPoint != Vec3(0))
        pose.position += transform.LocalRotation() * (transform.LocalScale() * localPoint);
    pose.rotation = transform.LocalRotation();
    pose.scale = transform.LocalScale();
    pose.chain = reinterpret_cast<std::uintptr_t>(&transform);
    const Transform* parent = transform.Parent();
    if (!parent)
        return pose;
    for (; parent; parent = parent->Parent()) {
        pose.position =
            parent->LocalPosition() + parent->LocalRotation() * (parent->LocalScale() * pose.position);
        pose.rotation = parent->LocalRotation() * pose.rotation;
        pose.scale = parent->LocalScale() * pose.scale;
        pose.chain = pose.chain * 1099511628211ull ^ reinterpret_cast<std::uintptr_t>(parent);
    }
    pose.rotation = glm::normalize(pose.rotation);
    return pose;
}

Rigidbody* FindAttachedBody(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>();
        if (body && body->IsActiveAndEnabled())
            return body;
    }
    return nullptr;
}

void WarnMissingPhysicsWorld() {
    static std::atomic<bool> warned{false};
    if (warned.exchange(true))
        return;
    Log::Warning("No PhysicsWorld in this world: colliders and rigid bodies take no part in physics");
}

}  // namespace engine::detail
