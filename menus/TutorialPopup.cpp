/*
 * Drives the popup by firing animator triggers and by switching the continue button's object on
 * and off. OnCreate fetches the animator that Appear, Disappear and ToggleState fire their
 * triggers on, so it has to run before them. Appear and Disappear leave IsCollapsed as it is, so a
 * popup that was collapsed still counts as collapsed after it zooms out and in again.
 */
#include "menus/TutorialPopup.h"

#include "ui_toolkit/AnimatorTriggers.h"
#include "ui_toolkit/UIAnimationConstants.h"

namespace QuarnSoftware::Dunmarch::Tutorial {

using QuarnSoftware::UI::Utility::SetTrigger;
using QuarnSoftware::UI::Utility::UIAnimationConstants;

const engine::TypeInfo& TutorialPopup::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TutorialPopup, engine::Component>("TutorialPopup", [](auto& t) {
            t.Field("Text", &TutorialPopup::Text)
                .Field("ContinueButton", &TutorialPopup::ContinueButton)
                .Field("IsCollapsed", &TutorialPopup::IsCollapsed)
                .Method("Appear", &TutorialPopup::Appear)
                .Method("Disappear", &TutorialPopup::Disappear)
                .Method("ToggleState", &TutorialPopup::ToggleState)
                .Method("ShowContinueButton", &TutorialPopup::ShowContinueButton)
                .Method("HideContinueButton", &TutorialPopup::HideContinueButton);
        });
    return type;
}

void TutorialPopup::OnCreate() {
    rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
    PopupAnimator = GetGameObject().GetComponent<engine::Animator>();
}

void TutorialPopup::Appear() {
    SetTrigger(PopupAnimator, UIAnimationConstants::ZOOM_IN);
}

void TutorialPopup::Disappear() {
    SetTrigger(PopupAnimator, UIAnimationConstants::ZOOM_OUT);
}

void TutorialPopup::ToggleState() {
    // The trigger is chosen from the old state, so the flip comes after it: with IsCollapsed
    // false, the first call fires "Collapse" and stores true, the second fires "Expand" and stores
    // false.
    SetTrigger(PopupAnimator, IsCollapsed ? EXPAND : COLLAPSE);
    IsCollapsed = !IsCollapsed;
}

void TutorialPopup::ShowContinueButton() {
    if (engine::GameObject* button = ContinueButton.Get())
        button->SetActive(true);
}

void TutorialPopup::HideContinueButton() {
    if (engine::GameObject* button = ContinueButton.Get())
        button->SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::Tutorial
