/*
 * Tests the Ghoul: scaling and copying its configuration, its order of attacks, and its two
 * specials, the throw and the charge. Spawn sets the difficulty and takes a boss from the pool
 * with its specials armed; a test then calls a special directly or steps until it is due. A charge
 * swaps parts of the Ghoul, with its charge collider on and its attack radius and chasing off, and
 * the tests check that ending it swaps them back. Pauses and death are tested against the pending
 * calls, because both have to change what is still armed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BossKindFixture.h"
#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/Ghoul.h"
#include "enemies/bosses/GhoulScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using AI::Bosses::Ghoul;
using AI::Bosses::GhoulScriptableObject;

class GhoulTest : public BossKindFixture {
protected:
    // A Ghoul at the origin chasing a player 8 m ahead (+z).
    Ghoul& Spawn(Model::Difficulty difficulty = Model::Difficulty::Classic) {
        // Must come before the spawn, because the specials are armed while the boss is being set
        // up and depend on the difficulty at that moment.
        SetDifficulty(difficulty);
        player = &MakePlayer({0, 0, 8});
        return SpawnBoss<Ghoul>("Ghoul", {0, 0, 0}, &player->GetGameObject());
    }
    // Steps until the charge is over, at most seconds.
    void StepWhileCharging(Ghoul& ghoul, float seconds) {
        // The time limit ends the loop even if the charge never does; callers therefore check
        // IsCharging afterwards.
        const float until = Now() + seconds;
        while (ghoul.IsCharging() && Now() < until)
            Step();
    }
    // Matches the exact amount, so hits of other sizes, from the cloud for instance, are left out.
    static int Count(const std::vector<int>& taken, int damage) {
        return static_cast<int>(std::count(taken.begin(), taken.end(), damage));
    }
    // Set by Spawn and null before it, so a test has to spawn the Ghoul before using the player.
    RecordingPlayer* player = nullptr;
};

TEST_F(GhoulTest, ScalesItsOwnFieldsWithTheRoundButScalesRoundOneAsRoundZero) {
    Ghoul& ghoul = Spawn();
    struct Case {
        int level;
        int cloud, normal, bite, objects;
        float combo, fullCombo, throwDelay, chargeDelay;
    };
    // Round 5 of the fixture's multiplier: damage +25 %, attack speed +10 %, spawn rate +10 %.
    const Case cases[] = {{1, 3, 9, 13, 3, 1.5f, 2.5f, 12, 20}, {5, 4, 12, 17, 4, 1.35f, 2.25f, 10.8f, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The update writes its results into the configuration it is given, so each case starts
        // from a fresh one; reusing it would scale the numbers twice.
        GhoulScriptableObject config;
        config.DamageCloudBaseDPS = 3;
        config.NormalAttackDamage = 9;
        config.BiteDamage = 13;
        config.ObjectsToThrow = 3;
        config.ComboAttackSpeed = 1.5f;
        config.FullComboAttackSpeed = 2.5f;
        config.ThrowDelay = 12;
        config.ChargeDelay = 20;
        ghoul.UpdateStatsFromDifficulty(config, multiplier, c.level);
        EXPECT_EQ(config.DamageCloudBaseDPS, c.cloud);
        EXPECT_EQ(config.NormalAttackDamage, c.normal);
        EXPECT_EQ(config.BiteDamage, c.bite);
        EXPECT_EQ(config.ObjectsToThrow, c.objects);
        EXPECT_NEAR(config.ComboAttackSpeed, c.combo, 1e-5f);
        EXPECT_NEAR(config.FullComboAttackSpeed, c.fullCombo, 1e-5f);
        EXPECT_NEAR(config.ThrowDelay, c.throwDelay, 1e-4f);
        EXPECT_NEAR(config.ChargeDelay, c.chargeDelay, 1e-4f);
    }
}

TEST_F(GhoulTest, CreateCopiesTheBaseAndTheGhoulsFields) {
    // The numbers all differ from one another, so two fields mixed up in the copy would show.
    GhoulScriptableObject asset;
    asset.Name = "Ghoul";
    asset.Health = 321;
    asset.DamageCloudBaseDPS = 6;
    asset.NormalAttackDamage = 11;
    asset.BiteDamage = 21;
    asset.ComboAttackSpeed = 1.1f;
    asset.FullComboAttackSpeed = 2.2f;
    asset.ObjectsToThrow = 5;
    asset.ThrowDelay = 7;
    asset.ChargeDelay = 9;
    asset.UseCharge = true;
    const auto copy = asset.Create();
    EXPECT_EQ(copy->Name, "Ghoul");
    EXPECT_EQ(copy->Health, 321);
    EXPECT_EQ(copy->DamageCloudBaseDPS, 6);
    EXPECT_EQ(copy->NormalAttackDamage, 11);
    EXPECT_EQ(copy->BiteDamage, 21);
    EXPECT_FLOAT_EQ(copy->ComboAttackSpeed, 1.1f);
    EXPECT_FLOAT_EQ(copy->FullComboAttackSpeed, 2.2f);
    EXPECT_EQ(copy->ObjectsToThrow, 5);
    EXPECT_FLOAT_EQ(copy->ThrowDelay, 7);
    EXPECT_FLOAT_EQ(copy->ChargeDelay, 9);
    EXPECT_FALSE(copy->UseCharge) << "not one of the copied fields";
}

TEST_F(GhoulTest, SetUpFromItsAssetTheCloudDamagesAndTheAttackEventsHit) {
    Ghoul& ghoul = Spawn();
    auto asset = std::static_pointer_cast<const GhoulScriptableObject>(BossAsset("Ghoul"));
    ASSERT_TRUE(ghoul.DamageCloud);
    // Comparing with the unscaled asset works because the boss is spawned at level 1, which
    // changes nothing.
    EXPECT_EQ(ghoul.DamageCloud->DamagePerSecond, asset->DamageCloudBaseDPS);
    EXPECT_TRUE(ghoul.DamageCloud->IsActiveAndEnabled());
    EXPECT_FALSE(ghoul.ChargeCollider->ActiveSelf());

    // The player stands 8 m away, out of reach, so it is made the victim by hand. The two calls
    // stand in for the animation events.
    ghoul.BossAttackRadius->AttackableObject = player;
    ghoul.Attack();
    ghoul.BiteAttack();
    EXPECT_EQ(player->Taken, (std::vector<int>{asset->NormalAttackDamage, asset->BiteDamage}));
}

TEST_F(GhoulTest, OrdinaryAttacksComeFirstThenCombosAtTheirOwnInterval) {
    Ghoul& ghoul = Spawn();
    // Two ordinary attacks, two combos and one full combo make a round of five; the sixth entry
    // shows that the count starts over.
    const State expected[] = {State::ATTACK, State::ATTACK,     State::COMBO,
                              State::COMBO,  State::FULL_COMBO, State::ATTACK};
    for (State state : expected) {
        ghoul.DoAttack();
        EXPECT_EQ(ghoul.ActiveState(), state);
    }
    // The sixth call was an ordinary attack, yet the rate is still the interval set by the full
    // combo before it.
    EXPECT_FLOAT_EQ(ghoul.AttackRate, ghoul.FullComboAttackDuration);
    EXPECT_TRUE(TriggerSet(ghoul, "Attack"));
}

TEST_F(GhoulTest, TheDifficultyDecidesWhichSpecialsAreArmed) {
    struct Case {
        Model::Difficulty difficulty;
        bool throws, charges;
    };
    const Case cases[] = {{Model::Difficulty::Classic, false, false},
                          {Model::Difficulty::Hard, true, false},
                          {Model::Difficulty::Nightmare, true, true},
                          {Model::Difficulty::Challenge, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        SetDifficulty(c.difficulty);
        // No target is needed, since arming happens during the spawn. The checks run without a
        // step in between, so Now() is still the moment of arming.
        Ghoul& ghoul = SpawnBoss<Ghoul>("Ghoul", {0, 0, 0}, nullptr);
        EXPECT_EQ(ghoul.IsInvoking(Ghoul::THROW_OBJECT_METHOD_NAME), c.throws);
        EXPECT_EQ(ghoul.IsInvoking(Ghoul::CHARGE_METHOD_NAME), c.charges);
        if (c.throws) {
            EXPECT_NEAR(ghoul.ExpectedThrowTime(), Now() + ghoul.ThrowDelay, 1e-4f);
        }
        if (c.charges) {
            EXPECT_NEAR(ghoul.ExpectedChargeTime(), Now() + ghoul.ChargeDelay, 1e-4f);
        }
        // Leaves no Ghoul of an earlier difficulty active beside the next one; they all come from
        // the same named pool.
        ghoul.GetGameObject().SetActive(false);
    }
}

TEST_F(GhoulTest, AThrowTossesItsObjectsAndTheGhoulChasesAgainAQuarterSecondLater) {
    Ghoul& ghoul = Spawn(Model::Difficulty::Hard);
    // The chase begins 4 s after the spawn. Before that the agent's state would say nothing about
    // the throw.
    StepTo(Now() + 4.5f);
    ASSERT_TRUE(ghoul.Agent->Enabled());

    ghoul.ThrowObject();
    EXPECT_EQ(InUse("Ghoul Throwable Pool"), ghoul.ObjectsToThrow);
    EXPECT_TRUE(TriggerSet(ghoul, "ThrowObject"));
    // The state is back to CHASE within the same call, while the agent stays off for the quarter
    // second. Code that asks for the state alone would take the Ghoul to be moving.
    EXPECT_EQ(ghoul.ActiveState(), State::CHASE);
    EXPECT_FALSE(ghoul.Agent->Enabled());
    EXPECT_NEAR(ghoul.ExpectedThrowTime(), Now() + ghoul.ThrowDelay, 1e-4f);
    StepTo(Now() + 0.3f);
    EXPECT_TRUE(ghoul.Agent->Enabled());
}

TEST_F(GhoulTest, AThrowDueDuringAChargeWaitsInOneSecondSteps) {
    Ghoul& ghoul = Spawn(Model::Difficulty::Nightmare);
    StepTo(Now() + 4.5f);
    ghoul.Charge();
    // The throw is not dropped during a charge: it tosses nothing and books itself again, after
    // the retry delay and not after the full ThrowDelay.
    ghoul.ThrowObject();
    EXPECT_EQ(InUse("Ghoul Throwable Pool"), 0);
    EXPECT_NEAR(ghoul.ExpectedThrowTime(), Now() + Ghoul::THROW_RETRY_DELAY, 1e-4f);
    EXPECT_TRUE(ghoul.IsInvoking(Ghoul::THROW_OBJECT_METHOD_NAME));
}

TEST_F(GhoulTest, AChargeIntoThePlayerHitsOnceForFiveTimesTheDamageAndEnds) {
    Ghoul& ghoul = Spawn(Model::Difficulty::Nightmare);
    StepTo(Now() + 4.5f);
    ghoul.Charge();
    EXPECT_TRUE(ghoul.IsCharging());
    EXPECT_TRUE(ghoul.ChargeCollider->ActiveSelf());
    // With the attack radius off, ordinary attacks cannot add to the charge's hit, and with the
    // follower off nothing steers the Ghoul away from its run.
    EXPECT_FALSE(ghoul.BossAttackRadius->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ghoul.FollowTarget->Enabled());

    StepWhileCharging(ghoul, 3);
    EXPECT_FALSE(ghoul.IsCharging());
    EXPECT_EQ(Count(player->Taken, Ghoul::CHARGE_DAMAGE_FACTOR * ghoul.Damage), 1);
    EXPECT_GT(ghoul.GetTransform().Position().z, 5) << "it ran at the player";
    EXPECT_FALSE(ghoul.ChargeCollider->ActiveSelf());
    EXPECT_TRUE(ghoul.BossAttackRadius->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ghoul.FollowTarget->Enabled());
    EXPECT_TRUE(ghoul.Agent->Enabled());
    // The next delay counts from the end of the charge, not its start. The tolerance allows for
    // the length of the last step.
    EXPECT_NEAR(ghoul.ExpectedChargeTime(), Now() + ghoul.ChargeDelay, 0.05f);
}

TEST_F(GhoulTest, AChargeRunsThroughOtherEnemiesAndStopsAtAWall) {
    Ghoul& ghoul = Spawn(Model::Difficulty::Nightmare);
    // Moves the player behind the wall, so the charge aims past the bystander at z = 4 and meets
    // the wall at z = 10 before it can reach its target.
    player->GetTransform().SetPosition({0, 1, 25});
    // The base class has to be named because this fixture's own Spawn hides the one that takes an
    // enemy name.
    AI::Enemy& bystander = EnemyFixture::Spawn("Simple Enemy", {0, 0, 4}, nullptr);
    BuildWall({0, 1, 10}, {12, 2, 1});
    StepTo(Now() + 4.5f);
    // Half a second of chasing has moved the Ghoul by now, so it is put back to make the distances
    // below hold.
    ghoul.GetTransform().SetPosition({0, 0, 0});
    ghoul.Charge();

    StepWhileCharging(ghoul, 3);
    EXPECT_FALSE(ghoul.IsCharging());
    const float z = ghoul.GetTransform().Position().z;
    EXPECT_GT(z, 6) << "passed the other enemy";
    EXPECT_LT(z, 10) << "stopped at the wall";
    EXPECT_EQ(bystander.CurrentHealth, static_cast<float>(bystander.health));
    EXPECT_TRUE(player->Taken.empty());
}

TEST_F(GhoulTest, APauseDuringTheChargeDelayMovesTheChargeLaterByThePause) {
    Ghoul& ghoul = Spawn(Model::Difficulty::Nightmare);
    const float due = ghoul.ExpectedChargeTime();
    // Ten seconds of the delay are left at the pause. They are still left at the resume 6 s later,
    // so the charge comes at due + 6, which the checks 0.1 s to either side pin down.
    StepTo(due - 10);
    ghoul.OnPause();
    EXPECT_FALSE(ghoul.IsInvoking(Ghoul::CHARGE_METHOD_NAME));
    StepTo(Now() + 6);
    ghoul.OnResume();
    EXPECT_NEAR(ghoul.ExpectedChargeTime(), due + 6, 0.05f);
    StepTo(due + 5.9f);
    EXPECT_FALSE(ghoul.IsCharging());
    StepTo(due + 6.1f);
    EXPECT_TRUE(ghoul.IsCharging());
}

TEST_F(GhoulTest, APauseDuringAChargeDoesNotArmASecondCharge) {
    Ghoul& ghoul = Spawn(Model::Difficulty::Nightmare);
    StepTo(Now() + 4.5f);
    // Removes the charge armed by the spawn, so that a pending one found after the resume could
    // only come from the resume.
    ghoul.CancelInvoke(Ghoul::CHARGE_METHOD_NAME);
    ghoul.Charge();
    // The flag holds the running charge still, while OnPause and OnResume deal with the pending
    // calls; a real pause involves both.
    Game().IsPaused = true;
    ghoul.OnPause();
    StepTo(Now() + 1);
    EXPECT_TRUE(ghoul.IsCharging()) << "a paused Ghoul stands still";
    Game().IsPaused = false;
    ghoul.OnResume();
    EXPECT_FALSE(ghoul.IsInvoking(Ghoul::CHARGE_METHOD_NAME))
        << "the next charge is armed when this one ends";
    EXPECT_TRUE(ghoul.IsInvoking(Ghoul::THROW_OBJECT_METHOD_NAME));
}

TEST_F(GhoulTest, AGhoulKilledWhileChargingStopsWhereItIsAndLosesItsCloud) {
    Ghoul& ghoul = Spawn(Model::Difficulty::Nightmare);
    StepTo(Now() + 4.5f);
    ghoul.Charge();
    // A few steps get the charge under way, so the unchanged position afterwards shows that death
    // stopped a moving Ghoul.
    Step(3);
    ghoul.TakeDamage(ghoul.health, "player");
    const engine::Vec3 where = ghoul.GetTransform().Position();
    Step(10);
    EXPECT_EQ(ghoul.GetTransform().Position(), where);
    EXPECT_FALSE(ghoul.IsCharging());
    EXPECT_FALSE(ghoul.ChargeCollider->ActiveSelf());
    EXPECT_FALSE(ghoul.DamageCloud->GetGameObject().ActiveSelf());
    // The list is filled by the handler SpawnBoss subscribes to OnDie, so one entry means the
    // death was reported once.
    ASSERT_EQ(deaths.size(), 1u);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
