// Finding the pairs in contact after a step and delivering enter, stay and exit callbacks.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryCallbacks.h"

namespace engine {
namespace detail {

// Turns the outcome of a physics step into enter, stay and exit callbacks. Trigger overlaps and
// manifold points are gathered into one list, which Merge sorts and reduces to one contact per
// pair. UpdateContacts walks that list beside the pairs remembered in m_Contacts to tell new,
// continuing and ended pairs apart, then replaces the table and delivers the events. A pair is
// stored once, lower InstanceId first, with points and impulse from that side; delivery mirrors
// them for the other collider.
struct FoundContact {
    PairKey key;
    ColliderEntry* low = nullptr;
    ColliderEntry* high = nullptr;
    std::vector<ContactPoint> points;  // as seen by `low`
    Vec3 impulse{0};                   // on `low`
};

// Holds handles because an earlier callback in the same delivery may destroy a collider. The
// contact pointer refers into the merged list of UpdateContacts and is good only while that method
// runs.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    PairKey key;
    Handle<Collider> low;
    Handle<Collider> high;
    const FoundContact* contact = nullptr;  // nullptr for an exit
};

}  // namespace detail

namespace {

using detail::ColliderEntry;
using detail::ContactEvent;
using detail::ContactPhase;
using detail::FoundContact;
using detail::PairKey;

// Manifold points up to this far apart still count as touching (metres).
constexpr float kContactOffset = 0.01f;

// Orders the two by InstanceId, so a pair gives the same key whichever side reports it: ids 9 and
// 4 become {4, 9}, and so do 4 and 9. Callers must compare with low or high afterwards to learn
// which side they passed first.
FoundContact MakeContact(ColliderEntry* a, ColliderEntry* b, bool trigger) {
    if (b->collider->InstanceId() < a->collider->InstanceId())
        std::swap(a, b);
    FoundContact contact;
    contact.key = PairKey{a->collider->InstanceId(), b->collider->InstanceId(), trigger};
    contact.low = a;
    contact.high = b;
    return contact;
}

// Null for an object without a user pointer. IndexByLayer and FindCollisionContacts skip such
// objects, so what the index holds can be dereferenced without a check.
const detail::ObjectRecord* RecordOf(const btCollisionObject* object) {
    return static_cast<const detail::ObjectRecord*>(object->getUserPointer());
}

// Sorts by pair and folds the duplicates (a pair seen from both triggers, several manifolds of one
// pair) into one contact.
std::vector<FoundContact> Merge(std::vector<FoundContact>& found) {
    // Sorting puts equal keys side by side, so comparing with the last merged entry is enough to
    // find duplicates. Being stable, it also keeps the points of a pair in the order they were
    // found.
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundContact& a, const FoundContact& b) { return a.key < b.key; });
    std::vector<FoundContact> merged;
    for (FoundContact& contact : found) {
        if (!merged.empty() && merged.back().key == contact.key) {
            FoundContact& into = merged.back();
            // Three manifold points of one pair with impulses 1, 2 and 3 along the same normal end
            // as one contact with three points and an impulse of 6. Trigger duplicates carry no
            // points and a zero impulse, so folding them changes nothing.
            into.points.insert(into.points.end(), contact.points.begin(), contact.points.end());
            into.impulse += contact.impulse;
        } else {
            merged.push_back(std::move(contact));
        }
    }
    return merged;
}

// Components destroyed by an earlier callback of the same delivery are skipped.
template <class Arg>
void CallEach(const std::vector<Handle<Component>>& recipients, void (Component::*method)(Arg),
              std::type_identity_t<Arg> argument) {
    // Arg is deduced from the method pointer alone; type_identity_t keeps the argument out of the
    // deduction, which would otherwise conflict when Arg is a reference. Each handle is resolved
    // right before its call, not once for the whole list.
    for (const Handle<Component>& handle : recipients) {
        Component* component = handle.Get();
        if (component && !component->IsPendingDestroy())
            (component->*method)(argument);
    }
}

// Every collision object of the world under each layer it holds colliders of.
using LayerIndex = std::array<std::vector<btCollisionObject*>, 32>;

