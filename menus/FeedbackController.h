#pragma once
// The feedback page behind the review prompt: after a first positive answer it opens the game's
// page in the store; otherwise it composes a feedback mail to the support address with the
// player's text, backend id and device model.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "menus/ReviewPrompter.h"

namespace QuarnSoftware::Dunmarch::UI {

class MainMenu2;

class FeedbackController : public engine::Component {
    DUNMARCH_COMPONENT(FeedbackController)
public:
    static constexpr const char* SUBJECT = "Quarn Dunmarch Feedback";
    static constexpr const char* NOT_LOGGED_IN_ID = "Unknown PFID. Not logged in.";

    engine::Handle<UI::MainMenu2> MainMenu;
    engine::Handle<engine::Text> NextButtonText;
    engine::Handle<engine::InputField> FeedbackText;
    engine::Handle<engine::Text> MessageText;
    // Triggers "SlideIn" and "SlideOut".
    engine::Handle<engine::Animator> ContentAnimator;
    engine::Handle<engine::Button> NextButton;
    engine::Handle<Social::ReviewPrompter> ReviewPrompter;
    bool ShowingSubmitPage = false;
    // Configuration: where feedback mail goes, and the store page with {0} = the application's
    // store identifier.
    std::string SupportAddress = "support@quarnsoftware.com";
    std::string StorePageFormat = "https://play.google.com/store/apps/details?id={0}";

    void Next();
    void Submit();
    void Back();
    void ShowReviews();

    // The mail link for a feedback text: subject and body escaped, blanks as "%20".
    std::string FeedbackMailLink(const std::string& feedback);

private:
    static std::string EscapeForMail(const std::string& text);
};

}  // namespace QuarnSoftware::Dunmarch::UI
