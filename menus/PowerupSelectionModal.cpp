/*
 * Runs the loadout page between the main menu and a match. Setup starts a level load that is held
 * back, OnFrame watches it and enables Ready when it is loaded, and HandleClick releases it.
 * Meanwhile toggles and boosts change named flags in the user data, from which the markers are
 * redrawn. EquippedCount must stay equal to the number of equipped flags that are set, since the
 * slot limit is tested against it alone. Boosts and unlocks go to the backend, and their answers
 * return through handles because the modal may be gone by then.
 */
#include "menus/PowerupSelectionModal.h"

#include "core/ConstantsErrorMessages.h"
#include "core/GlobalGameVariables.h"
#include "core/PlayerLevelLadder.h"
#include "core/Utils.h"
#include "core/UtilsFields.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/GunLockedChecker.h"
#include "menus/LockOverlay.h"
#include "menus/MainMenu2.h"
#include "menus/PowerupUnlocks.h"
#include "online/JsonBool.h"
#include "online/JsonFields.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI {

using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::Utils;
using Container = PowerupSelectionModal::PowerupUIContainer;

const engine::TypeInfo& Container::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<Container>("PowerupUIContainer", [](auto& t) {
        t.Field("EquippedImage", &Container::EquippedImage)
            .Field("BoostedParticleSystem", &Container::BoostedParticleSystem)
            .Field("BoostButton", &Container::BoostButton)
            .Field("LockOverlay", &Container::LockOverlay);
    });
    return type;
}

const engine::TypeInfo& PowerupSelectionModal::StaticType() {
    using M = PowerupSelectionModal;
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<M, QuarnSoftware::UI::Utility::Page>(
        "PowerupSelectionModal", [](auto& t) {
            t.Field("HealthPowerupUI", &M::HealthPowerupUI)
                .Field("DoubleDamagePowerupUI", &M::DoubleDamagePowerupUI)
                .Field("DoubleExperiencePowerupUI", &M::DoubleExperiencePowerupUI)
                .Field("GrenadePowerupUI", &M::GrenadePowerupUI)
                .Field("RapidFirePowerupUI", &M::RapidFirePowerupUI)
                .Field("InvulnerabilityPowerupUI", &M::InvulnerabilityPowerupUI)
                .Field("PerfectAimPowerupUI", &M::PerfectAimPowerupUI)
                .Field("Title", &M::Title)
                .Field("Subtitle", &M::Subtitle)
                .Field("ReadyButton", &M::ReadyButton)
                .Field("ReadyCheckImage", &M::ReadyCheckImage)
                .Field("LoadingText", &M::LoadingText)
                .Field("LoadingAnimator", &M::LoadingAnimator)
                .Field("BuyMoreCurrencyModal", &M::BuyMoreCurrencyModal)
                .Field("UnlockableCheckers", &M::UnlockableCheckers)
                .Field("MainMenu", &M::MainMenu)
                .Field("Modal", &M::Modal)
                .Method("Setup", &M::Setup)
                .Method("TogglePowerup", &M::TogglePowerup)
                .Method("BoostPowerup", &M::BoostPowerup)
                .Method("HandleClick", &M::HandleClick)
                .Method("SetupEquippedStatus", &M::SetupEquippedStatus)
                .Method("SetupBoostedStatus", &M::SetupBoostedStatus)
                .Method("ResetAllBoosts", &M::ResetAllBoosts)
                .Method("SetupUnlockedStatus", &M::SetupUnlockedStatus)
                .Method("Unlock", &M::Unlock);
        });
    return type;
}

// ---- PowerupUIContainer ----

void Container::SetEquipped(bool Equipped) {
    if (engine::Image* image = EquippedImage.Get())
        image->GetGameObject().SetActive(Equipped);
    // Removing a power-up hides its boost effect too; equipping does not switch the effect on,
    // which is left to SetBoosted.
    if (!Equipped) {
        if (engine::GameObject* particles = BoostedParticleSystem.Get())
            particles->SetActive(false);
    }
}

