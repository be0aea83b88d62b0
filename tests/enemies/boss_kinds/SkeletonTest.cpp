/*
 * Spawns the Skeleton boss with a player ahead of it, then checks its round scaling, attacks, bone
 * throw, summoning and pause handling. Spawn sets the difficulty, creates the player, spawns the
 * boss with the player's game object and runs one step so that the bone pool exists. The tests
 * then call the attack methods directly or move the clock with StepTo. They read the outcome from
 * the boss state, the expected timer times, the pool's in-use count and the damage collected in
 * player->Taken.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BossKindFixture.h"
#include "enemies/EnemyBullet.h"
#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/Skeleton.h"
#include "enemies/bosses/SkeletonScriptableObject.h"
#include "enemies/bosses/SpawnEnemiesAtLocation.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using AI::Bosses::Skeleton;
using AI::Bosses::SkeletonScriptableObject;

class SkeletonTest : public BossKindFixture {
protected:
    // The difficulty has to be set before the boss is spawned, because the timed specials are
    // armed during the spawn.
    Skeleton& Spawn(Model::Difficulty difficulty = Model::Difficulty::Classic) {
        SetDifficulty(difficulty);
        player = &MakePlayer({0, 0, 8});
        Skeleton& skeleton = SpawnBoss<Skeleton>("Skeleton", {0, 0, 0}, &player->GetGameObject());
        Step();  // the start hook builds the bone pool
        return skeleton;
    }
    // Null until Spawn has run, so a test must call Spawn before it touches the player.
    RecordingPlayer* player = nullptr;
};

TEST_F(SkeletonTest, ScalingShortensItsTimersAndSummonsMoreSkeletons) {
    Skeleton& skeleton = Spawn();
    struct Case {
        int level;
        float throwDelay, summonDelay;
        int count;
    };
    // Round 5: attack speed +10 %; spawn count +50 % of 3 = 1.5, rounded up.
    const Case cases[] = {{1, 12, 20, 3}, {5, 10.8f, 18, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new config for each case: UpdateStatsFromDifficulty writes its results into the object
        // it is given, so a reused one would be scaled twice.
        SkeletonScriptableObject config;
        config.ThrowDelay = 12;
        config.SpawnSkeletonsDelay = 20;
        config.SpawnSkeletonCount = 3;
        skeleton.UpdateStatsFromDifficulty(config, multiplier, c.level);
        EXPECT_NEAR(config.ThrowDelay, c.throwDelay, 1e-4f);
        EXPECT_NEAR(config.SpawnSkeletonsDelay, c.summonDelay, 1e-4f);
        EXPECT_EQ(config.SpawnSkeletonCount, c.count);
    }
}

TEST_F(SkeletonTest, SetUpHandsItsSummonCountToTheSummoner) {
    Skeleton& skeleton = Spawn();
    auto asset = std::static_pointer_cast<const SkeletonScriptableObject>(BossAsset("Skeleton"));
    // The expected number comes from the asset, so retuning the asset does not break the test.
    EXPECT_EQ(skeleton.SpawnSkeletonCount, asset->SpawnSkeletonCount);
    ASSERT_TRUE(skeleton.SpawnEnemiesAtLocation);
    EXPECT_EQ(skeleton.SpawnEnemiesAtLocation->EnemiesToSpawn, asset->SpawnSkeletonCount);
}

TEST_F(SkeletonTest, ItAttacksPlainlyAndItsThirdAttackHitsHarder) {
    Skeleton& skeleton = Spawn();
    // Five attacks go past the point where the base boss's count would give COMBO (third) and
    // FULL_COMBO (fifth); the Skeleton stays in ATTACK throughout.
    for (int i = 0; i < 5; ++i) {
        skeleton.DoAttack();
        EXPECT_EQ(skeleton.ActiveState(), State::ATTACK);
    }
    // Filled in by hand in place of a player walking into the radius; the three attacks below hit
    // this object.
    skeleton.BossAttackRadius->AttackableObject = player;
    skeleton.Attack1();
    skeleton.Attack2();
    skeleton.Attack3();
    const int damage = skeleton.Damage;
    EXPECT_EQ(player->Taken, (std::vector<int>{damage, damage, damage + Skeleton::ATTACK3_BONUS_DAMAGE}));
}

TEST_F(SkeletonTest, ABoneFliesAtThePlayerForTwiceTheDamage) {
    Skeleton& skeleton = Spawn(Model::Difficulty::Hard);
    EXPECT_TRUE(skeleton.IsInvoking(Skeleton::THROW_BONE_METHOD_NAME));
    skeleton.ThrowBone();
    EXPECT_EQ(skeleton.ActiveState(), State::SPECIAL_ATTACK);
    EXPECT_TRUE(TriggerSet(skeleton, "ThrowObject"));
    ASSERT_EQ(InUse(Skeleton::BONE_POOL_NAME), 1);
    // ThrowBone sets its own next time, one ThrowDelay from now.
    EXPECT_NEAR(skeleton.ExpectedThrowBoneTime(), Now() + skeleton.ThrowDelay, 1e-4f);

    // Enough time for the bone to cover the 8 metres. The single entry in Taken shows that it hits
    // once.
    StepTo(Now() + 1.5f);
    EXPECT_EQ(player->Taken, (std::vector<int>{Skeleton::BONE_DAMAGE_FACTOR * skeleton.Damage}));
    EXPECT_EQ(InUse(Skeleton::BONE_POOL_NAME), 0) << "the bone went back to its pool";
}

TEST_F(SkeletonTest, SummonedSkeletonsRiseAroundAPointUnderThePlayer) {
    // The test finds the summoned skeletons through this registry, so it must exist before they
    // appear.
    MakeRegistry();
    Skeleton& skeleton = Spawn(Model::Difficulty::Nightmare);
    EXPECT_TRUE(skeleton.IsInvoking(Skeleton::SPAWN_SKELETONS_AROUND_PLAYER));
    skeleton.SpawnSkeletons();
    EXPECT_EQ(skeleton.ActiveState(), State::ATTACK3);
    // The summoner is moved one up vector below the player's transform, and the skeletons spread
    // around that point.
    const engine::Vec3 point = player->GetTransform().Position() - engine::math::kUp;
    EXPECT_EQ(skeleton.SpawnEnemiesAtLocation->GetTransform().Position(), point);

    const auto* summoned = registry->EnemiesOf("Spawned Skeleton");
    ASSERT_TRUE(summoned);
    ASSERT_EQ(static_cast<int>(summoned->size()), skeleton.SpawnSkeletonCount);
    const float radius = skeleton.SpawnEnemiesAtLocation->Radius;
    for (const auto& add : *summoned) {
        ASSERT_TRUE(add);
        const engine::Vec3 at = add->GetTransform().Position();
        // x and z are checked separately, so the accepted area is a square with sides of twice the
        // radius, not a circle.
        EXPECT_LE(std::abs(at.x - point.x), radius + 1e-4f);
        EXPECT_LE(std::abs(at.z - point.z), radius + 1e-4f);
    }
}

TEST_F(SkeletonTest, APauseMovesBothTimersByItsLength) {
    Skeleton& skeleton = Spawn(Model::Difficulty::Challenge);
    const float bone = skeleton.ExpectedThrowBoneTime();
    const float summon = skeleton.ExpectedSpawnSkeletonsTime();
    // These 2 s run before the pause and must not count. A bone due at 12 s, paused from 2 s to 7
    // s, is due at 17 s.
    StepTo(Now() + 2);
    skeleton.OnPause();
    // OnPause cancels both pending calls and OnResume arms them again, so a timer missing from
    // either method would show up here.
    EXPECT_FALSE(skeleton.IsInvoking(Skeleton::THROW_BONE_METHOD_NAME));
    EXPECT_FALSE(skeleton.IsInvoking(Skeleton::SPAWN_SKELETONS_AROUND_PLAYER));
    StepTo(Now() + 5);
    skeleton.OnResume();
    EXPECT_NEAR(skeleton.ExpectedThrowBoneTime(), bone + 5, 0.05f);
    EXPECT_NEAR(skeleton.ExpectedSpawnSkeletonsTime(), summon + 5, 0.05f);
    EXPECT_TRUE(skeleton.IsInvoking(Skeleton::THROW_BONE_METHOD_NAME));
    EXPECT_TRUE(skeleton.IsInvoking(Skeleton::SPAWN_SKELETONS_AROUND_PLAYER));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
