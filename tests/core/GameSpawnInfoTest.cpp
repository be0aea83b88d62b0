/*
 * Parses spawn recipes from JSON text and checks the three possible outcomes: defaults for absent
 * keys, values read from present ones, and rejection of the whole recipe with a logged error.
 * Parse also takes the name of the source, which appears in the rejection message. The last test
 * checks the rule for resource names directly, without going through Parse.
 */
#include "core/GameSpawnInfo.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

using namespace QuarnSoftware::Dunmarch::Model;

TEST(GameSpawnInfoTest, AbsentKeysKeepTheDefaults) {
    engine::LogCapture log;
    auto info = GameSpawnInfo::Parse(R"({"Name": "Week 12", "Level": "Chicago", "Extra": 1})", "challenge");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Name, "Week 12");
    EXPECT_EQ(info->Level, "Chicago");
    EXPECT_EQ(info->Difficulty, Difficulty::Classic);
    EXPECT_EQ(info->StartingLevel, 1);
    EXPECT_EQ(info->BossSpawnLevelInterval, 3);
    EXPECT_EQ(info->BossSpawnCount, 1);
    EXPECT_EQ(info->BossSpawnDelay, 7);
    EXPECT_FLOAT_EQ(info->SpawnRate, 1.8f);
    EXPECT_FLOAT_EQ(info->TimeLimitSeconds, 180.0f);
    EXPECT_TRUE(info->AiConfigs.empty());
    EXPECT_TRUE(info->PowerupName.empty());
    // The unknown key "Extra" is neither an error nor worth a warning, so a recipe may carry keys
    // this code does not know.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(GameSpawnInfoTest, ReadsEveryKindOfValue) {
    auto info = GameSpawnInfo::Parse(R"({
        "Difficulty": 3, "StartingLevel": 4, "IsTimeLimited": true, "SpawnRate": 1.25,
        "StandardEnemyLinearDifficulty": {"HealthMultiplier": 0.1, "CooldownMultiplier": 0.05},
        "CurveBossDifficulty": {"SpeedMultiplier": 2, "HealthCurve": {"keys": [{"time": 1, "value": 0.5},
                                                                              {"time": 9, "value": 1.5}]}},
        "SpawnWeights": [{"EnemyScriptableObjectName": "Fast Enemy", "Weight": 0.4, "MaxWeight": 0.6,
                          "MinWeight": 0.1, "StartSpawningAtLevel": 3}],
        "SpawnAreaWeights": [{"Weight": 0.5, "SpawnArea": {"id": 7}}],
        "BurstSpawnConfigs": [{"SpawnDelay": 5, "StartLevel": 2, "SpawnCount": 8, "IncrementalDelay": 0.2}],
        "AiConfigs": [{"AiType": 1, "LevelToStartJumping": 6}],
        "PowerupName": "Grenade", "ResetTime": "2026-05-04T00:00:00-05:00"})",
                                     "challenge");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Difficulty, Difficulty::Challenge);
    EXPECT_EQ(info->StartingLevel, 4);
    EXPECT_TRUE(info->IsTimeLimited);
    EXPECT_FLOAT_EQ(info->SpawnRate, 1.25f);
    EXPECT_FLOAT_EQ(info->StandardEnemyLinearDifficulty.HealthMultiplier, 0.1f);
    EXPECT_FLOAT_EQ(info->CurveBossDifficulty.SpeedMultiplier, 2.0f);
    // Level 5 lies halfway between the curve's keys at 1 and 9, so the multiplier is halfway
    // between 0.5 and 1.5, which is 1.0.
    EXPECT_FLOAT_EQ(info->CurveBossDifficulty.MultiplyByLevel(5)->HealthMultiplier, 1.0f);
    ASSERT_EQ(info->SpawnWeights.size(), 1u);
    EXPECT_EQ(info->SpawnWeights[0].EnemyScriptableObjectName, "Fast Enemy");
    EXPECT_EQ(info->SpawnWeights[0].StartSpawningAtLevel, 3);
    ASSERT_EQ(info->SpawnAreaWeights.size(), 1u);
    // An area given as an object with an id does not reject the recipe; the entry is kept with its
    // weight and no area.
    EXPECT_FALSE(info->SpawnAreaWeights[0].SpawnArea.has_value());
    // The entry gives no start level, so the default of 1 applies inside list elements too.
    EXPECT_EQ(info->SpawnAreaWeights[0].StartSpawningAtLevel, 1);
    ASSERT_EQ(info->BurstSpawnConfigs.size(), 1u);
    EXPECT_EQ(info->BurstSpawnConfigs[0].SpawnCount, 8);
    ASSERT_EQ(info->AiConfigs.size(), 1u);
    EXPECT_EQ(info->AiConfigs[0].LevelToStartJumping, 6);
    auto reset = info->GetResetTime();
    ASSERT_TRUE(reset);
    // Midnight at five hours behind UTC is 05:00 UTC, and the offset is kept in minutes: -5 * 60 =
    // -300.
    EXPECT_EQ(reset->UtcCalendar().hour, 5);
    EXPECT_EQ(reset->offsetMinutes, -300);
}

TEST(GameSpawnInfoTest, ImpossibleOrUnsafeValuesRejectTheRecipe) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // The cases fall into groups: numbers out of range, names that are missing or contain path
    // separators, values of the wrong JSON type, and text that is not JSON. One bad list element
    // is enough to reject the whole recipe.
    const Case cases[] = {
        {R"({"BossSpawnLevelInterval": 0})", "BossSpawnLevelInterval"},
        {R"({"InitialEnemiesToSpawn": -1})", "InitialEnemiesToSpawn"},
        {R"({"BossSpawnCount": -2})", "BossSpawnCount"},
        {R"({"SpawnRate": 0})", "SpawnRate"},
        {R"({"TimeLimitSeconds": -5})", "TimeLimitSeconds"},
        {R"({"Difficulty": 7})", "Difficulty"},
        {R"({"BurstSpawnConfigs": [{"SpawnCount": -1}]})", "SpawnCount"},
        {R"({"SpawnWeights": [{"EnemyScriptableObjectName": "../../secrets"}]})", "SpawnWeights"},
        {R"({"BossSpawnWeights": [{"EnemyScriptableObjectName": "Bosses/Ghoul"}]})", "BossSpawnWeights"},
        {R"({"SpawnWeights": [{"Weight": 1}]})", "SpawnWeights"},
        {R"({"PowerupName": "Grenade/../../x"})", "PowerupName"},
        {R"({"IsTimeLimited": "yes"})", "does not read"},
        {R"({"SpawnWeights": {"Weight": 1}})", "does not read"},
        {R"([1, 2])", "does not read"},
        {R"({"Name": )", "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case, so an error logged for an earlier recipe cannot satisfy
        // this one's checks.
        engine::LogCapture log;
        EXPECT_FALSE(GameSpawnInfo::Parse(c.json, "challenge"));
        EXPECT_GE(log.CountContaining(engine::LogLevel::Error, "Rejected spawn recipe from challenge"), 1u);
        // The message must also point at the cause. Both checks accept more than one match, so a
        // recipe may log several problems.
        EXPECT_GE(log.CountContaining(engine::LogLevel::Error, c.problem), 1u);
    }
}

TEST(GameSpawnInfoTest, KnownEnemyNamesAreSafeResourceNames) {
    // Spaces, digits, underscores and hyphens have to stay allowed, because enemy names use them.
    for (const char* name : {"Simple Enemy", "Slow Enemy", "Ranged Enemy", "Fast Enemy", "Ghoul",
                             "Spawned Scarab", "Spider_2", "Mini-Boss"}) {
        EXPECT_TRUE(GameSpawnInfo::IsSafeResourceName(name)) << name;
    }
    // Path separators of both kinds, a parent folder, a drive-style colon and a control character
    // are refused, since a name becomes part of a resource path.
    for (const char* name : {"", "a/b", "..", "C:x", "a\\b", "tab\there"}) {
        EXPECT_FALSE(GameSpawnInfo::IsSafeResourceName(name)) << name;
    }
}

}  // namespace
