/*
 * Checks how an enemy kind is copied and how its stats change with the round. Asset supplies a
 * kind with known values, Create makes a clone of it, and UpdateStatsFromDifficulty scales the
 * clone with a multiplier built by Linear. Every scaling here starts from a fresh clone or boss,
 * because it overwrites the stats in place. The boss tests also need the game state, whose
 * difficulty decides which skills are scaled.
 */
#include <gtest/gtest.h>

#include "core/GlobalGameVariables.h"
#include "core/LinearDifficultyMultiplier.h"
#include "enemies/BossScriptableObject.h"
#include "enemies/EnemyScriptableObject.h"
#include "tests/core/GameStateFixture.h"

namespace QuarnSoftware::Dunmarch::AI {
namespace {

using Model::LinearDifficultyMultiplier;

// Health, speed, damage, attack speed, point, spawn count, spawn rate, random objects, experience,
// cool-down factors.
LinearDifficultyMultiplier Linear(float health, float damage, float attackSpeed = 0, float cooldown = 0) {
    // The fixed rates feed the expected values below: speed grows by 0.02, points by 0.1 and
    // experience by 0.05 per round, which at round 5 gives 0.1, 0.5 and 0.25. Changing one of them
    // means recalculating the tables.
    return LinearDifficultyMultiplier(health, 0.02f, damage, attackSpeed, 0.1f, 0, 0, 0, 0.05f, cooldown);
}

EnemyScriptableObject Asset() {
    EnemyScriptableObject asset;
    asset.Name = "Simple Enemy";
    asset.ModelPrefab = "Templates/Enemies/Simple Enemy";
    asset.StartSpawningAtLevel = 3;
    asset.Health = 100;
    asset.Damage = 5;
    asset.AttackRate = 0.5f;
    asset.Speed = 2;
    asset.PointValue = 10;
    asset.Experience = 2;
    asset.IsRanged = true;
    asset.RangeDistance = 6;
    asset.TargetDistance = 5;
    // More than one, so that a clone reporting 1 proves the count was left out of the copy.
    asset.NumberOfAttackVariants = 4;
    asset.EnemyDataType = "BasicZombieKills";
    asset.AiUpdateInterval = 0.2f;
    asset.AiType = 1;
    asset.StoppingDistance = 2;
    asset.Acceleration = 9;
    asset.AngularSpeed = 200;
    asset.BaseOffset = 0.5f;
    asset.AutoTraverseOffMeshlink = false;
    asset.AutoRepath = false;
    asset.AutoBraking = false;
    return asset;
}

TEST(EnemyScriptableObjectTest, CreateCopiesEveryBaseFieldButTheAttackVariants) {
    const EnemyScriptableObject asset = Asset();
    const auto clone = asset.Create();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Name, asset.Name);
    EXPECT_EQ(clone->ModelPrefab, asset.ModelPrefab);
    EXPECT_EQ(clone->StartSpawningAtLevel, 3);
    EXPECT_EQ(clone->Health, 100);
    EXPECT_EQ(clone->Damage, 5);
    EXPECT_FLOAT_EQ(clone->AttackRate, 0.5f);
    EXPECT_FLOAT_EQ(clone->Speed, 2);
    EXPECT_EQ(clone->PointValue, 10);
    EXPECT_EQ(clone->Experience, 2);
    EXPECT_TRUE(clone->IsRanged);
    EXPECT_FLOAT_EQ(clone->RangeDistance, 6);
    EXPECT_FLOAT_EQ(clone->TargetDistance, 5);
    EXPECT_EQ(clone->EnemyDataType, "BasicZombieKills");
    EXPECT_FLOAT_EQ(clone->AiUpdateInterval, 0.2f);
    EXPECT_EQ(clone->AiType, 1);
    EXPECT_FLOAT_EQ(clone->StoppingDistance, 2);
    EXPECT_FLOAT_EQ(clone->Acceleration, 9);
    EXPECT_FLOAT_EQ(clone->AngularSpeed, 200);
    EXPECT_FLOAT_EQ(clone->BaseOffset, 0.5f);
    EXPECT_FALSE(clone->AutoTraverseOffMeshlink);
    EXPECT_FALSE(clone->AutoRepath);
    EXPECT_FALSE(clone->AutoBraking);
    EXPECT_EQ(clone->NumberOfAttackVariants, 1);
}

// Round 5 turns the clone's health into 100 x (1 + 5 x 0.1) = 150. The asset has to keep 100, or
// later clones would start from stats that were already scaled.
TEST(EnemyScriptableObjectTest, ScalingChangesOnlyTheClone) {
    const EnemyScriptableObject asset = Asset();
    auto clone = asset.Create();
    clone->UpdateStatsFromDifficulty(Linear(0.1f, 0.05f), 5);
    EXPECT_EQ(asset.Health, 100);
    EXPECT_EQ(clone->Health, 150);
}

// Whole-number stats round up while speed and attack rate keep their fractions. Experience at
// round 5 is ceil(2 x 1.25) = 3 and damage at round 10 is ceil(5 x 1.5) = 8. The attack rate
// shrinks as rounds go by: 0.5 x (1 - 5 x 0.01) = 0.475.
TEST(EnemyScriptableObjectTest, ScalesByRoundWithRoundOneAsRoundZero) {
    struct Case {
        int level;
        int health, damage, points, experience;
        float speed, attackRate;
    };
    const Case cases[] = {
        {0, 100, 5, 10, 2, 2.0f, 0.5f},
        {1, 100, 5, 10, 2, 2.0f, 0.5f},
        // ceil(5 + 0.25 x 5) = ceil(6.25) = 7
        {5, 150, 7, 15, 3, 2.2f, 0.475f},
        {10, 200, 8, 20, 3, 2.4f, 0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.level));
        auto clone = Asset().Create();
        clone->UpdateStatsFromDifficulty(Linear(0.1f, 0.05f, 0.01f), c.level);
        EXPECT_EQ(clone->Health, c.health);
        EXPECT_EQ(clone->Damage, c.damage);
        EXPECT_EQ(clone->PointValue, c.points);
        EXPECT_EQ(clone->Experience, c.experience);
        EXPECT_NEAR(clone->Speed, c.speed, 1e-5f);
        EXPECT_NEAR(clone->AttackRate, c.attackRate, 1e-5f);
    }
}

