/*
 * Checks how the attack radii of a boss decide between chasing, attacking and leaping. Most tests
 * put the boss at the origin and the player on the z axis, so the player's z is the distance that
 * decides, and then step time past the spawn animation or the jump cool-down. Outcomes are read
 * from the boss's state and from the attacks and jumps that TestBoss records, not from damage to
 * the player. No registry is made, so SpawnBoss skips the registration.
 */
#include <gtest/gtest.h>

#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/BossRangedAttackRadius.h"
#include "enemies/bosses/JumpAttackRadius.h"
#include "engine/physics/SphereCollider.h"
#include "tests/enemies/bosses/BossFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using State = AI::Bosses::BaseBoss::State;

class BossAttackRadiusTest : public BossFixture {
protected:
    // A jump radius on a child of the boss, reaching 10 m around it.
    AI::JumpAttackRadius& AddJumpRadius(TestBoss& boss) {
        engine::GameObject& child = world.CreateGameObject("Jump Radius", &boss.GetTransform());
        child.SetLayer(engine::Layers::NameToLayer("EnemyAttack"));
        // Raised by 1 m to the height of the player's body centre, which MakePlayer also puts 1 m
        // above the feet.
        child.GetTransform().SetLocalPosition({0, 1, 0});
        auto& sphere = child.AddComponent<engine::SphereCollider>();
        sphere.Radius = 10;
        sphere.IsTrigger = true;
        // Added last, when the trigger sphere is already on the object with its reach set.
        return child.AddComponent<AI::JumpAttackRadius>();
    }
};

TEST_F(BossAttackRadiusTest, MeleeRadiusHandsTheAttackToTheBoss) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    RecordingPlayer& player = MakePlayer({0, 0, 1});
    // The extra 0.2 s is ten frames, enough for the first attack after the spawn animation but not
    // for a second one.
    StepTo(Now() + AI::Enemy::SPAWN_ANIMATION_TIME + 0.2f);
    EXPECT_EQ(boss.ActiveState(), State::ATTACK);
    EXPECT_EQ(boss.Attacks, 1);
    // TestBoss only counts the attack, so an untouched player shows that the radius did not deal
    // the damage itself.
    EXPECT_TRUE(player.Taken.empty());
}

TEST_F(BossAttackRadiusTest, StoppingReturnsTheBossToChaseAndKeepsTheVictim) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    MakePlayer({0, 0, 1});
    StepTo(Now() + AI::Enemy::SPAWN_ANIMATION_TIME + 0.2f);
    AI::Bosses::BossAttackRadius& radius = *boss.BossAttackRadius.Get();
    ASSERT_EQ(boss.ActiveState(), State::ATTACK);
    radius.StopAttacking();
    EXPECT_EQ(boss.ActiveState(), State::CHASE);
    // Stopping also clears the attack count, so the next combo starts from zero. The victim is
    // kept, but the pending attack attempt must be gone.
    EXPECT_EQ(boss.Attacks, 0);
    EXPECT_TRUE(radius.AttackableObject);
    EXPECT_FALSE(radius.IsInvoking(radius.TryAttackMethodName));
}

TEST_F(BossAttackRadiusTest, RangedRadiusBuildsNoBulletPoolAndHandsAttacksToTheBoss) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    RecordingPlayer& player = MakePlayer({0, 0, 5});
    engine::GameObject& child = world.CreateGameObject("Ranged Radius", &boss.GetTransform());
    auto& ranged = child.AddComponent<AI::Bosses::BossRangedAttackRadius>();
    EXPECT_EQ(ranged.Boss.Get(), &boss);
    EXPECT_EQ(engine::ObjectPool::Find(world, AI::RangeAttackRadius::ENEMY_BULLET_POOL_NAME), nullptr);
    EXPECT_EQ(CountLogs(engine::LogLevel::Warning, "No enemy bullet"), 0);
    ranged.Attack();
    EXPECT_EQ(boss.ActiveState(), State::CHASE) << "no victim known yet";
    // The child was given no collider, so the victim is set by hand. The call before this one
    // shows that an attack without a victim leaves the boss chasing.
    ranged.AttackableObject = &player;
    ranged.Attack();
    EXPECT_EQ(boss.ActiveState(), State::ATTACK);
    ranged.StopAttacking();
    EXPECT_EQ(boss.ActiveState(), State::CHASE);
}

