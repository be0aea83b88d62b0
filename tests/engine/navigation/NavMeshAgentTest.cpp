/*
 * Drives agents through a world stepped by hand at 0.02 s a frame and checks where they stand, how
 * fast they move and what they report about their path. Before each fixture test one 40 x 40 m
 * floor is laid around the origin and its mesh built, so agents added later find it when they are
 * enabled. A test then changes fields or calls methods on the agent, steps the world so that
 * planning and movement happen, and compares the transform with NextPosition, Velocity and the
 * path flags. The last test uses a bare world with no navigation system instead.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "NavTestWorld.h"
#include "engine/core/Transform.h"

namespace engine::navtest {
namespace {

class NavMeshAgentTest : public NavTestWorld {
protected:
    // The floor spans -20 to 20 on both axes and type 0's mesh ends 0.5 m inside that, at 19.5.
    // The rebuild has to come before agents are added, because an agent looks for its place on the
    // mesh when it is enabled.
    void SetUp() override {
        Floor("Floor", 0, 0, 40, 40);
        nav.Rebuild();
    }
    float Speed(const NavMeshAgent& agent) const { return glm::length(agent.Velocity()); }
};

TEST_F(NavMeshAgentTest, EnabledAgentSnapsToTheMeshAndTheTransformKeepsBaseOffset) {
    GameObject& object = world.CreateGameObject("Walker");
    object.GetTransform().SetPosition({3, 0.8f, 4});
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    EXPECT_TRUE(agent.IsOnNavMesh());
    // No base offset: the object drops onto the floor.
    EXPECT_NEAR(object.GetTransform().Position().y, 0, 0.01f);

    GameObject& raised = world.CreateGameObject("Raised");
    raised.GetTransform().SetPosition({-3, 1.2f, 4});
    NavMeshAgent& offset = raised.AddComponent<NavMeshAgent>();
    // Adding the component already placed the agent with a zero offset. Switching it off and on
    // places it again with the new BaseOffset, so the object ends up 1 m above the floor point.
    offset.SetEnabled(false);
    offset.BaseOffset = 1;
    offset.SetEnabled(true);
    ASSERT_TRUE(offset.IsOnNavMesh());
    EXPECT_NEAR(raised.GetTransform().Position().y, 1, 0.01f);
    ASSERT_TRUE(offset.SetDestination({-3, 0, -8}));
    // 60 frames are 1.2 s of walking, to show that the offset also holds in motion and not just at
    // placement.
    Step(60);
    const Vec3 position = raised.GetTransform().Position();
    EXPECT_LT(position.z, 3);
    // NextPosition includes the base offset: it has the transform's height of about 1 m, not the
    // floor's 0.
    EXPECT_NEAR(position.y, offset.NextPosition().y, 1e-4f);
    EXPECT_NEAR(position.y, 1, 0.01f);
    EXPECT_NEAR(HorizontalDistance(position, offset.NextPosition()), 0, 1e-4f);
}

TEST_F(NavMeshAgentTest, RotationTurnsTowardsTheVelocityAtTheAngularSpeed) {
    NavMeshAgent& agent = Agent({0, 0, 0});
    agent.AngularSpeed = 90;
    ASSERT_TRUE(agent.SetDestination({15, 0, 0}));  // along +x, a quarter turn from +z
    Step(10);
    Transform& transform = agent.GetTransform();
    // 10 frames of 0.02 s at 90 degrees per second: at most 18 degrees turned.
    EXPECT_LE(math::Angle(transform.Forward(), math::kForward), 18.5f);
    // The lower bound shows that the turn has begun within those 0.2 s.
    EXPECT_GT(math::Angle(transform.Forward(), math::kForward), 5.0f);
    // Another 2 s allow up to 180 degrees at this rate, more than the quarter turn needs.
    Step(100);
    EXPECT_LT(math::Angle(transform.Forward(), math::kRight), 2.0f);
}

TEST_F(NavMeshAgentTest, UpdatePositionOffLeavesTheTransformBehind) {
    NavMeshAgent& agent = Agent({0, 0, 0});
    agent.UpdatePosition = false;
    agent.UpdateRotation = false;
    // Read after the agent was added, since placement itself may move the object onto the mesh.
    const Vec3 placed = agent.GetTransform().Position();
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Step(50);
    // The comparison is exact because the transform must not be written at all. Meanwhile the
    // simulated agent walks on, which only NextPosition shows.
    EXPECT_EQ(agent.GetTransform().Position(), placed);
    EXPECT_GT(agent.NextPosition().x, 1);
    EXPECT_EQ(agent.GetTransform().Rotation(), math::kIdentity);
}

TEST_F(NavMeshAgentTest, ReachesItsDestinationAndStopsWithinTheStoppingDistance) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
    };
    // With no braking the agent has to stop by the stopping distance alone, so those cases use 2 m
    // and 0.5 m. The zero distance is tried with braking.
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{2, false}, Case{0.5f, false}}) {
        SCOPED_TRACE(testing::Message() << "stopping " << c.stoppingDistance << " braking " << c.autoBraking);
        NavMeshAgent& agent = Agent({-10, 0, -10});
        agent.StoppingDistance = c.stoppingDistance;
        agent.AutoBraking = c.autoBraking;
        const Vec3 target{10, 0, 10};
        ASSERT_TRUE(agent.SetDestination(target));
        float topSpeed = 0;
        const bool stopped = StepUntil(
            [&] {
                // The predicate runs before each step, so it also serves to sample the highest
                // speed of the whole walk.
                topSpeed = std::max(topSpeed, Speed(agent));
                // A new agent stands still too, so zero speed alone would end the loop before the
                // walk began. The path must have arrived as well.
                return !agent.PathPending() && Speed(agent) < 1e-3f && world.Time().FrameCount() > 5;
            },
            2000);
        ASSERT_TRUE(stopped);
        EXPECT_LE(topSpeed, agent.Speed + 0.01f);
        // The diagonal is about 28 m long, room enough to get close to full speed. Without this
        // bound an agent that crept along would pass.
        EXPECT_GT(topSpeed, agent.Speed * 0.9f);
        const float left = HorizontalDistance(agent.GetTransform().Position(), target);
        EXPECT_LE(left, c.stoppingDistance + 0.05f);
        // For a stopping distance of 2 m the agent must rest between 1.9 m and 2.05 m from the
        // target, so braking too early fails as well as running on.
        EXPECT_GE(left, c.stoppingDistance - 0.1f);
        EXPECT_NEAR(agent.RemainingDistance(), left, 0.05f);
        // It stays put, still holding its path.
        const Vec3 rest = agent.GetTransform().Position();
        Step(30);
        EXPECT_NEAR(math::Distance(agent.GetTransform().Position(), rest), 0, 1e-3f);
        EXPECT_TRUE(agent.HasPath());
        // Every case starts from the same point, so the old agent has to go before the next one is
        // added.
        world.Destroy(agent.GetGameObject());
        Step();
    }
}

TEST_F(NavMeshAgentTest, AutoBrakingSlowsTheApproach) {
    for (bool braking : {true, false}) {
        SCOPED_TRACE(braking ? "braking" : "no braking");
        NavMeshAgent& agent = Agent({-15, 0, 0});
        agent.AutoBraking = braking;
        agent.StoppingDistance = 2;
        ASSERT_TRUE(agent.SetDestination({15, 0, 0}));
        // Speed when 0.2 .. 0.4 m remain before the stopping distance.
        float speedNear = -1;
        StepUntil(
            [&] {
                // Measured to the point where the agent should stop, 2 m short of the destination.
                const float before = agent.RemainingDistance() - agent.StoppingDistance;
                // The window is 0.2 m wide, so an agent slower than 10 m/s covers less than that
                // in a 0.02 s frame and cannot skip it.
                if (!agent.PathPending() && before > 0.2f && before < 0.4f)
                    speedNear = Speed(agent);
                // The initial -1 means no sample yet; the first sample ends the loop.
                return speedNear >= 0;
            },
            1000);
        ASSERT_GE(speedNear, 0);
        if (braking) {
            // sqrt(2 * a * d) is the highest speed from which a deceleration a still stops within
            // d, here the far end of the window. With an acceleration of 8, for instance, it is
            // sqrt(6.4), about 2.53 m/s.
            EXPECT_LE(speedNear, std::sqrt(2 * agent.Acceleration * 0.4f) + 0.1f);
        } else {
            EXPECT_GT(speedNear, agent.Speed * 0.9f);
        }
        world.Destroy(agent.GetGameObject());
        Step();
    }
}

TEST_F(NavMeshAgentTest, SameDestinationMakesNoNewRequest) {
    NavMeshAgent& agent = Agent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 5}));
    EXPECT_TRUE(agent.PathPending());
    // The request is answered during a later world step, not inside SetDestination.
    ASSERT_TRUE(StepUntil([&] { return !agent.PathPending(); }, 50));
    ASSERT_TRUE(agent.HasPath());
    // Repeating the destination succeeds but keeps the present path. PathPending staying false is
    // the sign that nothing was asked again.
    EXPECT_TRUE(agent.SetDestination({10, 0, 5}));
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.SetDestination({10, 0, 6}));
    EXPECT_TRUE(agent.PathPending());
    // The new destination can be read at once, while its path is still pending.
    EXPECT_EQ(agent.Destination(), Vec3(10, 0, 6));
}

TEST_F(NavMeshAgentTest, SetDestinationRefusedUnlessActiveAndPlaced) {
    struct Case {
        const char* name;
        Vec3 start;
        // Runs after the agent was added, so the last two cases start from an agent that had a
        // place on the mesh and then lost it.
        std::function<void(NavMeshAgent&)> prepare;
    };
    const Case cases[] = {
        {"off the mesh", {0, 30, 0}, [](NavMeshAgent&) {}},
        {"disabled", {0, 0, 0}, [](NavMeshAgent& a) { a.SetEnabled(false); }},
        {"inactive object", {0, 0, 0}, [](NavMeshAgent& a) { a.GetGameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the count of one below covers this case alone. The agent
        // 30 m up also logs a placement warning, but its text differs and is not counted.
        log.Clear();
        NavMeshAgent& agent = Agent(c.start, "Lost");
        c.prepare(agent);
        EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
        EXPECT_FALSE(agent.HasPath());
        EXPECT_EQ(
            log.Count(LogLevel::Warning,
                      "SetDestination refused on \"Lost\": the agent must be enabled, active and placed on a "
                      "navigation mesh"),
            1u);
        world.Destroy(agent.GetGameObject());
        Step();
    }
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshWarnsWithItsNameUntilWarped) {
    NavMeshAgent& agent = Agent({2, 30, 2}, "Floater");
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "NavMeshAgent on \"Floater\" is not near the navigation mesh of agent type 0 at (2.00, "
                     "30.00, 2.00); it stays off the mesh until warped"));
    // The target is 0.5 m above the floor. Warp takes the mesh point below it, so the transform
    // ends at height 0.
    EXPECT_TRUE(agent.Warp({2, 0.5f, 2}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(math::Distance(agent.GetTransform().Position(), {2, 0, 2}), 0, 0.01f);
}

TEST_F(NavMeshAgentTest, AnAgentDroppedWithinItsHeightAboveTheFloorLands) {
    struct Case {
        float height;
        float dropAbove;
        bool placed;
    };
    // The reach grows with Height: from 1.6 m up a 2 m agent lands and a 0.5 m agent does not. It
    // is not Height alone, since the 0.5 m agent still lands from 0.9 m.
    for (const Case& c : {Case{2.0f, 1.6f, true}, Case{0.5f, 0.9f, true}, Case{0.5f, 1.6f, false},
                          Case{2.0f, 2.5f, false}}) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << ", " << c.dropAbove << " m up");
        GameObject& object = world.CreateGameObject("Dropped");
        // The object stays inactive until Height is set, because placement happens on activation
        // and would otherwise use the default height.
        object.SetActive(false);
        object.GetTransform().SetPosition({3, c.dropAbove, 3});
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        agent.Height = c.height;
        object.SetActive(true);
        EXPECT_EQ(agent.IsOnNavMesh(), c.placed);
        if (c.placed) {
            EXPECT_NEAR(object.GetTransform().Position().y, 0, 0.01f);
        }
        world.Destroy(object);
        Step();
    }
}

TEST_F(NavMeshAgentTest, WarpPlacesTheAgentAndClearsThePath) {
    NavMeshAgent& agent = Agent({0, 0, 0});
    agent.BaseOffset = 0.5f;
    ASSERT_TRUE(agent.SetDestination({10, 0, 10}));
    Step(5);
    struct Case {
        Vec3 to;
        bool placed;
    };
    // The order matters: the successful warp comes first, and the two failures then have to leave
    // the agent where it put it. One target is 30 m above the floor, the other 40 m past its edge.
    for (const Case& c : {Case{{-5, 0.4f, 7}, true}, Case{{-5, 30, 7}, false}, Case{{60, 0, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y << ", " << c.to.z);
        const Vec3 before = agent.GetTransform().Position();
        EXPECT_EQ(agent.Warp(c.to), c.placed);
        if (!c.placed) {
            EXPECT_EQ(agent.GetTransform().Position(), before);
            continue;
        }
        EXPECT_NEAR(HorizontalDistance(agent.GetTransform().Position(), c.to), 0, 0.01f);
        // The height is the floor's 0 plus the BaseOffset of 0.5, not the 0.4 that was asked for.
        // The offset was changed after placement and takes effect here.
        EXPECT_NEAR(agent.GetTransform().Position().y, 0.5f, 0.01f);
        EXPECT_TRUE(agent.IsOnNavMesh());
        EXPECT_FALSE(agent.HasPath());
        EXPECT_FALSE(agent.PathPending());
        EXPECT_EQ(agent.RemainingDistance(), 0);
        // If the old destination were still followed, these 20 frames would carry the agent away
        // from the target.
        Step(20);
        EXPECT_NEAR(HorizontalDistance(agent.GetTransform().Position(), c.to), 0, 0.01f);
    }
}

TEST_F(NavMeshAgentTest, WarpOnADisabledAgentMovesOnlyTheTransform) {
    NavMeshAgent& agent = Agent({0, 0, 0});
    agent.SetEnabled(false);
    // A disabled agent is off the mesh, yet Warp still finds the floor point 0.3 m below the
    // target and moves the object there. Enabling it later places it from that position.
    EXPECT_TRUE(agent.Warp({4, 0.3f, 4}));
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_NEAR(math::Distance(agent.GetTransform().Position(), {4, 0, 4}), 0, 0.01f);
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, IsStoppedFreezesMovementAndKeepsThePath) {
    NavMeshAgent& agent = Agent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Step(40);
    ASSERT_GT(Speed(agent), 1);
    agent.SetIsStopped(true);
    EXPECT_TRUE(agent.IsStopped());
    // No step lies between the call and this check: stopping clears the velocity at once instead
    // of braking.
    EXPECT_EQ(Speed(agent), 0);
    const Vec3 frozen = agent.GetTransform().Position();
    Step(30);
    EXPECT_NEAR(math::Distance(agent.GetTransform().Position(), frozen), 0, 1e-3f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    agent.SetIsStopped(false);
    // Letting go resumes the path that was kept, so no new request is pending.
    EXPECT_FALSE(agent.PathPending());
    Step(10);
    EXPECT_GT(agent.GetTransform().Position().x, frozen.x + 0.1f);
    EXPECT_TRUE(StepUntil(
        [&] {
            return HorizontalDistance(agent.GetTransform().Position(), {10, 0, 0}) < 0.05f;
        },
        1000));
}

TEST_F(NavMeshAgentTest, DestinationSetWhileStoppedIsFollowedOnceLetGo) {
    NavMeshAgent& agent = Agent({0, 0, 0});
    const Vec3 placed = agent.GetTransform().Position();
    agent.SetIsStopped(true);
    ASSERT_TRUE(agent.SetDestination({0, 0, 10}));
    // The destination is accepted while stopped, but no movement may follow until the agent is let
    // go.
    Step(30);
    EXPECT_NEAR(math::Distance(agent.GetTransform().Position(), placed), 0, 1e-3f);
    agent.SetIsStopped(false);
    EXPECT_TRUE(StepUntil(
        [&] {
            return HorizontalDistance(agent.GetTransform().Position(), {0, 0, 10}) < 0.05f;
        },
        1000));
}

TEST_F(NavMeshAgentTest, ResetPathAndDisablingForgetTheDestination) {
    NavMeshAgent& agent = Agent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Step(20);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0);
    // The path is gone at once, but the agent may need some frames to lose its speed, so the
    // resting point is taken only after it has stopped.
    EXPECT_TRUE(StepUntil([&] { return Speed(agent) < 1e-3f; }, 200));
    const Vec3 rest = agent.GetTransform().Position();
    Step(20);
    EXPECT_NEAR(math::Distance(agent.GetTransform().Position(), rest), 0, 1e-3f);

    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    // Disabled before any step, so this drops a request that is still pending, where ResetPath
    // above dropped a finished path.
    agent.SetEnabled(false);
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
}

TEST_F(NavMeshAgentTest, MovingTheTransformReplacesTheAgentAndKeepsItsDestination) {
    NavMeshAgent& agent = Agent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Step(5);
    // A direct write to the transform, unlike Warp, keeps the destination. The agent picks up the
    // new position in the next step.
    agent.GetTransform().SetPosition({-10, 0, 8});
    Step();
    // The margin leaves room for the movement of that same step towards the destination.
    EXPECT_LT(HorizontalDistance(agent.NextPosition(), {-10, 0, 8}), 0.2f);
    EXPECT_EQ(agent.Destination(), Vec3(10, 0, 0));
    EXPECT_TRUE(StepUntil(
        [&] {
            return HorizontalDistance(agent.GetTransform().Position(), {10, 0, 0}) < 0.05f;
        },
        1500));
}

TEST_F(NavMeshAgentTest, MoveSlidesAlongTheMeshAndStopsAtItsEdge) {
    NavMeshAgent& agent = Agent({17, 0, 0});
    agent.Move({1, 0, 0});
    EXPECT_NEAR(agent.GetTransform().Position().x, 18, 0.01f);
    // 18 + 5 would be 23, past the floor. The move ends at 19.5, the floor's edge at 20 less the
    // agent's 0.5 m.
    agent.Move({5, 0, 0});
    EXPECT_NEAR(agent.GetTransform().Position().x, 19.5f, 0.05f);
}

TEST_F(NavMeshAgentTest, RebuildKeepsAgentsAndTheirDestinations) {
    NavMeshAgent& agent = Agent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Step(20);
    const float before = agent.GetTransform().Position().x;
    nav.Rebuild();
    // Checked without a step in between: the rebuild itself puts the agent back in its old place
    // on the new mesh.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.GetTransform().Position().x, before, 0.05f);
    EXPECT_EQ(agent.Destination(), Vec3(10, 0, 0));
    EXPECT_TRUE(StepUntil(
        [&] {
            return HorizontalDistance(agent.GetTransform().Position(), {10, 0, 0}) < 0.05f;
        },
        1500));
}

TEST_F(NavMeshAgentTest, ChangingTheAgentTypeMovesItToThatMesh) {
    nav.RegisterAgentType({3, "Wide", 1.0f, 2.0f, 0.4f, 45.0f});
    nav.Rebuild();
    // 19.3 lies on type 0's mesh, which ends at 19.5, but outside the wide one, so changing the
    // type must move the agent.
    NavMeshAgent& agent = Agent({19.3f, 0, 0});
    ASSERT_TRUE(agent.IsOnNavMesh());
    agent.AgentTypeId = 3;
    Step();
    ASSERT_TRUE(agent.IsOnNavMesh());
    // The wide type's mesh ends at 19 m.
    EXPECT_NEAR(agent.GetTransform().Position().x, 19.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, CrowdGrowsPastItsFirstCapacity) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 300; ++i) {
        // Rows of 20, 1.8 m apart in x and 1.2 m in z. Agent 0 stands at (-18, -18); agent 299 is
        // column 19 of row 14, at (16.2, -1.2). All 300 fit on the mesh.
        agents.push_back(&Agent({-18.0f + (i % 20) * 1.8f, 0, -18.0f + (i / 20) * 1.2f}));
        ASSERT_TRUE(agents.back()->IsOnNavMesh()) << i;
    }
    // The first ones joined before the crowd grew; they must still be steered.
    ASSERT_TRUE(agents.front()->SetDestination({-18, 0, 15}));
    ASSERT_TRUE(agents.back()->SetDestination({18, 0, 17}));
    Step(20);
    EXPECT_GT(Speed(*agents.front()), 0.5f);
    EXPECT_GT(Speed(*agents.back()), 0.5f);
}

// Not a fixture test, since the fixture adds a navigation system to its world.
TEST(NavMeshAgentWithoutSystemTest, WarnsOnceAndDoesNothing) {
    LogCapture log;
    World world;
    NavMeshAgent& agent = world.CreateGameObject("Alone").AddComponent<NavMeshAgent>();
    // Enables the agent a second time; neither that nor the failed Warp may repeat the warning.
    agent.SetEnabled(false);
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.Warp({0, 0, 0}));
    EXPECT_EQ(
        log.Count(LogLevel::Warning,
                  "NavMeshAgent on \"Alone\": the world has no NavigationSystem; the agent does nothing"),
        1u);
}

}  // namespace
}  // namespace engine::navtest
