/*
 * Fetches the challenge when none is held or the held one has expired, and publishes it to the
 * global game state. The reply is checked on arrival and parsed on an executor, and the finished
 * result waits in MainThreadCallback until OnFrame picks it up. Game state is therefore never
 * written from the parsing job.
 */
#include "menus/ChallengeController.h"

#include "core/GlobalGameVariables.h"
#include "engine/base/FieldTable.h"
#include "engine/core/World.h"
#include "match/WhileAlive.h"
#include "menus/ChallengeAnswer.h"

namespace QuarnSoftware::Dunmarch::UI {

using Social::Playfab::PlayFabInterface;
using Utility::GlobalGameVariables;

const engine::TypeInfo& ChallengeController::StaticType() {
    using C = ChallengeController;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<C, engine::Component>("ChallengeController", [](auto& t) {
            t.Field("MainMenu", &C::MainMenu)
                .Field("LoadingIndicator", &C::LoadingIndicator)
                .Field("RetryOverlay", &C::RetryOverlay)
                .Field("PlayChallenge", &C::PlayChallenge)
                .Method("GetChallenge", &C::GetChallenge);
        });
    return type;
}

void ChallengeController::GetChallenge() {
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    // The expiry instant itself still counts as valid; a new fetch starts only after it.
    if (game.ChallengeGameSpawnInfo && GetWorld().Clock().UtcNow() <= game.ChallengeExpireTime)
        return;
    if (engine::Animator* indicator = LoadingIndicator.Get())
        indicator->SetTrigger("FadeIn");
    PlayFabInterface::GetActiveChallenge(WhileAlive(
        *this,
        [](ChallengeController& self, const Response& response) { self.HandleChallengeResponse(response); }));
}

void ChallengeController::HandleChallengeResponse(const Response& response) {
    // Comes before the reply is examined, so the indicator fades on failure as well as on success.
    if (engine::Animator* indicator = LoadingIndicator.Get())
        indicator->SetTrigger("FadeOut");
    std::optional<nlohmann::json> data = ChallengeAnswer::Receive(response);
    if (!data) {
        if (engine::GameObject* overlay = RetryOverlay.Get())
            overlay->SetActive(true);
        return;
    }
    // The job captures the slot and the data but not this, so it can finish safely after the
    // controller is destroyed; its action then simply stays in the slot, unused.
    ChallengeParsing::Executor().Submit([slot = MainThreadCallback, data = std::move(*data)] {
        std::optional<ChallengeAnswer> answer = ChallengeAnswer::Parse(data);
        if (!answer)
            return;
        // Shared ownership keeps the answer alive after the job ends and spares copying it along
        // with the std::function.
        auto parsed = std::make_shared<ChallengeAnswer>(std::move(*answer));
        slot->Store([parsed](ChallengeController& self) { self.UpdateGlobalGameVariables(*parsed); });
    });
}

void ChallengeController::OnFrame() {
    // Runs the waiting action, if there is one, with this controller as its argument; on other
    // frames nothing happens.
    if (std::optional<MainThreadAction> action = MainThreadCallback->Take())
        (*action)(*this);
}

void ChallengeController::UpdateGlobalGameVariables(const ChallengeAnswer& answer) {
    // The controller keeps its own copy of the recipe and the end date, next to the global ones
    // that Apply fills.
    SpawnInfo = answer.SpawnInfo;
    ChallengeEndDate = answer.ResetTime;
    answer.Apply(GetWorld().Assets());
}

}  // namespace QuarnSoftware::Dunmarch::UI
