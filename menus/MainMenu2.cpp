// First: its header names the toolkit's page in a way that any earlier declaration of
// QuarnSoftware::Dunmarch::UI would capture.
#include "online/DailyLoginRewardModal.h"

#include "menus/MainMenu2.h"

#include "core/GlobalGameVariables.h"
#include "core/PlatformServices.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SecureStorage.h"
#include "menus/BuildScriptableObject.h"
#include "menus/PowerupUnlockStatus.h"
#include "menus/TutorialController.h"
#include "ui_toolkit/AnimatorTriggers.h"
#include "ui_toolkit/UIAnimationConstants.h"

namespace QuarnSoftware::Dunmarch::UI {

using QuarnSoftware::UI::Utility::UIAnimationConstants;
using Utility::GlobalGameVariables;

const engine::TypeInfo& MainMenu2::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<MainMenu2, QuarnSoftware::UI::Utility::MenuController>(
            "MainMenu2", [](auto& t) {
                t.Field("BackgroundFade", &MainMenu2::BackgroundFade)
                    .Field("LoadingSpinner", &MainMenu2::LoadingSpinner)
                    .Field("ErrorPage", &MainMenu2::ErrorPage)
                    .Field("CurrencyText", &MainMenu2::CurrencyText)
                    .Field("DailyLoginPopup", &MainMenu2::DailyLoginPopup)
                    .Field("TutorialController", &MainMenu2::TutorialController)
                    .Field("PowerupSelectionModal", &MainMenu2::PowerupSelectionModal)
                    .Field("PlayerLevelProgressIndicator", &MainMenu2::PlayerLevelProgressIndicator)
                    .Field("LeaderboardRewardModal", &MainMenu2::LeaderboardRewardModal)
                    .Field("OnLoginSuccess", &MainMenu2::OnLoginSuccess)
                    .Field("CurrencyStore", &MainMenu2::CurrencyStore)
                    .Field("StorePageUrl", &MainMenu2::StorePageUrl)
                    .Method("TryLogin", &MainMenu2::TryLogin)
                    .Method("UpdateCurrencyText", &MainMenu2::UpdateCurrencyText)
                    .Method("UpdatePowerupModal", &MainMenu2::UpdatePowerupModal)
                    .Method("ClearPrefs", &MainMenu2::ClearPrefs);
            });
    return type;
}

void MainMenu2::OnCreate() {
    MenuController::OnCreate();
    // The pause flag is global, so a value left over from before this menu existed is cleared
    // here.
    GlobalGameVariables::Instance().IsPaused = false;
    CanvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    LoadBuildNumber();
}

void MainMenu2::LoadBuildNumber() {
    // The load is asynchronous, so BUILD_VERSION keeps its earlier value until the callback runs,
    // and also when the asset is missing. The callback captures nothing from the menu, so it does
    // not depend on the menu still existing.
    GetWorld().Assets().LoadAsync<BuildScriptableObject>(
        BuildScriptableObject::RESOURCE_PATH, [](std::shared_ptr<const BuildScriptableObject> build) {
            if (!build) {
                engine::Log::Error(
                    "Build scriptable object not found in resources directory! Check build log for errors!");
                return;
            }
            Utility::Constants::BUILD_VERSION = build->BuildNumber;
        });
}

void MainMenu2::OnStart() {
    MenuController::OnStart();
    SubscribeToScenes();
    // The first-run check must come before SetNotFirstRun at the end of this method, and the
    // tutorial flag is set before either login path starts.
    if (Utility::Utils::IsFirstRun())
        GlobalGameVariables::Instance().RunningTutorial = true;
    // The login state is global, so a menu created when the player is already logged in takes the
    // short start instead of logging in again.
    if (GlobalGameVariables::Instance().IsLoggedIn)
        StartShortStart();
    else
        TryLogin();
    Utility::Utils::SetNotFirstRun();
}

void MainMenu2::SubscribeToScenes() {
    engine::SceneManager& scenes = GetWorld().Scenes();
    // Both listeners hold a handle and not a raw pointer, so an event that arrives after the menu
    // is gone is ignored.
    const engine::Handle<MainMenu2> self(this);
    m_SceneLoaded = {scenes.SceneLoaded, [self](engine::Scene& scene, engine::SceneLoadMode) {
                         MainMenu2* menu = self.Get();
                         if (!menu)
                             return;
                         // Loading the menu scene fades the menu in; loading any other scene
                         // clears its pages.
                         if (scene.Name() == MAIN_MENU_SCENE)
                             menu->FadeIn();
                         else
                             menu->PopAllPages();
                     }};
    m_ActiveSceneChanged = {scenes.ActiveSceneChanged, [self](engine::Scene*, engine::Scene&) {
                                if (MainMenu2* menu = self.Get())
                                    menu->GetWorld().Destroy(menu->GetGameObject());
                            }};
}

void MainMenu2::OnDestroyed() {
    m_SceneLoaded.Reset();
    m_ActiveSceneChanged.Reset();
}

