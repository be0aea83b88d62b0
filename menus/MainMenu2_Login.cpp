// First: its header names the toolkit's page in a way that any earlier declaration of
// QuarnSoftware::Dunmarch::UI would capture.
#include "online/DailyLoginRewardModal.h"

#include "menus/MainMenu2.h"

#include <any>

#include "core/ConstantsErrorMessages.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/base/Utf16.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "online/DailyRewardResponse.h"

namespace QuarnSoftware::Dunmarch::UI {

using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::Utils;

// Resolves the handle when the answer arrives, not when the request is sent. A captured raw
// pointer would dangle if the menu were destroyed while the backend was still working. Taking a
// pointer to member lets one wrapper serve each step of the chain.
PlayFabInterface::Callback MainMenu2::Completion(void (MainMenu2::*handler)(const Response&)) {
    return [self = engine::Handle<MainMenu2>(this), handler](const Response& response) {
        if (MainMenu2* menu = self.Get())
            (menu->*handler)(response);
    };
}

// Sends no login request: it sets up the level indicator and the store, if they are bound, and
// asks only about the leaderboard reward. No loading page is opened here, so
// HandleLeaderboardRewardCheck must not pop one.
void MainMenu2::StartShortStart() {
    if (UI::PlayerLevelProgressIndicator* level = PlayerLevelProgressIndicator.Get())
        level->Setup();
    if (IAP::CurrencyStore* store = CurrencyStore.Get())
        store->Setup();
    PlayFabInterface::CheckLeaderboardRewardAmount(Completion(&MainMenu2::HandleLeaderboardRewardCheck));
}

// First link of the chain. The loading page opened here stays up across requests until a later
// handler pops it: HandleResponse on failure, otherwise HandleSetUsernameResponse or
// HandleDailyRewardCheckResponse. A new way out of the chain has to keep that pop.
void MainMenu2::TryLogin() {
    ShowLoading(LOGGING_IN);
    // No social login exists here: such a device stays on the loading page.
    if (Utils::IsFacebookUser())
        return;
    PlayFabInterface::Initialize(Completion(&MainMenu2::HandleResponse));
}

void MainMenu2::HandleResponse(const Response& response) {
    if (!response.IsSuccess) {
        // PopPage takes no page argument, so the loading page must go before ShowError; in the
        // other order the error page would be the one closed.
        PopPage();
        engine::Log::Error("Login Error");
        const engine::Handle<MainMenu2> self(this);
        ShowError(Constants::ErrorMessages::Login::TITLE,
                  response.ErrorMessage.Message + Constants::ErrorMessages::Login::SUFFIX, false, false,
                  [self] {
                      if (MainMenu2* menu = self.Get())
                          menu->TryLogin();
                  });
        return;
    }
    engine::Log::Info("Login Success");
    OnLoginSuccess.Invoke();
    if (IsErrorPageOnStack())
        PopPage();
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    if (game.Username.empty()) {
        // The fallback name uses the first four UTF-16 units of the player id: "ABCDEF12" gives
        // "PlayerABCD".
        const std::string name =
            engine::Format("Player{0}", engine::Utf16Substring(Utils::GetPlayFabPlayerId(), 0, 4));
        PlayFabInterface::SetUserName(name, Completion(&MainMenu2::HandleSetUsernameResponse));
        return;
    }
    RequestDailyRewardCheck();
}

void MainMenu2::HandleSetUsernameResponse(const Response& response) {
    PopPage();
    if (!response.IsSuccess) {
        engine::Log::Error("Set username error: " + response.ErrorMessage.Message);
        return;
    }
    if (IsErrorPageOnStack())
        PopPage();
}

void MainMenu2::RequestDailyRewardCheck() {
    PlayFabInterface::DailyRewardCheck(Completion(&MainMenu2::HandleDailyRewardCheckResponse));
}

// The reward check is optional: a failure is only logged, and the version check is requested
// either way. The pop comes first because a reward modal pushed before it would be closed in place
// of the loading page.
void MainMenu2::HandleDailyRewardCheckResponse(const Response& response) {
    PopPage();
    if (response.IsSuccess) {
        ShowDailyRewardWhenDue(response);
    } else {
        engine::Log::Error("Error getting daily reward check (no reward info will be shown): " +
                           response.ErrorMessage.Message);
    }
    PlayFabInterface::CheckVersion(Completion(&MainMenu2::HandleVersionResponse));
}

void MainMenu2::ShowDailyRewardWhenDue(const Response& response) {
    // The pointer form of any_cast gives null instead of throwing when the payload is empty or
    // holds another type.
    const auto* reward = std::any_cast<Social::Playfab::Models::DailyRewardResponse>(&response.ResponseData);
    if (!reward) {
        engine::Log::Error(
            "The daily reward check answered without its record; no reward info will be shown");
        return;
    }
    if (reward->HasLoggedInToday)
        return;
    if (Social::Playfab::DailyLoginRewardModal* modal = DailyLoginPopup.Get()) {
        modal->Setup(*reward);
        PushPage(*modal);
    }
    // These refreshes run even when no modal is bound, but not when the player has already logged
    // in today.
    UpdateCurrencyText();
    UpdatePowerupModal();
}

void MainMenu2::HandleVersionResponse(const Response& response) {
    if (!response.IsSuccess) {
        const std::string& message = response.ErrorMessage.Message;
        // The case is recognised by the message text, case-sensitively. "Client is not up to date"
        // hides Retry and opens the store page, while "Timeout" shows Retry, so rewording the
        // backend's message changes the branch taken.
        if (message.find("up to date") != std::string::npos) {
            ShowError(Constants::ErrorMessages::VersionCheck::TITLE, message, false, true);
            engine::Application::Of(GetWorld()).OpenURL(StorePageUrl);
        } else {
            const engine::Handle<MainMenu2> self(this);
            ShowError(Constants::ErrorMessages::VersionCheck::TITLE, message, false, false, [self] {
                if (MainMenu2* menu = self.Get())
                    menu->RetryVersionCheck();
            });
        }
    }
    PushLeaderboardRewardWhenPending();
}

void MainMenu2::RetryVersionCheck() {
    PlayFabInterface::CheckVersion(Completion(&MainMenu2::HandleVersionResponse));
}

void MainMenu2::HandleLeaderboardRewardCheck(const Response& response) {
    if (response.IsSuccess)
        PushLeaderboardRewardWhenPending();
}

void MainMenu2::PushLeaderboardRewardWhenPending() {
    // The amount comes from the shared user data, not from the response of either caller. "250"
    // opens the modal; "0", a negative number or text that does not parse opens nothing.
    const std::optional<std::int64_t> amount =
        engine::ParseInt(GlobalGameVariables::Instance().UserData.LeaderboardRewardAmount);
    if (amount && *amount > 0) {
        if (Page* modal = LeaderboardRewardModal.Get())
            PushPage(*modal);
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI
