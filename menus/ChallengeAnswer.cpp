/*
 * Turns the backend's reply into the challenge held in the global game state, in three steps:
 * Receive checks the reply and puts an empty recipe in place, Parse builds a ChallengeAnswer
 * without touching shared state, and Apply writes the result. The helpers after it format
 * countdowns and choose the executor that parsing runs on.
 */
#include "menus/ChallengeAnswer.h"

#include <cmath>

#include "core/GameSpawnInfoScriptableObject.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "match/AssetSpawnResourceLoader.h"

namespace QuarnSoftware::Dunmarch::UI {

std::optional<ChallengeAnswer> ChallengeAnswer::Parse(const nlohmann::json& data) {
    std::optional<Model::GameSpawnInfo> recipe = Model::GameSpawnInfo::FromJson(data, "GetActiveChallenge");
    if (!recipe) {
        engine::Log::Error("Unable to read the weekly challenge: the recipe does not parse");
        return std::nullopt;
    }
    std::optional<engine::DateTime> reset = recipe->GetResetTime();
    if (!reset) {
        engine::Log::Error("Unable to read the weekly challenge: missing or unreadable ResetTime");
        return std::nullopt;
    }
    // Shifting the reset instant to offset 0 puts it in UTC, the form in which the screens compare
    // it with UtcNow.
    return ChallengeAnswer{std::move(*recipe), reset->WithOffset(0)};
}

std::optional<nlohmann::json> ChallengeAnswer::Receive(
    const Social::Playfab::PlayFabInterface::Response& response) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so a successful reply without usable data takes the same path as a failed one.
    const auto* data = response.IsSuccess ? std::any_cast<nlohmann::json>(&response.ResponseData) : nullptr;
    if (!data) {
        const std::string error = response.IsSuccess ? std::string("the answer carries no challenge")
                                                     : response.ErrorMessage.Message;
        engine::Log::Error("Error retrieving response from challenges api: " + error);
        return std::nullopt;
    }
    // Replaces the object instead of clearing it, so whoever still shares the old recipe keeps it
    // unchanged. A failed reply returns earlier and leaves the held recipe as it was.
    Utility::GlobalGameVariables::Instance().ChallengeGameSpawnInfo =
        std::make_shared<Model::GameSpawnInfoScriptableObject>();
    return *data;
}

void ChallengeAnswer::Apply(engine::AssetDatabase& assets) const {
    Utility::GlobalGameVariables& game = Utility::GlobalGameVariables::Instance();
    game.ChallengeExpireTime = ResetTime;
    // Lets Apply work even if Receive has not put a recipe in place.
    if (!game.ChallengeGameSpawnInfo)
        game.ChallengeGameSpawnInfo = std::make_shared<Model::GameSpawnInfoScriptableObject>();
    Model::AssetSpawnResourceLoader loader(assets);
    game.ChallengeGameSpawnInfo->SetupFromGameSpawnInfo(SpawnInfo, loader);
}

namespace ChallengeTexts {

DaysHoursMinutes Split(double seconds) {
    // Fractions are dropped and anything not above zero, NaN included, becomes 0. For 93784.9
    // seconds the total is 93784, which splits into 1 day, 2 hours and 3 minutes.
    const long long total = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    return {total / 86400, total / 3600 % 24, total / 60 % 60};
}

std::string TimeLeft(const std::string& format, double seconds) {
    const DaysHoursMinutes span = Split(seconds);
    return engine::Format(format, span.days, span.hours, span.minutes);
}

std::string Tokens(const std::string& singular, const std::string& plural, const std::string& rechargeFormat,
                   int tokens, double secondsToNextToken) {
    const DaysHoursMinutes wait = Split(secondsToNextToken);
    const std::string recharge = engine::Format(rechargeFormat, wait.hours, wait.minutes);
    // Zero tokens take the plural format. A wait of 5400 seconds reaches rechargeFormat as 1 hour
    // and 30 minutes.
    return engine::Format(tokens == 1 ? singular : plural, tokens, recharge);
}

}  // namespace ChallengeTexts

namespace ChallengeParsing {
namespace {
// Not owned; null selects the shared pool.
engine::JobExecutor* g_Executor = nullptr;
}

void SetExecutor(engine::JobExecutor* executor) {
    g_Executor = executor;
}

engine::JobExecutor& Executor() {
    // Created on the first call, even when another executor is set, and kept for the rest of the
    // program.
    static engine::PoolExecutor pool;
    return g_Executor ? *g_Executor : pool;
}

}  // namespace ChallengeParsing

}  // namespace QuarnSoftware::Dunmarch::UI
