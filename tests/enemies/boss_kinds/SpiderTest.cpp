/*
 * Checks the Spider boss: egg volleys, jump attack, web, pause behaviour and its handling of bad
 * configurations or attack numbers. Most tests start with Spawn, which puts a player ahead of the
 * boss; those that need no player spawn the boss with a null target. Attacks are started by
 * calling the boss directly and finished with EndAttack, where 2 ends a jump and 3 ends the web.
 * Results are read from the state, the two attack radii, the agent, the egg pools and the error
 * log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BossKindFixture.h"
#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/JumpAttackRadius.h"
#include "enemies/bosses/Spider.h"
#include "enemies/bosses/SpiderScriptableObject.h"
#include "enemies/bosses/ThrowObjectInRadius.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using AI::Bosses::Spider;
using AI::Bosses::SpiderScriptableObject;

class SpiderTest : public BossKindFixture {
protected:
    // A Spider at the origin and a player standing still `distance` metres ahead (+z).
    Spider& Spawn(Model::Difficulty difficulty = Model::Difficulty::Classic, float distance = 6) {
        SetDifficulty(difficulty);
        player = &MakePlayer({0, 0, distance});
        return SpawnBoss<Spider>("Spider", {0, 0, 0}, &player->GetGameObject());
    }
    // Thrown eggs so far: those in flight and those that landed (none hatches within these tests).
    int EggsThrown() { return InUse("Spider Egg Throwable Pool") + InUse("Spider Egg Pool"); }
    // Uses at(), so an index past the configured skills throws instead of reading beyond the end.
    static const AI::Bosses::BossScriptableObject::Skill& Skill(const Spider& spider, int index) {
        return spider.Skills.at(index);
    }
    // Stays null in tests that spawn the boss without calling Spawn.
    RecordingPlayer* player = nullptr;
};

TEST_F(SpiderTest, EachEggVolleyHasOneEggMoreThanTheDifficultyIndex) {
    struct Case {
        Model::Difficulty difficulty;
        int eggs;
    };
    const Case cases[] = {{Model::Difficulty::Classic, 1},
                          {Model::Difficulty::Hard, 2},
                          {Model::Difficulty::Nightmare, 3},
                          {Model::Difficulty::Challenge, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        SetDifficulty(c.difficulty);
        // Eggs from earlier cases are still in the pools, so each case compares with the count at
        // its start.
        const int before = EggsThrown();
        Spider& spider = SpawnBoss<Spider>("Spider", {0, 0, 0}, nullptr);
        // Just past the first volley and well short of the second, so exactly one volley is
        // counted.
        StepTo(Now() + Spider::EGG_VOLLEY_INTERVAL + 0.03f);
        EXPECT_EQ(EggsThrown() - before, c.eggs);
        // Switched off so that this Spider lays no more eggs during the next case.
        spider.GetGameObject().SetActive(false);
    }
}

TEST_F(SpiderTest, EggsComeForFourSecondsAndASpiderFromThePoolLaysThemAgain) {
    Spider& first = Spawn();
    StepTo(Now() + 5);
    // On Classic a volley is a single egg, so the number of eggs equals the number of volleys.
    const int volleys = EggsThrown();
    EXPECT_GE(volleys, 7);
    EXPECT_LE(volleys, 8);
    EXPECT_FALSE(first.ThrowObjectInRadius->Enabled());

    first.TakeDamage(first.health, "player");
    StepTo(Now() + 2);
    ASSERT_FALSE(first.GetGameObject().ActiveSelf());
    SpawnBoss<Spider>("Spider", {5, 0, 0}, nullptr);  // the pool's other Spider
    Spider& reused = SpawnBoss<Spider>("Spider", {-5, 0, 0}, nullptr);
    // Proves that the pool handed back the Spider whose egg thrower had been switched off. With a
    // different one, the next check would say nothing about reuse.
    ASSERT_EQ(&reused, &first);
    EXPECT_TRUE(reused.ThrowObjectInRadius->Enabled());
}

TEST_F(SpiderTest, AJumpLandsOneMetreShortOfItsTargetAndItsEndHurtsAndReturnsToTheMesh) {
    Spider& spider = Spawn(Model::Difficulty::Hard);
    const engine::Vec3 target = player->GetTransform().Position() - engine::math::kUp;
    // The Spider starts at z = 0 and the target is at z = 6, so it should land at z = 5.
    spider.DoJumpAttack(target);
    EXPECT_EQ(spider.ActiveState(), State::ATTACK2);
    // The agent is off while the jump moves the transform and comes back on after the landing.
    EXPECT_FALSE(spider.Agent->Enabled());
    EXPECT_FALSE(spider.BossAttackRadius->GetGameObject().ActiveSelf());
    // JumpSpeed is the length of the jump in seconds here, not a velocity.
    StepTo(Now() + spider.JumpSpeed + 0.1f);
    const engine::Vec3 landed = spider.GetTransform().Position();
    EXPECT_NEAR(landed.x, target.x, 1e-4f);
    EXPECT_NEAR(landed.z, target.z - 1, 1e-4f) << "on the Spider's own side";
    EXPECT_TRUE(spider.Agent->Enabled());

    spider.JumpAttackRadius->AttackableObject = player;
    // The damage is dealt by the end of the attack and not by the landing, so the victim has to be
    // set before this call.
    spider.EndAttack(2);
    EXPECT_EQ(player->Taken, (std::vector<int>{Skill(spider, SpiderScriptableObject::JUMP_SKILL).Damage}));
    EXPECT_EQ(spider.ActiveState(), State::CHASE);
    EXPECT_TRUE(spider.BossAttackRadius->GetGameObject().ActiveSelf());
    EXPECT_TRUE(spider.JumpAttackRadius->GetGameObject().ActiveSelf());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Unable to warp spider"), 0u);
}

TEST_F(SpiderTest, ALandingOffTheMeshStaysWhereItIsAndIsReported) {
    Spider& spider = Spawn(Model::Difficulty::Hard);
    // Puts the Spider in the state it has in mid-jump, with its agent off, before moving it far
    // away from the mesh.
    spider.Agent->SetEnabled(false);
    spider.GetTransform().SetPosition({100, 0, 0});
    spider.EndAttack(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Unable to warp spider to (100.00, 0.00, 0.00) because no nav mesh was nearby"));
}

TEST_F(SpiderTest, WhileTheWebIsOutItNeitherBitesNorJumpsAndAJumpOrderedMeanwhileFollowsIt) {
    Spider& spider = Spawn(Model::Difficulty::Nightmare);
    // The player stands 6 metres away, within the web's range of seven, so the web goes out at
    // once.
    spider.TryDoSpitWeb();
    ASSERT_TRUE(spider.IsWebOut());
    EXPECT_EQ(spider.ActiveState(), State::ATTACK3);
    EXPECT_FALSE(spider.BossAttackRadius->GetGameObject().ActiveSelf());
    EXPECT_FALSE(spider.JumpAttackRadius->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(spider.SlowArea->SlowAmount, Skill(spider, SpiderScriptableObject::WEB_SKILL).SlowAmount);
    EXPECT_EQ(spider.WebDamageArea->DamagePerSecond, Skill(spider, SpiderScriptableObject::WEB_SKILL).Damage);

    // A victim is in reach, so an empty Taken cannot be put down to there being nobody to bite.
    spider.BossAttackRadius->AttackableObject = player;
    spider.DoAttack();
    EXPECT_TRUE(player->Taken.empty());
    const engine::Vec3 ordered{0, 0, 4};
    // The jump is not started, as the state stays ATTACK3; its position is kept until the web
    // ends.
    spider.DoJumpAttack(ordered);
    EXPECT_EQ(spider.ActiveState(), State::ATTACK3);

    StepTo(Now() + 2.5f);
    // From here on the Spider chases the origin, where it stands, and the player is out of jump range.
    spider.FollowTarget->FollowTarget = {};
    player->GetTransform().SetPosition({0, 1, 30});
    // A listener records the jump, because the state may have changed back to CHASE by the time
    // the loop is over.
    bool jumped = false;
    spider.OnActiveStateChanged.Subscribe(
        [&jumped](State, State to) { jumped = jumped || to == State::ATTACK2; });
    spider.EndAttack(3);
    EXPECT_FALSE(spider.IsWebOut());
    // The greatest z is kept instead of the final one, since the Spider walks back to the origin
    // after landing. A jump ordered to z = 4 peaks at z = 3.
    float farthest = 0;
    for (const float until = Now() + 3; Now() < until;) {
        Step();
        farthest = std::max(farthest, spider.GetTransform().Position().z);
    }
    EXPECT_TRUE(jumped) << "the postponed jump";
    EXPECT_NEAR(farthest, ordered.z - 1, 1e-3f) << "towards the position given while the web was out";
}

TEST_F(SpiderTest, TheWebWaitsInOneSecondStepsForAPlayerWithinSevenMetres) {
    Spider& spider = Spawn(Model::Difficulty::Nightmare, 12);
    // Removes the call armed by the spawn, so that the pending call found below can only be the
    // retry made by TryDoSpitWeb.
    spider.CancelInvoke(Spider::TRY_DO_SPIT_WEB);
    spider.TryDoSpitWeb();
    EXPECT_FALSE(spider.IsWebOut());
    EXPECT_TRUE(spider.IsInvoking(Spider::TRY_DO_SPIT_WEB));
    player->GetTransform().SetPosition({0, 1, 5});
    // One retry step of a second plus a small margin; the player is now 5 metres away.
    StepTo(Now() + 1.05f);
    EXPECT_TRUE(spider.IsWebOut());
}

TEST_F(SpiderTest, APauseCancelsNoneOfItsTimers) {
    Spider& spider = Spawn(Model::Difficulty::Nightmare);
    ASSERT_TRUE(spider.IsInvoking(Spider::TRY_DO_SPIT_WEB));
    // Even with the game marked as paused, OnPause leaves the web call pending and the egg thrower
    // still stops on time.
    Game().IsPaused = true;
    spider.OnPause();
    EXPECT_TRUE(spider.IsInvoking(Spider::TRY_DO_SPIT_WEB));
    StepTo(Now() + AI::Enemy::SPAWN_ANIMATION_TIME + 0.1f);
    EXPECT_FALSE(spider.ThrowObjectInRadius->Enabled()) << "the egg thrower still went off at 4 s";
}

TEST_F(SpiderTest, ASpiderWithoutItsThreeSkillsIsReportedAndOnlyBites) {
    SetDifficulty(Model::Difficulty::Nightmare);
    Spider& spider = SpawnBoss<Spider>("Spider", {0, 0, 0}, nullptr);
    // Clears the timers of the normal spawn, so that the check below sees only what the second
    // set-up arms.
    spider.CancelInvoke();
    // Works on a copy, because shrinking the skill list of the asset itself would affect other
    // Spiders set up from it.
    auto config = std::static_pointer_cast<SpiderScriptableObject>(
        AI::Bosses::BossConfigurations::Create(*BossAsset("Spider")));
    config->Skills.resize(1);
    spider.SetupFromBossConfiguration(*config, multiplier, 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "needs 3 skills"), 1u);
    EXPECT_FALSE(spider.IsInvoking(Spider::TRY_DO_SPIT_WEB));
    // The end of a jump normally uses the jump skill, which this configuration lacks; the Spider
    // must still return to chasing.
    spider.EndAttack(2);
    EXPECT_EQ(spider.ActiveState(), State::CHASE);
}

TEST_F(SpiderTest, AnUnknownAttackNumberIsReportedAndTheSpiderChasesAgain) {
    Spider& spider = Spawn();
    spider.DoAttack();
    ASSERT_EQ(spider.ActiveState(), State::ATTACK);
    // The Spider must not stay stuck in ATTACK when the number is unknown, so the error is logged
    // and the chase restarts anyway.
    spider.EndAttack(9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attack Number 9 is not configured!"));
    EXPECT_EQ(spider.ActiveState(), State::CHASE);
    EXPECT_TRUE(spider.Agent->Enabled());
    EXPECT_FALSE(spider.JumpAttackRadius->GetGameObject().ActiveSelf()) << "no jumps on Classic";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
