/*
 * Maps Bullet objects back to registered colliders and reads from the transform hierarchy what a
 * sync needs: world pose, parent-chain signature and governing rigid body. Bullet user pointers
 * are read as ObjectRecord, whose kind decides the downcast.
 */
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
    // A body record stands for all its children, so the hit's child index picks one; -1 or an
    // index past the list resolves to nothing.
    if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size()))
        return nullptr;
    return body->children[static_cast<std::size_t>(childIndex)];
}

WorldPose ComputeWorldPose(const Transform& transform, const Vec3& localPoint) {
    // The transform keeps its world pose between changes; only the chain signature walks up.
    WorldPose pose;
    pose.rotation = transform.Rotation();
    pose.scale = transform.LossyScale();
    pose.position = localPoint == Vec3(0) ? transform.Position() : transform.TransformPoint(localPoint);
    pose.chain = ChainSignature(transform);
    return pose;
}

std::uintptr_t ChainSignature(const Transform& transform) {
    auto chain = reinterpret_cast<std::uintptr_t>(&transform);
    // Multiplying before each xor makes ancestor order count. The value is built from addresses,
    // so it only serves equality tests within one run.
    for (const Transform* parent = transform.Parent(); parent; parent = parent->Parent())
        chain = chain * 1099511628211ull ^ reinterpret_cast<std::uintptr_t>(parent);
    return chain;
}

Rigidbody* FindAttachedBody(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>();
        // A disabled body does not end the search; an enabled one further up can still claim the
        // object.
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
