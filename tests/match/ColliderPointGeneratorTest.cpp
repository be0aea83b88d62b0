// Random points in spawn areas: boxes around their object, meshes between two of their vertices,
// and colliders no generator knows.
#include "MatchFixture.h"

#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "match/ColliderPointGenerator.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class ColliderPointGeneratorTest : public MatchFixture {
protected:
    AI::Utility::BoxColliderPointGenerator box;
    AI::Utility::MeshColliderPointGenerator mesh;
};

TEST_F(ColliderPointGeneratorTest, EachGeneratorAppliesToItsOwnColliderType) {
    // All three colliders sit on one object, so the answers can depend only on the collider's own
    // type.
    engine::GameObject& object = world.CreateGameObject("Area");
    auto& boxCollider = object.AddComponent<engine::BoxCollider>();
    auto& meshCollider = object.AddComponent<engine::MeshCollider>();
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    EXPECT_TRUE(box.Applies(boxCollider));
    EXPECT_FALSE(box.Applies(meshCollider));
    EXPECT_FALSE(box.Applies(sphere));
    EXPECT_TRUE(mesh.Applies(meshCollider));
    EXPECT_FALSE(mesh.Applies(boxCollider));
}

TEST_F(ColliderPointGeneratorTest, BoxPointsLieWithinItsExtentAroundTheObjectIgnoringCentreAndRotation) {
    engine::GameObject& object = world.CreateGameObject("Area");
    object.GetTransform().SetPosition({10, 2, -4});
    object.GetTransform().SetRotation(engine::math::Euler(0, 45, 0));
    auto& collider = object.AddComponent<engine::BoxCollider>();
    // With the object at (10, 2, -4) the points may span x 8 to 12, y exactly 2 and z -5 to -3.
    // The negative width counts as 4, and the far-off centre and the 45 degree turn must leave
    // these limits as they are.
    collider.Size = {-4, 0, 2};
    collider.Center = {50, 50, 50};
    engine::Vec3 lowest(1e9f), highest(-1e9f);
    // 300 points make the last check dependable: if they are spread evenly, covering less than 3.5
    // of the 4 units practically never happens.
    for (int i = 0; i < 300; ++i) {
        const engine::Vec3 point = box.Generate(collider);
        lowest = glm::min(lowest, point);
        highest = glm::max(highest, point);
    }
    EXPECT_GE(lowest.x, 8.0f);
    EXPECT_LE(highest.x, 12.0f);
    EXPECT_FLOAT_EQ(lowest.y, 2.0f);
    EXPECT_FLOAT_EQ(highest.y, 2.0f);
    EXPECT_GE(lowest.z, -5.0f);
    EXPECT_LE(highest.z, -3.0f);
    EXPECT_GT(highest.x - lowest.x, 3.5f) << "the whole extent is used";
}

TEST_F(ColliderPointGeneratorTest, MeshPointsLieBetweenTwoOfItsVerticesAsStored) {
    engine::GameObject& object = world.CreateGameObject("Area");
    object.GetTransform().SetPosition({100, 0, 100});
    auto& collider = object.AddComponent<engine::MeshCollider>();
    // Points lie on the line from one stored vertex to the other. The object stands at (100, 0,
    // 100), so vertices moved into the world would give an x of at least 100 and fail.
    collider.Vertices = {{0, 0, 0}, {4, 0, 0}};
    for (int i = 0; i < 100; ++i) {
        const engine::Vec3 point = mesh.Generate(collider);
        EXPECT_GE(point.x, 0.0f);
        EXPECT_LE(point.x, 4.0f);
        EXPECT_EQ(point.y, 0.0f);
        EXPECT_EQ(point.z, 0.0f);
    }
    // A mesh with no vertices has nothing to pick from and gives the zero vector.
    collider.Vertices.clear();
    EXPECT_EQ(mesh.Generate(collider), engine::Vec3(0.0f));
}

TEST_F(ColliderPointGeneratorTest, SpawnerWarnsOfAnAreaNoGeneratorKnows) {
    MakePlayer();
    // The enemy will end up at the origin, so the player is kept about 28 units from it.
    player->PlayerObject->GetTransform().SetPosition({20, 1, 20});
    engine::GameObject& area = world.CreateGameObject("Round Area");
    auto& sphere = area.AddComponent<engine::SphereCollider>();
    sphere.IsTrigger = true;
    auto recipe = MakeRecipe();
    ASSERT_NO_FATAL_FAILURE(BuildSpawner(recipe));
    // Exchanged after the spawner is built but before it starts, so the very first spawn meets the
    // unknown type.
    spawner->SpawnAreas[0]->SpawnArea = engine::Handle<engine::Collider>(&sphere);
    spawner->NumberOfEnemiesToSpawn = 1;
    spawner->StartSpawning(1);
    EXPECT_EQ(
        CountLogs(
            engine::LogLevel::Warning,
            "No Applicable ColliderPointGenerator found for: Round Area with type: SphereCollider. This "
            "Collider type is not supported out of the box. You can either use a supported type "
            "(BoxCollider or Convex Mesh Collider) or write your own ColliderPointGenerator."),
        1);
    ASSERT_EQ(spawner->SpawnedEnemies, 1);
    // Without a generator the point stays at the origin, and the enemy is spawned there all the
    // same. It appears within StartSpawning itself, as no frame is stepped.
    EXPECT_EQ(spawner->Enemy->SpawnLocation, engine::Vec3(0.0f));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
