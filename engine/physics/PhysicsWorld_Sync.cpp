// Bringing Bullet in line with the components and their transforms, and writing simulated poses back.

#include <cstring>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using detail::BodyEntry;
using detail::ColliderEntry;
using Placement = detail::ColliderEntry::Placement;

// Expresses the collider's world frame in the body's space by undoing the body's rotation on the
// offset and on the frame's rotation. With an unrotated body at (5,0,0) and a frame at (7,0,0) the
// result is (2,0,0). Scale is left out because it already went into the shape. Both cached poses
// must be read before this is called.
btTransform RelativeTransform(const BodyEntry& body, const ColliderFrame& frame) {
    Quat inverse = glm::inverse(body.rotation);
    return detail::ToBt(inverse * (frame.position - body.position), inverse * frame.rotation);
}

// Child poses are recomputed from world poses every sync; this keeps rounding from rebuilding them.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr btScalar kDistance = 1e-5f;
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // this limit allows a turn of about 0.0028 radians, or 0.16 degrees.
    constexpr btScalar kCosine = 1 - 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kDistance * kDistance)
        return false;
    // The absolute value is needed because q and -q are the same rotation.
    return std::abs(a.getRotation().dot(b.getRotation())) > kCosine;
}

// Turns freeze bits into Bullet's per-axis factors, 0 for frozen and 1 for free. The Y and Z bits
// must sit directly above freezeX: with only freezeX << 1 set, the result is (1, 0, 1).
btVector3 FreeAxes(std::uint32_t constraints, std::uint32_t freezeX) {
    return btVector3((constraints & freezeX) ? 0 : 1, (constraints & (freezeX << 1)) ? 0 : 1,
                     (constraints & (freezeX << 2)) ? 0 : 1);
}

btVector3 Inertia(const BodyEntry& entry, float mass) {
    btVector3 inertia(0, 0, 0);
    // A compound takes its inertia from its bounding box, which is too coarse for a lone centred
    // shape. A sphere of mass 1 and radius 0.5 has 0.1 per axis, but its box would give about
    // 0.167.
    if (entry.children.size() == 1 &&
        NearlyEqual(entry.children[0]->childTransform, btTransform::getIdentity())) {
        entry.children[0]->shape->calculateLocalInertia(mass, inertia);
    } else if (!entry.children.empty()) {
        entry.compound->calculateLocalInertia(mass, inertia);
    } else {
        // Bullet reads a zero inertia component as infinite, so leaving the zeros would keep
        // torque from turning the body.
        inertia.setValue(mass / 6, mass / 6, mass / 6);  // a unit cube, for a body without colliders
    }
    return inertia;
}

}  // namespace

// Waits for the outstanding jobs and forgets their handles. Callers run it before they change
// entries or Bullet's worlds, so no batch is still running during the change.
void PhysicsWorld::CompletePendingBatches() {
    for (const JobHandle& batch : m_PendingBatches)
        batch.Complete();
    m_PendingBatches.clear();
}

// Full sync, in an order the steps depend on: bodies are read first because child transforms are
// relative to their poses, then colliders are placed, then bodies whose children changed are
// finished.
void PhysicsWorld::SyncTransforms() {
    CompletePendingBatches();
    if (m_AttachmentsDirty) {
        m_AttachmentsDirty = false;
        for (auto& collider : m_Colliders) {
            // Only marks the collider; SyncCollider below does the move, once the body poses are
            // up to date.
            if (AttachedEntry(*collider->collider) != collider->body)
                collider->needsPlacement = true;
        }
    }
    for (auto& body : m_Bodies)
        SyncBody(*body);
    for (auto& collider : m_Colliders)
        SyncCollider(*collider);
    for (auto& body : m_Bodies)
        FinishBody(*body);
    // Must come last, since SyncCollider has just refreshed the layers the index is built from.
    IndexCollidersByLayer();
}

// Null means that the collider stands alone here: it has no body, the body has no entry yet, or
// the entry belongs to another world.
BodyEntry* PhysicsWorld::AttachedEntry(const Collider& collider) const {
    Rigidbody* body = detail::FindAttachedBody(collider.GetGameObject());
    return body && body->m_Entry && body->m_Entry->world == this ? body->m_Entry : nullptr;
}

