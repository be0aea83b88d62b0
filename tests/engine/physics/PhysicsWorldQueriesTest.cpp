/*
 * Checks ray casts, sphere casts and overlap queries against small scenes whose answers can be
 * worked out by hand. Each test places colliders through the scene helper, queries the physics
 * world directly, and compares colliders, order and distances. Queries pick up moved transforms by
 * themselves while auto sync is on, so hardly any test steps the world. The batch tests at the end
 * schedule the same sphere casts as jobs and compare them with single casts.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/base/Log.h"
#include "engine/jobs/ThreadPool.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::PhysicsScene;

constexpr float kTolerance = 1e-3f;
const Vec3 kForward{0, 0, 1};

class PhysicsWorldQueriesTest : public ::testing::Test {
protected:
    PhysicsScene scene;
    // Refers into scene, so it has to stay declared after it: members are initialised in
    // declaration order.
    PhysicsWorld& physics = scene.physics;
};

// A query that starts inside a shape must see past it. Each shape here encloses the origin, so the
// only valid answer is the box ahead, whose front face is at 5 - 0.5 = 4.5.
TEST_F(PhysicsWorldQueriesTest, RayStartingInsideAColliderDoesNotReportIt) {
    struct Case {
        const char* name;
        std::function<Collider&(PhysicsScene&)> make;
    };
    const Case cases[] = {
        {"box", [](PhysicsScene& s) -> Collider& { return s.Box("Around", Vec3(0), Vec3(2)); }},
        {"sphere", [](PhysicsScene& s) -> Collider& { return s.Sphere("Around", Vec3(0), 1); }},
        {"capsule",
         [](PhysicsScene& s) -> Collider& {
             return s.Object("Around", Vec3(0)).AddComponent<CapsuleCollider>(0.5f, 3.0f, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each shape, instead of the fixture's, keeps the previous case's
        // collider from enclosing the origin as well.
        PhysicsScene s;
        c.make(s);
        BoxCollider& ahead = s.Box("Ahead", Vec3(0, 0, 5));

        RaycastHit hit;
        ASSERT_TRUE(s.physics.Raycast(Vec3(0), kForward, hit));
        EXPECT_EQ(hit.collider, &ahead);
        EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
        // The enclosing shape has to be absent from the full list too, not merely sorted behind
        // the other hit.
        std::vector<RaycastHit> all = s.physics.RaycastAll(Vec3(0), kForward);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].collider, &ahead);
    }
}

TEST_F(PhysicsWorldQueriesTest, RaycastHitDescribesTheSurface) {
    BoxCollider& wall = scene.Box("Wall", Vec3(0, 0, 5), Vec3(4, 4, 1));
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vec3(1, 0, 0), kForward, hit, 100));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Without a rigidbody the hit carries the collider's own transform; with one it carries the
    // body's, as the rigid body test below shows.
    EXPECT_EQ(hit.transform, &wall.GetTransform());
    EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
    EXPECT_NEAR(hit.point.x, 1, kTolerance);
    EXPECT_NEAR(hit.point.z, 4.5f, kTolerance);
    EXPECT_NEAR(hit.normal.z, -1, kTolerance);
    // The face is 4.5 away, so 4.4 just misses. hit still holds the wall from the first cast,
    // which shows that a miss clears the result and leaves no stale collider behind.
    EXPECT_FALSE(physics.Raycast(Vec3(1, 0, 0), kForward, hit, 4.4f));
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(PhysicsWorldQueriesTest, RaycastAllIsOrderedByDistanceThenInstanceId) {
    // Creation order differs from distance order, and the twins' names run against their creation
    // order, so neither insertion order nor name order could give the expected list.
    BoxCollider& far = scene.Box("Far", Vec3(0, 0, 9));
    BoxCollider& twinB = scene.Box("TwinB", Vec3(0, 0, 6));
    BoxCollider& twinA = scene.Box("TwinA", Vec3(0, 0, 6));  // same place: same distance, created later
    BoxCollider& near = scene.Box("Near", Vec3(0, 0, 3));

    std::vector<RaycastHit> hits = physics.RaycastAll(Vec3(0), kForward);

    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, &near);
    EXPECT_EQ(hits[1].collider, &twinB);
    EXPECT_EQ(hits[2].collider, &twinA);
    EXPECT_EQ(hits[3].collider, &far);
    // A buffer that is too small must keep the nearest hits, not the first ones found: Far was
    // created first and is still dropped.
    std::array<RaycastHit, 2> buffer;
    ASSERT_EQ(physics.RaycastNonAlloc(Vec3(0), kForward, buffer), 2);
    EXPECT_EQ(buffer[0].collider, &near);
    EXPECT_EQ(buffer[1].collider, &twinB);
}

TEST_F(PhysicsWorldQueriesTest, LayerMaskExcludesLayers) {
    const int enemies = Layers::NameToLayer("Enemies");
    BoxCollider& enemy = scene.Box("Enemy", Vec3(0, 0, 3), Vec3(1), enemies);
    BoxCollider& wall = scene.Box("Wall", Vec3(0, 0, 6));
    struct Case {
        const char* name;
        std::uint32_t mask;
        Collider* first;
        std::size_t overlapping;
    };
    const Case cases[] = {
        {"all layers", kAllLayers, &enemy, 2},
        {"default only", Layers::GetMask({"Default"}), &wall, 1},
        {"enemies only", Layers::GetMask({"Enemies"}), &enemy, 1},
        {"player only", Layers::GetMask({"Player"}), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The return value is not needed: a miss leaves hit.collider null, which is what the
        // "player only" row expects.
        physics.Raycast(Vec3(0), kForward, hit, kInfiniteDistance, c.mask);
        EXPECT_EQ(hit.collider, c.first);
        // The sphere spans z from 2.5 to 6.5, so it reaches both boxes and only the mask decides
        // the count.
        EXPECT_EQ(physics.OverlapSphere(Vec3(0, 0, 4.5f), 2, c.mask).size(), c.overlapping);
    }
}

TEST_F(PhysicsWorldQueriesTest, OverlapBuffersKeepTheLowestInstanceIds) {
    // Filled in creation order, which is also ascending instance id, so it doubles as the expected
    // result for the whole query.
    std::vector<Collider*> created;
    for (int i = 0; i < 5; ++i)
        created.push_back(&scene.Sphere("S" + std::to_string(i), Vec3(i * 0.3f, 0, 0)));

    // The query is centred on the third sphere, yet the first two are kept: overlaps are ranked by
    // instance id, not by closeness.
    std::array<Collider*, 2> small{};
    EXPECT_EQ(physics.OverlapSphereNonAlloc(Vec3(0.6f, 0, 0), 1.5f, small), 2);
    EXPECT_EQ(small[0], created[0]);
    EXPECT_EQ(small[1], created[1]);
    std::array<Collider*, 8> large{};
    EXPECT_EQ(physics.OverlapBoxNonAlloc(Vec3(0.6f, 0, 0), Vec3(1.5f), math::kIdentity, large), 5);
    EXPECT_EQ(large[4], created[4]);
    // Only five slots are filled; the slot after the returned count keeps the null it was
    // initialised with.
    EXPECT_EQ(large[5], nullptr);
    EXPECT_EQ(physics.OverlapSphere(Vec3(0.6f, 0, 0), 1.5f), created);
}

TEST_F(PhysicsWorldQueriesTest, OverlapBoxFollowsItsRotation) {
    BoxCollider& side = scene.Box("Side", Vec3(2, 0, 0), Vec3(0.5f));
    // A thin box along z misses the cube at x = 2; turned 90 degrees about y it reaches it.
    const Vec3 halfExtents(0.1f, 0.1f, 3);
    EXPECT_TRUE(physics.OverlapBox(Vec3(0), halfExtents, math::kIdentity).empty());
    std::vector<Collider*> found = physics.OverlapBox(Vec3(0), halfExtents, math::Euler(0, 90, 0));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &side);
}

TEST_F(PhysicsWorldQueriesTest, SphereCastFindsTheClosestAndSphereCastAllEveryColliderWithItsDistance) {
    SphereCollider& near = scene.Sphere("Near", Vec3(0, 0, 3));
    SphereCollider& beside = scene.Sphere("Beside", Vec3(0.8f, 0, 4.5f));  // outside a ray's reach
    SphereCollider& far = scene.Sphere("Far", Vec3(0, 0, 6));

    RaycastHit hit;
    ASSERT_TRUE(physics.SphereCast(Vec3(0), 0.5f, kForward, hit));
    EXPECT_EQ(hit.collider, &near);
    // The distance is how far the sphere's centre travels, 3 - 0.5 - 0.5 = 2, while the point is
    // on the surface touched, at z = 2.5.
    EXPECT_NEAR(hit.distance, 2, kTolerance);
    EXPECT_NEAR(hit.point.z, 2.5f, kTolerance);

    std::vector<RaycastHit> all = physics.SphereCastAll(Vec3(0), 0.5f, kForward);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, &near);
    EXPECT_EQ(all[1].collider, &beside);
    EXPECT_NEAR(all[1].distance, 3.9f, kTolerance);  // centres 1 apart: 4.5 - sqrt(1 - 0.8^2)
    EXPECT_EQ(all[2].collider, &far);
    EXPECT_NEAR(all[2].distance, 5, kTolerance);
    // A plain ray passes 0.8 from the centre of Beside, more than its 0.5 radius, so only the
    // swept sphere finds it.
    EXPECT_EQ(physics.RaycastAll(Vec3(0), kForward).size(), 2u);
    std::array<RaycastHit, 10> buffer;
    // The limit of 4 does the cutting here, not the buffer: 2 and 3.9 are within it, 5 is not.
    EXPECT_EQ(physics.SphereCastNonAlloc(Vec3(0), 0.5f, kForward, buffer, 4), 2);
}

TEST_F(PhysicsWorldQueriesTest, SphereCastIgnoresCollidersItStartsIn) {
    BoxCollider& floor = scene.Box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    BoxCollider& wall = scene.Box("Wall", Vec3(0, 0.5f, 5));
    // The caster's own body around the cast's origin, as for an enemy looking for the player.
    SphereCollider& own = scene.Sphere("Own", Vec3(0, 0.5f, 0), 0.5f);

    RaycastHit hit;
    // The floor's top is at y = 0 and the sphere's lowest point at 0.2 - 0.33 = -0.13, so the cast
    // starts in both the floor and the caster's own sphere. Reporting either would hide the wall.
    ASSERT_TRUE(physics.SphereCast(Vec3(0, 0.2f, 0), 0.33f, kForward, hit, 8));  // dips into the floor
    EXPECT_EQ(hit.collider, &wall);
    ASSERT_TRUE(physics.SphereCast(Vec3(0, 0.5f, 0), 0.15f, kForward, hit, 8));
    EXPECT_EQ(hit.collider, &wall);
    // From this height the sphere's lowest point is at 0.35, clear of the floor, so the floor
    // counts as a hit while the enclosing sphere is still left out.
    std::vector<RaycastHit> all = physics.SphereCastAll(Vec3(0, 0.5f, 0), 0.15f, Vec3(0, -1, 0), 8);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider, &floor);
    ASSERT_TRUE(physics.SphereCast(Vec3(0, 0.5f, -3), 0.15f, kForward, hit, 8));
    EXPECT_EQ(hit.collider, &own);  // from outside it is in the way
}

TEST_F(PhysicsWorldQueriesTest, QueriesHitTriggersUnlessToldToIgnoreThem) {
    BoxCollider& trigger = scene.Box("Trigger", Vec3(0, 0, 3));
    trigger.IsTrigger = true;
    BoxCollider& wall = scene.Box("Wall", Vec3(0, 0, 6));
    struct Case {
        QueryTriggers triggers;
        Collider* ray;
        Collider* sweep;
        std::size_t overlapping;
    };
    // The trigger stands in front of the wall, so ignoring it must let casts go on to the wall,
    // not end in a miss.
    for (const Case& c : {Case{QueryTriggers::Collide, &trigger, &trigger, 2},
                          Case{QueryTriggers::Ignore, &wall, &wall, 1}}) {
        SCOPED_TRACE(c.triggers == QueryTriggers::Collide ? "collide" : "ignore");
        RaycastHit hit;
        physics.Raycast(Vec3(0), kForward, hit, kInfiniteDistance, kAllLayers, c.triggers);
        EXPECT_EQ(hit.collider, c.ray);
        physics.SphereCast(Vec3(0), 0.2f, kForward, hit, kInfiniteDistance, kAllLayers, c.triggers);
        EXPECT_EQ(hit.collider, c.sweep);
        EXPECT_EQ(
            physics.OverlapBox(Vec3(0, 0, 4.5f), Vec3(2), math::kIdentity, kAllLayers, c.triggers).size(),
            c.overlapping);
    }
}

TEST_F(PhysicsWorldQueriesTest, MeshCollidersAreHitOnlyFromTheirFront) {
    // A 10 x 10 quad at y = 0, clockwise seen from above.
    std::vector<Vec3> vertices{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    // The winding decides which side is the front: these triangles face up, so a ray coming down
    // hits and one coming up passes through.
    MeshCollider& ground = scene.Object("Ground", Vec3(0))
                               .AddComponent<MeshCollider>(vertices, std::vector<int>{0, 1, 2, 0, 2, 3});

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vec3(1, 2, 1), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, &ground);
    EXPECT_NEAR(hit.distance, 2, kTolerance);
    EXPECT_NEAR(hit.normal.y, 1, kTolerance);
    EXPECT_FALSE(physics.Raycast(Vec3(1, -2, 1), Vec3(0, 1, 0), hit));
    // Overlaps need the surface to be within reach: the sphere's lowest point is at 0.2 - 0.3 =
    // -0.1, just through the quad.
    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0.2f, 1), 0.3f).size(), 1u);
    ASSERT_TRUE(physics.SphereCast(Vec3(1, 3, 1), 0.5f, Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.distance, 2.5f, kTolerance);
    EXPECT_TRUE(physics.SphereCast(Vec3(1, -3, 1), 0.5f, Vec3(0, 1, 0), hit));  // sweeps see both sides

    // Mirrored upside down, the same quad faces down.
    ground.GetTransform().SetLocalScale(Vec3(1, -1, 1));
    EXPECT_FALSE(physics.Raycast(Vec3(1, 2, 1), Vec3(0, -1, 0), hit));
    ASSERT_TRUE(physics.Raycast(Vec3(1, -2, 1), Vec3(0, 1, 0), hit));
    EXPECT_NEAR(hit.normal.y, -1, kTolerance);
}

TEST_F(PhysicsWorldQueriesTest, QueriesSeeMovedTransformsWithoutStepping) {
    BoxCollider& box = scene.Box("Box", Vec3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vec3(0), kForward, hit));

    box.GetTransform().SetPosition(Vec3(10, 0, 5));
    EXPECT_FALSE(physics.Raycast(Vec3(0), kForward, hit));

    // From here on a query uses the last synced poses. The failed cast above synced the box at x =
    // 10, so moving it back stays unseen until the explicit sync.
    physics.SetAutoSyncTransforms(false);
    box.GetTransform().SetPosition(Vec3(0, 0, 5));
    EXPECT_FALSE(physics.Raycast(Vec3(0), kForward, hit));  // still where the last sync saw it
    physics.SyncTransforms();
    EXPECT_TRUE(physics.Raycast(Vec3(0), kForward, hit));
}

TEST_F(PhysicsWorldQueriesTest, ScaleAndCenterMoveTheShape) {
    BoxCollider& box = scene.Box("Box", Vec3(0, 0, 5));
    box.GetTransform().SetLocalScale(Vec3(1, 1, 4));
    // The offset is scaled along with the size. Left unscaled, it would put the front face at 5 +
    // 0.5 - 2 = 3.5.
    box.Center = Vec3(0, 0, 0.5f);  // 2 m forward once scaled
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vec3(0), kForward, hit));
    EXPECT_NEAR(hit.distance, 5, kTolerance);  // front face at 5 + 2 - 4 / 2
}

TEST_F(PhysicsWorldQueriesTest, CollidersOfARigidBodyReportTheColliderAndTheBody) {
    // The root has a body but no collider, and its children have colliders but no body, so a hit
    // must name the child's collider together with the parent's body and transform.
    GameObject& root = scene.Object("Root", Vec3(0, 0, 5));
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.IsKinematic = true;
    GameObject& left = scene.world.CreateGameObject("Left", &root.GetTransform());
    left.GetTransform().SetLocalPosition(Vec3(-2, 0, 0));
    BoxCollider& leftBox = left.AddComponent<BoxCollider>();
    GameObject& right = scene.world.CreateGameObject("Right", &root.GetTransform());
    right.GetTransform().SetLocalPosition(Vec3(2, 0, 0));
    BoxCollider& rightBox = right.AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vec3(2, 0, 0), kForward, hit));
    EXPECT_EQ(hit.collider, &rightBox);
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.transform, &root.GetTransform());
    ASSERT_TRUE(physics.SphereCast(Vec3(-2, 0, 0), 0.2f, kForward, hit));
    EXPECT_EQ(hit.collider, &leftBox);
    EXPECT_EQ(physics.OverlapSphere(Vec3(2, 0, 5), 0.2f), std::vector<Collider*>{&rightBox});
    EXPECT_EQ(leftBox.AttachedRigidbody(), &body);
}

TEST_F(PhysicsWorldQueriesTest, InvalidQueriesFindNothingAndSayWhy) {
    scene.Box("Box", Vec3(0, 0, 5));
    // Has to exist before the queries run in order to record their warnings.
    LogCapture log;
    // Comparisons with NaN are false, so a plain "radius < 0" test would let this value through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast(Vec3(0), Vec3(0), hit));
    EXPECT_FALSE(physics.Raycast(Vec3(0), kForward, hit, -1));
    EXPECT_FALSE(physics.SphereCast(Vec3(0), nan, kForward, hit));
    EXPECT_TRUE(physics.OverlapSphere(Vec3(0, 0, 5), -1).empty());
    EXPECT_FALSE(physics.Raycast(Vec3(0), kForward, hit, 0));  // valid, and too short to reach

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Raycast: direction is zero; nothing is hit"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Raycast: distance is negative or not a number; nothing is hit"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "SphereCast: radius is negative or not finite; nothing is hit"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "OverlapSphere: centre or radius is not valid; nothing overlaps"));
    // Five queries but four entries: a distance of 0 is legal and must not warn.
    EXPECT_EQ(log.Entries().size(), 4u);
}

// Supplies a scene and four casts with known outcomes. The tests rely on the order of the
// commands: index 1 hits the player, 2 the wall, 3 nothing.
class SphereCastBatchTest : public PhysicsWorldQueriesTest {
protected:
    void SetUp() override {
        scene.Box("Player", Vec3(0, 0, 10), Vec3(1), Layers::NameToLayer("Player"));
        scene.Box("Wall", Vec3(2.5f, 0, 5), Vec3(1, 2, 1));
        for (float x : {-5.0f, 0.0f, 5.0f}) {
            // Each cast aims from (x, 0, 0) at the player at (0, 0, 10). The one from x = 5 passes
            // through (2.5, 0, 5), the wall's centre; the one from x = -5 passes on the open side.
            commands.push_back(SphereCastCommand{Vec3(x, 0, 0), 0.15f, Vec3(-x, 0, 10), 12});
        }
        commands.push_back(SphereCastCommand{Vec3(0, 0, 0), 0.15f, Vec3(0, 0, -1), 12});  // looks away
    }
    std::vector<SphereCastCommand> commands;
};

TEST_F(SphereCastBatchTest, EachCommandGetsItsClosestHitOnEveryExecutor) {
    // Declared before the executor that uses it, so it is destroyed after it.
    ThreadPool pool(2);
    PoolExecutor poolExecutor(pool);
    InlineExecutor inlineExecutor;
    // The casts give both pointers one type; a braced list of two different pointer types would
    // not compile here.
    for (JobExecutor* executor :
         {static_cast<JobExecutor*>(&inlineExecutor), static_cast<JobExecutor*>(&poolExecutor)}) {
        SCOPED_TRACE(executor->IsInline() ? "inline" : "pool");
        std::vector<RaycastHit> results(commands.size());
        JobHandle job = physics.ScheduleSphereCastBatch(*executor, commands, results, 10);
        // The results may be read only once the job is complete, since the pool fills them on
        // other threads.
        job.Complete();
        for (std::size_t i = 0; i < commands.size(); ++i) {
            SCOPED_TRACE(i);
            RaycastHit single;
            physics.SphereCast(commands[i].origin, commands[i].radius, commands[i].direction, single,
                               commands[i].distance);
            EXPECT_EQ(results[i].collider, single.collider);
            // Compared for misses too, so an empty batch result must carry the same distance as an
            // empty single cast.
            EXPECT_FLOAT_EQ(results[i].distance, single.distance);
        }
        EXPECT_EQ(results[1].collider->Name(), "Player");
        EXPECT_EQ(results[2].collider->Name(), "Wall");
        EXPECT_EQ(results[3].collider, nullptr);
    }
}

TEST_F(SphereCastBatchTest, TheWorldWaitsForAPendingBatchBeforeItChanges) {
    ThreadPool pool(1);
    PoolExecutor executor(pool);
    std::vector<RaycastHit> results(commands.size());
    JobHandle job = physics.ScheduleSphereCastBatch(executor, commands, results);
    // There is deliberately no Complete() before this: the step itself has to finish the pending
    // batch before it changes the world the casts read.
    scene.world.Step(testing::kStep);
    EXPECT_TRUE(job.IsCompleted());
    EXPECT_EQ(results[1].collider->Name(), "Player");
}

TEST_F(SphereCastBatchTest, TooFewResultSlotsAreReportedAndOnlyThatManyCast) {
    LogCapture log;
    // Two slots for four commands: commands 0 and 1 are cast, and slot 1 still gets its own
    // command's hit on the player.
    std::vector<RaycastHit> results(2);
    InlineExecutor executor;
    physics.ScheduleSphereCastBatch(executor, commands, results).Complete();
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "ScheduleSphereCastBatch: 2 result slots for 4 commands; the rest are not cast"));
    EXPECT_EQ(results[1].collider->Name(), "Player");
}

}  // namespace
}  // namespace engine
