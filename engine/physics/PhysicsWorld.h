#pragma once
// Rigid-body simulation, contacts and collision queries of one World, on Bullet.
//
// One fixed step (SimulatePhysics, after the physics-step hooks of that step):
//   1. Sync: layers, shapes, body settings and poses go to Bullet. Static colliders, triggers and
//      kinematic bodies take their transforms' poses; a dynamic body whose transform was moved since
//      the last step is placed there (its velocity kept); pending MovePosition/MoveRotation apply.
//   2. Bullet advances one step of fixedDeltaTime.
//   3. Dynamic bodies write their poses to their transforms.
//   4. Contacts are found and delivered, in the order of the pair (lower collider instance id first):
//      OnTriggerEntered / Staying (every step) / Exited and OnCollisionEntered / Staying / Exited, to
//      every component of both colliders' objects and of their rigid bodies' objects. A collider
//      that is disabled or deactivated during a contact leaves without an exit callback, and gets a
//      fresh enter once it is back.
//
// Contact rules: a trigger pair needs a rigid body (dynamic or kinematic) on at least one side; a
// collision pair needs a dynamic body on at least one side and no trigger. Colliders of one rigid
// body never touch each other. Both kinds obey the layer collision matrix (all pairs collide by
// default); queries ignore the matrix and use their own layer mask.
//
// Queries sync transforms first (see SetAutoSyncTransforms) and never step. They report triggers
// unless told QueryTriggers::Ignore, skip every collider the ray or sphere starts inside (a mesh
// collider is one-sided for rays: its back faces are never hit), and answer in a fixed order: casts
// by distance, then by collider instance id; overlaps by collider instance id. A buffer query keeps
// the first entries of that order and answers how many it wrote. Main thread only, except the jobs
// of ScheduleSphereCastBatch.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/jobs/JobExecutor.h"
#include "engine/jobs/JobHandle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionWorld;
class btCollisionObject;
class btRigidBody;

namespace engine {

namespace detail {
struct ColliderEntry;
struct BodyEntry;
struct ObjectRecord;
struct QueryFilter;
struct FoundContact;
struct ContactEvent;
class PairFilter;

enum class ContactPhase { Enter, Stay, Exit };

// Logged once per process when a collider or body finds no PhysicsWorld in its world.
void WarnMissingPhysicsWorld();

// A pair of colliders in contact: instance ids, lower first.
struct PairKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
};
}  // namespace detail

class PhysicsWorld final : public WorldSystem {
public:
    // Adopts the colliders and rigid bodies that are already active in the world.
    explicit PhysicsWorld(World& world = World::Current());
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics system, or nullptr when it has none.
    static PhysicsWorld* Of(World& world);

    // Metres per second squared; (0, -9.81, 0) by default.
    Vec3 Gravity() const { return m_Gravity; }
    void SetGravity(const Vec3& gravity);

    // The layer collision matrix (contacts only). Layers outside 0..31 are logged and ignored.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // On by default: every query first brings the physics state in line with the transforms. Off:
    // queries see the state of the last step or SyncTransforms() call, which is much cheaper when a
    // frame runs many queries between moves.
    void SetAutoSyncTransforms(bool on) { m_AutoSync = on; }
    bool AutoSyncTransforms() const { return m_AutoSync; }
    void SyncTransforms();

    void SimulatePhysics(float fixedDeltaTime) override;

    // --- Queries. A zero direction, a negative or non-finite distance or radius finds nothing (bad
    // values are logged). maxDistance may be kInfiniteDistance.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                 float maxDistance = kInfiniteDistance, std::uint32_t layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);
    // One hit per collider, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = kInfiniteDistance,
                                       std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest results.size() hits of RaycastAll; answers how many were written.
    int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                        float maxDistance = kInfiniteDistance, std::uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // The first collider a sphere of the radius meets when moved from origin along direction.
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance = kInfiniteDistance, std::uint32_t layerMask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Collide);
    // One hit per collider met, each with its own distance (ordered as RaycastAll).
    std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                          float maxDistance = kInfiniteDistance,
                                          std::uint32_t layerMask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Collide);
    int SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                           std::span<RaycastHit> results, float maxDistance = kInfiniteDistance,
                           std::uint32_t layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching or inside the sphere or the oriented box (half extents in the box's axes).
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                         std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    int OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> results,
                              std::uint32_t layerMask = kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                           std::span<Collider*> results, std::uint32_t layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);

    // Runs the casts as one job on the executor: results[i] gets the closest hit of commands[i], or
    // an empty hit (collider nullptr). Bullet's queries are not safe to run at the same time on one
    // world, so the job runs the whole batch serially; minCommandsPerJob is accepted for callers
    // that size batches and does not split the work. Transforms are synced when the batch is
    // scheduled. Until the returned handle completes, both spans must stay valid; every other use of
    // this world (a query, a step, a collider entering or leaving) first waits for the batch. Extra
    // results are left as they are; too few are logged and only that many commands run.
    JobHandle ScheduleSphereCastBatch(JobExecutor& executor, std::span<const SphereCastCommand> commands,
                                      std::span<RaycastHit> results, int minCommandsPerJob = 1,
                                      JobHandle dependsOn = {});

    // Membership, called by the components' enable and disable hooks. JoinWorldOf registers a
    // component with the physics of its own world, or warns (once) that the world has none.
    template <class T>
    static void JoinWorldOf(T& component) {
        if (PhysicsWorld* physics = Of(component.GetWorld())) {
            physics->Register(component);
        } else {
            detail::WarnMissingPhysicsWorld();
        }
    }
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    std::size_t ColliderCount() const { return m_Colliders.size(); }
    std::size_t BodyCount() const { return m_Bodies.size(); }

    // Contact filter shared with the Bullet callbacks.
    bool LayersCollide(int layerA, int layerB) const;
    bool ShouldCollide(const detail::ObjectRecord& a, const detail::ObjectRecord& b) const;

