/*
 * Checks the queries of the navigation system (sampling, paths, raycasts, triangulation) along
 * with building and agent types. Tests place box sources and build the mesh, many through
 * BuildArena, and compare the answers with distances worked out from the layout. For type 0 the
 * mesh keeps 0.5 m from floor edges and obstacles, which explains the expected values of 19.5 and
 * 2.5. Changes to sources reach the queries only through a new build.
 */
#include "engine/navigation/NavigationSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "NavTestWorld.h"

namespace engine::navtest {
namespace {

using NavigationSystemTest = NavTestWorld;

TEST_F(NavigationSystemTest, SamplesThePointNearestTheSourceWithinTheDistance) {
    BuildArena();
    struct Case {
        const char* name;
        Vec3 source;
        float maxDistance;
        int areaMask;
        bool hits;
        Vec3 expected;
    };
    // From the wall's centre the nearest mesh is 2.5 m away, 2 m of wall and 0.5 m kept for the
    // agent, so 1 m finds nothing. The wall's top is no ground either, as its area is not
    // walkable. A distance of zero fails even for a point on the floor.
    const Case cases[] = {
        {"on the floor", {5, 0, 5}, 0.5f, kNavAllAreas, true, {5, 0, 5}},
        {"high above, 1 m", {5, 10, 5}, 1, kNavAllAreas, false, {}},
        {"high above, 50 m", {5, 10, 5}, 50, kNavAllAreas, true, {5, 0, 5}},
        {"inside the wall", {0, 0, 0}, 1, kNavAllAreas, false, {}},
        {"on top of the wall", {0, 2, 5}, 1, kNavAllAreas, false, {}},
        {"walkable area masked out", {5, 0, 5}, 1, 1 << kNavAreaJump, false, {}},
        {"zero distance", {5, 0, 5}, 0, kNavAllAreas, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        // Starts as the opposite of the expected value, so a query that left it untouched would
        // fail.
        hit.hit = !c.hits;
        EXPECT_EQ(nav.SamplePosition(c.source, hit, c.maxDistance, c.areaMask), c.hits);
        EXPECT_EQ(hit.hit, c.hits);
        if (!c.hits)
            continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.01f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.01f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.01f);
        // The distance counts height too: from 10 m above the floor it is 10.
        EXPECT_NEAR(hit.distance, math::Distance(c.source, hit.position), 1e-4f);
        EXPECT_EQ(hit.area, kNavAreaWalkable);
    }
}

TEST_F(NavigationSystemTest, SamplingDistanceIsASphereNotTheQueryBox) {
    BuildArena();
    // The floor's eroded east edge, found from outside.
    NavMeshHit edge;
    // The sample starts 10.5 m outside the mesh, well within its reach of 20 m.
    ASSERT_TRUE(nav.SamplePosition({30, 0, 3}, edge, 20, kNavAllAreas));
    EXPECT_NEAR(edge.position.x, 19.5f, 0.05f);
    struct Case {
        float dx, dy;
        bool hits;
    };
    const Case cases[] = {
        {0.8f, 0.8f, false},  // inside the box of half-size 1, 1.13 m away
        {0.6f, 0.6f, true},   // 0.85 m away
        {0.95f, 0.0f, true},
        {0.0f, 0.99f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.dx << ", " << c.dy);
        NavMeshHit hit;
        // The offsets point outwards and up, so the edge stays the nearest mesh point and the
        // offset's length is the distance tested.
        EXPECT_EQ(nav.SamplePosition(edge.position + Vec3(c.dx, c.dy, 0), hit, 1, kNavAllAreas), c.hits);
        if (c.hits) {
            EXPECT_LE(hit.distance, 1.0f);
        }
    }
}

TEST_F(NavigationSystemTest, PathGoesAroundTheObstacle) {
    BuildArena();
    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath({-10, 0, 0}, {10, 0, 0}, kNavAllAreas, 0, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // The straight line is blocked by the wall, so there is at least one corner between start and
    // end.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -10, 0.01f);
    EXPECT_NEAR(path.corners.back().x, 10, 0.01f);
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        length += math::Distance(path.corners[i - 1], path.corners[i]);
        // No corner may lie within the wall plus the agent radius.
        const Vec3& c = path.corners[i];
        // The mesh keeps 2.5 m from the wall's centre line in x and 10.5 m in z; the bounds are
        // 0.1 m smaller to allow for rounding in the build.
        EXPECT_FALSE(std::abs(c.x) < 2.4f && std::abs(c.z) < 10.4f)
            << "corner " << i << " at " << c.x << ", " << c.z;
    }
    // Around the end of the wall: at least twice the hypotenuse to (0, 10.5).
    EXPECT_GT(length, 2 * std::sqrt(10.0f * 10.0f + 10.5f * 10.5f) - 0.5f);
}

TEST_F(NavigationSystemTest, PathEndsOffTheMeshAreInvalid) {
    BuildArena();
    NavMeshPath path;
    // A leftover corner shows that a failed query empties the path it is given.
    path.corners.push_back({1, 2, 3});
    // The end point is 5 m above the floor, too far to be matched to the mesh.
    EXPECT_FALSE(nav.CalculatePath({-10, 0, 0}, {10, 5, 0}, kNavAllAreas, 0, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavigationSystemTest, RaycastStopsAtTheObstacleEdge) {
    BuildArena();
    NavMeshHit hit;
    // True means that the ray was blocked. It stops at x = -2.5, the wall's face at -2 less 0.5 m,
    // after 7.5 m, and the normal points back towards the start.
    EXPECT_TRUE(nav.Raycast({-10, 0, 0}, {10, 0, 0}, hit, kNavAllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -2.5f, 0.05f);
    EXPECT_NEAR(hit.normal.x, -1, 0.05f);
    EXPECT_NEAR(hit.distance, 7.5f, 0.05f);

    // The same hit is reused on purpose: a free run has to reset the flag and give the end of the
    // ray as position.
    EXPECT_FALSE(nav.Raycast({-10, 0, -5}, {-10, 0, 5}, hit, kNavAllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.z, 5, 0.01f);
}

TEST_F(NavigationSystemTest, TriangulationCoversTheFloorWithoutTheWall) {
    BuildArena();
    const NavMeshTriangulation mesh = nav.CalculateTriangulation();
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // There is one area for each triangle, so areas.size() is also the triangle count used below.
    ASSERT_EQ(mesh.areas.size(), mesh.indices.size() / 3);
    float area = 0;
    for (std::size_t t = 0; t < mesh.areas.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(mesh.indices[t * 3 + k], 0);
            ASSERT_LT(mesh.indices[t * 3 + k], static_cast<int>(mesh.vertices.size()));
        }
        const Vec3& a = mesh.vertices[mesh.indices[t * 3]];
        const Vec3& b = mesh.vertices[mesh.indices[t * 3 + 1]];
        const Vec3& c = mesh.vertices[mesh.indices[t * 3 + 2]];
        // Half the length of the cross product of two sides is the area of the triangle.
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
        const Vec3 centre = (a + b + c) / 3.0f;
        // The triangles must leave out the wall itself; testing the centre is enough to catch one
        // that covers it.
        EXPECT_FALSE(std::abs(centre.x) < 2 && std::abs(centre.z) < 10) << "triangle " << t << " in the wall";
        EXPECT_EQ(mesh.areas[t], kNavAreaWalkable);
    }
    // 39 x 39 after erosion, less the wall's 5 x 21 footprint grown by the radius.
    EXPECT_NEAR(area, 39.0f * 39.0f - 5.0f * 21.0f, 25.0f);
}

TEST_F(NavigationSystemTest, EachAgentTypeHasItsOwnErosion) {
    // Registered before the arena is built, so that the rebuild makes a mesh for this type as
    // well.
    nav.RegisterAgentType({7, "Large", 1.0f, 2.0f, 0.4f, 45.0f});
    BuildArena();
    ASSERT_TRUE(nav.HasNavMesh(0));
    ASSERT_TRUE(nav.HasNavMesh(7));
    struct Case {
        int typeId;
        float edge;
    };
    for (const Case& c : {Case{0, 19.5f}, Case{7, 19.0f}}) {
        SCOPED_TRACE(c.typeId);
        NavMeshHit hit;
        ASSERT_TRUE(nav.SamplePosition({30, 0, 3}, hit, 20, kNavAllAreas, c.typeId));
        EXPECT_NEAR(hit.position.x, c.edge, 0.05f);
    }
    // The index is the place in the list and not the id: type 0 is there from the start, so the
    // type with id 7 sits at index 1. Indices outside the list give null.
    ASSERT_NE(nav.AgentTypeAt(1), nullptr);
    EXPECT_EQ(nav.AgentTypeAt(1)->id, 7);
    EXPECT_EQ(nav.AgentTypeAt(2), nullptr);
    EXPECT_EQ(nav.AgentTypeAt(-1), nullptr);
    EXPECT_EQ(nav.FindAgentType(0)->name, "Humanoid");
}

TEST_F(NavigationSystemTest, BuildIsLoggedAndASceneActivationBuilds) {
    Floor("Floor", 0, 0, 40, 40);
    EXPECT_FALSE(nav.HasNavMesh(0));
    // Activating the scene builds the mesh without a call to Rebuild.
    nav.SceneActivated();
    EXPECT_TRUE(nav.HasNavMesh(0));
    // Only the start of the message is compared, since what follows is not fixed by the test.
    EXPECT_EQ(
        log.CountContaining(LogLevel::Info,
                            "Built the navigation mesh for agent type \"Humanoid\" (0) from 1 sources in "),
        1u);
}

TEST_F(NavigationSystemTest, ASceneWithoutSourcesActivatesWithoutWarnings) {
    // The same empty world gets a warning from an explicit Rebuild, but activating a scene that
    // has no navigation must stay quiet.
    nav.SceneActivated();
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "No navigation mesh"), 0u);
    EXPECT_FALSE(nav.HasNavMesh(0));
}

TEST_F(NavigationSystemTest, NoSourcesMeansNoMeshAndFailedQueries) {
    nav.Rebuild();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "No navigation mesh for agent type \"Humanoid\" (0): no navigation sources"));
    EXPECT_FALSE(nav.HasNavMesh(0));
    NavMeshHit hit;
    // The 100 m reach rules out distance as the reason for the failure.
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, hit, 100, kNavAllAreas));
    EXPECT_TRUE(nav.CalculateTriangulation().vertices.empty());
}

