/*
 * Checks the Vampire boss: bite and healing, enrage, jump attack, and what a pooled Vampire
 * carries over into its next life. Spawn sets the difficulty before the boss is created, as this
 * decides whether it can jump or enrage. Tests place a victim in an attack radius by hand, call
 * the attack and compare CurrentHealth and player->Taken. Timed behaviour is checked by stepping
 * the clock to just before or just after an expected time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BossKindFixture.h"
#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/JumpAttackRadius.h"
#include "enemies/bosses/Vampire.h"
#include "enemies/bosses/VampireScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using AI::Bosses::Vampire;
using AI::Bosses::VampireScriptableObject;

class VampireTest : public BossKindFixture {
protected:
    Vampire& Spawn(Model::Difficulty difficulty = Model::Difficulty::Classic) {
        SetDifficulty(difficulty);
        player = &MakePlayer({0, 0, 6});
        return SpawnBoss<Vampire>("Vampire", {0, 0, 0}, &player->GetGameObject());
    }
    // Set by Spawn, and null before that.
    RecordingPlayer* player = nullptr;
};

TEST_F(VampireTest, ItsBiteIsScaledTruncatedAndItsJumpNotAtAll) {
    Vampire& vampire = Spawn();
    struct Case {
        int level;
        int bite;
        float cooldown;
    };
    // Round 2: damage +10 % (15 -> 16.5 -> 16); round 5: +25 % (18.75 -> 18) and attack speed +10 %.
    const Case cases[] = {{2, 16, 19.2f}, {5, 18, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Scaling changes the config in place, so every round has to start from unscaled values.
        VampireScriptableObject config;
        config.BiteDamage = 15;
        config.JumpAttackDamage = 20;
        config.EnrageCooldown = 20;
        vampire.UpdateStatsFromDifficulty(config, multiplier, c.level);
        EXPECT_EQ(config.BiteDamage, c.bite);
        EXPECT_EQ(config.JumpAttackDamage, 20);
        EXPECT_NEAR(config.EnrageCooldown, c.cooldown, 1e-4f);
    }
}

TEST_F(VampireTest, ItHealsByAShareOfWhatItBitesAndTwiceThatWhenEnraged) {
    Vampire& vampire = Spawn();
    vampire.BossAttackRadius->AttackableObject = player;
    vampire.BiteDamage = 15;
    // Leaves room for both heals, 3 + 7 = 10, without reaching the maximum, which would cut them
    // short.
    vampire.CurrentHealth = static_cast<float>(vampire.health - 50);
    struct Case {
        bool enraged;
        float healed;
    };
    // floor(0.25 x 15) = 3; enraged floor(0.5 x 15) = 7.
    const Case cases[] = {{false, 3}, {true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enraged);
        if (c.enraged)
            vampire.Enrage();
        // Read after Enrage, so that the difference contains only what the bite healed.
        const float before = vampire.CurrentHealth;
        vampire.BiteAttack();
        EXPECT_FLOAT_EQ(vampire.CurrentHealth - before, c.healed);
    }
    // Enrage doubles the healing but leaves the damage of the bite at 15.
    EXPECT_EQ(player->Taken, (std::vector<int>{15, 15}));
}

TEST_F(VampireTest, HealingNeverPassesTheMaximumHealth) {
    Vampire& vampire = Spawn();
    vampire.CurrentHealth = static_cast<float>(vampire.health - 1);
    // Without the cap this would end 99 above the maximum.
    vampire.Heal(100);
    EXPECT_FLOAT_EQ(vampire.CurrentHealth, static_cast<float>(vampire.health));
}

TEST_F(VampireTest, AnEnragedVampireIsFasterAttacksTwiceAsOftenAndKeepsWalkingWhileAttacking) {
    Vampire& vampire = Spawn(Model::Difficulty::Nightmare);
    StepTo(Now() + 4.5f);
    ASSERT_TRUE(vampire.IsInvoking(Vampire::ENRAGE_METHOD_NAME));
    // Taken before Enrage, because both values are changed by it and the speed has to return to
    // exactly this number.
    const float speed = vampire.Agent->Speed;
    const float rate = vampire.AttackRate;
    vampire.Enrage();
    EXPECT_TRUE(vampire.IsEnraged);
    EXPECT_FLOAT_EQ(vampire.Agent->Speed, speed + Vampire::ENRAGE_SPEED_BONUS);
    // AttackRate is the time between attacks, so half the value means twice as many attacks.
    EXPECT_FLOAT_EQ(vampire.AttackRate, rate * 0.5f);
    EXPECT_TRUE(TriggerSet(vampire, "Enrage"));

    vampire.DoAttack();
    // Which attack it chose is not important here. The point is that the agent stays on, whereas
    // the base boss switches it off when it leaves CHASE.
    EXPECT_NE(vampire.ActiveState(), State::CHASE);
    EXPECT_TRUE(vampire.Agent->Enabled()) << "still walking";

    StepTo(vampire.ExpectedStopEnrageTime() + 0.05f);
    EXPECT_FALSE(vampire.IsEnraged);
    EXPECT_FLOAT_EQ(vampire.Agent->Speed, speed);
    EXPECT_FLOAT_EQ(vampire.HealPercent, 0.25f);
    // The next cooldown starts when the enrage ends, not when it began. The tolerance covers the
    // 0.05 s stepped past that end.
    EXPECT_NEAR(vampire.ExpectedEnrageTime(), Now() + vampire.EnrageCooldown, 0.1f);
}

TEST_F(VampireTest, ALongPauseInTheMiddleOfAnEnrageLeavesTheRestOfItAfterTheResume) {
    Vampire& vampire = Spawn(Model::Difficulty::Challenge);
    // Removes the enrage call armed by the spawn, so that it cannot interfere and the check after
    // the resume shows whether OnResume wrongly arms a new one.
    vampire.CancelInvoke(Vampire::ENRAGE_METHOD_NAME);
    vampire.EnrageDuration = 5;
    vampire.Enrage();
    const float end = vampire.ExpectedStopEnrageTime();
    // With the enrage starting at t, it should end at t + 5. Paused from t + 2 to t + 14, it has 3
    // s left and ends at t + 17, which is 12 s after the first end. The pause is deliberately
    // longer than the whole enrage.
    StepTo(Now() + 2);
    vampire.OnPause();
    StepTo(Now() + 12);
    vampire.OnResume();
    EXPECT_FALSE(vampire.IsInvoking(Vampire::ENRAGE_METHOD_NAME));
    StepTo(end + 11.9f);
    EXPECT_TRUE(vampire.IsEnraged);
    StepTo(end + 12.1f);
    EXPECT_FALSE(vampire.IsEnraged);
}

TEST_F(VampireTest, AJumpArcsAlongItsCurveAndItsLandingHurtsAndHeals) {
    Vampire& vampire = Spawn(Model::Difficulty::Hard);
    ASSERT_TRUE(vampire.JumpAttackRadius->GetGameObject().ActiveSelf());
    // Set-up copies the Vampire's cooldown to the radius.
    EXPECT_FLOAT_EQ(vampire.JumpAttackRadius->JumpCooldown, vampire.JumpCooldown);
    const engine::Vec3 target{0, 0, 6};
    vampire.DoJumpAttack(target);
    EXPECT_EQ(vampire.ActiveState(), State::ATTACK3);
    float highest = 0;
    // The peak lies in the middle of the jump, so the height is sampled on each step. JumpSpeed is
    // again a duration in seconds.
    for (const float until = Now() + vampire.JumpSpeed + 0.1f; Now() < until;) {
        Step();
        highest = std::max(highest, vampire.GetTransform().Position().y);
    }
    // The curve is at its top halfway through; samples fall on frames and may miss the exact peak,
    // hence the wide tolerance.
    EXPECT_NEAR(highest, vampire.JumpCurve.Evaluate(0.5f), 0.1f);
    EXPECT_NEAR(vampire.GetTransform().Position().z, target.z - 1, 1e-4f);
    EXPECT_TRUE(vampire.Agent->Enabled());

    vampire.CurrentHealth = static_cast<float>(vampire.health - 50);
    vampire.JumpAttackRadius->AttackableObject = player;
    // Set by hand, so that the check at the end can show that a hit clears it.
    vampire.JumpAttackRadius->IsJumpAttacking = true;
    vampire.JumpAttack();
    EXPECT_EQ(player->Taken, (std::vector<int>{vampire.JumpAttackDamage}));
    // A calm Vampire heals a quarter of the jump damage, rounded down: a damage of 20 would give
    // 5.
    EXPECT_FLOAT_EQ(vampire.CurrentHealth,
                    vampire.health - 50 + std::floor(0.25f * vampire.JumpAttackDamage));
    EXPECT_FALSE(vampire.JumpAttackRadius->IsJumpAttacking);
}

TEST_F(VampireTest, AJumpEventWithoutAVictimDoesNothing) {
    Vampire& vampire = Spawn(Model::Difficulty::Hard);
    vampire.CurrentHealth = static_cast<float>(vampire.health - 50);
    // No AttackableObject is set, so the event must neither heal nor clear this flag.
    vampire.JumpAttackRadius->IsJumpAttacking = true;
    vampire.JumpAttack();
    EXPECT_FLOAT_EQ(vampire.CurrentHealth, static_cast<float>(vampire.health - 50));
    EXPECT_TRUE(vampire.JumpAttackRadius->IsJumpAttacking) << "left to its own timer";
}

TEST_F(VampireTest, OnClassicItNeitherJumpsNorEnrages) {
    Vampire& vampire = Spawn();
    EXPECT_FALSE(vampire.JumpAttackRadius->GetGameObject().ActiveSelf());
    EXPECT_FALSE(vampire.IsInvoking(Vampire::ENRAGE_METHOD_NAME));
}

TEST_F(VampireTest, AVampireKilledWhileEnragedComesBackFromItsPoolCalm) {
    Vampire& first = Spawn(Model::Difficulty::Nightmare);
    // Killed straight after the enrage starts, before StopEnrage could restore the calm values;
    // the reuse has to reset them.
    first.Enrage();
    first.TakeDamage(first.health, "player");
    StepTo(Now() + 2);
    ASSERT_FALSE(first.GetGameObject().ActiveSelf());
    SpawnBoss<Vampire>("Vampire", {5, 0, 0}, nullptr);  // the pool's other Vampire
    Vampire& reused = SpawnBoss<Vampire>("Vampire", {-5, 0, 0}, nullptr);
    // Guards the premise: the checks below only mean something if this is the very Vampire that
    // was enraged.
    ASSERT_EQ(&reused, &first);
    EXPECT_FALSE(reused.IsEnraged);
    EXPECT_FLOAT_EQ(reused.HealPercent, 0.25f);
}

TEST_F(VampireTest, AVampireFromAHardMatchsPoolDoesNotJumpOnClassic) {
    Vampire& first = Spawn(Model::Difficulty::Hard);
    ASSERT_TRUE(first.JumpAttackRadius->GetGameObject().ActiveSelf());
    // Deactivating it is enough to return it to the pool, without a death. Its jump radius was on
    // at this point, so the set-up on Classic has to turn it off.
    first.GetGameObject().SetActive(false);
    SetDifficulty(Model::Difficulty::Classic);
    SpawnBoss<Vampire>("Vampire", {5, 0, 0}, nullptr);  // the pool's other Vampire
    Vampire& reused = SpawnBoss<Vampire>("Vampire", {-5, 0, 0}, nullptr);
    ASSERT_EQ(&reused, &first);
    EXPECT_FALSE(reused.JumpAttackRadius->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
