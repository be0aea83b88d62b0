#pragma once
// Internal to the physics library: what each Bullet collision object of a PhysicsWorld stands for,
// and conversions between glm and Bullet. Game code uses Collider, Rigidbody and PhysicsWorld.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class PhysicsWorld;
}

namespace engine::detail {

inline btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 ToVec3(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat ToQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

struct BodyEntry;
struct ColliderEntry;

// User pointer of every collision object a world owns (also set on every collider's shape).
struct ObjectRecord {
    enum class Kind { Collider, Body };

    ObjectRecord(Kind k, PhysicsWorld& w) : kind(k), world(&w) {}

    Kind kind;
    PhysicsWorld* world;
    // Layers of the colliders this object holds, as bits.
    std::uint32_t layerBits = 0;
    // Layers that any of them collides with (rows of the collision matrix, or-ed).
    std::uint32_t collideBits = 0;
    // A trigger collider (triggers never make Bullet pairs; their overlaps are tested each step).
    bool trigger = false;
    // Moved by the solver (a non-kinematic rigid body).
    bool dynamic = false;
    // The rigid body the collider is attached to (the body itself for a body record).
    BodyEntry* body = nullptr;
};

// One registered collider. It is either a child of its body's compound shape (a convex solid
// collider of a rigid body) or a standalone collision object (static colliders, triggers, meshes).
struct ColliderEntry : ObjectRecord {
    ColliderEntry(Collider& c, PhysicsWorld& w) : ObjectRecord(Kind::Collider, w), collider(&c) {}

    Collider* collider;
    enum class Placement { None, Standalone, Child };

    std::size_t index = 0;  // in the world's list
    bool needsPlacement = true;
    Placement placement = Placement::None;
    // nullptr when the collider's data cannot make a shape; not retried until the key changes.
    std::unique_ptr<btCollisionShape> shape;
    bool shapeBuilt = false;
    ShapeKey shapeKey{};
    std::unique_ptr<btCollisionObject> object;  // for the standalone placement, kept for reuse
    int childIndex = -1;                        // in the body's compound, for the child placement

    // State read from the component and its transform at the last sync. The frame is read again
    // only when the transform's pose version or the centre differs from the ones kept here.
    ColliderFrame frame;
    std::uintptr_t chain = 0;
    bool poseRead = false;
    std::uint64_t poseVersion = 0;
    Vec3 center{0};
    int layer = -1;
    // Pose relative to the body, for the child placement.
    btTransform childTransform = btTransform::getIdentity();
};

struct BodyEntry : ObjectRecord {
    BodyEntry(Rigidbody& r, PhysicsWorld& w) : ObjectRecord(Kind::Body, w), rigidbody(&r) {}

    Rigidbody* rigidbody;
    std::size_t index = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> bullet;
    std::vector<ColliderEntry*> children;  // in compound child order
    bool compoundDirty = true;
    bool inBullet = false;

    // Pose of the transform as last read or written, with the transform's pose version then.
    Vec3 position{0};
    Quat rotation = math::kIdentity;
    bool poseRead = false;
    std::uint64_t poseVersion = 0;
    // Settings as last applied; a negative mass means "apply again".
    float mass = -1;
    bool kinematic = false;
    bool useGravity = true;
    std::uint32_t constraints = 0;
    bool massWarned = false;
    Vec3 preStepVelocity{0};
};

// The collider a Bullet hit refers to: the standalone collider, or child `childIndex` of a body.
ColliderEntry* ResolveCollider(const btCollisionObject* object, int childIndex);

// World pose of a point given in a transform's local space, plus the transform's lossy scale and a
// signature of its parent chain (which changes when the object is reparented).
struct WorldPose {
    Vec3 position{0};
    Quat rotation = math::kIdentity;
    Vec3 scale{1};
    std::uintptr_t chain = 0;
};
WorldPose ComputeWorldPose(const Transform& transform, const Vec3& localPoint = Vec3(0));
// The transform and its ancestors, hashed: changes when it or an ancestor gets a new parent.
std::uintptr_t ChainSignature(const Transform& transform);

// The nearest active, enabled rigid body on the object or its ancestors.
Rigidbody* FindAttachedBody(const GameObject& object);

}  // namespace engine::detail
