#pragma once
// What both challenge screens make of the backend's weekly challenge: the answer parsed (on a
// worker) into its recipe and reset instant, and the countdown texts.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameSpawnInfo.h"
#include "engine/base/DateTime.h"
#include "engine/core/AssetDatabase.h"
#include "engine/jobs/JobExecutor.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI {

struct ChallengeAnswer {
    Model::GameSpawnInfo SpawnInfo;
    // The reset instant, in UTC.
    engine::DateTime ResetTime;

    // nullopt (logged) when the recipe does not parse or has no readable ResetTime. Touches
    // nothing shared, so it may run on a worker.
    static std::optional<ChallengeAnswer> Parse(const nlohmann::json& data);

    // The backend's answer as both screens take it: on success a fresh, empty recipe becomes the
    // held one and the answer's data is returned for parsing; a failure is logged (nullopt).
    static std::optional<nlohmann::json> Receive(const Social::Playfab::PlayFabInterface::Response& response);

    // Main thread: the reset instant becomes the game's challenge expiry and the held recipe is
    // filled from SpawnInfo (starting the loads of its configurations).
    void Apply(engine::AssetDatabase& assets) const;
};

namespace ChallengeTexts {

// Whole days, hours (0-23) and minutes (0-59) of a span; a span already over counts as zero.
struct DaysHoursMinutes {
    long long days = 0;
    long long hours = 0;
    long long minutes = 0;
};
DaysHoursMinutes Split(double seconds);

// format with {0} days, {1} hours, {2} minutes.
std::string TimeLeft(const std::string& format, double seconds);
// The singular format for exactly one token, else the plural one; {1} is the wait as rechargeFormat.
std::string Tokens(const std::string& singular, const std::string& plural, const std::string& rechargeFormat,
                   int tokens, double secondsToNextToken);

}  // namespace ChallengeTexts

// Where challenge answers are parsed: the shared thread pool unless set (tests run it inline).
// The executor must outlive every parse given to it.
namespace ChallengeParsing {
void SetExecutor(engine::JobExecutor* executor);
engine::JobExecutor& Executor();
}  // namespace ChallengeParsing

}  // namespace QuarnSoftware::Dunmarch::UI
