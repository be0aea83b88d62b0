/*
 * Checks collider geometry, how changes to a collider reach physics queries, and how bad shapes
 * are reported. The geometry tests use a bare world and ask the collider directly for its bounds
 * and closest point, so no physics system takes part. The query tests use a scene with physics and
 * cast rays, often right after a field was written and without a step, so a change has to be seen
 * by the next query. The last tests cover reading fields by name and colliders that live without a
 * physics world or before one.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/base/Log.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::PhysicsScene;

constexpr float kTolerance = 1e-4f;

// Compares each axis on its own, so a failure shows which one is off. The tolerance absorbs
// rounding from rotation and scale.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

TEST(ColliderTest, BoundsAndClosestPointFollowScaleRotationAndCenter) {
    struct Case {
        const char* name;
        // The return type is spelled out in each lambda because AddComponent gives back the
        // concrete collider, while the table needs one common signature.
        std::function<Collider&(GameObject&)> add;
        Vec3 scale;
        Quat rotation;
        Vec3 boundsMin, boundsMax;
        Vec3 probe, closest;
    };
    // Worked values: the sphere of radius 1 under scale (1, -3, 2) takes the largest absolute
    // factor, 3. The turned box has half sizes (2, 1, 1), and 90 degrees about y swaps x and z,
    // giving (1, 1, 2). The capsule's height of 3 includes its caps, so it ends at z = 1.5 and its
    // straight part at z = 1. A capsule of height 1 and radius 1 is shorter than its two caps, so
    // only a sphere of radius 1 is left.
    const Case cases[] = {
        {"sphere scaled by its largest axis",
         [](GameObject& o) -> Collider& { return o.AddComponent<SphereCollider>(1.0f); }, Vec3(1, -3, 2),
         math::kIdentity, Vec3(-3), Vec3(3), Vec3(10, 0, 0), Vec3(3, 0, 0)},
        {"box scaled per axis",
         [](GameObject& o) -> Collider& { return o.AddComponent<BoxCollider>(Vec3(2)); }, Vec3(1, 2, 3),
         math::kIdentity, Vec3(-1, -2, -3), Vec3(1, 2, 3), Vec3(5, 5, 0), Vec3(1, 2, 0)},
        {"box turned 90 degrees",
         [](GameObject& o) -> Collider& { return o.AddComponent<BoxCollider>(Vec3(4, 2, 2)); }, Vec3(1),
         math::Euler(0, 90, 0), Vec3(-1, -1, -2), Vec3(1, 1, 2), Vec3(0, 0, 9), Vec3(0, 0, 2)},
        {"capsule along z",
         [](GameObject& o) -> Collider& { return o.AddComponent<CapsuleCollider>(0.5f, 3.0f, 2); }, Vec3(1),
         math::kIdentity, Vec3(-0.5f, -0.5f, -1.5f), Vec3(0.5f, 0.5f, 1.5f), Vec3(0, 4, 1), Vec3(0, 0.5f, 1)},
        {"short capsule is a sphere",
         [](GameObject& o) -> Collider& { return o.AddComponent<CapsuleCollider>(1.0f, 1.0f, 1); }, Vec3(1),
         math::kIdentity, Vec3(-1), Vec3(1), Vec3(0, 5, 0), Vec3(0, 1, 0)},
        {"point inside answers itself",
         [](GameObject& o) -> Collider& { return o.AddComponent<BoxCollider>(Vec3(2)); }, Vec3(1),
         math::kIdentity, Vec3(-1), Vec3(1), Vec3(0.5f, -0.2f, 0.1f), Vec3(0.5f, -0.2f, 0.1f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, so no object of an earlier case is around.
        World world;
        GameObject& object = world.CreateGameObject("Shape");
        object.GetTransform().SetLocalScale(c.scale);
        object.GetTransform().SetRotation(c.rotation);
        Collider& collider = c.add(object);
        Aabb bounds = collider.Bounds();
        ExpectNear(bounds.min, c.boundsMin);
        ExpectNear(bounds.max, c.boundsMax);
        ExpectNear(collider.ClosestPoint(c.probe), c.closest);
    }
}

TEST(ColliderTest, CenterIsAnOffsetInTheObjectsScaledSpace) {
    World world;
    GameObject& parent = world.CreateGameObject("Parent");
    parent.GetTransform().SetPosition(Vec3(10, 0, 0));
    parent.GetTransform().SetLocalScale(Vec3(2));
    GameObject& child = world.CreateGameObject("Child", &parent.GetTransform());
    auto& sphere = child.AddComponent<SphereCollider>(0.5f);
    sphere.Center = Vec3(0, 1, 0);
    // The child sits at its parent's origin, (10, 0, 0). The parent's scale of 2 turns the offset
    // of 1 into 2 and the radius of 0.5 into 1, and extents are half sizes, so they equal that
    // radius.
    ExpectNear(sphere.Bounds().Center(), Vec3(10, 2, 0));
    ExpectNear(sphere.Bounds().Extents(), Vec3(1));
}

TEST(ColliderTest, MeshClosestPointIsOnItsSurface) {
    World world;
    // A right triangle in the plane y = 0 with its corner at the origin. The first probe is above
    // its inside and drops straight down to it, the second lies outside and is pulled to the
    // corner.
    std::vector<Vec3> vertices{{0, 0, 0}, {0, 0, 2}, {2, 0, 0}};
    auto& mesh =
        world.CreateGameObject("Mesh").AddComponent<MeshCollider>(vertices, std::vector<int>{0, 1, 2});
    ExpectNear(mesh.ClosestPoint(Vec3(0.5f, 3, 0.5f)), Vec3(0.5f, 0, 0.5f));
    ExpectNear(mesh.ClosestPoint(Vec3(-1, 0, -1)), Vec3(0));
    ExpectNear(mesh.Bounds().max, Vec3(2, 0, 2));
}

TEST(ColliderTest, MeshWithBadIndicesKeepsItsValidTriangles) {
    PhysicsScene scene;
    LogCapture log;
    std::vector<Vec3> vertices{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
    // Seven indices make the triangle 0, 1, 2, then 0, 7, 1, whose 7 is past the three vertices,
    // and leave one index over. Triangle numbers count the input triples, so the dropped one is
    // still asked for as number 1.
    auto& mesh = scene.Object("Ground", Vec3(0))
                     .AddComponent<MeshCollider>(vertices, std::vector<int>{0, 1, 2, 0, 7, 1, 2});
    EXPECT_FALSE(mesh.IsValidTriangle(1));
    RaycastHit hit;
    // Seen from above, the valid triangle covers the points of the square from -5 to 5 where z is
    // at least x, which holds for x = -2, z = 2.
    EXPECT_TRUE(scene.physics.Raycast(Vec3(-2, 1, 2), Vec3(0, -1, 0), hit));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "MeshCollider on 'Ground': dropped 1 triangles with an index outside its 3 vertices "
                     "and 1 trailing indices"));

    // The same ray must now miss, which shows that the new mesh replaces the old one in the
    // queries too.
    mesh.SetMesh(vertices, {0, 9, 1});
    EXPECT_FALSE(scene.physics.Raycast(Vec3(-2, 1, 2), Vec3(0, -1, 0), hit));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "MeshCollider on 'Ground' has no valid triangle; it takes no part in physics"));
}

TEST(ColliderTest, ASizeThatIsNotANumberIsReportedOnceAndKeepsTheColliderOut) {
    PhysicsScene scene;
    LogCapture log;
    BoxCollider& box = scene.Box("Broken", Vec3(0, 0, 5), Vec3(std::numeric_limits<float>::quiet_NaN()));
    // Three steps and a ray cast each have a chance to notice the bad size, yet exactly one error
    // may be logged.
    scene.Steps(3);
    RaycastHit hit;
    EXPECT_FALSE(scene.physics.Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(log.CountContaining(LogLevel::Error,
                                  "BoxCollider on 'Broken' has a size that is not a finite number"),
              1u);
    // A finite size brings the collider back, with no step needed before the query.
    box.Size = Vec3(1);
    EXPECT_TRUE(scene.physics.Raycast(Vec3(0), Vec3(0, 0, 1), hit));
}

TEST(ColliderTest, ChangingTheShapeOrLayerReachesTheQueries) {
    PhysicsScene scene;
    SphereCollider& sphere = scene.Sphere("Ball", Vec3(0, 0, 5), 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(scene.physics.Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
    // The front of the sphere moves from 5 - 0.5 = 4.5 to 5 - 2 = 3.
    sphere.Radius = 2;
    ASSERT_TRUE(scene.physics.Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 3, 1e-3);
    sphere.GetGameObject().SetLayer(Layers::NameToLayer("Enemies"));
    // The sphere is still 3 away and within the range of 10, so only the layer mask can reject it.
    EXPECT_FALSE(scene.physics.Raycast(Vec3(0), Vec3(0, 0, 1), hit, 10, Layers::GetMask({"Default"})));
}

TEST(ColliderTest, RegisteredTypesReadTheirFieldsByName) {
    RegisterPhysicsTypes();
    const TypeRegistry& registry = TypeRegistry::Global();
    for (const char* name :
         {"SphereCollider", "BoxCollider", "CapsuleCollider", "MeshCollider", "Rigidbody"}) {
        SCOPED_TRACE(name);
        const TypeInfo* type = registry.Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->CanCreate());
        EXPECT_TRUE(type->IsA(Component::StaticType()));
    }
    // The base type can be looked up but not created, unlike the concrete types above.
    ASSERT_NE(registry.Find("Collider"), nullptr);
    EXPECT_FALSE(registry.Find("Collider")->CanCreate());

    CapsuleCollider capsule;
    ReadContext context("test");
    ASSERT_TRUE(CapsuleCollider::StaticType().Read(
        &capsule,
        {{"IsTrigger", true}, {"Center", {0, 1, 0}}, {"Radius", 0.3}, {"Height", 1.8}, {"Direction", 2}},
        context));
    EXPECT_TRUE(capsule.IsTrigger);
    EXPECT_EQ(capsule.Center, Vec3(0, 1, 0));
    // 0.3 has no exact binary form, so the radius is compared with a float tolerance, while the
    // center's whole numbers can be compared exactly.
    EXPECT_FLOAT_EQ(capsule.Radius, 0.3f);
    EXPECT_EQ(capsule.Direction, 2);
}

TEST(ColliderTest, WithoutAPhysicsWorldCollidersAndBodiesStillAnswer) {
    World world;
    GameObject& object = world.CreateGameObject("Loose");
    auto& sphere = object.AddComponent<SphereCollider>(1.0f);
    auto& body = object.AddComponent<Rigidbody>();
    body.SetVelocity(Vec3(1, 0, 0));
    // At velocity 1 a simulated step would move the body by 0.02. The position must stay at zero
    // here because no physics system is in the world.
    world.Step(testing::kStep);
    EXPECT_FALSE(sphere.IsInPhysicsWorld());
    EXPECT_EQ(sphere.AttachedRigidbody(), &body);
    EXPECT_EQ(body.Velocity(), Vec3(1, 0, 0));
    EXPECT_EQ(object.GetTransform().Position(), Vec3(0));
}

TEST(ColliderTest, APhysicsWorldAddedLaterAdoptsTheActiveColliders) {
    World world;
    auto& box = world.CreateGameObject("Early").AddComponent<BoxCollider>();
    box.GetTransform().SetPosition(Vec3(0, 0, 5));
    // The box exists and has been moved before the system is added. The ray is cast without a
    // step, so adoption has to happen by the first query.
    auto& physics = world.AddSystem<PhysicsWorld>(world);
    RaycastHit hit;
    EXPECT_TRUE(physics.Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, &box);
}

}  // namespace
}  // namespace engine
