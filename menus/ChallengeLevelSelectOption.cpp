/*
 * Drives the challenge panel through backend calls whose answers come back as handler calls on the
 * option. A fetch goes from SendGetChallengeRequest to HandleChallengeResponse and then to a
 * worker that parses it; the result waits in MainThreadCallback until OnFrame runs it and
 * StartUpdateTimeleft fills the panel. Play, purchase and video meet in PlayChallenge: a bought
 * token or a completed video ends by calling it again, so the token count is checked anew. The
 * flows share the menu's page stack, so each handler must pop the pages its request left open
 * before it shows another.
 */
#include "menus/ChallengeLevelSelectOption.h"

#include "core/Constants.h"
#include "core/ConstantsErrorMessages.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/FieldTable.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "match/WhileAlive.h"
#include "menus/ChallengeAnswer.h"
#include "menus/LevelSelectionController.h"

namespace QuarnSoftware::Dunmarch::UI {

using Model::Difficulty;
using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

// Fills {0} with the token's price: a price of 50 would read "50 GP". Both messages below follow
// the constant when it changes.
std::string WithTokenPrice(const char* text) {
    return engine::Format(text, Constants::COST_OF_CHALLENGE_TOKEN);
}

}  // namespace

const std::string ChallengeLevelSelectOption::NO_TOKENS_TEXT = WithTokenPrice(
    "Oops! You don't have any challenge tokens.\r\n\r\nAdditional attempts cost <#D0A839>{0} GP</color>.\r\n"
    "You have already watched the maximum of 2 <#FFFF00>short advertisements</color> for today.");
const std::string ChallengeLevelSelectOption::DEFAULT_MESSAGE = WithTokenPrice(
    "Oops! You don't have any challenge tokens.\r\n\r\nAdditional attempts cost <#D0A839>{0} GP</color>.\r\n"
    "You can <#FFFF00>watch a short advertisement</color> to get a free attempt twice a day.");

// What the worker computes from one answer.
struct ChallengeLevelSelectOption::Parsed {
    ChallengeAnswer answer;
    engine::DateTime start;
    double remaining = 0;
    Model::Challenge challenge;
};

const engine::TypeInfo& ChallengeLevelSelectOption::StaticType() {
    using C = ChallengeLevelSelectOption;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<C, SelectLevelOption>("ChallengeLevelSelectOption", [](auto& t) {
            t.Field("TitleText", &C::TitleText)
                .Field("DescriptionText", &C::DescriptionText)
                .Field("TimeleftText", &C::TimeleftText)
                .Field("LoadingIndicator", &C::LoadingIndicator)
                .Field("RetryOverlay", &C::RetryOverlay)
                .Field("ChallengeTokenRefrehText", &C::ChallengeTokenRefrehText)
                .Field("MainMenu", &C::MainMenu)
                .Field("BuyChallengeAttemptModal", &C::BuyChallengeAttemptModal)
                .Field("AdPlayer", &C::AdPlayer)
                .Field("LevelPreviewText", &C::LevelPreviewText)
                .Field("WatchAdButton", &C::WatchAdButton)
                .Field("AdDescriptionText", &C::AdDescriptionText)
                .Method("SendGetChallengeRequest", &C::SendGetChallengeRequest)
                .Method("PlayChallenge", &C::PlayChallenge)
                .Method("PurchaseChallengeAttempt", &C::PurchaseChallengeAttempt)
                .Method("ShowAd", &C::ShowAd);
        });
    return type;
}

// Reruns with every Setup; the option listens to the ad player once, whoever else listens to it.
void ChallengeLevelSelectOption::CreationStep() {
    SelectLevelOption::CreationStep();
    // Inside the map's template the scene cannot set these: the map's menu and the scene's one video
    // player stand in.
    if (LevelSelectionController* map = LevelSelectPage.Get(); map && !MainMenu)
        MainMenu = map->MainMenu;
    if (!AdPlayer)
        AdPlayer = GetWorld().FindObjectOfType<IAP::VideoAdPlayer>(true);
    IAP::VideoAdPlayer* player = AdPlayer.Get();
    // Without a player the flag stays false, so a later run can still subscribe. Once it is set, a
    // rerun stops here; a second subscription would make one closed video pop pages and call
    // PlayChallenge twice.
    if (!player || m_ListensToAds)
        return;
    m_ListensToAds = true;
    player->OnAdClosed.Subscribe(WhileAlive(*this, [](ChallengeLevelSelectOption& self, AdType type,
                                                      bool success) { self.OnAdClosed(type, success); }));
}

