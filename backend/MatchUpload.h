#pragma once
// One "UpdateStats" upload (see MatchFunctions.h for the contract).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Arguments.h"
#include "backend/RequestContext.h"

namespace backend {

class MatchUpload {
public:
    // Largest value of one counter in one upload.
    static constexpr std::int64_t MAX_VALUE = 1'000'000'000;
    static constexpr std::size_t MAX_COUNTERS = 128;

    MatchUpload(RequestContext& context, std::string playerId)
        : m_Context(context), m_PlayerId(std::move(playerId)) {}

    nlohmann::json Upload(const Arguments& args);

    // Counters an upload may carry: the statistics record's counters except the server-computed
    // level and scores, plus "EnemiesKilled" and "RoundLength".
    static bool IsUploadable(std::string_view name);

private:
    struct OpenMatch {
        std::string matchId;
        int difficulty = 0;
        bool timeTrial = false;
        std::string loadout;
    };

    std::map<std::string, std::int64_t> ReadCounters(const Arguments& args) const;
    std::optional<OpenMatch> TakeOpenMatch(const std::string& matchId);
    std::int64_t Count(const std::map<std::string, std::int64_t>& counters, nlohmann::json& rewards);
    void Score(const OpenMatch& match, std::int64_t score);
    nlohmann::json StatisticsRecord();

    RequestContext& m_Context;
    std::string m_PlayerId;
};

}  // namespace backend