// Whether the pose changed since the last read; an unchanged pose version needs no read at all.
bool PhysicsWorld::ReadBodyPose(BodyEntry& entry) {
    const Transform& transform = entry.rigidbody->GetTransform();
    if (entry.poseRead && transform.WorldPoseVersion() == entry.poseVersion)
        return false;
    const Vec3 position = transform.Position();
    const Quat rotation = transform.Rotation();
    // The version can change while the pose ends up the same, so the values decide. Rewriting an
    // identical position then leaves Bullet's body alone.
    const bool moved = position != entry.position || rotation != entry.rotation;
    entry.position = position;
    entry.rotation = rotation;
    entry.poseRead = true;
    entry.poseVersion = transform.WorldPoseVersion();
    return moved;
}

// Move targets go into the transform first, so that the pose read right after picks them up. A
// body not yet in Bullet stops after its settings; FinishBody adds it with the cached pose.
void PhysicsWorld::SyncBody(BodyEntry& entry) {
    ApplyMoveTargets(entry);
    const bool moved = ReadBodyPose(entry);
    ApplyBodySettings(entry);
    if (!entry.inBullet || !moved)
        return;
    btTransform transform = detail::ToBt(entry.position, entry.rotation);
    if (entry.kinematic) {
        // Only the world transform: the step derives the kinematic velocity from the move.
        entry.bullet->setWorldTransform(transform);
    } else {
        // Bullet also resets the interpolation transform here, so a dynamic body jumps to the new
        // pose while keeping its velocity.
        entry.bullet->setCenterOfMassTransform(transform);
    }
    // Bullet's broadphase keeps its own bounds, and a query made before the next step would
    // otherwise search the old place.
    m_Dynamics->updateSingleAabb(entry.bullet.get());
}

// Each target is used once: clearing the flags keeps a later sync from pulling the body back to
// it.
void PhysicsWorld::ApplyMoveTargets(BodyEntry& entry) {
    Rigidbody& body = *entry.rigidbody;
    if (body.m_HasMovePosition)
        body.GetTransform().SetPosition(body.m_MovePosition);
    if (body.m_HasMoveRotation)
        body.GetTransform().SetRotation(body.m_MoveRotation);
    body.m_HasMovePosition = false;
    body.m_HasMoveRotation = false;
}