void Container::SetBoosted(bool Boosted) {
    if (engine::GameObject* particles = BoostedParticleSystem.Get())
        particles->SetActive(Boosted);
    if (engine::Button* button = BoostButton.Get())
        button->Interactable = !Boosted;
}

void Container::SetUnlockLevel(int Level) {
    // The field LockOverlay hides the class of the same name here, so the type needs its UI::
    // prefix.
    if (UI::LockOverlay* overlay = LockOverlay.Get())
        overlay->SetUnlockAtLevel(Level);
}

// ---- The modal ----

std::array<PowerupSelectionModal::NamedContainer, 7> PowerupSelectionModal::Containers() {
    // Each name is both the power-up's key in calls such as BoostPowerup and the prefix of its
    // user-data flags, so it must match them letter for letter. The pointers lead to this modal's
    // own fields, so the list must not outlive the modal. A further power-up needs an entry here
    // and a larger array size.
    return {{{"Health", &HealthPowerupUI},
             {"DoubleDamage", &DoubleDamagePowerupUI},
             {"DoubleExperience", &DoubleExperiencePowerupUI},
             {"Grenade", &GrenadePowerupUI},
             {"RapidFire", &RapidFirePowerupUI},
             {"Invulnerability", &InvulnerabilityPowerupUI},
             {"PerfectAim", &PerfectAimPowerupUI}}};
}

void PowerupSelectionModal::OnCreate() {
    Page::OnCreate();
    PowerupUnlocks::HandMenuTo(UnlockableCheckers, MainMenu, Modal);
    // The flags live in the user data, outside this modal, so they could still be set from an
    // earlier one while EquippedCount begins at 0. Clearing them makes both agree. A null pointer
    // means there is no such flag, and it is passed over.
    for (const char* powerup : Constants::ALL_POWERUPS) {
        if (bool* equipped = Utility::UtilsFields::UserDataBool(powerup + std::string(Constants::EQUIPPED)))
            *equipped = false;
        if (bool* boosted = Utility::UtilsFields::UserDataBool(powerup + std::string(Constants::BOOSTED)))
            *boosted = false;
    }
}

int PowerupSelectionModal::GetMaxEquippedCount() const {
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    return game.IsTimeTrial || game.Difficulty == Model::Difficulty::Challenge ? 1 : 2;
}

bool PowerupSelectionModal::IsEquippedOrBoosted(const std::string& key) {
    const bool* flag = Utility::UtilsFields::UserDataBool(key);
    return flag && *flag;
}

int PowerupSelectionModal::LocalBoostPrice(const std::string& Powerup) {
    if (Powerup == "Health" || Powerup == "DoubleExperience" || Powerup == "Grenade")
        return GROUP_1_BOOST_PRICE;
    if (Powerup == "DoubleDamage" || Powerup == "RapidFire" || Powerup == "Invulnerability")
        return GROUP_2_BOOST_PRICE;
    // PerfectAim ends up here: with a price of 0, BoostPowerup skips the currency check and leaves
    // the price to the backend.
    return 0;
}

void PowerupSelectionModal::Setup() {
    if (engine::Button* ready = ReadyButton.Get())
        ready->Interactable = false;
    const bool one = GetMaxEquippedCount() == 1;
    if (engine::Text* title = Title.Get())
        title->SetText(one ? TIME_TRIAL_TITLE : NON_TIME_TRIAL_TITLE);
    if (engine::Text* subtitle = Subtitle.Get())
        subtitle->SetText(one ? TIME_TRIAL_SUBTITLE : NON_TIME_TRIAL_SUBTITLE);
    StartLevelLoad();
}

// Only one load may be pending: a held load of an earlier visit that never got its Ready is dropped.
void PowerupSelectionModal::StartLevelLoad() {
    engine::SceneManager& scenes = GetWorld().Scenes();
    // Only a load still waiting for its release is cancelled; one that is done or already allowed
    // to activate is left alone.
    if (LoadLevelOperation && !LoadLevelOperation->IsDone() && !LoadLevelOperation->AllowSceneActivation())
        scenes.CancelPendingLoad();
    // Clearing the text re-arms OnFrame, which takes LOADING_COMPLETE in it as the sign that this
    // load has been announced.
    if (engine::Text* loading = LoadingText.Get())
        loading->SetText("");
    LoadLevelOperation = scenes.LoadSceneAsync(GlobalGameVariables::Instance().Level);
    // Without this hold the level scene would activate as soon as it is loaded, before the player
    // has chosen.
    if (LoadLevelOperation)
        LoadLevelOperation->SetAllowSceneActivation(false);
}