void ChallengeLevelSelectOption::OnStart() {
    RefreshingTokens = false;
    // The menu and the ad player are looked up before the fetch. Without a login nothing is
    // requested here, and SendGetChallengeRequest has to be called later from elsewhere.
    CreationStep();
    if (GlobalGameVariables::Instance().IsLoggedIn)
        SendGetChallengeRequest();
}

void ChallengeLevelSelectOption::OnFrame() {
    // The worker's result is applied here because it writes texts and starts a routine, which is
    // work for the main thread. At most one action runs per frame.
    if (std::optional<MainThreadAction> action = MainThreadCallback->Take())
        (*action)(*this);
}

void ChallengeLevelSelectOption::SendGetChallengeRequest() {
    if (engine::Image* overlay = RetryOverlay.Get())
        overlay->GetGameObject().SetActive(false);
    if (engine::Animator* indicator = LoadingIndicator.Get())
        indicator->SetTrigger("FadeIn");
    // One flag picks both the button and the text, so the modal doesn't offer a video while saying
    // that today's are used up.
    const bool hasVideos = GlobalGameVariables::Instance().VideoTokens != 0;
    if (engine::GameObject* button = WatchAdButton.Get())
        button->SetActive(hasVideos);
    if (engine::Text* text = AdDescriptionText.Get())
        text->SetText(hasVideos ? DEFAULT_MESSAGE : NO_TOKENS_TEXT);
    PlayFabInterface::GetActiveChallenge(Completion(&ChallengeLevelSelectOption::HandleChallengeResponse));
}

void ChallengeLevelSelectOption::HandleChallengeResponse(const Response& response) {
    if (engine::Animator* indicator = LoadingIndicator.Get())
        indicator->SetTrigger("FadeOut");
    std::optional<nlohmann::json> data = ChallengeAnswer::Receive(response);
    if (!data) {
        if (engine::Image* overlay = RetryOverlay.Get())
            overlay->GetGameObject().SetActive(true);
        return;
    }
    // The captures are evaluated here, before the job is queued, so the worker has its own slot,
    // clock and data and doesn't touch the option, which may be gone by then.
    ChallengeParsing::Executor().Submit([slot = MainThreadCallback, clock = GetWorld().Config().wallClock,
                                         data = std::move(*data)] {
        std::optional<ChallengeAnswer> answer = ChallengeAnswer::Parse(data);
        if (!answer)
            return;
        auto parsed = std::make_shared<Parsed>();
        parsed->start = clock->UtcNow();
        parsed->remaining = engine::SecondsBetween(parsed->start, answer->ResetTime);
        parsed->challenge = {answer->SpawnInfo.Name, answer->SpawnInfo.Description, answer->SpawnInfo.Level};
        // Moved last: remaining and challenge are read from the answer above, and an earlier move
        // could leave them with emptied strings.
        parsed->answer = std::move(*answer);
        slot->Store([parsed](ChallengeLevelSelectOption& self) { self.StartUpdateTimeleft(*parsed); });
    });
}

