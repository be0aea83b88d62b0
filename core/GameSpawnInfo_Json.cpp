// Reading a recipe received from outside, and the checks that keep its values possible.
#include <cctype>

#include "core/GameSpawnInfo.h"
#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::Model {

namespace {

// Stops at the first bad name and reports it together with the list it came from. An empty list
// passes, but an empty name inside a list does not.
std::optional<std::string> CheckWeightNames(const std::vector<API::SpawnWeight>& weights, const char* list) {
    for (const API::SpawnWeight& weight : weights) {
        if (!GameSpawnInfo::IsSafeResourceName(weight.EnemyScriptableObjectName)) {
            return std::string(list) + " names \"" + weight.EnemyScriptableObjectName +
                   "\", not an enemy resource";
        }
    }
    return std::nullopt;
}

// Zero is accepted for the counts and the delay, while the level interval must be at least 1. The
// checks run in a fixed order, so a recipe with several bad values reports only the first.
std::optional<std::string> CheckCounts(const GameSpawnInfo& info) {
    if (info.BossSpawnLevelInterval < 1)
        return "BossSpawnLevelInterval must be at least 1";
    if (info.InitialEnemiesToSpawn < 0)
        return "InitialEnemiesToSpawn must not be negative";
    if (info.BossSpawnCount < 0)
        return "BossSpawnCount must not be negative";
    if (info.BossSpawnDelay < 0)
        return "BossSpawnDelay must not be negative";
    for (const BurstSpawnConfig& burst : info.BurstSpawnConfigs) {
        if (burst.SpawnCount < 0)
            return "a burst's SpawnCount must not be negative";
    }
    // Written as a negated "greater than" so that NaN is refused too: every comparison with NaN is
    // false, whereas a test for "<= 0" would let it through. The time limit below uses the same
    // form.
    if (!(info.SpawnRate > 0.0f))
        return "SpawnRate must be above 0";
    if (!(info.TimeLimitSeconds > 0.0f))
        return "TimeLimitSeconds must be above 0";
    return std::nullopt;
}

}  // namespace

// One disallowed character is enough to refuse the name. "Big Boss_2" passes, while "../Boss"
// fails at its first dot, so a name cannot add folders to the path it is formatted into.
bool GameSpawnInfo::IsSafeResourceName(std::string_view name) {
    if (name.empty())
        return false;
    for (char c : name) {
        // The cast matters because std::isalnum is undefined for negative values other than EOF,
        // and a plain char may be negative for bytes above 127.
        bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

// Returns a message for the first problem found: difficulty, then enemy names, boss names, the
// power-up, and finally the numbers.
std::optional<std::string> GameSpawnInfo::Validate() const {
    // Compared as an integer so that values outside the range can be caught: 0 to 3 pass, -1 and 4
    // are reported.
    int difficulty = static_cast<int>(Difficulty);
    if (difficulty < 0 || difficulty > 3)
        return "Difficulty " + std::to_string(difficulty) + " is unknown";
    if (auto problem = CheckWeightNames(SpawnWeights, "SpawnWeights"))
        return problem;
    if (auto problem = CheckWeightNames(BossSpawnWeights, "BossSpawnWeights"))
        return problem;
    // Unlike an enemy name, this one may be empty, which stands for no power-up.
    if (!PowerupName.empty() && !IsSafeResourceName(PowerupName)) {
        return "PowerupName \"" + PowerupName + "\" is not a power-up";
    }
    return CheckCounts(*this);
}

std::optional<GameSpawnInfo> GameSpawnInfo::FromJson(const nlohmann::json& json, const std::string& source) {
    // Reading fills a local recipe that starts from the defaults, so a caller gets either a fully
    // validated recipe or nothing, never a half-read one.
    GameSpawnInfo info;
    engine::ReadContext context(source);
    context.warnUnknownKeys = false;
    if (!StaticType().Read(&info, json, context)) {
        engine::Log::Error("Rejected spawn recipe from " + source + ": it does not read as a recipe");
        return std::nullopt;
    }
    if (std::optional<std::string> problem = info.Validate()) {
        engine::Log::Error("Rejected spawn recipe from " + source + ": " + *problem);
        return std::nullopt;
    }
    return info;
}

std::optional<GameSpawnInfo> GameSpawnInfo::Parse(std::string_view jsonText, const std::string& source) {
    // The last argument turns off exceptions; malformed or empty text then yields a discarded
    // value, which is tested next.
    nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("Rejected spawn recipe from " + source + ": not JSON");
        return std::nullopt;
    }
    return FromJson(json, source);
}

}  // namespace QuarnSoftware::Dunmarch::Model
