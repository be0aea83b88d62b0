/*
 * Tests the Mummy: scaling, order of attacks, hits that also slow the player, throws and
 * sandstorms. Its player has a recording slow target on a root above the body, so damage is read
 * from the body and slows from the root. Sandstorms run as a cycle of two delayed calls, one that
 * brings the storm out and one that takes it away, and most tests here compare the expected times
 * of those calls with the clock. Pausing must keep the time left on the call that is pending, and
 * death must cancel both.
 */
#include <gtest/gtest.h>

#include "BossKindFixture.h"
#include "enemies/bosses/BossRangedAttackRadius.h"
#include "enemies/bosses/Mummy.h"
#include "enemies/bosses/MummyScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using AI::Bosses::Mummy;
using AI::Bosses::MummyScriptableObject;

class MummyTest : public BossKindFixture {
protected:
    // The difficulty is set first because it decides which specials the spawn arms. The player
    // needs its slow target because the Mummy's hits and the end of a sandstorm both reach for it.
    Mummy& Spawn(Model::Difficulty difficulty = Model::Difficulty::Classic) {
        SetDifficulty(difficulty);
        player = &MakeSlowablePlayer({0, 0, 8});
        return SpawnBoss<Mummy>("Mummy", {0, 0, 0}, &player->GetGameObject());
    }
    // Null until the first storm is raised, and an inactive object once a storm has gone, so both
    // have to be checked.
    bool SandstormOut(const Mummy& mummy) const {
        return mummy.SpawnedParticleSystem && mummy.SpawnedParticleSystem->ActiveSelf();
    }
    RecordingPlayer* player = nullptr;
};

TEST_F(MummyTest, ScalingShrinksItsDurationsExceptTheComboWhichGrows) {
    Mummy& mummy = Spawn();
    MummyScriptableObject config;
    config.NormalAttackDamage = 7;
    config.TopDownAttackDamage = 10;
    config.DamageAuraDPS = 10;
    config.ComboAttackSpeed = 1.5f;
    config.FullComboAttackSpeed = 2.5f;
    config.ObjectsToThrow = 2;
    config.ThrowDelay = 10;
    config.SandstormDelay = 30;
    config.SandstormDuration = 10;
    // Round 5: damage +25 %, attack speed +10 %, spawn rate +10 %.
    mummy.UpdateStatsFromDifficulty(config, multiplier, 5);
    EXPECT_EQ(config.NormalAttackDamage, 9);
    EXPECT_EQ(config.TopDownAttackDamage, 13);
    EXPECT_EQ(config.DamageAuraDPS, 13);
    EXPECT_NEAR(config.ComboAttackSpeed, 1.65f, 1e-5f);
    EXPECT_NEAR(config.FullComboAttackSpeed, 2.25f, 1e-5f);
    EXPECT_EQ(config.ObjectsToThrow, 3);
    EXPECT_NEAR(config.ThrowDelay, 9, 1e-5f);
    EXPECT_FLOAT_EQ(config.SandstormDelay, 30);
    EXPECT_FLOAT_EQ(config.SandstormDuration, 10);
}

TEST_F(MummyTest, SetUpFromItsAssetItIsABigRangedTargetWithAnAura) {
    Mummy& mummy = Spawn();
    auto asset = std::static_pointer_cast<const MummyScriptableObject>(BossAsset("Mummy"));
    EXPECT_FLOAT_EQ(mummy.Radius, Mummy::BODY_RADIUS);
    // The values equal the asset's because the spawn is at level 1, where scaling changes nothing.
    EXPECT_EQ(mummy.Damage, asset->NormalAttackDamage);
    EXPECT_EQ(mummy.TopDownAttackDamage, asset->TopDownAttackDamage);
    EXPECT_FLOAT_EQ(mummy.MoveSpeedReductionPercent, asset->BandageMovementReductionMultiplier);
    ASSERT_TRUE(mummy.DamageAura);
    EXPECT_EQ(mummy.DamageAura->DamagePerSecond, asset->DamageAuraDPS);
    EXPECT_TRUE(mummy.RangedAttackRadius);
}

TEST_F(MummyTest, ItAttacksThenAttacksTwoThenCombos) {
    Mummy& mummy = Spawn();
    // One attack of each kind comes before two combos and the full combo.
    const State expected[] = {State::ATTACK, State::ATTACK2, State::COMBO, State::COMBO, State::FULL_COMBO};
    for (State state : expected) {
        mummy.DoAttack();
        EXPECT_EQ(mummy.ActiveState(), state);
    }
}

TEST_F(MummyTest, ItsHitsDamageTheRangedVictimAndSlowThePlayer) {
    Mummy& mummy = Spawn();
    // The player is 8 m away and no projectile is fired here; the victim is set by hand and the
    // two attack events are called directly.
    mummy.RangedAttackRadius->AttackableObject = player;
    mummy.Attack();
    mummy.Attack3();
    EXPECT_EQ(player->Taken, (std::vector<int>{mummy.Damage, mummy.TopDownAttackDamage}));
    ASSERT_EQ(slowable->Slows.size(), 2u);
    for (const RecordingSlowable::Slow& slow : slowable->Slows) {
        EXPECT_FLOAT_EQ(slow.percent, mummy.MoveSpeedReductionPercent);
        // The flag asks for the speed to come back by itself, so a hit does not need a later call
        // to release the player.
        EXPECT_TRUE(slow.autoRegenerate);
    }
}

TEST_F(MummyTest, AThrowIsASpecialAttackThatReturnsToTheChaseAndRearms) {
    Mummy& mummy = Spawn(Model::Difficulty::Hard);
    EXPECT_TRUE(mummy.IsInvoking(Mummy::THROW_OBJECT_METHOD_NAME));
    std::vector<State> states;
    // Subscribed after the spawn, so the state changes of the set-up stay out of the list.
    mummy.OnActiveStateChanged.Subscribe([&states](State, State to) { states.push_back(to); });
    mummy.ThrowObject();
    // Both changes happen inside the one call. The chase itself is resumed by the delayed call
    // checked below.
    EXPECT_EQ(states, (std::vector<State>{State::SPECIAL_ATTACK, State::CHASE}));
    EXPECT_EQ(InUse("Mummy Throwable Pool"), mummy.ObjectsToThrow);
    EXPECT_TRUE(mummy.IsInvoking(Mummy::START_CHASING_METHOD_NAME));
    EXPECT_NEAR(mummy.ExpectedThrowTime(), Now() + mummy.ThrowDelay, 1e-4f);
    EXPECT_FALSE(mummy.IsInvoking(Mummy::SPAWN_SANDSTORM_METHOD_NAME)) << "sandstorms from Nightmare only";
}

TEST_F(MummyTest, SandstormsComeAndGoOnTheirOwnCycle) {
    Mummy& mummy = Spawn(Model::Difficulty::Nightmare);
    const float start = Now();
    StepTo(start + mummy.SandstormDelay + 0.05f);
    ASSERT_TRUE(SandstormOut(mummy));
    EXPECT_EQ(mummy.SpawnedParticleSystem->GetTransform().Position(), mummy.GetTransform().Position());
    StepTo(start + mummy.SandstormDelay + mummy.SandstormDuration + 0.05f);
    EXPECT_FALSE(SandstormOut(mummy));
    EXPECT_EQ(slowable->Regains, 1) << "the chased player regains speed";
    // The next delay starts when the storm ends: with a delay of 30 and a duration of 10, storms
    // come out at 30 and 70, and the first is gone at 40.
    EXPECT_NEAR(mummy.ExpectedSandstormTime(), start + 2 * mummy.SandstormDelay + mummy.SandstormDuration,
                0.05f);
}

TEST_F(MummyTest, ASandstormStillOutIsNotDoubled) {
    Mummy& mummy = Spawn(Model::Difficulty::Nightmare);
    mummy.SpawnSandstorm();
    mummy.SpawnSandstorm();
    // The second call finds the storm still out and takes no other from the pool.
    EXPECT_EQ(InUse("Sandstorm Pool"), 1);
    EXPECT_NEAR(mummy.ExpectedSandstormTime(), Now() + mummy.SandstormDelay, 1e-4f);
}

TEST_F(MummyTest, APauseWhileASandstormIsOutKeepsItsRestAndArmsNoOtherSandstorm) {
    Mummy& mummy = Spawn(Model::Difficulty::Nightmare);
    // Cancels the storm armed by the spawn; otherwise the check after the resume could not tell it
    // from one armed by the resume.
    mummy.CancelInvoke(Mummy::SPAWN_SANDSTORM_METHOD_NAME);
    mummy.SpawnSandstorm();
    const float end = mummy.ExpectedSandstormEndTime();
    // Four seconds of the storm are left. A 12 s pause ends at end + 8, and the remaining 4 s
    // bring the despawn to end + 12.
    StepTo(end - 4);
    mummy.OnPause();
    StepTo(Now() + 12);
    mummy.OnResume();
    EXPECT_FALSE(mummy.IsInvoking(Mummy::SPAWN_SANDSTORM_METHOD_NAME));
    EXPECT_NEAR(mummy.ExpectedSandstormEndTime(), end + 12, 0.05f);
    StepTo(end + 11.9f);
    EXPECT_TRUE(SandstormOut(mummy));
    StepTo(end + 12.1f);
    EXPECT_FALSE(SandstormOut(mummy));
}

TEST_F(MummyTest, DeathTakesTheSandstormAwayForGood) {
    Mummy& mummy = Spawn(Model::Difficulty::Nightmare);
    mummy.SpawnSandstorm();
    mummy.TakeDamage(mummy.health, "player");
    // Checked without a step after the kill, so the storm has to vanish within TakeDamage and not
    // on a later update.
    EXPECT_FALSE(SandstormOut(mummy));
    EXPECT_FALSE(mummy.IsInvoking(Mummy::SPAWN_SANDSTORM_METHOD_NAME));
    EXPECT_FALSE(mummy.IsInvoking(Mummy::DESPAWN_SANDSTORM_METHOD_NAME));
}

TEST_F(MummyTest, OnClassicItNeitherThrowsNorRaisesSandstorms) {
    Mummy& mummy = Spawn();
    for (const char* special : {Mummy::THROW_OBJECT_METHOD_NAME, Mummy::SPAWN_SANDSTORM_METHOD_NAME})
        EXPECT_FALSE(mummy.IsInvoking(special)) << special;
    StepTo(Now() + 35);
    // InUse gives 0 for a pool that was never created as well as for one whose objects are all
    // free, so neither pool has to exist.
    EXPECT_EQ(InUse("Mummy Throwable Pool"), 0);
    EXPECT_EQ(InUse("Sandstorm Pool"), 0);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