void ChallengeLevelSelectOption::StartUpdateTimeleft(const Parsed& parsed) {
    SpawnInfo = parsed.answer.SpawnInfo;
    ChallengeStartDate = parsed.start;
    ChallengeEndDate = parsed.answer.ResetTime;
    RemainingDuration = parsed.remaining;
    ActiveChallenge = parsed.challenge;
    parsed.answer.Apply(GetWorld().Assets());
    if (LevelSelectionController* controller = LevelSelectPage.Get())
        controller->DisableChallengesForNotActiveLevels(ActiveChallenge.Level);
    if (engine::Text* preview = LevelPreviewText.Get())
        preview->SetText(engine::Format(LEVEL_PREIVEW_TEXT, ActiveChallenge.Level));
    Level = ActiveChallenge.Level;
    if (engine::Text* title = TitleText.Get())
        title->SetText(SpawnInfo.Name);
    if (engine::Text* description = DescriptionText.Get()) {
        description->GetGameObject().SetActive(true);
        description->SetText(SpawnInfo.Description);
    }
    if (engine::Text* timeLeft = TimeleftText.Get()) {
        timeLeft->GetGameObject().SetActive(true);
        timeLeft->SetText(ChallengeTexts::TimeLeft(TIMELEFT_FORMAT, RemainingDuration));
    }
    // A refetch can arrive here while the previous countdown still runs; without the stop, each
    // fetch would add another endless routine writing the same texts.
    StopRoutine(UpdateTimeLeftCoroutine);
    UpdateTimeLeftCoroutine = StartRoutine(UpdateTimeleft());
}

// Shows before it waits, so the token text is filled when the routine first runs and not a second
// later. The loop has no exit of its own; a new fetch stops it through the handle.
engine::Routine ChallengeLevelSelectOption::UpdateTimeleft() {
    while (true) {
        ShowCountdowns();
        co_await engine::wait::Seconds(1.0f);
    }
}

void ChallengeLevelSelectOption::ShowCountdowns() {
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    // Both spans come from one reading of the clock instead of taking a second off the old values,
    // so late ticks don't add up: a tick 1.2 seconds after the last lowers RemainingDuration by
    // 1.2.
    const engine::DateTime now = GetWorld().Clock().UtcNow();
    RemainingDuration = engine::SecondsBetween(now, ChallengeEndDate);
    RemainingTimeTilChallengeTokenRefresh = engine::SecondsBetween(now, game.ChallengeTokenRefreshTime);
    if (engine::Text* timeLeft = TimeleftText.Get())
        timeLeft->SetText(ChallengeTexts::TimeLeft(TIMELEFT_FORMAT, RemainingDuration));
    if (engine::Text* tokens = ChallengeTokenRefrehText.Get())
        tokens->SetText(ChallengeTexts::Tokens(CHALLENGE_TOKEN_FORMAT_SINGULAR, CHALLENGE_TOKEN_FORMAT_PLURAL,
                                               CHALLENGE_TOKEN_RECHARGE_FORMAT, game.ChallengeTokens,
                                               RemainingTimeTilChallengeTokenRefresh));
}

// May return null, after logging the use it was asked for, so callers check the result before they
// push or pop pages.
UI::MainMenu2* ChallengeLevelSelectOption::Menu(const char* use) {
    UI::MainMenu2* menu = MainMenu.Get();
    if (!menu)
        engine::Log::Error(std::string("ChallengeLevelSelectOption has no MainMenu to ") + use);
    return menu;
}

void ChallengeLevelSelectOption::PushTokenModal() {
    UI::MainMenu2* menu = Menu("show the token modal");
    Page* modal = BuyChallengeAttemptModal.Get();
    if (!menu || !modal) {
        engine::Log::Error("ChallengeLevelSelectOption has no BuyChallengeAttemptModal");
        return;
    }
    menu->PushPage(*modal);
}

void ChallengeLevelSelectOption::PlayChallenge() {
    // A local count of zero or less saves the request; with one or more, the backend still decides
    // through CheckCanPlayChallenge.
    if (GlobalGameVariables::Instance().ChallengeTokens <= 0) {
        PushTokenModal();
        return;
    }
    UI::MainMenu2* menu = Menu("play the challenge");
    if (!menu)
        return;
    menu->ShowLoading("Loading");
    PlayFabInterface::CheckCanPlayChallenge(Completion(&ChallengeLevelSelectOption::HandleCanPlayResponse));
}