void PowerupSelectionModal::OnFrame() {
    if (!LoadLevelOperation || LoadLevelOperation->Progress() < READY_PROGRESS)
        return;
    engine::Text* loading = LoadingText.Get();
    // The shown text serves as the done mark. Without this check the next frame would enable Ready
    // again after HandleClick turned it off, and the trigger would fire on every frame.
    if (loading && loading->GetText() == LOADING_COMPLETE)
        return;
    if (engine::Button* ready = ReadyButton.Get())
        ready->Interactable = true;
    if (loading)
        loading->SetText(LOADING_COMPLETE);
    if (engine::Animator* animator = LoadingAnimator.Get())
        animator->SetTrigger("Success");
}

void PowerupSelectionModal::HandleClick() {
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    // The match does not wait for this answer: the scene is released below right away, and a
    // failure is merely logged.
    PlayFabInterface::StartGame(game.Difficulty, game.IsTimeTrial, game.Level, [](const auto& response) {
        if (!response.IsSuccess)
            engine::Log::Error(
                "Start game failed! (still allowing to play, but most likely score will not be "
                "submitted)\r\n " +
                response.ErrorMessage.Message);
    });
    if (engine::Button* ready = ReadyButton.Get())
        ready->Interactable = false;
    if (engine::Image* check = ReadyCheckImage.Get())
        check->GetGameObject().SetActive(true);
    if (LoadLevelOperation)
        LoadLevelOperation->SetAllowSceneActivation(true);
}

void PowerupSelectionModal::TogglePowerup(const std::string& Powerup) {
    const std::string key = Powerup + Constants::EQUIPPED;
    // A full loadout ignores a new pick without a message, while removing one needs no check. In a
    // normal match with two equipped, the count of 2 meets the limit of 2 and a third is refused.
    if (!IsEquippedOrBoosted(key)) {
        if (EquippedCount >= GetMaxEquippedCount())
            return;
        ++EquippedCount;
        Toggle(key);
        return;
    }
    Toggle(key);
    --EquippedCount;
}

void PowerupSelectionModal::Toggle(const std::string& key) {
    if (bool* flag = Utility::UtilsFields::UserDataBool(key))
        *flag = !*flag;
    else
        engine::Log::Error("No user-data field " + key + " to toggle");
    SetupEquippedStatus();
}

// Sends a boost only after the currency, the slots and the menu have been checked, in that order;
// the equipping itself waits for the answer in HandleBoostAnswer.
void PowerupSelectionModal::BoostPowerup(const std::string& Powerup) {
    const int price = LocalBoostPrice(Powerup);
    const int currency = GlobalGameVariables::Instance().Currency;
    UI::MainMenu2* menu = MainMenu.Get();
    if (price > 0 && currency < price) {
        if (UI::BuyMoreCurrencyModal* modal = BuyMoreCurrencyModal.Get(); modal && menu) {
            // The modal gets the shortfall, not the price: DoubleDamage costs 35, so with 20 in
            // hand it is told 15.
            modal->RequiredCurrency = price - currency;
            menu->PushPage(*modal);
        }
        return;
    }
    // A boost also equips, so it needs a free slot unless the power-up already holds one.
    if (EquippedCount >= GetMaxEquippedCount() && !IsEquippedOrBoosted(Powerup + Constants::EQUIPPED))
        return;
    if (!menu) {
        engine::Log::Error("PowerupSelectionModal cannot boost " + Powerup + " without a MainMenu");
        return;
    }
    menu->ShowLoading(BOOSTING);
    BoostingPowerup = Powerup;
    PlayFabInterface::BoostPowerup(
        Powerup, [self = engine::Handle<PowerupSelectionModal>(this)](const auto& r) {
            PowerupSelectionModal* modal = self.Get();
            if (!modal)
                return;
            // The pointer form of any_cast yields null for another type instead of throwing, so an
            // unexpected body ends as no success.
            const nlohmann::json* result = std::any_cast<nlohmann::json>(&r.ResponseData);
            // "Success" may come as a boolean or as its text; anything else is no success.
            const nlohmann::json* flag =
                result ? Social::Playfab::JsonFields::Member(*result, "Success") : nullptr;
            // Two failures are told apart: a failed request carries its own message, while a
            // request that went through can still hold a refusal in its body.
            if (r.IsSuccess && Social::Playfab::JsonFields::Bool(flag).value_or(false)) {
                modal->HandleBoostAnswer(true, "");
            } else if (!r.IsSuccess) {
                modal->HandleBoostAnswer(
                    false, r.ErrorMessage.Message.empty() ? "Unknown error" : r.ErrorMessage.Message);
            } else {
                modal->HandleBoostAnswer(false, PowerupUnlocks::ResultErrorMessage(result));
            }
        });
}

