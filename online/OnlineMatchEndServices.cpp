/*
 * Connects the end-of-match screen to the online backend by translating answers. Each method
 * starts one request and wraps the screen's callback in a lambda that turns the facade's generic
 * response into the answer type the screen expects. The lambdas hold the callback but not this
 * component, so an answer does not depend on the component still existing.
 */
#include "online/OnlineMatchEndServices.h"

#include "online/PlayFabInterface.h"
#include "online/StatsUpload.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

namespace {

using Response = PlayFabInterface::Response;

// Copies what the answer types have in common; A must be default-constructible and have both
// members. Of the error, just the message text is passed on.
template <class A>
A AnswerOf(const Response& response) {
    A answer;
    answer.IsSuccess = response.IsSuccess;
    answer.ErrorMessage = response.ErrorMessage.Message;
    return answer;
}

}  // namespace

const engine::TypeInfo& OnlineMatchEndServices::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<OnlineMatchEndServices, UI::MatchEndServices>("OnlineMatchEndServices",
                                                                                    [](auto&) {});
    return type;
}

void OnlineMatchEndServices::UploadMatchStats(Player& player, int LevelsCompleted, int BossesKilled,
                                              float StartTime, Done<UploadAnswer> done) {
    // StatsUpload does the sending and retrying; what arrives here is its final response.
    StatsUpload::UpdateStatsOnPlayFab(
        player, LevelsCompleted, BossesKilled, StartTime, [done = std::move(done)](const Response& response) {
            auto answer = AnswerOf<UploadAnswer>(response);
            using Rewards = std::vector<RewardsResponse>;
            // The payload is typed as std::any. If it holds no reward list, as a failed upload
            // may, Rewards keeps its default and the answer is still delivered.
            if (const auto* rewards = std::any_cast<Rewards>(&response.ResponseData))
                answer.Rewards = *rewards;
            // An empty std::function would throw when called, so a caller may pass none.
            if (done)
                done(answer);
        });
}

void OnlineMatchEndServices::BoostPowerup(const std::string& Powerup, Done<BoostAnswer> done) {
    PlayFabInterface::BoostPowerup(Powerup, [done = std::move(done)](const Response& response) {
        auto answer = AnswerOf<BoostAnswer>(response);
        // The boost's payload is handed over as raw JSON, for the screen to interpret; without
        // one, Data keeps its default.
        if (const auto* data = std::any_cast<nlohmann::json>(&response.ResponseData))
            answer.Data = *data;
        if (done)
            done(answer);
    });
}

void OnlineMatchEndServices::StartGame(Model::Difficulty difficulty, bool isTimeTrial,
                                       const std::string& Level, Done<Answer> done) {
    // Nothing beyond success and message is taken from this response, so the plain Answer is
    // enough.
    PlayFabInterface::StartGame(difficulty, isTimeTrial, Level,
                                [done = std::move(done)](const Response& response) {
                                    if (done)
                                        done(AnswerOf<Answer>(response));
                                });
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