// Pushes the component's settings to Bullet only when one differs from the cached copy. Besides
// the sync, ReadyForForces calls it directly, so it does its own waiting for batches.
void PhysicsWorld::ApplyBodySettings(BodyEntry& entry) {
    const Rigidbody& body = *entry.rigidbody;
    float mass = body.Mass;
    // Written as a negated comparison so that a NaN mass, for which >= is false, also falls back
    // to kMinMass.
    if (!(mass >= Rigidbody::kMinMass)) {
        if (!entry.massWarned) {
            Log::Warning("Rigidbody on '" + body.Name() + "' has mass " + std::to_string(body.Mass) +
                         "; using " + std::to_string(Rigidbody::kMinMass));
            entry.massWarned = true;
        }
        mass = Rigidbody::kMinMass;
    }
    bool kindChanged = body.IsKinematic != entry.kinematic;
    if (!kindChanged && mass == entry.mass && body.UseGravity == entry.useGravity &&
        body.Constraints == entry.constraints) {
        return;
    }
    CompletePendingBatches();
    // Bullet sorts bodies into moving and static ones when they are added, so a change between
    // kinematic and dynamic needs a removal and a new add. The removal comes before the flags
    // change and saves the velocities that AddBodyToBullet restores to a dynamic body.
    bool readd = entry.inBullet && kindChanged;
    if (readd)
        RemoveBodyFromBullet(entry);
    entry.kinematic = body.IsKinematic;
    entry.dynamic = !body.IsKinematic;
    entry.mass = mass;
    entry.useGravity = body.UseGravity;
    entry.constraints = body.Constraints;

    btRigidBody& bullet = *entry.bullet;
    int flags = bullet.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    bullet.setCollisionFlags(entry.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    bullet.setMassProps(entry.kinematic ? 0 : mass,
                        entry.kinematic ? btVector3(0, 0, 0) : Inertia(entry, mass));
    // setMassProps only sets the local inertia; the world-space tensor has to be derived from it
    // again.
    bullet.updateInertiaTensor();
    // Follows setMassProps because Bullet turns this acceleration into a force using the current
    // mass.
    bullet.setGravity(entry.useGravity && entry.dynamic ? detail::ToBt(m_Gravity) : btVector3(0, 0, 0));
    bullet.setLinearFactor(FreeAxes(entry.constraints, kFreezePositionX));
    bullet.setAngularFactor(FreeAxes(entry.constraints, kFreezeRotationX));
    if (readd)
        AddBodyToBullet(entry);
}

// Prepares a body for a force or velocity change. One that is not in Bullet yet gets a full sync,
// which adds it; one already there only has its settings refreshed, so that the force meets the
// current mass and kind. Callers must handle null.
btRigidBody* PhysicsWorld::ReadyForForces(BodyEntry& entry) {
    if (!entry.inBullet)
        SyncTransforms();
    ApplyBodySettings(entry);
    return entry.inBullet ? entry.bullet.get() : nullptr;
}

// Completes a body once its colliders are placed. The body's bits are the union of its children's:
// children on layers 2 and 5 give layerBits 0b100100. A new body enters Bullet only here, with its
// shape and mass settled.
void PhysicsWorld::FinishBody(BodyEntry& entry) {
    if (entry.compoundDirty) {
        entry.compoundDirty = false;
        entry.layerBits = 0;
        entry.collideBits = 0;
        for (const ColliderEntry* child : entry.children) {
            entry.layerBits |= child->layerBits;
            entry.collideBits |= child->collideBits;
        }
        // Adding children only grows the compound's bounds, so they must be rebuilt after a
        // removal. This precedes the inertia, which may be computed from those bounds.
        entry.compound->recalculateLocalAabb();
        // Makes the cached mass differ, so that ApplyBodySettings does not return early when the
        // component itself is unchanged.
        entry.mass = -1;  // the inertia follows the shape
        ApplyBodySettings(entry);
        if (entry.inBullet)
            m_Dynamics->updateSingleAabb(entry.bullet.get());
    }
    if (!entry.inBullet)
        AddBodyToBullet(entry);
}

void PhysicsWorld::AddBodyToBullet(BodyEntry& entry) {
    btRigidBody& bullet = *entry.bullet;
    bullet.setCenterOfMassTransform(detail::ToBt(entry.position, entry.rotation));
    // Restores what RemoveBodyFromBullet saved, or what was set on the component before the body
    // was added. Kinematic bodies start at rest, as their velocity comes from their moves.
    bullet.setLinearVelocity(entry.kinematic ? btVector3(0, 0, 0)
                                             : detail::ToBt(entry.rigidbody->m_Velocity));
    bullet.setAngularVelocity(entry.kinematic ? btVector3(0, 0, 0)
                                              : detail::ToBt(entry.rigidbody->m_AngularVelocity));
    // Group 1 with mask -1 lets every such pair pass Bullet's own group test; layers are kept in
    // the records' layerBits and collideBits instead.
    m_Dynamics->addRigidBody(&bullet, 1, -1);
    // Keeps the body awake for good. It has to follow addRigidBody, which puts zero-mass bodies to
    // sleep, and Bullet derives no velocity for a sleeping kinematic body.
    bullet.forceActivationState(DISABLE_DEACTIVATION);
    entry.inBullet = true;
}

void PhysicsWorld::RemoveBodyFromBullet(BodyEntry& entry) {
    if (!entry.inBullet)
        return;
    // The velocities are saved so that taking a body out and adding it back does not stop it.
    entry.rigidbody->m_Velocity = detail::ToVec3(entry.bullet->getLinearVelocity());
    entry.rigidbody->m_AngularVelocity = detail::ToVec3(entry.bullet->getAngularVelocity());
    m_Dynamics->removeRigidBody(entry.bullet.get());
    entry.inBullet = false;
}

// Whether the frame changed since the last read. A new parent anywhere up the chain changes the
// pose version too, so an unchanged version also means an unchanged chain.
bool PhysicsWorld::ReadColliderFrame(ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    const Transform& transform = collider.GetTransform();
    if (entry.poseRead && transform.WorldPoseVersion() == entry.poseVersion &&
        collider.Center == entry.center)
        return false;
    const detail::WorldPose pose = detail::ComputeWorldPose(transform, collider.Center);
    if (pose.chain != entry.chain) {
        entry.chain = pose.chain;
        // A new parent chain can still lead to the same body, and then the collider stays where it
        // is.
        if (AttachedEntry(collider) != entry.body)
            entry.needsPlacement = true;
    }
    const bool moved = pose.position != entry.frame.position || pose.rotation != entry.frame.rotation ||
                       pose.scale != entry.frame.scale;
    entry.frame = ColliderFrame{pose.position, pose.rotation, pose.scale};
    entry.poseRead = true;
    entry.poseVersion = transform.WorldPoseVersion();
    entry.center = collider.Center;
    return moved;
}

// Brings one collider up to date. Changes of trigger flag, body or shape all end in
// needsPlacement, so several at once cost a single placement; a mere move takes the cheaper
// UpdatePlacedPose.
void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    const bool moved = ReadColliderFrame(entry);
    if (collider.IsTrigger != entry.trigger)
        entry.needsPlacement = true;
    int layer = collider.GetGameObject().Layer();
    if (layer != entry.layer) {
        entry.layer = layer;
        // The layer must lie in 0 to 31 for this shift; layer 3 gives 0b1000.
        entry.layerBits = 1u << layer;
        entry.collideBits = m_CollisionMatrix[static_cast<std::size_t>(layer)];
        // A child is filtered first through its body's combined bits, so FinishBody has to merge
        // them again. A standalone object points at this entry and needs nothing more.
        if (entry.body && entry.placement == Placement::Child)
            entry.body->compoundDirty = true;
    }
    ShapeKey key = collider.GetShapeKey(entry.frame.scale);
    // Compared bit for bit so that a NaN size is not rebuilt (and reported) at every sync.
    if (!entry.shapeBuilt || std::memcmp(key.data(), entry.shapeKey.data(), sizeof(key)) != 0) {
        // Bullet holds a bare pointer to the shape, so the collider must leave Bullet before the
        // assignment below destroys the old one.
        RemoveFromBullet(entry);
        entry.shape = collider.CreateShape(entry.frame.scale);
        if (entry.shape)
            entry.shape->setUserPointer(static_cast<detail::ObjectRecord*>(&entry));
        entry.shapeKey = key;
        // Set even when CreateShape returned null, so a failed shape is not tried again until its
        // key changes.
        entry.shapeBuilt = true;
        entry.needsPlacement = true;
    }
    if (entry.needsPlacement) {
        PlaceCollider(entry);
    } else if (moved) {
        UpdatePlacedPose(entry);
    }
}