TEST_F(BossAttackRadiusTest, JumpRadiusLeapsOnlyAtAVictimOutOfReachAfterItsCooldown) {
    struct Case {
        float distance;
        // Seconds since the last melee attack.
        float wait;
        bool jumps;
    };
    // The first case meets both conditions. The second fails on distance alone, as 1.5 m is within
    // reach, and the third on time alone, as 9 s is shorter than the cool-down.
    const Case cases[] = {{2.5f, 10.5f, true}, {1.5f, 10.5f, false}, {2.5f, 9.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        TestBoss& boss = SpawnBoss({0, 0, 0});
        // With the agent off the boss stays where it is, so the distance remains the one given by
        // the case.
        boss.Agent->SetEnabled(false);
        RecordingPlayer& player = MakePlayer({0, 0, c.distance});
        AI::JumpAttackRadius& jump = AddJumpRadius(boss);
        // The clock runs on from case to case, so the cool-down is counted from now and not from
        // zero.
        jump.LastAttackTime = Now();
        // The pool may hand out a boss used in an earlier case, and its set-up does not clear the
        // recorded jumps. Only the growth of the list counts.
        const std::size_t jumpsBefore = boss.Jumps.size();
        StepTo(Now() + c.wait);
        ASSERT_EQ(jump.AttackableGameObject.Get(), &player.GetGameObject());
        if (c.jumps) {
            ASSERT_EQ(boss.Jumps.size(), jumpsBefore + 1);
            EXPECT_NEAR(boss.Jumps.back().z, c.distance, 0.01f);
            EXPECT_TRUE(jump.IsJumpAttacking);
        } else {
            EXPECT_EQ(boss.Jumps.size(), jumpsBefore);
        }
        // Radius, boss and player are switched off so that the next case meets only its own pair.
        jump.GetGameObject().SetActive(false);
        boss.GetGameObject().SetActive(false);
        player.GetGameObject().SetActive(false);
        Step();
    }
}

TEST_F(BossAttackRadiusTest, AJumpBlocksTheNextForThreeQuartersOfASecondAndKeepsTheCooldown) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    boss.Agent->SetEnabled(false);
    MakePlayer({0, 0, 4});
    AI::JumpAttackRadius& jump = AddJumpRadius(boss);
    // The last attack time is still 0, so the cool-down ends at about 10 s and the first leap
    // follows within 0.05 s.
    StepTo(10.05f);
    ASSERT_EQ(boss.Jumps.size(), 1u);
    const float jumpedAt = boss.JumpTimes[0];
    StepTo(jumpedAt + AI::JumpAttackRadius::JUMP_ATTACK_DURATION - 0.05f);
    EXPECT_TRUE(jump.IsJumpAttacking);
    EXPECT_EQ(boss.Jumps.size(), 1u);
    // No melee attack happened, so the cool-down is still over: the first check after the jump
    // ended leaps again.
    StepTo(jumpedAt + 1.0f);
    EXPECT_FLOAT_EQ(jump.LastAttackTime, 0);
    ASSERT_EQ(boss.Jumps.size(), 2u);
    // The second leap may not come before the first has ended, less 1 ms for rounding. It must
    // come by the next distance check, with one frame to spare.
    EXPECT_GE(boss.JumpTimes[1] - jumpedAt, AI::JumpAttackRadius::JUMP_ATTACK_DURATION - 1e-3f);
    EXPECT_LE(boss.JumpTimes[1] - jumpedAt, AI::JumpAttackRadius::JUMP_ATTACK_DURATION +
                                                AI::JumpAttackRadius::DISTANCE_CHECK_INTERVAL + kFrame);
}

TEST_F(BossAttackRadiusTest, JumpRadiusNeedsAClearLine) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    boss.Agent->SetEnabled(false);
    MakePlayer({0, 0, 5});
    engine::GameObject& wall = world.CreateGameObject("Wall");
    wall.GetTransform().SetPosition({0, 1, 2.5f});
    // The wall reaches from z = 2.25 to 2.75 and from the floor to 2 m, between the boss at 0 and
    // the player at 5.
    wall.AddComponent<engine::BoxCollider>().Size = {4, 2, 0.5f};
    AI::JumpAttackRadius& jump = AddJumpRadius(boss);
    // At 11 s the cool-down is over, so the wall alone holds the leap back. Once it is gone, ten
    // frames (0.2 s) suffice for the next check to leap.
    StepTo(11);
    EXPECT_FALSE(jump.HasLineOfSight());
    EXPECT_TRUE(boss.Jumps.empty());
    wall.SetActive(false);
    Step(10);
    EXPECT_EQ(boss.Jumps.size(), 1u);
}

TEST_F(BossAttackRadiusTest, JumpRadiusAttacksInReachAtTheBossAttackRate) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    // This is the distance that gives no leap in the case table, so the radius has to attack
    // instead and stamp the time of that attack.
    MakePlayer({0, 0, 1.5f});
    AI::JumpAttackRadius& jump = AddJumpRadius(boss);
    StepTo(1.1f);
    EXPECT_EQ(boss.ActiveState(), State::ATTACK);
    EXPECT_NEAR(jump.LastAttackTime, 1.0f, 0.05f);
    EXPECT_TRUE(boss.Jumps.empty());
}

TEST_F(BossAttackRadiusTest, AVictimOutOfReachSendsTheBossBackToChase) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    MakePlayer({0, 0, 6});
    AI::JumpAttackRadius& jump = AddJumpRadius(boss);
    Step();
    // The state is forced after one step, which lets the radius notice the player. At 6 m the
    // player is out of reach but inside the 10 m sphere, so the boss must chase again without
    // losing its victim.
    boss.SetActiveState(State::ATTACK);
    Step(8);
    EXPECT_EQ(boss.ActiveState(), State::CHASE);
    EXPECT_TRUE(jump.AttackableGameObject);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
