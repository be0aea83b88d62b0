#pragma once
// The main menu's page stack. Besides the toolkit's stack it runs the start-up chain (login,
// display name, daily reward, version and leaderboard-reward checks), owns the shared loading and
// error pages every menu screen uses, shows the GP balance, advances the menu tutorial on pushes
// and pops, and fades the menu background when a page opens above the main page.
//
// Sources by concern:
//   MainMenu2.cpp        hooks, push and pop, loading and error pages, scene notifications
//   MainMenu2_Login.cpp  the start-up chain and its backend answers

#include <string>

#include "engine/animation/Animator.h"
#include "engine/base/Event.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "menus/ErrorPage.h"
#include "menus/PlayerLevelProgressIndicator.h"
#include "online/LoginMenu.h"
#include "online/PlayFabInterface.h"
#include "online/store/CurrencyStore.h"
#include "online/store/StoreRoles.h"
#include "ui_toolkit/MenuController.h"

namespace QuarnSoftware::Dunmarch::Tutorial {
class TutorialController;
}
namespace QuarnSoftware::Dunmarch::Social::Playfab {
class DailyLoginRewardModal;
}

namespace QuarnSoftware::Dunmarch::UI {

class MainMenu2 : public QuarnSoftware::UI::Utility::MenuController,
                  public Social::Playfab::LoginMenu,
                  public IAP::StoreMenu {
    DUNMARCH_COMPONENT(MainMenu2)
public:
    using Page = QuarnSoftware::UI::Utility::Page;
    using Response = Social::Playfab::PlayFabInterface::Response;

    static constexpr const char* LOGGING_IN = "Logging in";
    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";

    engine::Handle<engine::Animator> BackgroundFade;
    // Its first text (among its children) shows the loading message.
    engine::Handle<Page> LoadingSpinner;
    engine::Handle<UI::ErrorPage> ErrorPage;
    engine::Handle<engine::Text> CurrencyText;
    engine::Handle<Social::Playfab::DailyLoginRewardModal> DailyLoginPopup;
    // Empty once the menu tutorial is over.
    engine::Handle<Tutorial::TutorialController> TutorialController;
    // A page whose object carries a PowerupUnlockStatus.
    engine::Handle<Page> PowerupSelectionModal;
    engine::Handle<UI::PlayerLevelProgressIndicator> PlayerLevelProgressIndicator;
    engine::Handle<Page> LeaderboardRewardModal;
    engine::SceneEvent OnLoginSuccess;
    // May be absent.
    engine::Handle<IAP::CurrencyStore> CurrencyStore;
    // The canvas group of the menu's own object.
    engine::Handle<engine::CanvasGroup> CanvasGroup;
    // Configuration: opened when the deployed version is newer than this build.
    std::string StorePageUrl;

    void PushPage(Page& page) override;
    void PopPage() override;

    void ShowLoading(const std::string& Message) override;
    void ShowError(const std::string& Title, const std::string& Message, bool Dismissible);
    void ShowError(const std::string& Title, const std::string& Message, bool Dismissible, bool HideRetry);
    void ShowError(const std::string& Title, const std::string& Message, bool Dismissible, bool HideRetry,
                   UI::ErrorPage::RetryAction Retry) override;
    void TryLogin() override;
    void UpdateCurrencyText() override;
    void UpdatePowerupModal() override;
    void ClearPrefs();

    // Completions of the start-up chain (public so that retries and tests reach them).
    void HandleResponse(const Response& response);
    void HandleSetUsernameResponse(const Response& response);
    void HandleDailyRewardCheckResponse(const Response& response);
    void HandleVersionResponse(const Response& response);
    void RetryVersionCheck();
    void HandleLeaderboardRewardCheck(const Response& response);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void LoadBuildNumber();
    void SubscribeToScenes();
    void RunTutorialHook(bool afterPush);
    bool IsErrorPageOnStack() const;
    void StartShortStart();
    void RequestDailyRewardCheck();
    void ShowDailyRewardWhenDue(const Response& response);
    void PushLeaderboardRewardWhenPending();
    // Wraps a member completion so that an answer arriving after the menu is gone does nothing.
    Social::Playfab::PlayFabInterface::Callback Completion(void (MainMenu2::*handler)(const Response&));

    engine::ScopedSubscription<engine::Scene&, engine::SceneLoadMode> m_SceneLoaded;
    engine::ScopedSubscription<engine::Scene*, engine::Scene&> m_ActiveSceneChanged;
};

}  // namespace QuarnSoftware::Dunmarch::UI
