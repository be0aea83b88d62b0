/*
 * Owns the Bullet worlds and the entries behind colliders and bodies, decides which pairs may
 * collide, and runs the fixed step. Registering only creates a record and requests a full sync;
 * shapes and placement reach Bullet at that sync. Pairs are filtered in stages: lasting facts when
 * the broadphase forms them, layers and dynamic state at every step, then layers again per child
 * shape. Registering, unregistering and matrix changes first wait for pending batches, which may
 * still be using this world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsEntries.h"

namespace engine {
namespace detail {
namespace {

// Removes entries[index] by moving the last entry into its place.
template <class Entry>
void EraseEntry(std::vector<std::unique_ptr<Entry>>& entries, std::size_t index) {
    // Erasing index 1 of four puts the entry from index 3 there, so list order is not kept and the
    // moved entry must learn its new index. Erasing the last entry moves it onto itself, which
    // unique_ptr survives, and pop_back destroys it.
    entries[index] = std::move(entries.back());
    entries[index]->index = index;
    entries.pop_back();
}

const ObjectRecord* RecordOf(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const ObjectRecord*>(object->getUserPointer()) : nullptr;
}

// Bullet pairs only what may ever touch; the layer and body rules are applied every step by the
// near callback, so changing them needs no re-pairing.
void FilteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                          const btDispatcherInfo& info) {
    const ObjectRecord* a = RecordOf(pair.m_pProxy0);
    const ObjectRecord* b = RecordOf(pair.m_pProxy1);
    if (a && b && a->world->ShouldCollide(*a, *b))
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Children of one rigid body may sit on different layers.
bool ChildShapesCollide(const btCollisionShape* shapeA, const btCollisionShape* shapeB) {
    auto* a = static_cast<const ObjectRecord*>(shapeA->getUserPointer());
    auto* b = static_cast<const ObjectRecord*>(shapeB->getUserPointer());
    if (!a || !b || a->kind != ObjectRecord::Kind::Collider || b->kind != ObjectRecord::Kind::Collider)
        return true;
    // The body-level test uses bits or-ed over all children, so an accepted pair of bodies can
    // still hold child pairs whose layers must not meet. This settles it for each pair of
    // children.
    return a->world->LayersCollide(static_cast<const ColliderEntry*>(a)->layer,
                                   static_cast<const ColliderEntry*>(b)->layer);
}

}  // namespace

class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const ObjectRecord* a = RecordOf(proxy0);
        const ObjectRecord* b = RecordOf(proxy1);
        if (!a || !b || a->trigger || b->trigger)
            return false;  // triggers run their own overlap test
        // Neither side is a body record, so the solver would have nothing to move.
        if (a->kind == ObjectRecord::Kind::Collider && b->kind == ObjectRecord::Kind::Collider)
            return false;
        // Static colliders have a null body, so equality only counts when there is a body. This
        // keeps a standalone mesh from meeting the body it is attached to.
        return !(a->body && a->body == b->body);
    }
};

}  // namespace detail

PhysicsWorld::PhysicsWorld(World& world) {
    m_CollisionMatrix.fill(kAllLayers);
    m_Configuration = std::make_unique<btDefaultCollisionConfiguration>();
    m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Configuration.get());
    m_Dispatcher->setNearCallback(&detail::FilteredNearCallback);
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_PairFilter = std::make_unique<detail::PairFilter>();
    m_Broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_PairFilter.get());
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_Dynamics = std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(),
                                                           m_Solver.get(), m_Configuration.get());
    m_Dynamics->setGravity(detail::ToBt(m_Gravity));
    auto triggerBroadphase = std::make_unique<btDbvtBroadphase>();
    triggerBroadphase->m_deferedcollide = true;  // moves only update the tree; nothing collides pairs
    m_TriggerBroadphase = std::move(triggerBroadphase);
    // The trigger world borrows the dispatcher and configuration of the dynamics world, so both
    // must outlive it.
    m_Triggers = std::make_unique<btCollisionWorld>(m_Dispatcher.get(), m_TriggerBroadphase.get(),
                                                    m_Configuration.get());
    // These hooks are Bullet globals shared by all PhysicsWorld instances, which is why the
    // callback finds its world through the shape's record.
    gCompoundChildShapePairCallback = &detail::ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &detail::ChildShapesCollide;

    for (Rigidbody* body : world.FindObjectsOfType<Rigidbody>()) {
        if (body->IsActiveAndEnabled())
            Register(*body);
    }
    for (Collider* collider : world.FindObjectsOfType<Collider>()) {
        if (collider->IsActiveAndEnabled())
            Register(*collider);
    }
}

PhysicsWorld::~PhysicsWorld() {
    CompletePendingBatches();
    // Unregister shrinks the list and clears the component's m_Entry, so components that outlive
    // this world keep no dangling pointer.
    while (!m_Colliders.empty())
        Unregister(*m_Colliders.back()->collider);
    while (!m_Bodies.empty())
        Unregister(*m_Bodies.back()->rigidbody);
    // Bullet holds raw pointers between these objects, so each goes before what it uses. The
    // dispatcher and configuration serve both worlds and go last; m_PairFilter is still alive when
    // the broadphase that points to it is destroyed.
    m_Triggers.reset();
    m_TriggerBroadphase.reset();
    m_Dynamics.reset();
    m_Solver.reset();
    m_Broadphase.reset();
    m_Dispatcher.reset();
    m_Configuration.reset();
}

PhysicsWorld* PhysicsWorld::Of(World& world) {
    return world.GetSystem<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    m_Gravity = gravity;
    m_Dynamics->setGravity(detail::ToBt(gravity));
    for (auto& body : m_Bodies)
        body->mass = -1;  // re-applies the per-body gravity at the next sync
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) {
        Log::Error("IgnoreLayerCollision: layer out of range (" + std::to_string(layerA) + ", " +
                   std::to_string(layerB) + ")");
        return;
    }
    CompletePendingBatches();
    std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    // Both rows change together to keep the matrix symmetric: ignoring layers 2 and 5 clears bit 5
    // in row 2 and bit 2 in row 5.
    m_CollisionMatrix[layerA] = ignore ? m_CollisionMatrix[layerA] & ~bitB : m_CollisionMatrix[layerA] | bitB;
    m_CollisionMatrix[layerB] = ignore ? m_CollisionMatrix[layerB] & ~bitA : m_CollisionMatrix[layerB] | bitA;
    // Records cache matrix rows in collideBits, and the near callback reads those rather than the
    // matrix.
    RefreshRecords();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !LayersCollide(layerA, layerB);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // A collider whose layer is still unread has -1 and collides with nothing; the check also
    // keeps the shift below in range.
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount)
        return false;
    return ((m_CollisionMatrix[layerA] >> layerB) & 1u) != 0;
}

bool PhysicsWorld::ShouldCollide(const detail::ObjectRecord& a, const detail::ObjectRecord& b) const {
    if (a.trigger || b.trigger)
        return false;
    if (a.body && a.body == b.body)
        return false;
    if (!a.dynamic && !b.dynamic)
        return false;
    // One direction is enough because the matrix is symmetric. For a compound body this only says
    // that some layer of one side meets some layer of the other.
    return (a.collideBits & b.layerBits) != 0;
}

void PhysicsWorld::Register(Collider& collider) {
    // An existing entry makes this a no-op, even when it belongs to another world.
    if (collider.m_Entry)
        return;
    CompletePendingBatches();
    auto entry = std::make_unique<detail::ColliderEntry>(collider, *this);
    entry->index = m_Colliders.size();
    collider.m_Entry = entry.get();
    m_Colliders.push_back(std::move(entry));
    m_FullSyncNeeded = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    detail::ColliderEntry* entry = collider.m_Entry;
    if (!entry || entry->world != this)
        return;
    CompletePendingBatches();
    // Bullet must let go of the object and shape before EraseEntry destroys the entry that owns
    // them.
    RemoveFromBullet(*entry);
    PurgeContacts(collider);
    collider.m_Entry = nullptr;
    detail::EraseEntry(m_Colliders, entry->index);
    m_FullSyncNeeded = true;
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.m_Entry)
        return;
    CompletePendingBatches();
    auto entry = std::make_unique<detail::BodyEntry>(body, *this);
    entry->index = m_Bodies.size();
    // A body record names itself as its body, so comparing body pointers also catches a body
    // against its own standalone colliders.
    entry->body = entry.get();
    entry->compound = std::make_unique<btCompoundShape>();
    // Zero mass and an empty compound are placeholders until a sync applies the component's
    // settings and children.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, entry->compound.get());
    entry->bullet = std::make_unique<btRigidBody>(info);
    // Converted to ObjectRecord before it becomes a void pointer, because that is the type every
    // reader casts it back to.
    entry->bullet->setUserPointer(static_cast<detail::ObjectRecord*>(entry.get()));
    entry->bullet->setActivationState(DISABLE_DEACTIVATION);
    // With this flag Bullet does not put the world's gravity on the body, which leaves gravity to
    // the per-body settings.
    entry->bullet->setFlags(BT_DISABLE_WORLD_GRAVITY);
    body.m_Entry = entry.get();
    m_Bodies.push_back(std::move(entry));
    m_AttachmentsDirty = true;
    m_FullSyncNeeded = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    detail::BodyEntry* entry = body.m_Entry;
    if (!entry || entry->world != this)
        return;
    CompletePendingBatches();
    RemoveBodyFromBullet(*entry);
    // Its colliders become static (or join another body) at the next sync.
    for (auto& collider : m_Colliders) {
        if (collider->body != entry)
            continue;
        // Done while the body entry still exists, since a child collider sits in its compound. The
        // pointer is cleared before that entry is destroyed below.
        RemoveFromBullet(*collider);
        collider->body = nullptr;
        collider->needsPlacement = true;
    }
    body.m_Entry = nullptr;
    detail::EraseEntry(m_Bodies, entry->index);
    m_AttachmentsDirty = true;
    m_FullSyncNeeded = true;
}

void PhysicsWorld::SimulatePhysics(float fixedDeltaTime) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(fixedDeltaTime > 0))
        return;
    SyncTransforms();
    ApplyDrag(fixedDeltaTime);
    // With zero substeps Bullet advances once by exactly the given time instead of accumulating it
    // and interpolating.
    m_Dynamics->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    WriteBackDynamicBodies();
    ProcessContacts();
}

void PhysicsWorld::ApplyDrag(float fixedDeltaTime) {
    for (auto& entry : m_Bodies) {
        if (!entry->inBullet)
            continue;
        btRigidBody& body = *entry->bullet;
        if (entry->dynamic) {
            const Rigidbody& rigidbody = *entry->rigidbody;
            // A Drag of 2 over a 0.02 s step keeps 1 - 0.04 = 0.96 of the velocity. The clamp
            // matters for large values: a Drag of 60 would give -0.2 and reverse the motion, so
            // the body stops instead.
            body.setLinearVelocity(body.getLinearVelocity() *
                                   std::max(0.0f, 1 - rigidbody.Drag * fixedDeltaTime));
            body.setAngularVelocity(body.getAngularVelocity() *
                                    std::max(0.0f, 1 - rigidbody.AngularDrag * fixedDeltaTime));
        }
        // The velocity the contacts of this step report.
        entry->preStepVelocity = detail::ToVec3(body.getLinearVelocity());
    }
}

}  // namespace engine