// Puts the collider where it now belongs. The removal must come first because it still needs the
// old body and the old trigger flag, both overwritten below. Without a shape the collider stays
// out of Bullet, though its body is recorded.
void PhysicsWorld::PlaceCollider(ColliderEntry& entry) {
    RemoveFromBullet(entry);
    entry.needsPlacement = false;
    entry.body = AttachedEntry(*entry.collider);
    entry.trigger = entry.collider->IsTrigger;
    if (!entry.shape)
        return;
    // Triggers and non-convex shapes get their own object even when they have a body;
    // UpdatePlacedPose then moves that object along.
    if (!entry.body || entry.trigger || !entry.collider->IsConvex()) {
        AddStandalone(entry);
        return;
    }
    BodyEntry& body = *entry.body;
    entry.childTransform = RelativeTransform(body, entry.frame);
    // addChildShape appends, so the compound and the children list share the same indices.
    entry.childIndex = static_cast<int>(body.children.size());
    body.children.push_back(&entry);
    body.compound->addChildShape(entry.childTransform, entry.shape.get());
    body.compoundDirty = true;
    entry.placement = Placement::Child;
}

// The choice rests on the cached trigger flag, not the component's, so removal looks in the world
// the object was added to.
btCollisionWorld& PhysicsWorld::StandaloneWorldOf(const ColliderEntry& entry) const {
    return entry.trigger ? *m_Triggers : static_cast<btCollisionWorld&>(*m_Dynamics);
}