TEST_F(NavigationSystemTest, UnknownAgentTypeWarnsOnce) {
    BuildArena();
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, hit, 1, kNavAllAreas, 42));
    // The repeated query fails in the same way but adds no second warning.
    EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, hit, 1, kNavAllAreas, 42));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Navigation query for unknown agent type id 42"), 1u);
}

TEST_F(NavigationSystemTest, SourcesOfOtherAreasAndInactiveSourcesCount) {
    Floor("Floor", 0, 0, 20, 20);
    Box("Mud", {20, -0.5f, 0}, {20, 1, 20}, kNavAreaJump);
    GameObject& hidden = Floor("Hidden", 0, 40, 20, 20);
    // Switched off before the rebuild, so this floor adds nothing to the mesh.
    hidden.SetActive(false);
    nav.Rebuild();
    struct Case {
        Vec3 point;
        int mask;
        bool hits;
    };
    // The mud spans x from 10 to 30. With only the walkable area allowed, the nearest ground from
    // its centre is 10 m away, far beyond the 0.5 m reach.
    const Case cases[] = {
        {{20, 0, 0}, kNavAllAreas, true},
        {{20, 0, 0}, 1 << kNavAreaWalkable, false},
        {{20, 0, 0}, 1 << kNavAreaJump, true},
        {{0, 0, 40}, kNavAllAreas, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.z << " mask " << c.mask);
        NavMeshHit hit;
        EXPECT_EQ(nav.SamplePosition(c.point, hit, 0.5f, c.mask), c.hits);
        if (c.hits) {
            EXPECT_EQ(hit.area, kNavAreaJump);
        }
    }
}

