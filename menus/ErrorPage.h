#pragma once
// The shared error page of the main menu: a title, a message, a Retry button that runs the retry
// chain (the menu's PopPage, then the caller's action) and, when the error is dismissible, the
// continue and close buttons and a full-screen underlay that dismiss it.
//
// Setup prepares the texts and the chain; PrePush (the page's pre-push action, bound in the scene)
// shows the buttons and re-binds Retry each time the page is shown. One Setup holds one retry chain.
//
// The underlay's dismiss actions are the scene's DismissUnderlayActions list: the page runs it on a
// click of the underlay only while the error is dismissible (the underlay is also switched off
// otherwise), so touching outside a non-dismissible error does nothing.

#include <functional>
#include <string>

#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Dunmarch::UI {

class MainMenu2;

class ErrorPage : public QuarnSoftware::UI::Utility::Page {
    DUNMARCH_COMPONENT(ErrorPage)
public:
    using RetryAction = std::function<void()>;

    static constexpr const char* NO_RETRY_ACTION_WARNING =
        "No Retry action passed to error modal and retry button is visible!";

    engine::Handle<engine::Text> Title;
    engine::Handle<engine::Text> Message;
    engine::Handle<engine::Button> RetryButton;
    engine::Handle<engine::Button> ContinueButton;
    engine::Handle<engine::Button> CloseButton;
    engine::Handle<engine::EventTrigger> Underlay;
    engine::Handle<engine::Text> RetryText;
    engine::Handle<UI::MainMenu2> MainMenu;
    // Empty: Retry does nothing.
    RetryAction Retry;
    bool Dismissible = false;
    bool HideRetry = false;
    engine::SceneEvent DismissUnderlayActions;

    void Setup(const std::string& Title, const std::string& Message, bool Dismissible);
    void Setup(const std::string& Title, const std::string& Message, bool Dismissible, bool HideRetry);
    void Setup(const std::string& Title, const std::string& Message, bool Dismissible, bool HideRetry,
               RetryAction Retry);
    void PrePush();
    void SetTitle(const std::string& Title);
    void SetMessage(const std::string& Message);
    void ClearDelegate();

protected:
    void OnCreate() override;

private:
    void RunRetry();
    void DismissFromUnderlay();
};

}  // namespace QuarnSoftware::Dunmarch::UI
