/*
 * Drives a two-step feedback page and hands the result to the platform as a link to open. The
 * first Next slides in the text step and the second submits; ShowingSubmitPage tells the two
 * apart. Submit opens either the store page or a mail link, depending on the review prompter's
 * state. Back returns the page and the prompter to their starting state, and the mail path also
 * uses it before popping the page.
 */
#include "menus/FeedbackController.h"

#include "core/GlobalGameVariables.h"
#include "engine/base/Format.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "menus/MainMenu2.h"
#include "menus/ReviewPrompter.h"
#include "online/AuthenticationContext.h"

namespace QuarnSoftware::Dunmarch::UI {

using Utility::GlobalGameVariables;

const engine::TypeInfo& FeedbackController::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<FeedbackController, engine::Component>(
        "FeedbackController", [](auto& t) {
            t.Field("MainMenu", &FeedbackController::MainMenu)
                .Field("NextButtonText", &FeedbackController::NextButtonText)
                .Field("FeedbackText", &FeedbackController::FeedbackText)
                .Field("MessageText", &FeedbackController::MessageText)
                .Field("ContentAnimator", &FeedbackController::ContentAnimator)
                .Field("NextButton", &FeedbackController::NextButton)
                .Field("ReviewPrompter", &FeedbackController::ReviewPrompter)
                .Field("SupportAddress", &FeedbackController::SupportAddress)
                .Field("StorePageFormat", &FeedbackController::StorePageFormat)
                .Method("Next", &FeedbackController::Next)
                .Method("Submit", &FeedbackController::Submit)
                .Method("Back", &FeedbackController::Back)
                .Method("ShowReviews", &FeedbackController::ShowReviews);
        });
    return type;
}

void FeedbackController::Next() {
    if (ShowingSubmitPage) {
        Submit();
        return;
    }
    // Clears text left from an earlier visit before the field slides into view, without raising a
    // change event.
    if (engine::InputField* input = FeedbackText.Get())
        input->SetTextWithoutNotify("");
    if (engine::Animator* animator = ContentAnimator.Get())
        animator->SetTrigger("SlideIn");
    ShowingSubmitPage = true;
}

void FeedbackController::Submit() {
    Social::ReviewPrompter* prompter = ReviewPrompter.Get();
    // ClickedYes has to be read before Back runs, since Back clears it. Once a review is recorded,
    // a positive answer goes to the mail path as well.
    if (prompter && prompter->ClickedYes && !Social::ReviewPrompter::HasReviewed()) {
        ShowReviews();
        return;
    }
    engine::InputField* input = FeedbackText.Get();
    // The link is built from the field's current text; with no input field the mail still carries
    // the player id and device model.
    engine::Application::Of(GetWorld()).OpenURL(FeedbackMailLink(input ? input->GetText() : ""));
    Back();
    // Inside the review template the scene cannot set the menu: the prompter's stands in.
    UI::MainMenu2* menu = MainMenu.Get();
    if (Social::ReviewPrompter* owner = ReviewPrompter.Get(); owner && !menu)
        menu = owner->MainMenu.Get();
    if (menu)
        menu->PopPage();
}

// For the feedback "Hi", id "A1" and model "M", the body is "Hi", a blank line, "A1", then "M",
// with CRLF line ends. Subject and body are escaped separately, before joining: an "&" typed by
// the player would otherwise end the body field and start another.
std::string FeedbackController::FeedbackMailLink(const std::string& feedback) {
    const auto& authentication = GlobalGameVariables::Instance().AuthenticationContext;
    const std::string playerId = authentication ? authentication->PlayFabId : NOT_LOGGED_IN_ID;
    const std::string body =
        feedback + "\r\n\r\n" + playerId + "\r\n" + engine::Application::Of(GetWorld()).DeviceModel();
    return "mailto:" + SupportAddress + "?subject=" + EscapeForMail(SUBJECT) + "&body=" + EscapeForMail(body);
}

// Mail programs read "+" literally, so the form encoding's blanks become "%20".
std::string FeedbackController::EscapeForMail(const std::string& text) {
    std::string escaped = engine::EscapeUrl(text);
    std::string result;
    result.reserve(escaped.size());
    // Only blanks are affected, because form encoding writes a typed plus as "%2B": "a b+c" is
    // first "a+b%2Bc" and then "a%20b%2Bc".
    for (char c : escaped)
        result += c == '+' ? std::string("%20") : std::string(1, c);
    return result;
}

void FeedbackController::Back() {
    ShowingSubmitPage = false;
    if (engine::Animator* animator = ContentAnimator.Get())
        animator->SetTrigger("SlideOut");
    // The prompter keeps its own state, so it is reset here too; a ClickedYes left set could send
    // the next submit to the store.
    if (Social::ReviewPrompter* prompter = ReviewPrompter.Get()) {
        prompter->ShowInputField(false);
        prompter->ClickedYes = false;
        prompter->SetYesText(Social::ReviewPrompter::YES);
    }
}

void FeedbackController::ShowReviews() {
    // Recorded when the store page is opened, not when a review is written, so HasReviewed means
    // the player was sent there.
    Social::ReviewPrompter::SetReviewed();
    engine::Application& application = engine::Application::Of(GetWorld());
    application.OpenURL(engine::Format(StorePageFormat, application.Identifier()));
}

}  // namespace QuarnSoftware::Dunmarch::UI
