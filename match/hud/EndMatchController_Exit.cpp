// Leaving the end screen: play the level again (buying the used boosts again first) or go back
// to the main menu.
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "match/WhileAlive.h"
#include "match/hud/EndMatchController.h"
#include "ui_toolkit/AnimatorTriggers.h"

namespace QuarnSoftware::Dunmarch::UI {

using E = EndMatchController;
using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::Utils;

namespace {

// A JSON boolean, or a text that reads "True"/"False" in any letter case; anything else is false.
bool ReadFlag(const nlohmann::json& value) {
    // JSON booleans pass through unchanged; a number such as 1 is neither boolean nor text, so it
    // reads as false.
    if (value.is_boolean())
        return value.get<bool>();
    if (!value.is_string())
        return false;
    std::string text = value.get<std::string>();
    // The unsigned char cast keeps tolower defined for bytes that are negative as plain char.
    // "TRUE" becomes "true" and matches; " true" with a leading space does not.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true";
}

}  // namespace

// Two routes lead to StartNextMatch: directly when no boost is set or there are no services,
// otherwise through HandlePowerupBoostResponse once the last answer is in. Nothing here resets
// m_Leaving, so a second press does nothing.
void EndMatchController::PlayAgain() {
    if (m_Leaving)
        return;
    m_Leaving = true;
    StopAllRoutines();
    QuarnSoftware::UI::Utility::SetTrigger(LoadingOverlay, "FadeIn");
    // Every request is counted and every flag cleared before the first one goes out, so that an
    // answer given inside the call neither starts the match early nor is overwritten.
    std::vector<std::string> boosted;
    for (const char* powerup : BOOST_ORDER) {
        if (Utils::IsBoosted(powerup))
            boosted.emplace_back(powerup);
    }
    MatchEndServices* services = Services.Get();
    if (boosted.empty() || !services) {
        StartNextMatch();
        return;
    }
    // With two boosts the counter goes to 2, then to 1 and 0 as the answers arrive, and the match
    // starts at 0.
    boostingPowerups += static_cast<int>(boosted.size());
    for (const std::string& powerup : boosted)
        Utils::SetBoosted(powerup, false);
    for (const std::string& powerup : boosted) {
        services->BoostPowerup(powerup,
                               WhileAlive(*this, [](E& self, const MatchEndServices::BoostAnswer& answer) {
                                   self.HandlePowerupBoostResponse(answer);
                               }));
    }
}

// Sets the flag that PlayAgain cleared to what the answer reports. A missing "Success" becomes a
// null value, which ReadFlag takes as false, so that boost stays off.
void EndMatchController::HandlePowerupBoostResponse(const MatchEndServices::BoostAnswer& Response) {
    const nlohmann::json& data = Response.Data;
    if (data.is_object() && data.contains("Powerup") && data["Powerup"].is_string()) {
        Utils::SetBoosted(data["Powerup"].get<std::string>(),
                          ReadFlag(data.value("Success", nlohmann::json())));
    } else {
        engine::Log::Error(
            "Unable to un-boost powerup because response doesn't include which powerup was boosted!");
    }
    // Unreadable and failed answers count down too; otherwise the counter would stay above 0 and
    // the next match would not start.
    boostingPowerups -= 1;
    if (boostingPowerups == 0)
        StartNextMatch();
}

void EndMatchController::StartNextMatch() {
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    MatchEndServices* services = Services.Get();
    if (!services) {
        // A failed answer is built here so that having no backend ends in the same handler as a
        // refusal, which loads the main menu.
        MatchEndServices::Answer refused;
        refused.ErrorMessage = "The end screen has no backend services";
        HandlePlayGameResponse(refused);
        return;
    }
    services->StartGame(game.Difficulty, game.IsTimeTrial, game.Level,
                        WhileAlive(*this, [](E& self, const MatchEndServices::Answer& answer) {
                            self.HandlePlayGameResponse(answer);
                        }));
}

void EndMatchController::HandlePlayGameResponse(const MatchEndServices::Answer& Response) {
    engine::SceneManager& scenes = GetWorld().Scenes();
    if (!Response.IsSuccess) {
        engine::Log::Error("Error playing again: " + Response.ErrorMessage);
        scenes.LoadScene(Constants::LEVEL_MAIN_MENU);
        return;
    }
    // Read while the level is still the active scene; after the reset scene takes over, this name
    // would no longer be the level's.
    GlobalGameVariables::Instance().Level = scenes.ActiveScene().Name();
    LoadLevelOperation = scenes.LoadSceneAsync(Constants::LEVEL_RESET);
    // Holds the new scene back until WatchLevelLoad, polled every 0.1 s, lets it in.
    LoadLevelOperation->SetAllowSceneActivation(false);
    InvokeRepeating("WatchLevelLoad", 0.1f, 0.1f, [this] { WatchLevelLoad(); });
}

void EndMatchController::WatchLevelLoad() {
    const std::shared_ptr<engine::SceneLoadOperation>& load = LoadLevelOperation;
    if (!load || load->Failed() || load->Cancelled()) {
        engine::Log::Error(std::string("Could not load ") + Constants::LEVEL_RESET + " to play again");
        CancelInvoke("WatchLevelLoad");
        return;
    }
    // A progress of 0.79 waits for the next poll; 0.8 goes on.
    if (load->Progress() < 0.8f)
        return;
    // Polling ends first, so activation and the unloading of assets are requested once.
    CancelInvoke("WatchLevelLoad");
    load->SetAllowSceneActivation(true);
    GetWorld().Assets().UnloadUnused();
}

void EndMatchController::BackToMainMenu() {
    if (m_Leaving)
        return;
    // Shared with PlayAgain: whichever button comes first decides where the screen goes.
    m_Leaving = true;
    StopAllRoutines();
    ShowLoadingCover("Unloading Resources");
    GetWorld().Scenes().LoadSceneAsync(Constants::LEVEL_MAIN_MENU);
}

void EndMatchController::ShowLoadingCover(const char* caption) {
    QuarnSoftware::UI::Utility::SetTrigger(LoadingOverlay, "FadeIn");
    // Without an overlay, or a text below it, the caption is dropped and the caller still goes on
    // to its load.
    if (engine::Animator* overlay = LoadingOverlay.Get()) {
        if (auto* text = overlay->GetGameObject().GetComponentInChildren<engine::Text>(true))
            text->SetText(caption);
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI
