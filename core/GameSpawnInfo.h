#pragma once
// The plain, serialisable form of a spawn recipe; field names are the JSON keys of the weekly
// challenge's recipe. A key absent from the JSON keeps the value below; unknown keys are ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AIConfig.h"
#include "core/ApiSpawnWeight.h"
#include "core/BurstSpawnConfig.h"
#include "core/CurveDifficultyMultiplier.h"
#include "core/Difficulty.h"
#include "core/LinearDifficultyMultiplier.h"
#include "core/SpawnAreaWeight.h"
#include "engine/base/DateTime.h"

namespace QuarnSoftware::Dunmarch::Model {

class GameSpawnInfoScriptableObject;

class GameSpawnInfo {
public:
    GameSpawnInfo() = default;
    // The JSON form of an asset: Name is the asset's object name; bursts only when enabled;
    // StaticBossSpawnAreaWeights and ResetTime stay unset.
    explicit GameSpawnInfo(const GameSpawnInfoScriptableObject& asset);

    // A recipe from outside (the backend). nullopt, with an error log naming the problem, when the
    // JSON does not parse, a value has the wrong type, or a value is impossible (see Validate).
    static std::optional<GameSpawnInfo> Parse(std::string_view jsonText, const std::string& source);
    static std::optional<GameSpawnInfo> FromJson(const nlohmann::json& json, const std::string& source);

    // The first impossible value, or nullopt: a resource name outside known names and
    // [A-Za-z0-9 _-], BossSpawnLevelInterval < 1, a negative count or delay, SpawnRate <= 0,
    // TimeLimitSeconds <= 0, an unknown Difficulty.
    std::optional<std::string> Validate() const;
    // Names that may become part of a resource path: non-empty, letters, digits, blank, "_", "-".
    static bool IsSafeResourceName(std::string_view name);

    // ResetTime as ISO 8601 with its offset; nullopt when absent or unreadable.
    std::optional<engine::DateTime> GetResetTime() const;

    Model::Difficulty Difficulty = Model::Difficulty::Classic;
    std::string Name;
    std::string Description;
    int StartingLevel = 1;
    std::string Level;
    bool IsStandardEnemyLinearScaling = false;
    LinearDifficultyMultiplier StandardEnemyLinearDifficulty;
    CurveDifficultyMultiplier StandardEnemyCurveDifficulty;
    std::vector<API::SpawnWeight> SpawnWeights;
    std::vector<AI::Utility::SpawnAreaWeight> SpawnAreaWeights;
    bool StaticSpawnAreaWeights = false;
    bool IsBurstSpawnEnabled = false;
    std::vector<BurstSpawnConfig> BurstSpawnConfigs;
    int InitialEnemiesToSpawn = 0;
    int BaseHealthBonus = 0;
    int BaseTimeleftBonus = 0;
    std::vector<AI::AIConfig> AiConfigs;
    bool IsBossLinearScaling = false;
    LinearDifficultyMultiplier LinearBossDifficulty;
    CurveDifficultyMultiplier CurveBossDifficulty;
    std::vector<API::SpawnWeight> BossSpawnWeights;
    std::vector<AI::Utility::SpawnAreaWeight> BossSpawnAreaWeights;
    bool StaticBossSpawnAreaWeights = false;
    int BossSpawnLevelInterval = 3;
    int BossSpawnCount = 1;
    // Seconds between the bosses of a boss round.
    int BossSpawnDelay = 7;
    bool IsTimeLimited = false;
    // Seconds between spawns.
    float SpawnRate = 1.8f;
    float TimeLimitSeconds = 180.0f;
    bool PermanentPowerup = false;
    // A power-up name such as "Grenade"; empty for none.
    std::string PowerupName;
    // When the challenge ends (ISO 8601 text).
    std::string ResetTime;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Model
