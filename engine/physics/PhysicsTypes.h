#pragma once
// Value types shared by the physics queries and contact callbacks.
//
// Pointers inside RaycastHit, ContactPoint and Collision are valid for the current frame at most (a
// Collision only during the callback that receives it); hold a Handle to keep a reference longer.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Every layer of the 32.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

// How AddForce reads its vector, for a body of mass m over a fixed step dt:
//   Force           newton, applied over the next step (dv = F / m * dt)
//   Acceleration    metres per second squared, over the next step, mass ignored (dv = a * dt)
//   Impulse         newton seconds, at once (dv = J / m)
//   VelocityChange  metres per second, at once, mass ignored (dv = v)
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bits of Rigidbody::Constraints, in world axes.
enum RigidbodyConstraints : std::uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Axis-aligned box in world space.
struct Aabb {
    Vec3 min{0};
    Vec3 max{0};

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
    Vec3 Size() const { return max - min; }
    bool Contains(const Vec3& point) const;
    bool Intersects(const Aabb& other) const;
};

struct RaycastHit {
    Vec3 point{0};
    // Surface normal at the point, facing the query.
    Vec3 normal{0};
    // Along the query direction from its origin (for a sphere cast: how far the sphere's centre moved).
    float distance = 0;
    // nullptr in an unused result slot.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The transform of the rigid body when the collider has one, else the collider's.
    Transform* transform = nullptr;
};

struct ContactPoint {
    Vec3 point{0};
    // Points from the other collider toward this one.
    Vec3 normal{0};
    // Negative while the shapes overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback receives, from the receiver's point of view.
struct Collision {
    // The other collider and its rigid body (nullptr for a static collider).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The other body's velocity minus the receiver's, taken before the step that found the contact.
    Vec3 relativeVelocity{0};
    // Empty in the exit callback.
    std::vector<ContactPoint> contacts;
    // Total impulse the solver applied at the contacts during the step (newton seconds), toward the
    // receiver.
    Vec3 impulse{0};
};

// One sphere cast of a batch (PhysicsWorld::ScheduleSphereCastBatch).
struct SphereCastCommand {
    Vec3 origin{0};
    float radius = 0;
    Vec3 direction{0, 0, 1};
    float distance = kInfiniteDistance;
    std::uint32_t layerMask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Collide;
};

}  // namespace engine
