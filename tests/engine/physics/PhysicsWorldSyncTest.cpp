// The sync reads a transform again only when its pose may have changed; these tests move things in
// every way the sync has to notice, each after the world already synced the old pose once.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::PhysicsScene;

constexpr float kTolerance = 1e-3f;

// One change made after the first sync, and the distance the ray must then report (-1: no hit).
template <class Setup>
struct DistanceCase {
    const char* name;
    std::function<void(Setup&)> change;
    float distance;
};

template <class Setup>
void ExpectDistancesAfter(const std::vector<DistanceCase<Setup>>& cases) {
    for (const DistanceCase<Setup>& c : cases) {
        SCOPED_TRACE(c.name);
        Setup setup;
        c.change(setup);
        EXPECT_NEAR(setup.Distance(), c.distance, kTolerance);
    }
}

// A carrier at x = 4 holding a child one metre further with a sphere of radius 0.5, on the ray from
// the origin along +x. Every case already synced (and queried) that pose before changing it.
struct CarriedSphere {
    PhysicsScene scene;
    GameObject& carrier = scene.Object("Carrier", Vec3(4, 0, 0));
    GameObject& child = scene.Object("Child", Vec3(5, 0, 0));
    SphereCollider& sphere = child.AddComponent<SphereCollider>(0.5f);

    CarriedSphere() {
        child.GetTransform().SetParent(&carrier.GetTransform());
        EXPECT_NEAR(Distance(), 4.5f, kTolerance);
    }
    // Distance to the first hit along +x from the origin, or -1 for none.
    float Distance() {
        RaycastHit hit;
        return scene.physics.Raycast(Vec3(0), Vec3(1, 0, 0), hit, 100) ? hit.distance : -1;
    }
};

TEST(PhysicsWorldSyncTest, QueriesSeeEveryChangeMadeAfterTheLastSync) {
    ExpectDistancesAfter<CarriedSphere>({
        {"carrier moved",
         [](auto& c) {
             c.carrier.GetTransform().SetPosition({8, 0, 0});
         },
         8.5f},
        {"carrier scaled", [](auto& c) { c.carrier.GetTransform().SetLocalScale(Vec3(2)); }, 5},
        {"carrier turned half round",
         [](auto& c) {
             c.carrier.GetTransform().SetEulerAngles({0, 180, 0});
         },
         2.5f},
        {"child moved locally",
         [](auto& c) {
             c.child.GetTransform().SetLocalPosition({2, 0, 0});
         },
         5.5f},
        {"child made a root, then its old carrier moved",
         [](auto& c) {
             c.child.GetTransform().SetParent(nullptr, true);
             c.carrier.GetTransform().SetPosition({50, 0, 0});
         },
         4.5f},
        {"centre moved without a transform change", [](auto& c) { c.sphere.Center = Vec3(-2, 0, 0); }, 2.5f},
        {"radius grown without a transform change", [](auto& c) { c.sphere.Radius = 1.5f; }, 3.5f},
        {"carrier moved off the ray",
         [](auto& c) {
             c.carrier.GetTransform().SetPosition({0, 0, 30});
         },
         -1},
    });
}

TEST(PhysicsWorldSyncTest, AKinematicBodyMovedByItsTransformOrItsParentIsSyncedAtTheNextQuery) {
    CarriedSphere setup;
    Rigidbody& body = setup.scene.Body(setup.sphere, true);
    setup.scene.Steps(1);
    ASSERT_NEAR(setup.Distance(), 4.5f, kTolerance);

    setup.child.GetTransform().SetPosition({10, 0, 0});
    EXPECT_NEAR(setup.Distance(), 9.5f, kTolerance) << "own transform";
    setup.carrier.GetTransform().SetPosition({0, 0, 0});  // the child keeps its local x of 6
    EXPECT_NEAR(setup.Distance(), 5.5f, kTolerance) << "parent transform";
    body.MovePosition({20, 0, 0});
    EXPECT_NEAR(setup.Distance(), 19.5f, kTolerance) << "move target";
    setup.scene.Steps(1);
    EXPECT_NEAR(setup.child.GetTransform().Position().x, 20, kTolerance);
}

TEST(PhysicsWorldSyncTest, ADisabledColliderMovedWhileOutStaysOutAndReturnsWhereItIsNow) {
    CarriedSphere setup;
    setup.sphere.SetEnabled(false);
    EXPECT_EQ(setup.Distance(), -1);
    setup.carrier.GetTransform().SetPosition({12, 0, 0});
    EXPECT_EQ(setup.Distance(), -1) << "moved while disabled";
    setup.sphere.SetEnabled(true);
    EXPECT_NEAR(setup.Distance(), 12.5f, kTolerance);
}