LayerIndex IndexByLayer(std::initializer_list<const btCollisionWorld*> worlds) {
    LayerIndex byLayer;
    for (const btCollisionWorld* world : worlds) {
        const btCollisionObjectArray& objects = world->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const detail::ObjectRecord* record = RecordOf(objects[i]);
            // Clearing the lowest set bit each round visits just the layers in use: bits 101 in
            // binary put the object under layers 0 and 2. An object without a record starts at 0
            // and is left out.
            for (std::uint32_t bits = record ? record->layerBits : 0; bits != 0; bits &= bits - 1)
                byLayer[static_cast<std::size_t>(std::countr_zero(bits))].push_back(objects[i]);
        }
    }
    return byLayer;
}

// Candidates up to which a trigger is tested against each of them rather than through the
// broadphase: a trigger that meets only rare layers (an attack volume meeting only the player) then
// costs a few box tests instead of a walk of the whole tree.
constexpr std::size_t kFewCandidates = 16;

// The same tests as the world's contactTest, object by object: the trigger's box against each
// candidate's broadphase box, the collector's filter, then the pair test. False, with nothing
// tested, when the layers the trigger meets hold too many objects.
bool TestFewCandidates(btCollisionWorld& world, btCollisionObject& trigger, std::uint32_t meets,
                       const LayerIndex& byLayer, detail::OverlapCollector& collector) {
    // An object on two of the met layers is counted twice, so this is an upper bound; it can only
    // send the trigger to the broadphase sooner.
    std::size_t candidates = 0;
    for (std::uint32_t bits = meets; bits != 0; bits &= bits - 1)
        candidates += byLayer[static_cast<std::size_t>(std::countr_zero(bits))].size();
    if (candidates > kFewCandidates)
        return false;
    btVector3 min, max;
    trigger.getCollisionShape()->getAabb(trigger.getWorldTransform(), min, max);
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    for (std::uint32_t bits = meets; bits != 0; bits &= bits - 1) {
        const int layer = std::countr_zero(bits);
        for (btCollisionObject* other : byLayer[static_cast<std::size_t>(layer)]) {
            // An object on several of these layers is tested under the lowest one only.
            if (std::countr_zero(RecordOf(other)->layerBits & meets) != layer || other == &trigger)
                continue;
            // The cast holds only while both worlds use a btDbvtBroadphase. An object without a
            // broadphase handle has no box to compare and is skipped.
            auto* proxy = static_cast<btDbvtProxy*>(other->getBroadphaseHandle());
            if (!proxy || !collector.needsCollision(proxy) || !Intersect(proxy->leaf->volume, box))
                continue;
            // The pair test works on the two objects given and takes only the dispatcher from the
            // world, so the other object may belong to a different world.
            world.contactPairTest(&trigger, other, collector);
        }
    }
    return true;
}

// Position and distance are the same from both sides, so only the colliders and the normal change:
// (0, 1, 0) becomes (0, -1, 0).
ContactPoint Mirrored(ContactPoint point) {
    std::swap(point.thisCollider, point.otherCollider);
    point.normal = -point.normal;
    return point;
}

}  // namespace

// Both searches must finish before UpdateContacts, which takes a remembered pair missing from the
// list as ended. Their order is free, as Merge sorts the result.
void PhysicsWorld::ProcessContacts() {
    std::vector<FoundContact> found;
    FindTriggerContacts(found);
    FindCollisionContacts(found);
    UpdateContacts(found);
}