void PowerupSelectionModal::HandleBoostAnswer(bool success, const std::string& message) {
    UI::MainMenu2* menu = MainMenu.Get();
    // Takes down the loading page put up in BoostPowerup; this is done first, so the pop cannot
    // remove the error shown below.
    if (menu)
        menu->PopPage();
    // Copied because the field is emptied before the name is used, and it has to be emptied on
    // failure too.
    const std::string powerup = BoostingPowerup;
    BoostingPowerup.clear();
    if (!success) {
        using Messages = Constants::ErrorMessages::BoostPowerup;
        if (menu)
            menu->ShowError(Messages::TITLE, engine::Format(Messages::MESSAGE, message), true, true);
        return;
    }
    if (menu)
        menu->UpdateCurrencyText();
    // The boosted power-up takes a slot unless it was equipped already; testing first keeps Toggle
    // from unequipping it and the count from rising twice.
    if (!IsEquippedOrBoosted(powerup + Constants::EQUIPPED)) {
        Toggle(powerup + Constants::EQUIPPED);
        ++EquippedCount;
    }
    Utils::SetBoosted(powerup, true);
    for (auto& [name, container] : Containers()) {
        if (powerup == name)
            container->SetBoosted(true);
    }
}

void PowerupSelectionModal::SetupEquippedStatus() {
    for (auto& [name, container] : Containers())
        container->SetEquipped(IsEquippedOrBoosted(name + std::string(Constants::EQUIPPED)));
}

void PowerupSelectionModal::SetupBoostedStatus() {
    for (auto& [name, container] : Containers())
        container->SetBoosted(IsEquippedOrBoosted(name + std::string(Constants::BOOSTED)));
}

void PowerupSelectionModal::ResetAllBoosts() {
    for (auto& [name, container] : Containers()) {
        Utils::SetBoosted(name, false);
        container->SetBoosted(false);
    }
}

void PowerupSelectionModal::SetupUnlockedStatus() {
    const auto rewards = PlayerLevelLadder::GetUnlockableRewards();
    for (const engine::Handle<GunLockedChecker>& handle : UnlockableCheckers) {
        GunLockedChecker* checker = handle.Get();
        if (!checker)
            continue;
        if (!checker->IsAutoUnlockable) {
            checker->SetUnlockedStatus();
            continue;
        }
        // The first reward with the checker's name supplies the level, which is set before the
        // status is refreshed so that the refresh can use it. A checker without a matching reward
        // is left as it was.
        for (const auto& [level, reward] : rewards) {
            if (reward.Name != checker->Unlockable)
                continue;
            checker->SetLevel(level);
            checker->SetUnlockedStatus();
            break;
        }
    }
}

void PowerupSelectionModal::Unlock(const std::string& key) {
    // The status is refreshed only after the backend accepted the unlock; a failure is logged in
    // SendUnlock and changes nothing here.
    PowerupUnlocks::SendUnlock(key, [self = engine::Handle<PowerupSelectionModal>(this)] {
        if (PowerupSelectionModal* modal = self.Get())
            modal->SetupUnlockedStatus();
    });
}

}  // namespace QuarnSoftware::Dunmarch::UI