private:
    friend class Rigidbody;

    // PhysicsWorld_QuerySync.cpp
    // Brings what a query on these layers can see in line (everything, unless a sync of only those
    // layers' colliders and their bodies is known to see the same).
    void PrepareQuery(std::uint32_t layerMask = kAllLayers);
    void SyncLayers(std::uint32_t layerMask);
    bool MayJoinAnotherBody(const detail::ColliderEntry& entry) const;
    void IndexCollidersByLayer();
    // PhysicsWorld_Sync.cpp
    void CompletePendingBatches();
    detail::BodyEntry* AttachedEntry(const Collider& collider) const;
    void SyncBody(detail::BodyEntry& entry);
    bool ReadBodyPose(detail::BodyEntry& entry);
    void ApplyMoveTargets(detail::BodyEntry& entry);
    void ApplyBodySettings(detail::BodyEntry& entry);
    void FinishBody(detail::BodyEntry& entry);
    void AddBodyToBullet(detail::BodyEntry& entry);
    void RemoveBodyFromBullet(detail::BodyEntry& entry);
    void SyncCollider(detail::ColliderEntry& entry);
    bool ReadColliderFrame(detail::ColliderEntry& entry);
    // The Bullet world a standalone collider is (or would be) placed in.
    btCollisionWorld& StandaloneWorldOf(const detail::ColliderEntry& entry) const;
    void PlaceCollider(detail::ColliderEntry& entry);
    void AddStandalone(detail::ColliderEntry& entry);
    void RemoveFromBullet(detail::ColliderEntry& entry);
    void UpdatePlacedPose(detail::ColliderEntry& entry);
    void RefreshRecords();
    void WriteBackDynamicBodies();
    // The simulated body with its current settings, syncing first when it has just entered (a force
    // added in the hook that enabled it still counts).
    btRigidBody* ReadyForForces(detail::BodyEntry& entry);
    // PhysicsWorld.cpp
    void ApplyDrag(float fixedDeltaTime);

    // PhysicsWorld_Contacts.cpp
    void ProcessContacts();
    void FindTriggerContacts(std::vector<detail::FoundContact>& found) const;
    void FindCollisionContacts(std::vector<detail::FoundContact>& found) const;
    void UpdateContacts(std::vector<detail::FoundContact>& found);
    void PurgeContacts(const Collider& collider);
    void DeliverContact(const detail::ContactEvent& event);
    Collision MakeCollision(const Collider& self, const Collider& other,
                            const detail::FoundContact* contact) const;
    std::vector<Handle<Component>> Recipients(const Collider& collider) const;
    void SendTrigger(detail::ContactPhase phase, Collider& self, Collider& other);
    void SendCollision(detail::ContactPhase phase, Collider& self, const Collision& collision);

    // PhysicsWorld_Queries.cpp
    int Cast(const char* query, const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
             std::uint32_t layerMask, QueryTriggers triggers, bool closestOnly, std::vector<RaycastHit>& out);
    int CastAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                const detail::QueryFilter& filter, bool closestOnly, std::vector<RaycastHit>& out) const;
    int Overlap(btCollisionObject& query, const detail::QueryFilter& filter,
                std::vector<Collider*>& out) const;
    float ClampQueryDistance(const Vec3& origin, float maxDistance, float radius) const;

    Vec3 m_Gravity{0, -9.81f, 0};
    std::array<std::uint32_t, 32> m_CollisionMatrix;
    bool m_AutoSync = true;
    // A rigid body entered or left: every collider looks for its body again at the next sync.
    bool m_AttachmentsDirty = false;

    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_Dynamics;
    // Standalone triggers live in a collision world of their own that never looks for pairs (each
    // trigger tests its overlaps itself after the step), so crowds of moving triggers cost the
    // simulation's broadphase nothing. Queries search both worlds.
    std::unique_ptr<btBroadphaseInterface> m_TriggerBroadphase;
    std::unique_ptr<btCollisionWorld> m_Triggers;
    // Colliders by their layer at the last full sync, for queries that see only some layers. Valid
    // while no collider or body came or went, no layer changed and no move is pending since then.
    std::array<std::vector<detail::ColliderEntry*>, 32> m_CollidersByLayer;
    bool m_FullSyncNeeded = true;
    std::uint64_t m_LayerChangesAtSync = 0;
    std::unique_ptr<detail::PairFilter> m_PairFilter;

    std::vector<std::unique_ptr<detail::ColliderEntry>> m_Colliders;
    std::vector<std::unique_ptr<detail::BodyEntry>> m_Bodies;
    // Pairs in contact after the last step, with the colliders (lower id first).
    std::map<detail::PairKey, std::pair<Handle<Collider>, Handle<Collider>>> m_Contacts;
    std::vector<JobHandle> m_PendingBatches;
};

}  // namespace engine