TEST(PhysicsWorldSyncTest, ATriggerRidingADynamicBodyFollowsItsFall) {
    PhysicsScene scene;
    SphereCollider& ball = scene.Sphere("Ball", Vec3(0, 10, 0));
    scene.Body(ball);
    GameObject& sensor = scene.Object("Sensor", Vec3(0, 10, 0));
    sensor.GetTransform().SetParent(&ball.GetGameObject().GetTransform());
    SphereCollider& trigger = sensor.AddComponent<SphereCollider>(0.25f);
    trigger.IsTrigger = true;
    trigger.Center = Vec3(3, 0, 0);
    scene.Steps(30);
    const float height = ball.GetTransform().Position().y;
    ASSERT_LT(height, 9);

    scene.physics.SetAutoSyncTransforms(false);  // only what the step wrote back counts
    RaycastHit hit;
    ASSERT_TRUE(scene.physics.Raycast(Vec3(3, 20, 0), Vec3(0, -1, 0), hit, 40));
    EXPECT_EQ(hit.collider, &trigger);
    EXPECT_NEAR(hit.point.y, height + 0.25f, 1e-2f);
}

// A query that sees only some layers syncs only their colliders; every change that can matter to
// it must still reach it. The scene has a sphere on "Player" at x = 5 and one on "Enemies" at
// x = 3, both synced by a first query; the ray along +x sees only "Player".
struct MaskedRay {
    PhysicsScene scene;
    int player = Layers::NameToLayer("Player");
    int enemies = Layers::NameToLayer("Enemies");
    SphereCollider& target = scene.Sphere("Target", Vec3(5, 0, 0), 0.5f, player);
    SphereCollider& other = scene.Sphere("Other", Vec3(3, 0, 0), 0.5f, enemies);

    MaskedRay() { EXPECT_NEAR(Distance(), 4.5f, kTolerance); }
    float Distance() {
        RaycastHit hit;
        const bool found = scene.physics.Raycast(Vec3(0), Vec3(1, 0, 0), hit, 100, 1u << player);
        return found ? hit.distance : -1;
    }
};

TEST(PhysicsWorldSyncTest, AQueryOnSomeLayersSeesEveryChangeThatConcernsThem) {
    ExpectDistancesAfter<MaskedRay>({
        {"target moved",
         [](auto& m) {
             m.target.GetTransform().SetPosition({8, 0, 0});
         },
         7.5f},
        {"target grown", [](auto& m) { m.target.Radius = 1; }, 4},
        {"other moved onto the target's layer", [](auto& m) { m.other.GetGameObject().SetLayer(m.player); },
         2.5f},
        {"target moved off the layer", [](auto& m) { m.target.GetGameObject().SetLayer(m.enemies); }, -1},
        {"a new collider on the layer",
         [](auto& m) { m.scene.Sphere("Newcomer", Vec3(2, 0, 0), 0.5f, m.player); }, 1.5f},
        {"target disabled", [](auto& m) { m.target.SetEnabled(false); }, -1},
        {"target under a body that then moved",
         [](auto& m) {
             GameObject& carrier = m.scene.Object("Carrier", Vec3(5, 0, 0));
             m.scene.physics.SyncTransforms();
             m.target.GetTransform().SetParent(&carrier.GetTransform());
             m.scene.Body(m.scene.Box("Carrier box", Vec3(20, 20, 20)), true);
             carrier.AddComponent<Rigidbody>().IsKinematic = true;
             m.scene.physics.SyncTransforms();
             carrier.GetTransform().SetPosition({9, 0, 0});
         },
         8.5f},
    });
}

TEST(PhysicsWorldSyncTest, AQueryOnSomeLayersStillAppliesAPendingMoveOfAnyBody) {
    MaskedRay setup;
    Rigidbody& body = setup.scene.Body(setup.other, true);
    setup.scene.Steps(1);
    body.MovePosition({3, 7, 0});
    EXPECT_NEAR(setup.Distance(), 4.5f, kTolerance);
    EXPECT_NEAR(setup.other.GetTransform().Position().y, 7, kTolerance);
}

TEST(PhysicsWorldSyncTest, AReparentedColliderOnTheLayerJoinsItsNewBody) {
    MaskedRay setup;
    GameObject& carrier = setup.scene.Object("Carrier", Vec3(0, 0, 0));
    Rigidbody& body = carrier.AddComponent<Rigidbody>();
    body.IsKinematic = true;
    setup.scene.physics.SyncTransforms();
    setup.target.GetTransform().SetParent(&carrier.GetTransform());
    RaycastHit hit;
    ASSERT_TRUE(setup.scene.physics.Raycast(Vec3(0), Vec3(1, 0, 0), hit, 100, 1u << setup.player));
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
}

}  // namespace
}  // namespace engine