TEST_F(NavigationSystemTest, AreaMaskKeepsPathsAndAgentsOffExcludedAreas) {
    // West and east floors joined by a strip of the jump area, except for a walkable corridor at
    // the north end (z in [10, 20]).
    Box("West", {-11, -0.5f, 0}, {18, 1, 40});
    Box("East", {11, -0.5f, 0}, {18, 1, 40});
    // Fills the gap between the floors for z from -20 to 10, right across the straight line
    // between the two end points.
    Box("Mud", {0, -0.5f, -5}, {4, 1, 30}, kNavAreaJump);
    Box("Corridor", {0, -0.5f, 15}, {4, 1, 10});
    nav.Rebuild();
    NavMeshPath direct, around;
    ASSERT_TRUE(nav.CalculatePath({-10, 0, -5}, {10, 0, -5}, kNavAllAreas, 0, direct));
    ASSERT_TRUE(nav.CalculatePath({-10, 0, -5}, {10, 0, -5}, 1 << kNavAreaWalkable, 0, around));
    // With every area allowed the path is a straight line: just its start and end.
    EXPECT_EQ(direct.corners.size(), 2u);
    ASSERT_EQ(around.status, NavMeshPathStatus::Complete);
    float northmost = -100;
    for (const Vec3& corner : around.corners)
        northmost = std::max(northmost, corner.z);
    // The corridor starts at z = 10, so a path that avoids the mud has to go at least that far
    // north. The bound leaves 0.01 m for rounding.
    EXPECT_GE(northmost, 9.99f);

    GameObject& object = world.CreateGameObject("Walker");
    object.GetTransform().SetPosition({-10, 0, -5});
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    // Set before the destination, so that the path is planned under this mask.
    agent.AreaMask = 1 << kNavAreaWalkable;
    ASSERT_TRUE(agent.SetDestination({10, 0, -5}));
    const bool arrived = StepUntil(
        [&] {
            const Vec3 p = object.GetTransform().Position();
            // Checked in each frame, as the final position would not show a short cut. The mud
            // reaches x = 2 and z = 10; the bounds are 0.5 m tighter so that cutting a corner
            // slightly is allowed.
            EXPECT_FALSE(std::abs(p.x) < 1.5f && p.z < 9.5f) << "in the mud at " << p.x << ", " << p.z;
            return HorizontalDistance(p, {10, 0, -5}) < 0.05f;
        },
        2000);
    EXPECT_TRUE(arrived);
}