void PhysicsWorld::FindTriggerContacts(std::vector<FoundContact>& found) const {
    std::vector<ColliderEntry*> overlapping;
    // Built once and shared by all triggers of this pass. It holds raw pointers, so no object may
    // leave either world while it is in use.
    const LayerIndex byLayer = IndexByLayer({m_Dynamics.get(), m_Triggers.get()});
    for (const auto& trigger : m_Colliders) {
        if (!trigger->trigger || trigger->placement != ColliderEntry::Placement::Standalone)
            continue;
        overlapping.clear();
        // The flag set to true lets triggers find other triggers as well, so two that overlap can
        // each report the pair.
        detail::OverlapCollector collector(detail::QueryFilter{trigger->collideBits, true}, *trigger->object,
                                           overlapping);
        // The index spans both worlds, so one successful call covers them. When it returns false
        // nothing has been collected yet, and the two full tests cannot repeat a result.
        if (!TestFewCandidates(*m_Dynamics, *trigger->object, trigger->collideBits, byLayer, collector)) {
            m_Dynamics->contactTest(trigger->object.get(), collector);
            m_Triggers->contactTest(trigger->object.get(), collector);
        }
        for (ColliderEntry* other : overlapping) {
            // Neither the trigger itself nor another collider of its own rigid body counts as a
            // contact.
            if (other == trigger.get() || (trigger->body && trigger->body == other->body))
                continue;
            if (!trigger->body && !other->body)
                continue;  // a trigger contact needs a rigid body
            found.push_back(MakeContact(trigger.get(), other, true));
        }
    }
}

void PhysicsWorld::FindCollisionContacts(std::vector<FoundContact>& found) const {
    for (int i = 0; i < m_Dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *m_Dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold.getBody0();
        const btCollisionObject* object1 = manifold.getBody1();
        if (!RecordOf(object0) || !RecordOf(object1) ||
            !ShouldCollide(*RecordOf(object0), *RecordOf(object1))) {
            continue;
        }
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Distance is negative when the shapes penetrate and positive across a gap. Bullet
            // keeps points that are still apart, so 0.004 is accepted here and 0.02 is dropped.
            if (point.getDistance() > kContactOffset)
                continue;
            ColliderEntry* collider0 = detail::ResolveCollider(object0, point.m_index0);
            ColliderEntry* collider1 = detail::ResolveCollider(object1, point.m_index1);
            // The earlier check was on whole objects, which can hold colliders of several layers.
            // This one is on the two colliders the point belongs to, so it can still reject single
            // points of an accepted manifold.
            if (!collider0 || !collider1 || !LayersCollide(collider0->layer, collider1->layer))
                continue;
            FoundContact contact = MakeContact(collider0, collider1, false);
            // Bullet's normal points from object 1 to object 0.
            float toLow = contact.low == collider0 ? 1.0f : -1.0f;
            // The stored normal points toward low. If object 0 holds the higher id, low is on
            // object 1 and the factor of -1 turns Bullet's normal round.
            Vec3 normal = detail::ToVec3(point.m_normalWorldOnB) * toLow;
            Vec3 middle = detail::ToVec3((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f);
            contact.points.push_back(ContactPoint{middle, normal, point.getDistance(), contact.low->collider,
                                                  contact.high->collider});
            // Only the impulse along the normal is counted, not friction. As the normal points
            // toward low, this is the push that low received.
            contact.impulse = normal * point.m_appliedImpulse;
            found.push_back(std::move(contact));
        }
    }
}

// Needs m_Contacts to iterate in ascending key order, like the merged list, so that one pass over
// both is enough. With A and C remembered and B and C found, it emits exit A, enter B, stay C.
void PhysicsWorld::UpdateContacts(std::vector<FoundContact>& found) {
    std::vector<FoundContact> merged = Merge(found);
    std::vector<ContactEvent> events;
    decltype(m_Contacts) next;
    auto old = m_Contacts.begin();
    // Moves on to the next remembered pair after recording the exit, so callers must first check
    // that old is not at the end.
    auto exitOld = [&] {
        events.push_back(
            ContactEvent{ContactPhase::Exit, old->first, old->second.first, old->second.second, nullptr});
        ++old;
    };
    for (const FoundContact& contact : merged) {
        while (old != m_Contacts.end() && old->first < contact.key)
            exitOld();
        bool existed = old != m_Contacts.end() && old->first == contact.key;
        if (existed)
            ++old;
        Handle<Collider> low(contact.low->collider), high(contact.high->collider);
        // The address stays valid because merged is not changed after this loop starts and
        // outlives the delivery below.
        events.push_back(ContactEvent{existed ? ContactPhase::Stay : ContactPhase::Enter, contact.key, low,
                                      high, &contact});
        next.emplace(contact.key, std::make_pair(low, high));
    }
    // These keys lie beyond the last one found. With nothing found, every remembered pair ends
    // here.
    while (old != m_Contacts.end())
        exitOld();
    // Callbacks may take colliders out of the world; that purges them from the new table.
    m_Contacts = std::move(next);
    for (const ContactEvent& event : events)
        DeliverContact(event);
}

