/*
 * Turns a click on a card into an opened power-up loadout. Play writes the chosen level into the
 * global game state, applies the mode's own rule and calls PushLoadout. A challenge without tokens
 * stops at the purchase page instead, from where buying a token or watching a video leads to
 * PushLoadout without passing through Play again. Both detours are asynchronous: they show a
 * loading page, and their result handler pops it before showing the loadout or an error with a
 * retry.
 */
#include "core/ConstantsErrorMessages.h"
#include "core/GameSpawnInfoScriptableObject.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/CardLevelSelectionController.h"
#include "menus/MainMenu2.h"
#include "menus/PowerupSelectionModal.h"
#include "online/PlayFabInterface.h"
#include "online/store/VideoAdPlayer.h"

namespace QuarnSoftware::Dunmarch::UI {

using Mode = Model::GameMode;
using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

// Serves the log message in Play. The return after the switch covers a value that matches no
// enumerator.
const char* ModeName(Mode mode) {
    switch (mode) {
        case Mode::UNKNOWN:
            return "UNKNOWN";
        case Mode::TIME_TRIAL:
            return "TIME_TRIAL";
        case Mode::ENDLESS:
            return "ENDLESS";
        case Mode::CHALLENGE:
            return "CHALLENGE";
        case Mode::DEFENSE:
            return "DEFENSE";
    }
    return "UNKNOWN";
}

}  // namespace

// The last step of all three routes: a normal play, a bought token and a finished video. It needs
// both the menu and the modal, and logs when either is absent.
void CardLevelSelectionController::PushLoadout() {
    UI::MainMenu2* menu = MainMenu.Get();
    UI::PowerupSelectionModal* loadout = PowerupSelectionModal.Get();
    if (!menu || !loadout) {
        engine::Log::Error(
            "CardLevelSelectionController cannot open the power-up loadout without a menu and modal");
        return;
    }
    menu->PushPage(*loadout);
}

void CardLevelSelectionController::Play(const std::string& SceneName) {
    GlobalGameVariables& game = GlobalGameVariables::Instance();
    // Written before the token check, so the level is already in place when the purchase or video
    // route later opens the loadout by itself.
    game.Level = SceneName;
    switch (GameMode) {
        case Mode::TIME_TRIAL:
            // The flag is global and keeps its value between plays, so both this mode and ENDLESS
            // have to write it.
            game.IsTimeTrial = true;
            break;
        case Mode::ENDLESS:
            game.IsTimeTrial = false;
            break;
        case Mode::CHALLENGE:
            // With no token left the purchase page takes the place of the loadout, and the early
            // return keeps the count from going below zero here.
            if (game.ChallengeTokens <= 0) {
                if (auto* tokens = PurchaseChallengeTokensModal.Get(); tokens && MainMenu.Get())
                    MainMenu->PushPage(*tokens);
                return;
            }
            // One attempt costs one token. With a single token held the count drops to 0, and the
            // next click leads to the purchase page.
            game.ChallengeTokens -= 1;
            break;
        case Mode::DEFENSE:
            break;
        default:
            engine::Log::Error(
                engine::Format("GameMode {0} is not configured on Play. Undefined behavior will happen.",
                               ModeName(GameMode)));
            break;
    }
    PushLoadout();
}

// For a click that carries no scene name; the level comes from the held recipe and is empty
// without one.
void CardLevelSelectionController::PlayChallenge() {
    Play(ChallengeLevel());
}

void CardLevelSelectionController::PurchaseChallengeAttempt() {
    UI::MainMenu2* menu = MainMenu.Get();
    if (!menu)
        return;
    const int currency = GlobalGameVariables::Instance().Currency;
    // Holding exactly the price is enough. Below it, the modal is told only the shortfall: at a
    // price of 50 and 20 held, RequiredCurrency would be 30.
    if (currency < Constants::COST_OF_CHALLENGE_TOKEN) {
        if (UI::BuyMoreCurrencyModal* modal = BuyMoreCurrencyModal.Get()) {
            modal->RequiredCurrency = Constants::COST_OF_CHALLENGE_TOKEN - currency;
            menu->PushPage(*modal);
        }
        return;
    }
    menu->ShowLoading("Purchasing");
    // The answer may come after this screen is gone, so the callback resolves its handle first and
    // then does nothing.
    PlayFabInterface::PurchaseChallengeToken([self = engine::Handle<CardLevelSelectionController>(this)](
                                                 const PlayFabInterface::Response& response) {
        if (CardLevelSelectionController* controller = self.Get())
            controller->HandleTokenPurchase(response.IsSuccess, response.ErrorMessage.Message);
    });
}

void CardLevelSelectionController::HandleTokenPurchase(bool success, const std::string& error) {
    UI::MainMenu2* menu = MainMenu.Get();
    if (!menu)
        return;
    // Pairs with ShowLoading and has to precede any push; in the other order it would take away
    // the loadout or the error page.
    menu->PopPage();
    if (success) {
        menu->UpdateCurrencyText();
        GlobalGameVariables::Instance().ChallengeTokens -= 1;
        PushLoadout();
        return;
    }
    using Messages = Constants::ErrorMessages::UnlockItem;
    menu->ShowError(Messages::TITLE,
                    engine::Format(Messages::MESSAGE, Constants::CHALLENGE_TOKEN_NAME, error), true, false,
                    [self = engine::Handle<CardLevelSelectionController>(this)] {
                        if (CardLevelSelectionController* controller = self.Get())
                            controller->PurchaseChallengeAttempt();
                    });
    engine::Log::Error("Error purchasing challenge token: " + error);
}

// Only starts the video; OnAdClosed handles the outcome.
void CardLevelSelectionController::ShowAdForChallengeToken() {
    if (UI::MainMenu2* menu = MainMenu.Get())
        menu->ShowLoading("Retrieving Ad");
    if (IAP::VideoAdPlayer* ads = AdPlayer.Get())
        ads->ShowAd(Model::API::AdType::CHALLENGE_TOKEN);
    else
        engine::Log::Error("CardLevelSelectionController has no video ad player for a challenge token");
}

void CardLevelSelectionController::OnAdClosed(Model::API::AdType WatchType, bool Success) {
    // The player's event reports its type with each closed video, and those shown for another
    // purpose must not pop a page or open the loadout here.
    if (WatchType != Model::API::AdType::CHALLENGE_TOKEN)
        return;
    UI::MainMenu2* menu = MainMenu.Get();
    if (!menu)
        return;
    menu->PopPage();
    if (Success) {
        // A completed video leads straight to the loadout; ChallengeTokens is not touched here.
        PushLoadout();
        return;
    }
    engine::Log::Error("Error completing advertisement");
    using Messages = Constants::ErrorMessages::Advertisement;
    menu->ShowError(Messages::TITLE, Messages::MESSAGE, true, false,
                    [self = engine::Handle<CardLevelSelectionController>(this)] {
                        if (CardLevelSelectionController* controller = self.Get())
                            controller->ShowAdForChallengeToken();
                    });
}

}  // namespace QuarnSoftware::Dunmarch::UI
