/*
 * Tests how enemies lose and regain speed, and how trigger areas slow or hurt what is inside them.
 * The slow tests call GetSlowed on an enemy or hand colliders to an area's trigger callbacks, then
 * step the world and read the agent's speed. The damage tests do the same with a player that
 * records its hits, and time the checks around an area's one-second passes. Time moves only
 * through Step and StepTo, so the moment read from Now() before stepping is the zero point of the
 * checks that follow.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/ConstantAreaDamage.h"
#include "enemies/SlowableArea.h"
#include "enemies/SlowableEnemy.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Records the slow calls it receives.
class RecordingSlowable : public Dunmarch::Slowable {
public:
    // Keeps the percentages in call order, so a test can check both how often and how strongly it
    // was slowed. The regain flag is not recorded here.
    void GetSlowed(float MovespeedReductionPercent, bool /*AutoRegenerateSpeed*/) override {
        Slows.push_back(MovespeedReductionPercent);
    }
    void RegainSpeed() override { ++Regains; }
    std::vector<float> Slows;
    int Regains = 0;
};

// Trigger callbacks are called by hand in these tests, so entering and leaving happen at the exact
// step a test picks and do not depend on where the bodies stand.
class SlowAndAreaTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildFloor();
    }
    // Looks on the enemy's own object and dereferences the result, so the enemy must carry a
    // SlowableEnemy there.
    AI::SlowableEnemy& Slowable(AI::Enemy& enemy) {
        return *enemy.GetGameObject().GetComponent<AI::SlowableEnemy>();
    }
    // The collider is taken from the component's own object, not from a parent or child, and must
    // exist there.
    engine::Collider& BodyOf(engine::Component& component) {
        return *component.GetGameObject().GetComponent<engine::Collider>();
    }
    // A damage area of 4 a second, enabled (its first pass runs at once, over nobody).
    AI::ConstantAreaDamage& DamageArea(const char* name) {
        // The object is inactive while the component is added and set up, because switching it on
        // starts the damage loop; DamagePerSecond has to be in place by then.
        engine::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        auto& area = object.AddComponent<AI::ConstantAreaDamage>();
        area.DamagePerSecond = 4;
        object.SetActive(true);
        return area;
    }
    // Simple Enemy: speed 2.5, slowed down to 1.5 at most.
    AI::Enemy& Walker() {
        AI::Enemy& enemy = Spawn("Simple Enemy", {0, 0, 0}, nullptr);
        Step();
        return enemy;
    }
};

// The 0.9 appears in none of the expected speeds: the ramp moves in fixed steps of 0.025, and the
// percentage does not change their size here.
TEST_F(SlowAndAreaTest, OneSlowRampsDownUntilTheRegainStartsThenRampsBack) {
    AI::Enemy& enemy = Walker();
    const float speed = enemy.Agent->Speed;
    Slowable(enemy).GetSlowed(0.9f, true);
    StepTo(Now() + 0.55f);
    const float lowest = enemy.Agent->Speed;
    // Four or five steps of 0.025 before the regain 0.5 s later.
    EXPECT_GE(speed - lowest, 0.1f - 1e-4f);
    // Five steps of 0.025 make 0.125 and four make 0.1. Both are accepted because the fifth step
    // and the start of the regain fall at about the same moment, 0.5 s after the slow.
    EXPECT_LE(speed - lowest, 0.125f + 1e-4f);
    StepTo(Now() + 0.65f);
    EXPECT_NEAR(enemy.Agent->Speed, lowest + 0.025f, 1e-4f) << "one step of regain every 0.6 s";
    // At most five steps were lost and one is back, so 6 s at one step per 0.6 s is more than the
    // ramp needs to finish.
    StepTo(Now() + 6);
    // The ramp ends on the step that passes the starting speed, so the final speed lies above it
    // by no more than one step of 0.025.
    EXPECT_GT(enemy.Agent->Speed, speed);
    EXPECT_LE(enemy.Agent->Speed, speed + 0.025f + 1e-4f);
    EXPECT_FALSE(Slowable(enemy).IsSlowed);
}

// Passing false leaves out the delayed regain, so the repeated slows work against nothing and the
// speed can settle on its floor.
TEST_F(SlowAndAreaTest, KeptSlowedAnEnemyStopsAtOneBelowItsSpeed) {
    AI::Enemy& enemy = Walker();
    for (int i = 0; i < 250; ++i) {
        Slowable(enemy).GetSlowed(0.5f, false);
        Step();
    }
    EXPECT_NEAR(enemy.Agent->Speed, enemy.MinimumSpeed, 1e-4f);
    EXPECT_NEAR(enemy.MinimumSpeed, enemy.Speed - 1, 1e-6f);
}

TEST_F(SlowAndAreaTest, AnEnemySlowerThanOneMetreASecondStopsAtAStandstill) {
    AI::Enemy& enemy = Walker();
    enemy.Speed = 0.05f;
    // The floor becomes 0.05 - 1 = -0.95 here, below zero. Two steps of 0.025 already use up the
    // 0.05, and the remaining calls show that the speed holds at 0 and does not go on towards the
    // negative floor.
    enemy.MinimumSpeed = enemy.Speed - 1;
    enemy.Agent->Speed = 0.05f;
    for (int i = 0; i < 50; ++i) {
        Slowable(enemy).GetSlowed(0.5f, false);
        Step();
    }
    EXPECT_FLOAT_EQ(enemy.Agent->Speed, 0);
}

TEST_F(SlowAndAreaTest, ASlowingAreaSlowsWhileInsideAndReleasesOnLeaving) {
    AI::Enemy& enemy = Walker();
    const float speed = enemy.Agent->Speed;
    auto& area = world.CreateGameObject("Web").AddComponent<AI::SlowableArea>();
    engine::Collider& body = BodyOf(enemy);

    area.OnTriggerEntered(body);
    // 0.025 every 0.1 s: the 1 m/s to the floor takes 4 s.
    for (int i = 0; i < 250; ++i) {
        area.OnTriggerStaying(body);
        Step();
    }
    EXPECT_NEAR(enemy.Agent->Speed, speed - 1, 1e-4f);
    area.OnTriggerExited(body);
    EXPECT_TRUE(area.Slowables.empty());
    EXPECT_FALSE(Slowable(enemy).IsSlowed) << "regaining starts at once on leaving";
    // The last slow's own delayed regain, 0.5 s after it, starts the ramp over once.
    StepTo(Now() + 1.1f);
    // Counted from the last slow, 0.5 s until the ramp starts over and 0.6 s until its first step
    // make 1.1 s, so a single step of 0.025 is back.
    EXPECT_NEAR(enemy.Agent->Speed, speed - 1 + 0.025f, 1e-4f);
}

TEST_F(SlowAndAreaTest, SwitchingTheAreaOffReleasesWhatIsInside) {
    AI::Enemy& enemy = Walker();
    auto& area = world.CreateGameObject("Web").AddComponent<AI::SlowableArea>();
    area.OnTriggerEntered(BodyOf(enemy));
    // The second entry of the same body must not add it again; a duplicate would remain in the
    // list after one exit.
    area.OnTriggerEntered(BodyOf(enemy));
    EXPECT_EQ(area.Slowables.size(), 1u);
    StepTo(Now() + 0.3f);
    ASSERT_TRUE(Slowable(enemy).IsSlowed);
    // No exit is reported when an area is switched off, so disabling has to release the enemy
    // itself.
    area.SetEnabled(false);
    EXPECT_FALSE(Slowable(enemy).IsSlowed);
    // A disabled area slows nothing.
    area.OnTriggerStaying(BodyOf(enemy));
    EXPECT_FALSE(Slowable(enemy).IsSlowed);
}

// The player's slow target is on its root; the collider that meets the area sits on its body.
TEST_F(SlowAndAreaTest, ASlowingAreaFindsTheSlowTargetAboveTheCollider) {
    struct Case {
        const char* name;
        int levelsAbove;
    };
    const Case cases[] = {{"on the collider's object", 0}, {"on the parent", 1}, {"on the root", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Player -> Rig -> Body; the collider on Body, the slow target levelsAbove higher.
        std::vector<engine::GameObject*> chain{&world.CreateGameObject("Player")};
        // Each new object is hung under the one added before it, so chain[0] is the root and the
        // last entry carries the collider.
        for (const char* name : {"Rig", "Body"}) {
            chain.push_back(&world.CreateGameObject(name));
            chain.back()->GetTransform().SetParent(&chain[chain.size() - 2]->GetTransform(), false);
        }
        auto& collider = chain.back()->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
        // With three objects, levelsAbove 0 picks index 2 (Body), 1 picks index 1 (Rig) and 2
        // picks index 0 (Player).
        auto& target = chain[chain.size() - 1 - c.levelsAbove]->AddComponent<RecordingSlowable>();
        auto& area = world.CreateGameObject("Web").AddComponent<AI::SlowableArea>();
        area.SlowAmount = 0.3f;

        area.OnTriggerEntered(collider);
        area.OnTriggerStaying(collider);
        // One slow comes from entering and one from staying, both with the area's SlowAmount.
        EXPECT_EQ(target.Slows, (std::vector<float>{0.3f, 0.3f}));
        EXPECT_EQ(area.Slowables.size(), 1u);
        area.OnTriggerExited(collider);
        EXPECT_EQ(target.Regains, 1);
        EXPECT_TRUE(area.Slowables.empty());
    }
}

TEST_F(SlowAndAreaTest, ADisabledDamageAreaDealsNothingAndRestartsWhenEnabled) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    AI::ConstantAreaDamage& area = DamageArea("Web");
    area.OnTriggerEntered(BodyOf(player));
    const float start = Now();
    StepTo(start + 1.05f);
    ASSERT_EQ(player.Taken.size(), 1u);
    area.SetEnabled(false);
    StepTo(start + 4.05f);
    EXPECT_EQ(player.Taken.size(), 1u) << "switched off";
    // Switched on, off and on again: one damage loop, whose first pass (at once) found the list
    // emptied, so the player entering now is hurt once a second from a second on.
    area.SetEnabled(true);
    area.SetEnabled(false);
    area.SetEnabled(true);
    // Disabling emptied the area's list, so the player has to enter again to be hurt.
    area.OnTriggerEntered(BodyOf(player));
    const float restarted = Now();
    StepTo(restarted + 0.95f);
    EXPECT_EQ(player.Taken.size(), 1u);
    StepTo(restarted + 2.05f);
    // One hit from before plus two from the passes at 1 s and 2 s. A second loop left over from
    // the quick switching would have added more.
    EXPECT_EQ(player.Taken.size(), 3u);
}

TEST_F(SlowAndAreaTest, AreaDamageComesOnceASecondStartingAtTheNextPass) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    AI::ConstantAreaDamage& area = DamageArea("Cloud");
    const float passed = Now();
    // Moves just past the pass made on enabling, so the player has nearly a whole second to wait
    // for its first hit.
    Step();
    area.OnTriggerEntered(BodyOf(player));
    StepTo(passed + 0.95f);
    EXPECT_TRUE(player.Taken.empty()) << "entered just after a pass";
    StepTo(passed + 3.05f);
    EXPECT_EQ(player.Taken, (std::vector<int>{4, 4, 4}));
    area.OnTriggerExited(BodyOf(player));
    // Covers two more passes, at 4 s and 5 s, which must miss the player that has left.
    StepTo(passed + 5.05f);
    EXPECT_EQ(player.Taken.size(), 3u);
}

TEST_F(SlowAndAreaTest, AreaDamageSkipsPausedSeconds) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    engine::GameObject& cloud = world.CreateGameObject("Cloud");
    cloud.SetActive(false);
    auto& area = cloud.AddComponent<AI::ConstantAreaDamage>();
    area.DamagePerSecond = 4;
    // The player is put in the list by hand before the area is switched on and is reported by the
    // trigger afterwards, yet must be hurt only once per pass.
    area.Attackables.emplace_back(&player);
    cloud.SetActive(true);
    area.OnTriggerEntered(BodyOf(player));
    const float start = Now();
    Game().IsPaused = true;
    StepTo(start + 2.05f);
    EXPECT_TRUE(player.Taken.empty());
    Game().IsPaused = false;
    StepTo(start + 3.05f);
    // Only the pass after the pause hits. Passes that fell into the pause are dropped and not made
    // up for later.
    EXPECT_EQ(player.Taken.size(), 1u);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
