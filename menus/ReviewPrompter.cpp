/*
 * Decides whether to ask the player for a review and prepares the page that follows the answer.
 * The decision combines the player's level, the stored run count and two stored flags, one for
 * having reviewed and one for not wanting to be asked. Putting the prompt off advances the run
 * count, while declining for good sets a flag. The yes and no setups each write the message,
 * button label, input visibility and ClickedYes, so switching between answers leaves nothing over
 * from the other.
 */
#include "menus/ReviewPrompter.h"

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/PlatformServices.h"
#include "core/Utils.h"
#include "engine/storage/Preferences.h"
#include "menus/MainMenu2.h"

namespace QuarnSoftware::Dunmarch::Social {

using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::PlatformServices;
using Utility::Utils;

const engine::TypeInfo& ReviewPrompter::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ReviewPrompter, engine::Component>("ReviewPrompter", [](auto& t) {
            t.Field("PromptForReviewRuns", &ReviewPrompter::PromptForReviewRuns)
                .Field("MainMenu", &ReviewPrompter::MainMenu)
                .Field("MessageText", &ReviewPrompter::MessageText)
                .Field("InputField", &ReviewPrompter::InputField)
                .Field("PromptForReviewObject", &ReviewPrompter::PromptForReviewObject)
                .Field("YesText", &ReviewPrompter::YesText)
                .Method("CheckIfShouldShowReviewPrompt", &ReviewPrompter::CheckIfShouldShowReviewPrompt)
                .Method("MaybeLater", &ReviewPrompter::MaybeLater)
                .Method("DontShowAgain", &ReviewPrompter::DontShowAgain)
                .Method("SetupYesMessage", &ReviewPrompter::SetupYesMessage)
                .Method("SetupNoMessage", &ReviewPrompter::SetupNoMessage);
        });
    return type;
}

int ReviewPrompter::GetApplicationRuns() {
    engine::Preferences* store = PlatformServices::Preferences();
    // Without a preference store the count reads as 1, the same as when it was never stored.
    return store ? store->GetInt(Constants::APPLICATION_RUNS, 1) : 1;
}

bool ReviewPrompter::HasReviewed() {
    return Utils::GetPreferenceBool(Constants::REVIEWED_APPLICATION, false);
}

// Once set, CheckIfShouldShowReviewPrompt stops prompting and SetupYesMessage asks for feedback
// instead of a review.
void ReviewPrompter::SetReviewed() {
    Utils::SetPreferenceBool(Constants::REVIEWED_APPLICATION, true);
}

void ReviewPrompter::CheckIfShouldShowReviewPrompt() {
    // A run count of 0 or less would never be a multiple; a zero divisor never is.
    if (PromptForReviewRuns <= 0)
        return;
    // All four conditions must hold. With the default of 5 runs, a level 5 player is asked at
    // count 10 but not at 11, and a level 4 player at neither.
    const bool due = GlobalGameVariables::Instance().PlayerStats.Level >= MINIMUM_LEVEL &&
                     GetApplicationRuns() % PromptForReviewRuns == 0 && !HasReviewed() &&
                     !Utils::GetPreferenceBool(Constants::DO_NOT_PROMPT_AGAIN, false);
    if (!due)
        return;
    if (QuarnSoftware::UI::Popover* prompt = PromptForReviewObject.Get())
        prompt->Show();
}

void ReviewPrompter::MaybeLater() {
    if (engine::Preferences* store = PlatformServices::Preferences()) {
        // Moves the count off the multiple that made the prompt due: 10 becomes 11, so with the
        // default of 5 another check does not prompt again until 15.
        store->SetInt(Constants::APPLICATION_RUNS, GetApplicationRuns() + 1);
        store->Save();
    }
    HidePrompt();
}

void ReviewPrompter::DontShowAgain() {
    Utils::SetPreferenceBool(Constants::DO_NOT_PROMPT_AGAIN, true);
    HidePrompt();
}

void ReviewPrompter::SetupYesMessage() {
    // Read once, so the message, label and input agree. A first yes offers the review with the
    // input hidden and a "Yes" button; after a review the input is shown with "Submit".
    const bool reviewed = HasReviewed();
    SetMessage(reviewed ? YES_TEXT_REVIEWED : YES_TEXT_NOT_REVIEWED);
    SetYesText(reviewed ? SUBMIT : YES);
    ShowInputField(reviewed);
    ClickedYes = true;
}

// Asks for feedback whether or not the player has reviewed, so the input is shown in either case.
void ReviewPrompter::SetupNoMessage() {
    SetMessage(NO_TEXT);
    ShowInputField(true);
    ClickedYes = false;
    SetYesText(SUBMIT);
}

void ReviewPrompter::SetYesText(const std::string& text) {
    if (engine::Text* label = YesText.Get())
        label->SetText(text);
}

void ReviewPrompter::ShowInputField(bool shown) {
    if (engine::GameObject* input = InputField.Get())
        input->SetActive(shown);
}

void ReviewPrompter::HidePrompt() {
    if (QuarnSoftware::UI::Popover* prompt = PromptForReviewObject.Get())
        prompt->Hide();
}

void ReviewPrompter::SetMessage(const char* text) {
    if (engine::Text* message = MessageText.Get())
        message->SetText(text);
}

}  // namespace QuarnSoftware::Dunmarch::Social
