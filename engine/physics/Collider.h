#pragma once
// Base of the collider components. A collider takes part in physics (contacts and queries) while it
// is enabled and its object is active in the hierarchy; disabling it or deactivating the object
// takes it out of the world at once, without exit callbacks.
//
// A collider belongs to the nearest active, enabled Rigidbody on its own object or its ancestors.
// Without one it is static: it still follows its transform, which the physics world reads before
// each step and before each query.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderEntry;
}

// Where a collider's shape sits: origin at the transform applied to Center, axes of the object's
// world rotation, and the object's world (lossy) scale, which the shape's sizes are multiplied by.
struct ColliderFrame {
    Vec3 position{0};
    Quat rotation = math::kIdentity;
    Vec3 scale{1};
};

// Values whose change means the Bullet shape has to be rebuilt.
using ShapeKey = std::array<float, 4>;

class Collider : public Component {
    DUNMARCH_COMPONENT(Collider)

public:
    ~Collider() override;

    // A trigger reports overlaps (OnTrigger*) and never pushes anything.
    bool IsTrigger = false;
    // Offset of the shape in the object's local space (scaled with the object).
    Vec3 Center{0};

    // The rigid body this collider moves with, or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the shape, from the current transform.
    Aabb Bounds() const;
    // The point of the shape nearest to a world point; the point itself when it lies inside. For a
    // mesh collider this is the nearest point of its surface (linear in the triangle count).
    Vec3 ClosestPoint(const Vec3& point) const;
    // True while the collider is part of a physics world.
    bool IsInPhysicsWorld() const { return m_Entry != nullptr; }
    // The current frame of the shape, computed from the transform hierarchy.
    ColliderFrame Frame() const;

    // Shape interface for the physics world. All positions are in the collider's frame with the
    // frame's scale already applied.
    virtual Vec3 ClosestPointInFrame(const Vec3& point, const Vec3& scale) const = 0;
    virtual Aabb BoundsInFrame(const Vec3& scale) const = 0;
    // nullptr (with a logged reason) when the data cannot make a shape; the collider then stays out
    // of the world's contacts and queries.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
    virtual ShapeKey GetShapeKey(const Vec3& scale) const = 0;
    // Convex shapes join their rigid body's shape; a mesh collider always stays a separate object.
    virtual bool IsConvex() const { return true; }

protected:
    Collider() = default;
    // False, with an error naming the collider, when a size is not a finite number.
    bool CheckFinite(const Vec3& sizes) const;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    detail::ColliderEntry* m_Entry = nullptr;
};

}  // namespace engine
