#pragma once
// A body that physics moves (dynamic) or that moves with its transform and pushes dynamic bodies
// (kinematic). Its shape is the union of the convex colliders on its object and on descendants
// that have no nearer rigid body; its centre of mass is the object's origin.
//
// The designer fields are read by the physics world before every step (and before queries), so a
// change takes effect at the next step. Velocities are live: they read and write the simulated body.
// While the body is out of the world (inactive object, no PhysicsWorld) the velocities are kept here
// and handed to the simulation when it enters again.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyEntry;
}

class Rigidbody final : public Component {
    DUNMARCH_COMPONENT(Rigidbody)

public:
    Rigidbody() = default;
    ~Rigidbody() override;

    // Kilograms; values below kMinMass count as kMinMass (logged once per body).
    float Mass = 1;
    // Linear and angular damping per second: each step multiplies the velocity by 1 - drag * dt
    // (not below 0).
    float Drag = 0;
    float AngularDrag = 0.05f;
    bool UseGravity = true;
    // Follows its transform (or MovePosition/MoveRotation), ignores forces and gravity, pushes
    // dynamic bodies.
    bool IsKinematic = false;
    // RigidbodyConstraints bits.
    std::uint32_t Constraints = kConstraintsNone;

    static constexpr float kMinMass = 1e-4f;

    // Metres per second, world space.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& angularVelocity);

    // Ignored by a kinematic body. Force and Acceleration act over the next step; Impulse and
    // VelocityChange change the velocity at once. Frozen axes take no share.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // As AddForce at a world point, which also turns the body about its centre of mass.
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);

    // Moves the body at the next sync (the next step or query). A kinematic body moves there during
    // the step and pushes what is in its way; a dynamic body is placed there keeping its velocity.
    // The transform takes the new pose when the move is applied.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // True while the body is part of a physics world.
    bool IsInPhysicsWorld() const { return m_Entry != nullptr; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;

    detail::BodyEntry* m_Entry = nullptr;
    // Kept while out of the world.
    Vec3 m_Velocity{0};
    Vec3 m_AngularVelocity{0};
    // Pending MovePosition / MoveRotation.
    bool m_HasMovePosition = false;
    bool m_HasMoveRotation = false;
    Vec3 m_MovePosition{0};
    Quat m_MoveRotation = math::kIdentity;
};

}  // namespace engine
