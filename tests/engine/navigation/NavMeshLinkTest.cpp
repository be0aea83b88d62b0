/*
 * Checks that a link joins two separate platforms only while it is open, and only for its own
 * agent type and in its allowed direction. The tests change a link, let the change take effect
 * through a world step or a rebuild, and then ask for a path between the platforms or send an
 * agent across. Partial is the expected answer where there is no crossing, Complete where there is
 * one.
 */
#include "engine/navigation/NavMeshLink.h"

#include <gtest/gtest.h>

#include <functional>

#include "NavTestWorld.h"

namespace engine::navtest {
namespace {

using NavMeshLinkTest = NavTestWorld;

// Asks for a path from the middle of the west platform to the middle of the east one. Both ends
// are on the mesh, so a missing crossing gives Partial and not Invalid.
NavMeshPathStatus PathAcross(NavigationSystem& nav, int agentTypeId = 0) {
    NavMeshPath path;
    nav.CalculatePath({-10, 0, 0}, {10, 0, 0}, kNavAllAreas, agentTypeId, path);
    return path.status;
}

TEST_F(NavMeshLinkTest, ClosedLinkBlocksAndOpeningItJoinsThePlatforms) {
    NavMeshLink& link = BuildPlatformsWithLink(false);
    EXPECT_EQ(PathAcross(nav), NavMeshPathStatus::Partial);
    link.Activated = true;
    // Links follow their components at the next navigation update, without a rebuild.
    EXPECT_EQ(PathAcross(nav), NavMeshPathStatus::Partial);
    Step();
    EXPECT_EQ(PathAcross(nav), NavMeshPathStatus::Complete);
    NavMeshPath path;
    nav.CalculatePath({-10, 0, 0}, {10, 0, 0}, kNavAllAreas, 0, path);
    // The last corner is the destination itself, so the path really reaches the far side.
    EXPECT_NEAR(path.corners.back().x, 10, 0.01f);
}

TEST_F(NavMeshLinkTest, EveryWayOfSwitchingALinkOffClosesIt) {
    NavMeshLink& link = BuildPlatformsWithLink(true);
    ASSERT_EQ(PathAcross(nav), NavMeshPathStatus::Complete);
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"Activated", [&](bool on) { link.Activated = on; }},
        {"component enabled", [&](bool on) { link.SetEnabled(on); }},
        {"object active", [&](bool on) { link.GetGameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case closes the link and opens it again, so the next one starts from an open link
        // and tests its own switch alone.
        c.set(false);
        Step();
        EXPECT_EQ(PathAcross(nav), NavMeshPathStatus::Partial);
        c.set(true);
        Step();
        EXPECT_EQ(PathAcross(nav), NavMeshPathStatus::Complete);
    }
}

TEST_F(NavMeshLinkTest, LinksBelongToOneAgentType) {
    nav.RegisterAgentType({1, "Jumper", 0.5f, 2.0f, 0.4f, 45.0f});
    NavMeshLink& link = BuildPlatformsWithLink(true);
    EXPECT_EQ(PathAcross(nav, 0), NavMeshPathStatus::Complete);
    EXPECT_EQ(PathAcross(nav, 1), NavMeshPathStatus::Partial);
    link.AgentTypeId = 1;
    // After the change of type the link serves type 1 and no longer type 0: it moves from one mesh
    // to the other.
    nav.Rebuild();
    EXPECT_EQ(PathAcross(nav, 0), NavMeshPathStatus::Partial);
    EXPECT_EQ(PathAcross(nav, 1), NavMeshPathStatus::Complete);
}

TEST_F(NavMeshLinkTest, OneWayLinkIsNotCrossedBackwards) {
    NavMeshLink& link = BuildPlatformsWithLink(true);
    // The link runs from x = -6 to x = 6, so west to east stays open and the way back closes.
    link.Bidirectional = false;
    nav.Rebuild();
    EXPECT_EQ(PathAcross(nav), NavMeshPathStatus::Complete);
    NavMeshPath back;
    nav.CalculatePath({10, 0, 0}, {-10, 0, 0}, kNavAllAreas, 0, back);
    EXPECT_EQ(back.status, NavMeshPathStatus::Partial);
}

TEST_F(NavMeshLinkTest, LinkStartingOffTheMeshIsReported) {
    Floor("West", -10, 0, 10, 10);
    NavMeshLink& link = world.CreateGameObject("Stray").AddComponent<NavMeshLink>();
    link.StartPoint = {-10, 0, 0};
    // The start is on the platform, but this end lies 35 m past the platform's edge at x = -5, far
    // more than the 1.50 m allowed.
    link.EndPoint = {30, 0, 0};
    nav.Rebuild();
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "NavMeshLink on \"Stray\" has an end point (30.00, 0.00, 0.00) farther than 1.50 m from "
                     "the navigation mesh of agent type \"Humanoid\"; it cannot be crossed"));
}

TEST_F(NavMeshLinkTest, AgentCrossesAnOpenLink) {
    BuildPlatformsWithLink(true);
    NavMeshAgent& agent = Agent({-10, 0, 0});
    Step();
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    bool crossed = false;
    const bool arrived = StepUntil(
        [&] {
            // The agent is on the link for only part of the walk, so the flag is collected in
            // every frame and kept once set.
            crossed = crossed || agent.IsOnOffMeshLink();
            return HorizontalDistance(agent.GetTransform().Position(), {10, 0, 0}) < 0.1f;
        },
        1500);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(crossed);
}

TEST_F(NavMeshLinkTest, AgentWithoutAWayAcrossStopsAtTheEndOfItsPartialPath) {
    BuildPlatformsWithLink(false);
    NavMeshAgent& agent = Agent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    ASSERT_TRUE(
        StepUntil([&] { return !agent.PathPending() && glm::length(agent.Velocity()) < 1e-3f; }, 1000));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
    // The platform ends at x = -5 and its mesh 0.5 m before that, which is the closest the agent
    // can get.
    EXPECT_NEAR(agent.GetTransform().Position().x, -5.5f, 0.1f);
}

}  // namespace
}  // namespace engine::navtest
