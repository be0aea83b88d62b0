/*
 * Checks how box and mesh sources turn into walkable ground: which way triangles must face, how
 * rotation and scale apply, what a flat obstacle does and how bad input is reported. Each test
 * adds sources, rebuilds, and then samples points to see whether there is mesh near them. The last
 * test checks the convex hull helper on its own, without a world.
 */
#include "engine/navigation/NavMeshSource.h"

#include <gtest/gtest.h>

#include "NavTestWorld.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshInput.h"

namespace engine::navtest {
namespace {

using NavMeshSourceTest = NavTestWorld;

// Adds a 20 x 20 m square of two triangles at the object's own height, facing up or down as asked.
NavMeshSource& Quad(World& world, const std::string& name, bool clockwiseFromAbove) {
    GameObject& object = world.CreateGameObject(name);
    NavMeshSource& source = object.AddComponent<NavMeshSource>();
    source.Shape = NavMeshSourceShape::Mesh;
    source.Vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    // 0, 1, 2 goes from (-10, -10) to (-10, 10) and on to (10, 10), clockwise with +z pointing up
    // the page. Swapping the last two indices turns each triangle over.
    source.Indices =
        clockwiseFromAbove ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
    return source;
}

TEST_F(NavMeshSourceTest, MeshTrianglesAreWalkableOnlyFacingUp) {
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise from above" : "counter-clockwise from above");
        World other;
        NavigationSystem& system = other.AddSystem<NavigationSystem>(other);
        Quad(other, "Quad", clockwise).GetTransform().SetPosition({0, 3, 0});
        system.Rebuild();
        NavMeshHit hit;
        // Sampled at y = 3 because the object was raised there: the vertices follow its transform.
        EXPECT_EQ(system.SamplePosition({1, 3, 1}, hit, 0.5f, kNavAllAreas), clockwise);
    }
}

TEST_F(NavMeshSourceTest, MalformedMeshIsReportedAndIgnored) {
    struct Case {
        const char* name;
        std::vector<int> indices;
        const char* message;
    };
    const Case cases[] = {
        {"index out of range",
         {0, 1, 7},
         "NavMeshSource on \"Bad\": index 7 is outside its 4 vertices; mesh ignored"},
        {"negative index",
         {0, -1, 2},
         "NavMeshSource on \"Bad\": index -1 is outside its 4 vertices; mesh ignored"},
        {"partial triangle",
         {0, 1, 2, 0},
         "NavMeshSource on \"Bad\": 4 indices is not a whole number of triangles; mesh ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        World other;
        NavigationSystem& system = other.AddSystem<NavigationSystem>(other);
        // Swaps valid indices for bad ones before the rebuild, which is where they are checked.
        Quad(other, "Bad", true).Indices = c.indices;
        system.Rebuild();
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.message));
        // The bad mesh was the only source, so ignoring it leaves nothing to build.
        EXPECT_FALSE(system.HasNavMesh(0));
    }
}

TEST_F(NavMeshSourceTest, BoxFollowsRotationAndMirroringScale) {
    GameObject& floor = Floor("Floor", 0, 0, 20, 20);
    // A negative scale mirrors the box, yet its top must still count as facing up; the point (8,
    // -8) shows it.
    floor.GetTransform().SetLocalScale({-1, 1, 1});
    GameObject& wall = Box("Diamond", {0, 1, 0}, {6, 2, 6}, kNavAreaNotWalkable);
    wall.GetTransform().SetEulerAngles({0, 45, 0});
    nav.Rebuild();
    // Measured across a side of the diamond, (3.5, 3.5) is 4.95 m from the centre, beyond the 3 m
    // half-width plus the 0.5 m kept for the agent.
    struct Case {
        Vec3 point;
        bool walkable;
    };
    // The diamond's corners reach 4.24 m along the axes; (3.5, 3.5) is inside its bounding box
    // but outside the diamond.
    for (const Case& c : {Case{{0, 0, 0}, false}, Case{{0, 0, 4}, false}, Case{{3.5f, 0, 3.5f}, true},
                          Case{{8, 0, -8}, true}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.z);
        NavMeshHit hit;
        EXPECT_EQ(nav.SamplePosition(c.point, hit, 0.3f, kNavAllAreas), c.walkable);
    }
}

TEST_F(NavMeshSourceTest, ThinObstacleOnTheFloorStillCarves) {
    Floor("Floor", 0, 0, 20, 20);
    // This box has no thickness and lies level with the floor's top. It still clears 2.5 m around
    // the centre, out of reach of the 0.5 m sample.
    Box("Pit", {0, 0, 0}, {4, 0, 4}, kNavAreaNotWalkable);
    nav.Rebuild();
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, hit, 0.5f, kNavAllAreas));
    EXPECT_TRUE(nav.SamplePosition({5, 0, 0}, hit, 0.5f, kNavAllAreas));
}

TEST_F(NavMeshSourceTest, OutOfRangeAreaFallsBackToWalkable) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 40);
    nav.Rebuild();
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "NavMeshSource on \"Floor\": area 40 is outside 0..15; using the walkable area"));
    NavMeshHit hit;
    ASSERT_TRUE(nav.SamplePosition({0, 0, 0}, hit, 0.5f, kNavAllAreas));
    // The floor stays usable and reports the walkable area, not the 40 it was given.
    EXPECT_EQ(hit.area, kNavAreaWalkable);
}

TEST(ConvexHullTest, KeepsOnlyTheOutline) {
    // The input adds an inner point (1, 1), a point on an edge (1, 0) and a repeated corner (2,
    // 2). All three drop out, and the corners come back counter-clockwise from (0, 0).
    const std::vector<Vec2> hull = ConvexHull({{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 0}, {2, 2}});
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_EQ(hull[0], Vec2(0, 0));
    EXPECT_EQ(hull[1], Vec2(2, 0));
    EXPECT_EQ(hull[2], Vec2(2, 2));
    EXPECT_EQ(hull[3], Vec2(0, 2));
    // Equal points collapse into one.
    EXPECT_EQ(ConvexHull({{1, 1}, {1, 1}}).size(), 1u);
}

}  // namespace
}  // namespace engine::navtest