// Round 5 gives 0.5 x (1 - 0.5) = 0.25, which is still above the floor. At round 40 the plain
// formula would give 0.5 x (1 - 4) = -1.5, so the clamp has to catch negative results as well as
// zero.
TEST(EnemyScriptableObjectTest, AttackRateNeverScalesBelowTheFloor) {
    struct Case {
        int level;
        float expected;
    };
    // A 0.1 attack-speed factor per round takes the rate to 0 at round 10 and below it after.
    const Case cases[] = {{5, 0.25f},
                          {10, EnemyScriptableObject::MIN_SCALED_DURATION},
                          {40, EnemyScriptableObject::MIN_SCALED_DURATION}};
    for (const Case& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.level));
        auto clone = Asset().Create();
        clone->UpdateStatsFromDifficulty(Linear(0, 0, 0.1f), c.level);
        EXPECT_NEAR(clone->AttackRate, c.expected, 1e-6f);
    }
}

class BossScriptableObjectTest : public Testing::GameStateFixture {};

// A skill scales when its own difficulty is at or below the current one, so at Hard the Classic
// and Hard skills change and the Nightmare skill does not.
TEST_F(BossScriptableObjectTest, ScalesOnlySkillsAllowedAtTheCurrentDifficulty) {
    using Model::Difficulty;
    Bosses::BossScriptableObject boss;
    boss.Skills = {{"Throw", Difficulty::Classic, 10, 10, 1, 0},
                   {"Charge", Difficulty::Hard, 10, 10, 1, 0},
                   {"Summon", Difficulty::Nightmare, 10, 10, 1, 0}};
    // Set before the scaling call, since the skills are filtered during that call.
    Game().Difficulty = Difficulty::Hard;
    // Round 5: damage factor 0.25, cool-down factor 0.5.
    boss.UpdateStatsFromDifficulty(Linear(0.1f, 0.05f, 0, 0.1f), 5);

    struct Case {
        std::size_t skill;
        int damage;
        float cooldown;
    };
    // Damage becomes ceil(10 x 1.25) = 13 and the cool-down 10 x (1 - 0.5) = 5, while the skipped
    // skill keeps 10 and 10.
    const Case cases[] = {{0, 13, 5}, {1, 13, 5}, {2, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(boss.Skills[c.skill].Name);
        EXPECT_EQ(boss.Skills[c.skill].Damage, c.damage);
        EXPECT_FLOAT_EQ(boss.Skills[c.skill].Cooldown, c.cooldown);
    }
    // The boss's own stats scale regardless of the skill filter: its default health of 100 grows
    // by half.
    EXPECT_EQ(boss.Health, 150);
}

// At round 12 the reduction is 12 x 0.1 = 1.2, which would multiply the cool-down by -0.2. The
// result is held at the same floor as the attack rate.
TEST_F(BossScriptableObjectTest, SkillCooldownNeverScalesBelowTheFloor) {
    Bosses::BossScriptableObject boss;
    boss.Skills = {{"Throw", Model::Difficulty::Classic, 7, 10, 1, 0}};
    boss.UpdateStatsFromDifficulty(Linear(0, 0, 0, 0.1f), 12);
    EXPECT_FLOAT_EQ(boss.Skills[0].Cooldown, EnemyScriptableObject::MIN_SCALED_DURATION);
}

// Only one field is changed after the copy, so a comparison that ignored SlowAmount would fail
// here.
TEST(BossSkillTest, EqualWhenAllSixFieldsAre) {
    using Skill = Bosses::BossScriptableObject::Skill;
    const Skill base{"Web", Model::Difficulty::Hard, 7, 10, 1, 0.5f};
    Skill other = base;
    EXPECT_EQ(base, other);
    other.SlowAmount = 0.25f;
    EXPECT_NE(base, other);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::AI
