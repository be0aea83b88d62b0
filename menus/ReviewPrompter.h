#pragma once
// The review prompt: asks a player of level 5 or more, every PromptForReviewRuns-th application
// run, whether they enjoy the game, and sets up the answer page (the store for a first positive
// answer, the feedback input otherwise) that FeedbackController then drives.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/Popover.h"

namespace QuarnSoftware::Dunmarch::UI {
class MainMenu2;
}

namespace QuarnSoftware::Dunmarch::Social {

class ReviewPrompter : public engine::Component {
    DUNMARCH_COMPONENT(ReviewPrompter)
public:
    static constexpr int MINIMUM_LEVEL = 5;
    static constexpr const char* YES_TEXT_NOT_REVIEWED =
        "Great! Would you care to leave a review to help other users find Quarn Dunmarch?";
    static constexpr const char* YES_TEXT_REVIEWED =
        "Great! Let us know what was great about today so we can continue to improve.";
    static constexpr const char* NO_TEXT =
        "Sorry you didn't have a good experience. Please let us know what we can do to improve Quarn "
        "Dunmarch.";
    static constexpr const char* YES = "Yes";
    static constexpr const char* SUBMIT = "Submit";

    int PromptForReviewRuns = 5;
    engine::Handle<UI::MainMenu2> MainMenu;
    engine::Handle<engine::Text> MessageText;
    // The object holding the feedback input.
    engine::Handle<engine::GameObject> InputField;
    engine::Handle<QuarnSoftware::UI::Popover> PromptForReviewObject;
    // The label of the confirm button.
    engine::Handle<engine::Text> YesText;
    bool ClickedYes = false;

    void CheckIfShouldShowReviewPrompt();
    void MaybeLater();
    void DontShowAgain();
    void SetupYesMessage();
    void SetupNoMessage();

    void SetYesText(const std::string& text);
    void ShowInputField(bool shown);

    // "ApplicationRuns"; 1 when never counted.
    static int GetApplicationRuns();
    static bool HasReviewed();
    static void SetReviewed();

private:
    void HidePrompt();
    void SetMessage(const char* text);
};

}  // namespace QuarnSoftware::Dunmarch::Social