void PhysicsWorld::AddStandalone(ColliderEntry& entry) {
    // The object is kept after removal and reused by the next standalone placement.
    if (!entry.object)
        entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.shape.get());
    // Cast to the base first because MayContain turns the void pointer back into an ObjectRecord,
    // not a ColliderEntry.
    object.setUserPointer(static_cast<detail::ObjectRecord*>(&entry));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(entry.trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
    object.setWorldTransform(detail::ToBt(entry.frame.position, entry.frame.rotation));
    StandaloneWorldOf(entry).addCollisionObject(&object, 1, -1);
    entry.placement = Placement::Standalone;
}

void PhysicsWorld::RemoveFromBullet(ColliderEntry& entry) {
    Placement placement = entry.placement;
    // Cleared up front, so a second call does nothing, as when PlaceCollider follows a shape
    // rebuild.
    entry.placement = Placement::None;
    if (placement == Placement::Standalone) {
        StandaloneWorldOf(entry).removeCollisionObject(entry.object.get());
        return;
    }
    if (placement != Placement::Child)
        return;
    // Bullet moves the last child into the removed slot; the children list mirrors that.
    BodyEntry& body = *entry.body;
    auto index = static_cast<std::size_t>(entry.childIndex);
    body.compound->removeChildShapeByIndex(entry.childIndex);
    // With children A, B, C, removing A leaves C, B: C takes slot 0 and its childIndex becomes 0.
    // If the removed child is the last, it is assigned to itself, which is why its own index is
    // reset only afterwards.
    body.children[index] = body.children.back();
    body.children[index]->childIndex = entry.childIndex;
    body.children.pop_back();
    entry.childIndex = -1;
    body.compoundDirty = true;
    if (body.inBullet)
        m_Dynamics->updateSingleAabb(body.bullet.get());
}

void PhysicsWorld::UpdatePlacedPose(ColliderEntry& entry) {
    if (entry.placement == Placement::Standalone) {
        entry.object->setWorldTransform(detail::ToBt(entry.frame.position, entry.frame.rotation));
        StandaloneWorldOf(entry).updateSingleAabb(entry.object.get());
    } else if (entry.placement == Placement::Child) {
        btTransform relative = RelativeTransform(*entry.body, entry.frame);
        // When body and collider move together, the relative pose stays the same and the compound
        // is untouched. The comparison is with the last applied transform, so small drifts add up
        // until they pass the limit.
        if (NearlyEqual(relative, entry.childTransform))
            return;
        entry.childTransform = relative;
        entry.body->compound->updateChildTransform(entry.childIndex, relative, true);
        if (entry.body->inBullet)
            m_Dynamics->updateSingleAabb(entry.body->bullet.get());
    }
}

// Reapplies the collision matrix without a sync. Colliders come first because each body merges its
// children's fresh bits. A negative layer has not been read yet; SyncCollider fills in its bits.
void PhysicsWorld::RefreshRecords() {
    for (auto& collider : m_Colliders) {
        if (collider->layer >= 0)
            collider->collideBits = m_CollisionMatrix[static_cast<std::size_t>(collider->layer)];
    }
    for (auto& body : m_Bodies) {
        body->collideBits = 0;
        for (const ColliderEntry* child : body->children)
            body->collideBits |= child->collideBits;
    }
}

void PhysicsWorld::WriteBackDynamicBodies() {
    for (auto& entry : m_Bodies) {
        // Kinematic bodies are skipped because their transforms drive Bullet, not the reverse.
        if (!entry->inBullet || !entry->dynamic)
            continue;
        const btTransform& simulated = entry->bullet->getWorldTransform();
        Transform& transform = entry->rigidbody->GetTransform();
        transform.SetPositionAndRotation(detail::ToVec3(simulated.getOrigin()),
                                         detail::ToQuat(simulated.getRotation()));
        // Cache what the transform now reports, so the next sync sees no outside move.
        ReadBodyPose(*entry);
    }
    // Colliders riding on dynamic bodies: their frames (and standalone objects) follow.
    for (auto& collider : m_Colliders) {
        if (!collider->body || !collider->body->dynamic || collider->placement == Placement::None)
            continue;
        // Caches the new pose version, so the next sync does not take the simulated move for an
        // outside one. Child shapes need no more, as they moved with their body.
        ReadColliderFrame(*collider);
        if (collider->placement == Placement::Standalone)
            UpdatePlacedPose(*collider);
    }
}

}  // namespace engine