void ChallengeLevelSelectOption::HandleCanPlayResponse(const Response& response) {
    // The loading page that PlayChallenge opened has to go first; popping after PushTokenModal
    // would remove the modal instead.
    if (UI::MainMenu2* menu = Menu("close the loading page"))
        menu->PopPage();
    if (response.IsSuccess) {
        if (LevelSelectionController* controller = LevelSelectPage.Get())
            controller->PlayActiveChallenge(Level);
        else
            engine::Log::Error("ChallengeLevelSelectOption has no LevelSelectPage to play through");
        return;
    }
    // Any unsuccessful answer leads here, even though the local count had shown a token, so the
    // player gets the purchase modal and not an error page.
    PushTokenModal();
    engine::Log::Error("Error! Player does not have enough challenge tokens. Showing purchase modal.");
}

void ChallengeLevelSelectOption::PurchaseChallengeAttempt() {
    // A balance equal to the price is enough. With less, the call ends without opening a page or
    // sending a request.
    if (GlobalGameVariables::Instance().Currency < Constants::COST_OF_CHALLENGE_TOKEN)
        return;
    UI::MainMenu2* menu = Menu("buy a token");
    if (!menu)
        return;
    menu->ShowLoading("Purchasing");
    PlayFabInterface::PurchaseChallengeToken(Completion(&ChallengeLevelSelectOption::HandlePurchaseResponse));
}

void ChallengeLevelSelectOption::HandlePurchaseResponse(const Response& response) {
    UI::MainMenu2* menu = Menu("answer the purchase");
    if (!menu)
        return;
    menu->PopPage();
    if (response.IsSuccess) {
        // The first pop took the loading page; this one takes the token modal beneath it.
        // PlayChallenge then checks the token count again, so the count must include the new token
        // by now or the modal comes straight back.
        menu->PopPage();
        menu->UpdateCurrencyText();
        PlayChallenge();
        return;
    }
    using Unlock = Constants::ErrorMessages::UnlockItem;
    // Only the loading page has been popped on this path, so the modal stays open under the error.
    // The callback runs the whole purchase again, including the balance check.
    menu->ShowError(
        Unlock::TITLE, engine::Format(Unlock::MESSAGE, "Challenge Token", response.ErrorMessage.Message),
        true, false,
        WhileAlive(*this, [](ChallengeLevelSelectOption& self) { self.PurchaseChallengeAttempt(); }));
    engine::Log::Error("Error purchasing challenge token: " + response.ErrorMessage.Message);
}

void ChallengeLevelSelectOption::ShowAd() {
    IAP::VideoAdPlayer* player = AdPlayer.Get();
    UI::MainMenu2* menu = Menu("show a video");
    if (!menu || !player) {
        engine::Log::Error("ChallengeLevelSelectOption has no AdPlayer");
        return;
    }
    menu->ShowLoading("Retrieving Ad");
    player->ShowAd(AdType::CHALLENGE_TOKEN);
}

void ChallengeLevelSelectOption::OnAdClosed(AdType type, bool success) {
    // For a video of another type this option has opened no loading page, and popping would remove
    // pages it never pushed.
    if (type != AdType::CHALLENGE_TOKEN)
        return;
    UI::MainMenu2* menu = Menu("answer the video");
    if (!menu)
        return;
    // One pop is for the loading page, one for the modal where the video was chosen. Unlike a
    // failed purchase, a failed video closes both before the error appears.
    menu->PopPage();
    menu->PopPage();
    if (success) {
        PlayChallenge();
        return;
    }
    engine::Log::Error("Error completing advertisement");
    using Ad = Constants::ErrorMessages::Advertisement;
    menu->ShowError(Ad::TITLE, Ad::MESSAGE, true, false,
                    WhileAlive(*this, [](ChallengeLevelSelectOption& self) { self.ShowAd(); }));
}

// Lets the requests share one way of binding: the lambda captures only the member pointer and gets
// the option as self when the answer arrives, so no request holds a raw this.
PlayFabInterface::Callback ChallengeLevelSelectOption::Completion(
    void (ChallengeLevelSelectOption::*handler)(const Response&)) {
    return WhileAlive(*this, [handler](ChallengeLevelSelectOption& self, const Response& response) {
        (self.*handler)(response);
    });
}

}  // namespace QuarnSoftware::Dunmarch::UI