// A purged pair produces no exit event in the next pass, and if it is found again it starts with
// an enter. The id can be either half of a key, hence the scan of the whole table.
void PhysicsWorld::PurgeContacts(const Collider& collider) {
    std::uint64_t id = collider.InstanceId();
    std::erase_if(m_Contacts,
                  [id](const auto& pair) { return pair.first.low == id || pair.first.high == id; });
}

void PhysicsWorld::DeliverContact(const ContactEvent& event) {
    Collider* low = event.low.Get();
    Collider* high = event.high.Get();
    // A collider that is destroyed or has no entry silences the event for both sides, exits
    // included.
    if (!low || !high || !low->m_Entry || !high->m_Entry)
        return;
    if (event.key.trigger) {
        SendTrigger(event.phase, *low, *high);
        SendTrigger(event.phase, *high, *low);
        return;
    }
    // Both views are built before the first callback runs, so what low's components do to the
    // bodies cannot alter the data high receives.
    Collision forLow = MakeCollision(*low, *high, event.contact);
    Collision forHigh = MakeCollision(*high, *low, event.contact);
    for (ContactPoint& point : forHigh.contacts)
        point = Mirrored(point);
    forHigh.impulse = -forHigh.impulse;
    SendCollision(event.phase, *low, forLow);
    SendCollision(event.phase, *high, forHigh);
}

// Copies points and impulse as low sees them, whichever collider is self; DeliverContact turns
// them round for high. Velocity is other minus self: moving at 3 toward a resting wall gives -3
// along that axis. Colliders without a body count as still.
Collision PhysicsWorld::MakeCollision(const Collider& self, const Collider& other,
                                      const FoundContact* contact) const {
    auto velocity = [](const Collider& c) {
        return c.m_Entry && c.m_Entry->body ? c.m_Entry->body->preStepVelocity : Vec3(0);
    };
    Collision collision;
    collision.collider = const_cast<Collider*>(&other);
    collision.rigidbody = other.m_Entry && other.m_Entry->body ? other.m_Entry->body->rigidbody : nullptr;
    collision.relativeVelocity = velocity(other) - velocity(self);
    if (contact) {
        collision.contacts = contact->points;
        collision.impulse = contact->impulse;
    }
    return collision;
}

std::vector<Handle<Component>> PhysicsWorld::Recipients(const Collider& collider) const {
    std::vector<Handle<Component>> recipients;
    auto add = [&](const GameObject& object) {
        for (const auto& component : object.Components())
            recipients.emplace_back(component.get());
    };
    add(collider.GetGameObject());
    const detail::BodyEntry* body = collider.m_Entry ? collider.m_Entry->body : nullptr;
    // A collider on a child object also informs the object of its body. The comparison keeps
    // components from being called twice when both are the same object.
    if (body && &body->rigidbody->GetGameObject() != &collider.GetGameObject())
        add(body->rigidbody->GetGameObject());
    return recipients;
}

void PhysicsWorld::SendTrigger(ContactPhase phase, Collider& self, Collider& other) {
    void (Component::*method)(Collider&) = phase == ContactPhase::Enter  ? &Component::OnTriggerEntered
                                           : phase == ContactPhase::Stay ? &Component::OnTriggerStaying
                                                                         : &Component::OnTriggerExited;
    CallEach(Recipients(self), method, other);
}

void PhysicsWorld::SendCollision(ContactPhase phase, Collider& self, const Collision& collision) {
    void (Component::*method)(const Collision&) =
        phase == ContactPhase::Enter  ? &Component::OnCollisionEntered
        : phase == ContactPhase::Stay ? &Component::OnCollisionStaying
                                      : &Component::OnCollisionExited;
    CallEach(Recipients(self), method, collision);
}

}  // namespace engine
