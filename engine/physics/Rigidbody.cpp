/*
 * Routes velocities, forces and pose requests from game code to a Bullet body, or holds velocities
 * in the component while nothing is simulated. Enabling joins the body to its world; disabling and
 * destruction unregister it if m_Entry is set. Velocity calls go through Simulated, while force
 * calls ask the world for a body that is ready and fall back to the stored velocity when there is
 * none. MovePosition and MoveRotation only record a target, which the world applies later.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

const TypeInfo& Rigidbody::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Rigidbody, Component>("Rigidbody", [](auto& t) {
        t.Field("Mass", &Rigidbody::Mass);
        t.Field("Drag", &Rigidbody::Drag);
        t.Field("AngularDrag", &Rigidbody::AngularDrag);
        t.Field("UseGravity", &Rigidbody::UseGravity);
        t.Field("IsKinematic", &Rigidbody::IsKinematic);
        t.Field("Constraints", &Rigidbody::Constraints);
    });
    return type;
}

Rigidbody::~Rigidbody() {
    if (m_Entry)
        m_Entry->world->Unregister(*this);
}

void Rigidbody::OnEnabled() {
    PhysicsWorld::JoinWorldOf(*this);
}

void Rigidbody::OnDisabled() {
    if (m_Entry)
        m_Entry->world->Unregister(*this);
}

namespace {

// An entry can exist before its body is in Bullet, so both are tested; until then callers use the
// stored velocities.
btRigidBody* Simulated(detail::BodyEntry* entry) {
    return entry && entry->inBullet ? entry->bullet.get() : nullptr;
}

}  // namespace

Vec3 Rigidbody::Velocity() const {
    btRigidBody* body = Simulated(m_Entry);
    return body ? detail::ToVec3(body->getLinearVelocity()) : m_Velocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    // Stored even when a body is simulated, so the member holds the last value set here, not the
    // one the simulation has since reached.
    m_Velocity = velocity;
    if (btRigidBody* body = Simulated(m_Entry))
        body->setLinearVelocity(detail::ToBt(velocity));
}

Vec3 Rigidbody::AngularVelocity() const {
    btRigidBody* body = Simulated(m_Entry);
    return body ? detail::ToVec3(body->getAngularVelocity()) : m_AngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    m_AngularVelocity = angularVelocity;
    if (btRigidBody* body = Simulated(m_Entry))
        body->setAngularVelocity(detail::ToBt(angularVelocity));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (IsKinematic)
        return;
    btRigidBody* body = m_Entry ? m_Entry->world->ReadyForForces(*m_Entry) : nullptr;
    // The floor keeps the division below finite: with Mass 0, an impulse of 1 adds 10000 to the
    // velocity.
    float mass = std::max(Mass, kMinMass);
    if (!body) {
        // Out of the world nothing integrates forces; instant changes still count.
        if (mode == ForceMode::Impulse)
            m_Velocity += force / mass;
        // Mass plays no part here: a value of 6 adds 6, where an impulse of 6 on a mass of 2 adds
        // 3. Force and Acceleration are dropped.
        if (mode == ForceMode::VelocityChange)
            m_Velocity += force;
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(detail::ToBt(force));
            break;
        // Bullet divides a force by the body's mass, so multiplying first cancels it: acceleration
        // 3 on mass 2 is applied as force 6. VelocityChange does the same with an impulse.
        case ForceMode::Acceleration:
            body->applyCentralForce(detail::ToBt(force * mass));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(detail::ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body->applyCentralImpulse(detail::ToBt(force * mass));
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (IsKinematic)
        return;
    btRigidBody* body = m_Entry ? m_Entry->world->ReadyForForces(*m_Entry) : nullptr;
    // With no body there is no centre of mass to turn about, so the position is dropped and only
    // the linear velocity can change.
    if (!body) {
        AddForce(force, mode);
        return;
    }
    float mass = std::max(Mass, kMinMass);
    // Bullet expects the point relative to the centre of mass, in world axes: a hit at x = 3 on a
    // body centred at x = 1 gives an offset of 2.
    btVector3 offset = detail::ToBt(position) - body->getCenterOfMassPosition();
    bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    btVector3 scaled = detail::ToBt(perMass ? force * mass : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body->applyForce(scaled, offset);
    } else {
        body->applyImpulse(scaled, offset);
    }
}

void Rigidbody::MovePosition(const Vec3& position) {
    // Position and rotation have separate flags, so either can be pending alone. A second call
    // before the sync replaces the first target.
    m_HasMovePosition = true;
    m_MovePosition = position;
    if (m_Entry)
        m_Entry->world->m_FullSyncNeeded = true;  // the next query writes the move to the transform
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    m_HasMoveRotation = true;
    m_MoveRotation = glm::normalize(rotation);
    if (m_Entry)
        m_Entry->world->m_FullSyncNeeded = true;
}

}  // namespace engine
