/*
 * Runs enemies on a real navigation mesh and checks how they chase, pause, recover from a bad
 * spawn point and turn towards the player. The fixture spawns each enemy and registers it, and its
 * chase begins 4 s later, so the tests step past that time before they look at movement. The last
 * tests cover a simpler mover that sends an agent to one of several listed targets by index.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/NavMeshAgentFollowTargetAtDistance.h"
#include "enemies/NavMeshAgentMover.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// The registry has to exist before the first Spawn, which registers an enemy only when there is
// one.
class NavMeshAgentFollowTargetTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildFloor();
        MakeRegistry();
    }
    // Height is left out because the player's body is centred 1 m above the floor while the
    // enemy's position is near it.
    static float Flat(const engine::Vec3& a, const engine::Vec3& b) {
        return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
    }
};

// A faster kind gets a lower avoidance number: 100 - 11.4 = 88.6, cut down to 88.
TEST_F(NavMeshAgentFollowTargetTest, SetUpGivesTheAgentTheKindsMovement) {
    AI::Enemy& enemy = Spawn("Fast Enemy", {0, 0, 0}, nullptr);
    const engine::NavMeshAgent& agent = *enemy.Agent;
    EXPECT_FLOAT_EQ(agent.Speed, 3.8f);
    EXPECT_FLOAT_EQ(agent.StoppingDistance, 1);
    EXPECT_EQ(agent.ObstacleAvoidanceQuality, engine::NavObstacleAvoidance::Low);
    // floor(100 - 3 x 3.8)
    EXPECT_EQ(agent.AvoidancePriority, 88);
    EXPECT_FALSE(enemy.FollowTarget->followTargetData.IsRanged);
}

// The two start 16 m apart, so being within 7 m at 8 s means more than 9 m covered in 4 s of
// chasing. The player then jumps 12 m sideways, and the destination has to follow within half a
// second, well before the enemy arrives.
TEST_F(NavMeshAgentFollowTargetTest, ChasesAMovingPlayerOverTheMesh) {
    RecordingPlayer& player = MakePlayer({8, 0, 0});
    engine::GameObject& body = player.GetGameObject();
    AI::Enemy& enemy = Spawn("Simple Enemy", {-8, 0, 0}, &body);
    const engine::Vec3 start = enemy.GetTransform().Position();

    StepTo(3.9f);
    EXPECT_LT(Flat(enemy.GetTransform().Position(), start), 0.1f) << "chasing starts 4 s after the spawn";
    StepTo(8);
    EXPECT_LT(Flat(enemy.GetTransform().Position(), body.GetTransform().Position()), 7.0f);

    body.GetTransform().SetPosition({8, 1, 12});
    StepTo(8.5f);
    EXPECT_LT(Flat(enemy.FollowTarget->followTargetData.MoveTarget, body.GetTransform().Position()), 0.01f);
    StepTo(20);
    EXPECT_LT(Flat(enemy.GetTransform().Position(), body.GetTransform().Position()), 2.0f);
}

// A delayed call left over from one life would otherwise start a chase in the next one, at the
// wrong time.
TEST_F(NavMeshAgentFollowTargetTest, AnEnemyBackInItsPoolDropsItsPendingChase) {
    RecordingPlayer& player = MakePlayer({8, 0, 0});
    AI::Enemy& enemy = Spawn("Simple Enemy", {-8, 0, 0}, &player.GetGameObject());
    EXPECT_TRUE(enemy.FollowTarget->IsInvoking("StartChasing"));
    enemy.GetGameObject().SetActive(false);
    EXPECT_FALSE(enemy.FollowTarget->IsInvoking("StartChasing"));
}

// The world clock keeps running during the pause, so StepTo still ends; only the game state tells
// the enemies to stop. The position is noted 0.2 s into the pause, once the agents have had time
// to switch off.
TEST_F(NavMeshAgentFollowTargetTest, WhilePausedAgentsAreOffAndGetNoDestination) {
    RecordingPlayer& player = MakePlayer({8, 0, 0});
    AI::Enemy& enemy = Spawn("Simple Enemy", {-8, 0, 0}, &player.GetGameObject());
    StepTo(5);
    Game().IsPaused = true;
    StepTo(5.2f);
    const engine::Vec3 held = enemy.GetTransform().Position();
    const engine::Vec3 destination = enemy.Agent->Destination();
    // This move is far beyond the 0.25 m that normally triggers a new destination, so an unchanged
    // one shows that the pause blocks it.
    player.GetGameObject().GetTransform().SetPosition({8, 1, 10});
    StepTo(7);
    EXPECT_FALSE(enemy.Agent->Enabled());
    EXPECT_EQ(enemy.GetTransform().Position(), held);
    EXPECT_EQ(enemy.Agent->Destination(), destination);

    Game().IsPaused = false;
    StepTo(8);
    EXPECT_TRUE(enemy.Agent->Enabled());
    EXPECT_GT(Flat(enemy.GetTransform().Position(), held), 0.5f);
}

// The floor ends at z = 20, which puts the spawn point 15 m outside it. Spawn records 35 as the
// SpawnLocation, so a value of at most 20 shows that the warp rewrites it too.
TEST_F(NavMeshAgentFollowTargetTest, AnEnemyOffTheMeshIsWarpedToItWithinFiftyMetres) {
    AI::Enemy& enemy = Spawn("Simple Enemy", {0, 0, 35}, nullptr);
    StepTo(4.1f);
    EXPECT_TRUE(enemy.Agent->IsOnNavMesh());
    EXPECT_LE(enemy.SpawnLocation.z, 20.0f);
    EXPECT_EQ(enemy.FollowTarget->ActiveSurface, 0);
}

TEST_F(NavMeshAgentFollowTargetTest, ARangedEnemyAtItsHoldPointFacesThePlayer) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    AI::Enemy& enemy = Spawn("Ranged Enemy", {5, 0, 0}, &player.GetGameObject());
    // Casting to a reference throws if the kind's template carries another chaser, which ends the
    // test instead of continuing with a null pointer.
    auto& chaser = dynamic_cast<AI::NavMeshAgentFollowTargetAtDistance&>(*enemy.FollowTarget);
    EXPECT_TRUE(chaser.followTargetData.IsRanged);
    EXPECT_FLOAT_EQ(chaser.followTargetData.AttackRadius, 7);
    // Starts the enemy facing away from the -x direction, so the final check can pass only if it
    // has turned.
    enemy.GetTransform().SetEulerAngles({0, 0, 0});
    StepTo(4.1f);
    // Held where it stands: the player is in sight and in range.
    chaser.followTargetData.HasLineOfSight = true;
    // A destination equal to its own position is how a ranged enemy is told to hold, and turning
    // towards the player is expected in that state.
    chaser.followTargetData.MoveTarget = enemy.GetTransform().Position();
    StepTo(4.6f);
    const engine::Vec3 forward = enemy.GetTransform().Forward();
    // -0.99 allows about 8 degrees of error.
    EXPECT_LT(forward.x, -0.99f) << "looks from x = 5 towards the player at x = 0";
}

class NavMeshAgentMoverTest : public NavMeshAgentFollowTargetTest {};

// The mover compares MoveToTargetIndex with LastMoveTarget and acts only when they differ. Setting
// a foreign destination in between makes a repeated send visible, because it would be overwritten.
TEST_F(NavMeshAgentMoverTest, SendsTheAgentOncePerIndexChange) {
    engine::GameObject& walker = world.CreateGameObject("Walker");
    // Kept inactive while it is assembled, so the mover does not run before its targets are in the
    // list.
    walker.SetActive(false);
    auto& agent = walker.AddComponent<engine::NavMeshAgent>();
    auto& mover = walker.AddComponent<AI::NavMeshAgentMover>();
    for (const engine::Vec3& at : {engine::Vec3{5, 0, 0}, engine::Vec3{-5, 0, 5}}) {
        engine::GameObject& point = world.CreateGameObject("Point");
        point.GetTransform().SetPosition(at);
        mover.Targets.emplace_back(&point);
    }
    walker.SetActive(true);
    StepTo(0.2f);
    EXPECT_EQ(agent.Destination(), engine::Vec3(5, 0, 0));
    EXPECT_EQ(mover.LastMoveTarget, 0);

    // The same index again sends nothing, even when the agent was given another destination.
    agent.SetDestination({0, 0, -5});
    StepTo(0.5f);
    EXPECT_EQ(agent.Destination(), engine::Vec3(0, 0, -5));

    mover.MoveToTargetIndex = 1;
    StepTo(0.7f);
    EXPECT_EQ(agent.Destination(), engine::Vec3(-5, 0, 5));
}

// The target list is empty and the index is 3, so the mover has nothing to look up. It must log
// the walker's name and the index and leave the agent without a path.
TEST_F(NavMeshAgentMoverTest, AnIndexOutsideTheTargetsWarnsAndKeepsTheDestination) {
    engine::GameObject& walker = world.CreateGameObject("Walker");
    walker.SetActive(false);
    auto& agent = walker.AddComponent<engine::NavMeshAgent>();
    auto& mover = walker.AddComponent<AI::NavMeshAgentMover>();
    mover.MoveToTargetIndex = 3;
    walker.SetActive(true);
    StepTo(0.2f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "NavMeshAgentMover on Walker has no target at index 3"));
    EXPECT_FALSE(agent.HasPath());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
