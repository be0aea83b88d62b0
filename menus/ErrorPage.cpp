/*
 * Fills, shows and dismisses an error page whose retry action can change from one error to the
 * next. Setup stores the flags, texts and retry chain; PrePush then turns the flags into visible
 * or hidden controls, so Setup has to run before the page is pushed. A click on Retry goes through
 * RunRetry to the stored chain, which pops the page and calls the caller's action. A click on the
 * underlay takes a separate path that checks Dismissible again.
 */
#include "menus/ErrorPage.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "menus/MainMenu2.h"

namespace QuarnSoftware::Dunmarch::UI {
namespace {

void ShowObject(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* target = button.Get())
        target->GetGameObject().SetActive(shown);
}

}  // namespace

const engine::TypeInfo& ErrorPage::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ErrorPage, QuarnSoftware::UI::Utility::Page>("ErrorPage", [](auto& t) {
            t.Field("Title", &ErrorPage::Title)
                .Field("Message", &ErrorPage::Message)
                .Field("RetryButton", &ErrorPage::RetryButton)
                .Field("ContinueButton", &ErrorPage::ContinueButton)
                .Field("CloseButton", &ErrorPage::CloseButton)
                .Field("Underlay", &ErrorPage::Underlay)
                .Field("RetryText", &ErrorPage::RetryText)
                .Field("MainMenu", &ErrorPage::MainMenu)
                .Field("Dismissible", &ErrorPage::Dismissible)
                .Field("HideRetry", &ErrorPage::HideRetry)
                .Field("DismissUnderlayActions", &ErrorPage::DismissUnderlayActions)
                .Method("PrePush", &ErrorPage::PrePush)
                .Method("ClearDelegate", &ErrorPage::ClearDelegate);
        });
    return type;
}

void ErrorPage::OnCreate() {
    // The base page's own creation step runs first; an override that dropped this call would skip
    // it.
    Page::OnCreate();
    if (engine::EventTrigger* underlay = Underlay.Get())
        underlay->AddListener(engine::EventTriggerType::PointerClick,
                              [self = engine::Handle<ErrorPage>(this)] {
                                  if (ErrorPage* page = self.Get())
                                      page->DismissFromUnderlay();
                              });
}

void ErrorPage::Setup(const std::string& title, const std::string& message, bool dismissible) {
    Setup(title, message, dismissible, false, {});
}

void ErrorPage::Setup(const std::string& title, const std::string& message, bool dismissible,
                      bool hideRetry) {
    Setup(title, message, dismissible, hideRetry, {});
}

// The shorter overloads end here with an empty action. The flags are stored first because the
// warning below reads HideRetry, and a later PrePush reads both.
void ErrorPage::Setup(const std::string& title, const std::string& message, bool dismissible, bool hideRetry,
                      RetryAction retry) {
    HideRetry = hideRetry;
    Dismissible = dismissible;
    SetTitle(title);
    SetMessage(message);
    // An empty std::function tests false. An action passed together with hideRetry is still
    // stored, but PrePush hides the button that would run it.
    if (retry) {
        // Every retry starts by popping the error page, so the action runs with it gone.
        Retry = [menu = MainMenu, retry = std::move(retry)] {
            if (MainMenu2* target = menu.Get())
                target->PopPage();
            retry();
        };
    } else {
        // Drops the chain left by an earlier error, so that Retry cannot repeat an action
        // belonging to a different failure.
        ClearDelegate();
        if (!HideRetry)
            engine::Log::Warning(NO_RETRY_ACTION_WARNING);
    }
}

void ErrorPage::PrePush() {
    ShowObject(ContinueButton, Dismissible);
    ShowObject(CloseButton, Dismissible);
    if (engine::EventTrigger* underlay = Underlay.Get())
        underlay->SetEnabled(Dismissible);
    ShowObject(RetryButton, !HideRetry);
    if (engine::Button* retry = RetryButton.Get()) {
        // The page object is reused, so without this each showing would add another subscription:
        // after three showings one click would run the retry three times.
        retry->OnClick.Clear();
        // Binds to RunRetry rather than to the current chain, so a later Setup takes effect
        // without binding the button again.
        retry->OnClick.Subscribe([self = engine::Handle<ErrorPage>(this)] {
            if (ErrorPage* page = self.Get())
                page->RunRetry();
        });
    }
}

void ErrorPage::SetTitle(const std::string& title) {
    if (engine::Text* text = Title.Get())
        text->SetText(title);
}

void ErrorPage::SetMessage(const std::string& message) {
    if (engine::Text* text = Message.Get())
        text->SetText(message);
}

void ErrorPage::ClearDelegate() {
    Retry = nullptr;
}

void ErrorPage::RunRetry() {
    if (!Retry)
        return;
    // The chain may set up the page again (a second failure), which replaces Retry while it runs.
    RetryAction chain = Retry;
    // Runs the local copy: assigning to Retry during the call would otherwise destroy the closure,
    // and its captures, while it is still executing.
    chain();
}

void ErrorPage::DismissFromUnderlay() {
    if (Dismissible)
        DismissUnderlayActions.Invoke();
}

}  // namespace QuarnSoftware::Dunmarch::UI
