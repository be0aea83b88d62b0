/*
 * Shows one assignment record on a card and reports the player's wish to collect its reward. Setup
 * copies the record into the card, and the helpers for progress, reward text and completion all
 * read that copy. The collect methods do not grant anything themselves: they raise OnCollectReward
 * with the record's DataName and a flag for the video, and leave the rest to the listener.
 * SetError replaces the texts and locks the buttons while keeping the stored record.
 */
#include "menus/AssignmentUI.h"

#include <algorithm>

#include "engine/base/Format.h"

namespace QuarnSoftware::Dunmarch::UI {

namespace {

// An unassigned animator is skipped, so a card can go without either animation.
void Trigger(const engine::Handle<engine::Animator>& animator, const char* name) {
    if (engine::Animator* target = animator.Get())
        target->SetTrigger(name);
}

}  // namespace

const engine::TypeInfo& AssignmentUI::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<AssignmentUI, engine::Component>("AssignmentUI", [](auto& t) {
            t.Field("Title", &AssignmentUI::Title)
                .Field("Description", &AssignmentUI::Description)
                .Field("ProgressBar", &AssignmentUI::ProgressBar)
                .Field("RewardAmountText", &AssignmentUI::RewardAmountText)
                .Field("ProgressText", &AssignmentUI::ProgressText)
                .Field("LoadingAnimator", &AssignmentUI::LoadingAnimator)
                .Field("CollectButton", &AssignmentUI::CollectButton)
                .Field("CollectAdButton", &AssignmentUI::CollectAdButton)
                .Field("CollectedAnimator", &AssignmentUI::CollectedAnimator)
                .Method("CollectStandard", &AssignmentUI::CollectStandard)
                .Method("CollectWithAd", &AssignmentUI::CollectWithAd)
                .Method("ShowLoading", &AssignmentUI::ShowLoading)
                .Method("HideLoading", &AssignmentUI::HideLoading);
        });
    return type;
}

void AssignmentUI::Setup(const Model::API::Assignment& assignment) {
    Trigger(LoadingAnimator, "FadeOut");
    SetText(Title, assignment.Name);
    SetText(Description, assignment.Description);
    // The copy has to be made before the calls below, since ProgressShare, ShowReward and
    // IsComplete read the member and not the parameter. With 3 of 5 done, the bar goes to 0.6, the
    // label says "Progress" and the buttons stay locked.
    Assignment = assignment;
    if (SimpleProgressBar* bar = ProgressBar.Get())
        bar->SetProgress(ProgressShare());
    ShowReward(assignment.WasCollectedForDouble ? DOUBLED_REWARD_FORMAT : REWARD_FORMAT);
    SetText(ProgressText, IsComplete() ? COMPLETE : PROGRESS);
    SetButtonsInteractable(IsComplete());
    // Both cases set a trigger because a card can be filled again: an overlay left from an earlier
    // record must go away when the new one is not collected.
    if (assignment.IsCollected)
        FadeInCollected();
    else
        ResetCollected();
}

void AssignmentUI::SetError(const std::string& errorMessage) {
    SetText(Description, errorMessage);
    SetText(RewardAmountText, engine::Format(REWARD_FORMAT, "??", "??"));
    HideLoading();
    SetText(ProgressText, "");
    SetButtonsInteractable(false);
}

void AssignmentUI::ShowLoading() {
    Trigger(LoadingAnimator, "FadeIn");
}

void AssignmentUI::HideLoading() {
    Trigger(LoadingAnimator, "FadeOut");
}

void AssignmentUI::FadeInCollected() {
    Trigger(CollectedAnimator, "FadeIn");
}

void AssignmentUI::ResetCollected() {
    Trigger(CollectedAnimator, "FadeOut");
}

// The card's own copy stays unchanged here; new values appear with the next Setup.
void AssignmentUI::CollectStandard() {
    if (!OnCollectReward.IsEmpty())
        OnCollectReward.Invoke(Assignment.DataName, false);
}

void AssignmentUI::CollectWithAd() {
    // The text changes before the event goes out, so a listener that calls Setup at once has the
    // last word on it.
    ShowReward(DOUBLED_REWARD_FORMAT);
    if (!OnCollectReward.IsEmpty())
        OnCollectReward.Invoke(Assignment.DataName, true);
}

void AssignmentUI::SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.Get())
        target->SetText(value);
}

void AssignmentUI::SetButtonsInteractable(bool interactable) {
    for (engine::Button* button : {CollectButton.Get(), CollectAdButton.Get()})
        if (button)
            button->Interactable = interactable;
}

void AssignmentUI::ShowReward(const char* format) {
    // The amount itself is not multiplied: 50 of a type named GP reads "50 GP x2!" in the doubled
    // format.
    SetText(RewardAmountText, engine::Format(format, Assignment.RewardAmount, Assignment.RewardType));
}

float AssignmentUI::ProgressShare() const {
    // Also prevents a division by zero.
    if (Assignment.Amount <= 0)
        return 1.0f;
    // The casts keep the fraction; as integers, 3 / 5 would be 0.
    const float share = static_cast<float>(Assignment.Progress) / static_cast<float>(Assignment.Amount);
    // Progress can exceed the goal: 7 of 5 gives 1.4, which is cut to a full bar.
    return std::clamp(share, 0.0f, 1.0f);
}

}  // namespace QuarnSoftware::Dunmarch::UI