// Frames until ten agents crossing a serpentine of walls all have their paths.
int FramesToPlanSerpentine(int iterations) {
    // Each call has a world of its own, so runs with different settings start from the same state.
    World world;
    NavigationSystem& nav = world.AddSystem<NavigationSystem>(world);
    nav.SetPathfindingIterationsPerFrame(iterations);
    AddBoxSource(world, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    // Walls stand every 3 m from x = -16.5 to 16.5, each 34 m long on a 40 m floor. Even ones
    // cover z from -20 to 14 and odd ones from -14 to 20, so the gaps alternate between north and
    // south and every path has to wind through all twelve.
    for (int i = 0; i < 12; ++i)
        AddBoxSource(world, "Wall", {-16.5f + i * 3.0f, 1, i % 2 ? 3.0f : -3.0f}, {1, 2, 34},
                     kNavAreaNotWalkable);
    nav.Rebuild();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        GameObject& object = world.CreateGameObject("Agent");
        // The agents line up before the first wall, from z = -18 to -7.2.
        object.GetTransform().SetPosition({-19, 0, -18.0f + i * 1.2f});
        agents.push_back(&object.AddComponent<NavMeshAgent>());
        agents.back()->SetDestination({19, 0, 0});
    }
    // Pending paths are checked before each step, so the result is the number of frames stepped.
    // If some are still pending after 200 frames the answer is -1.
    for (int frame = 0; frame < 200; ++frame) {
        bool pending = false;
        for (NavMeshAgent* agent : agents)
            pending = pending || agent->PathPending();
        if (!pending)
            return frame;
        world.Step(kFrame);
    }
    return -1;
}

TEST_F(NavigationSystemTest, MorePathfindingIterationsFinishQueuedPathsSooner) {
    const int standard = FramesToPlanSerpentine(100);
    // Rules out both 0, where nothing was queued, and the -1 of a run that did not finish.
    ASSERT_GT(standard, 0);
    EXPECT_LT(FramesToPlanSerpentine(1000), standard);
    // A setting of 10 takes exactly as many frames as 100, so lowering the value to that does not
    // slow planning down.
    EXPECT_EQ(FramesToPlanSerpentine(10), standard);
}

TEST_F(NavigationSystemTest, RebuildingSeesMovedSources) {
    GameObject& floor = Floor("Floor", 0, 0, 20, 20);
    nav.Rebuild();
    floor.GetTransform().SetPosition({100, -0.5f, 0});
    NavMeshHit hit;
    // The floor has moved 100 m away, but the old mesh goes on answering until the next rebuild.
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, hit, 0.5f, kNavAllAreas));
    nav.Rebuild();
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, hit, 0.5f, kNavAllAreas));
    EXPECT_TRUE(nav.SamplePosition({100, 0, 0}, hit, 0.5f, kNavAllAreas));
}

}  // namespace
}  // namespace engine::navtest
