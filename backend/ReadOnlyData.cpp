/*
 * Merges a player's stored user data and statistics into one JSON object. Statistics are added
 * second, so a counter replaces a stored key of the same name.
 */
#include "backend/ReadOnlyData.h"

#include <algorithm>

#include "backend/GameConstants.h"
#include "backend/StatisticsStore.h"
#include "backend/UserDataStore.h"
#include "backend/UtcTime.h"

namespace backend {
namespace {

// Values are texts throughout, counters included: 7 is sent as "7".
nlohmann::json Entry(const std::string& value, std::int64_t updatedMs) {
    return {{"Value", value}, {"LastUpdated", UtcTime::FormatIso8601(updatedMs)}, {"Permission", "Private"}};
}

}  // namespace

nlohmann::json ReadOnlyData::Build(RequestContext& context, const std::string& playerId,
                                   const std::vector<std::string>* keys) {
    auto wanted = [&](const std::string& key) {
        // A null list selects everything, whereas an empty list selects nothing.
        return keys == nullptr || std::find(keys->begin(), keys->end(), key) != keys->end();
    };
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, entry] : UserDataStore(context, playerId).All()) {
        if (wanted(key))
            data[key] = Entry(entry.first, entry.second);
    }
    std::map<std::string, std::int64_t> statistics = StatisticsStore(context, playerId).All();
    for (const std::string& name : GameConstants::PlayerStatNames()) {
        if (!wanted(name))
            continue;
        auto found = statistics.find(name);
        // A counter without a stored row is still reported, so a new player reads as level 1 with
        // zeros elsewhere.
        std::int64_t value = found != statistics.end() ? found->second : (name == "Level" ? 1 : 0);
        // Counters carry the request's instant, not the time of their last change.
        data[name] = Entry(std::to_string(value), context.nowMs);
    }
    return data;
}

}  // namespace backend