void MainMenu2::OnFrame() {
    MenuController::OnFrame();
    const engine::CanvasGroup* group = CanvasGroup.Get();
    // Recovers a menu left invisible with just its root page on the stack. The small threshold is
    // used because a faded alpha may end close to zero without being exactly zero.
    if (PageStack.size() == 1 && group && group->Alpha < 1e-5f)
        FadeIn();
}

void MainMenu2::PushPage(Page& page) {
    MenuController::PushPage(page);
    RunTutorialHook(true);
    // The size is read after the push, so 2 means the first page above the root. A third page
    // leaves the background as it is, since it has already faded in.
    if (PageStack.size() == 2)
        QuarnSoftware::UI::Utility::SetTrigger(BackgroundFade, UIAnimationConstants::FADE_IN);
}

void MainMenu2::PopPage() {
    MenuController::PopPage();
    RunTutorialHook(false);
    // The mirror of PushPage: going from three pages to two keeps the background, and returning to
    // the root alone fades it out.
    if (PageStack.size() == 1)
        QuarnSoftware::UI::Utility::SetTrigger(BackgroundFade, UIAnimationConstants::FADE_OUT);
}

// Called after the stack has changed, and completes at most one step per call. ShowLoading and
// ShowError also go through PushPage, so a loading or error page can complete a step that waits
// for a push.
void MainMenu2::RunTutorialHook(bool afterPush) {
    Tutorial::TutorialController* tutorial = TutorialController.Get();
    if (!tutorial)
        return;
    const Tutorial::TutorialController::TutorialStep* step = tutorial->CurrentStep();
    if (step && (afterPush ? step->IsPushPageAction : step->IsPopPageAction))
        tutorial->CompleteStep();
}

void MainMenu2::ShowLoading(const std::string& message) {
    Page* loading = LoadingSpinner.Get();
    if (!loading) {
        engine::Log::Error("MainMenu2 on '" + Name() + "' has no loading page to show \"" + message + "\"");
        return;
    }
    // The message is set before the push, so the page opens with the right text. A page without a
    // text component is still shown.
    if (engine::Text* text = loading->GetGameObject().GetComponentInChildren<engine::Text>(true))
        text->SetText(message);
    // The page stays up until the caller pops it, as LockOverlay does after a purchase.
    PushPage(*loading);
}

void MainMenu2::ShowError(const std::string& title, const std::string& message, bool dismissible) {
    // The short overloads pass an empty retry action; this one also leaves the retry control
    // visible.
    ShowError(title, message, dismissible, false, {});
}

void MainMenu2::ShowError(const std::string& title, const std::string& message, bool dismissible,
                          bool hideRetry) {
    ShowError(title, message, dismissible, hideRetry, {});
}

void MainMenu2::ShowError(const std::string& title, const std::string& message, bool dismissible,
                          bool hideRetry, UI::ErrorPage::RetryAction retry) {
    UI::ErrorPage* page = ErrorPage.Get();
    if (!page) {
        engine::Log::Error("MainMenu2 on '" + Name() + "' has no error page to show: " + title + ": " +
                           message);
        return;
    }
    // The error page is reused, so its texts, buttons and retry action are replaced before it is
    // pushed again.
    page->Setup(title, message, dismissible, hideRetry, std::move(retry));
    PushPage(*page);
}

bool MainMenu2::IsErrorPageOnStack() const {
    const UI::ErrorPage* page = ErrorPage.Get();
    // Without an error page the answer is false.
    return page && IsPageInStack(*page);
}

void MainMenu2::UpdateCurrencyText() {
    // Shows the balance already held in the global variables and requests nothing, so callers must
    // refresh the currency first, as the unlock chain does.
    if (engine::Text* text = CurrencyText.Get())
        text->SetText(std::to_string(GlobalGameVariables::Instance().Currency));
}

void MainMenu2::UpdatePowerupModal() {
    const Page* modal = PowerupSelectionModal.Get();
    if (!modal)
        return;
    // Looks at components on the modal's own object, not on its children, and stops after
    // refreshing the first status found.
    for (const auto& component : modal->GetGameObject().Components()) {
        if (auto* status = dynamic_cast<PowerupUnlockStatus*>(component.get())) {
            status->SetupUnlockedStatus();
            return;
        }
    }
}

void MainMenu2::ClearPrefs() {
    engine::Log::Info("Cleared prefs");
    Social::Playfab::PlayFabInterface::ForgetAllCredentials();
    // The stored password is erased as a separate step from forgetting the credentials. Either
    // store can be absent, in which case its part is skipped.
    if (engine::SecureStorage* secrets = Social::Playfab::PlayFabInterface::SecureStorage())
        secrets->Erase(Social::Playfab::PlayFabInterface::PASSWORD_STORAGE_KEY);
    if (engine::Preferences* preferences = Utility::PlatformServices::Preferences()) {
        preferences->DeleteAll();
        // Saved straight away so that the deletion does not depend on a later save.
        preferences->Save();
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI
