/*
 * Converts a leaderboard answer into typed rows, tolerating gaps. FromJson reads the board's own
 * values, then passes each row to ReadRow, which uses ReadProfile for the nested profile. A row
 * lacking its rank or score is dropped, while other gaps become empty or zero values.
 */
#include "menus/LeaderboardResult.h"

#include "engine/base/Log.h"
#include "online/JsonFields.h"

namespace QuarnSoftware::Dunmarch::UI {

namespace JsonFields = Social::Playfab::JsonFields;
using nlohmann::json;

namespace {

LeaderboardProfile ReadProfile(const json& row) {
    const json& profile = JsonFields::Object(row, "Profile");
    LeaderboardProfile read;
    read.DisplayName = JsonFields::Text(profile, "DisplayName").value_or("");
    const json* statistics = JsonFields::Member(profile, "Statistics");
    if (!statistics || !statistics->is_array())
        return read;
    // A statistic without a text name or a 32-bit integer value is skipped silently; the rest of
    // the profile is kept.
    for (const json& statistic : *statistics) {
        std::optional<std::string> name = JsonFields::Text(statistic, "Name");
        const json* value = JsonFields::Member(statistic, "Value");
        std::optional<int> number = value ? JsonFields::Int32(*value) : std::nullopt;
        if (name && number)
            read.Statistics.push_back({*name, *number});
    }
    return read;
}

std::optional<LeaderboardRow> ReadRow(const json& row) {
    const json* position = JsonFields::Member(row, "Position");
    const json* score = JsonFields::Member(row, "StatValue");
    std::optional<int> rank = position ? JsonFields::Int32(*position) : std::nullopt;
    std::optional<int> value = score ? JsonFields::Int32(*score) : std::nullopt;
    // Position counts from 0, so a negative one is no rank. A score may be negative, because only
    // its form is checked.
    if (!rank || *rank < 0 || !value)
        return std::nullopt;
    LeaderboardRow read;
    read.DisplayName = JsonFields::Text(row, "DisplayName").value_or("");
    read.PlayFabId = JsonFields::Text(row, "PlayFabId").value_or("");
    read.Position = *rank;
    read.StatValue = *value;
    read.Profile = ReadProfile(row);
    return read;
}

}  // namespace

LeaderboardResult LeaderboardResult::FromJson(const json& data) {
    LeaderboardResult result;
    if (std::optional<std::string> reset = JsonFields::Text(data, "NextReset"))
        result.NextReset = engine::ParseIso8601(*reset);
    // An absent or unreadable version reads as 0, the same as a real 0.
    if (const json* version = JsonFields::Member(data, "Version"))
        result.Version = JsonFields::Int32(*version).value_or(0);
    const json* rows = JsonFields::Member(data, "Leaderboard");
    // The reset time and version are read before this exit, so an answer without a row list still
    // delivers them.
    if (!rows || !rows->is_array())
        return result;
    // Rows keep the order of the answer; nothing here sorts them by Position.
    for (const json& row : *rows) {
        if (std::optional<LeaderboardRow> read = ReadRow(row))
            result.Leaderboard.push_back(std::move(*read));
        else
            engine::Log::Warning("Leaderboard row without a position or score left out: " + row.dump());
    }
    return result;
}

}  // namespace QuarnSoftware::Dunmarch::UI
