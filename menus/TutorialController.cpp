/*
 * Runs a scripted list of tutorial steps, showing each one's text and pointer and raising its
 * actions. OnCreate measures the pointer and may remove the whole object; OnStart shows the step
 * at StepIndex, and each CompleteStep moves the index on and calls UpdateStep again. UpdateStep
 * starts the typing routine, places the pointer through the three per-side lookups and finally
 * raises the step's event. The popup and pointer are optional, and a missing one is passed over.
 * EndTutorial depends on the operation that PreloadMainMenu stored.
 */
#include "menus/TutorialController.h"

#include "core/Constants.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::Tutorial {

const engine::TypeInfo& TutorialController::TutorialStep::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<TutorialStep>("TutorialStep", [](auto& t) {
        t.Field("Text", &TutorialStep::Text)
            .Field("IsInteractive", &TutorialStep::IsInteractive)
            .Field("IsPushPageAction", &TutorialStep::IsPushPageAction)
            .Field("IsPopPageAction", &TutorialStep::IsPopPageAction)
            .Field("ShowPointer", &TutorialStep::ShowPointer)
            .Field("PointerSide", &TutorialStep::PointerSide)
            .Field("ObjectToPointAt", &TutorialStep::ObjectToPointAt)
            .Field("StepActivateAction", &TutorialStep::StepActivateAction);
    });
    return type;
}

// The rotations, anchors and offsets are not registered, so scenes choose a side per step and the
// placement itself comes from code.
const engine::TypeInfo& TutorialController::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<TutorialController, engine::Component>(
        "TutorialController", [](auto& t) {
            t.Field("Popup", &TutorialController::Popup)
                .Field("Pointer", &TutorialController::Pointer)
                .Field("PointerImage", &TutorialController::PointerImage)
                .Field("Steps", &TutorialController::Steps)
                .Field("StepIndex", &TutorialController::StepIndex)
                .Field("PlayerTransform", &TutorialController::PlayerTransform)
                .Field("StartingPlayerPosition", &TutorialController::StartingPlayerPosition)
                .Method("CompleteStep", &TutorialController::CompleteStep)
                .Method("UpdateStep", &TutorialController::UpdateStep)
                .Method("EndTutorial", &TutorialController::EndTutorial)
                .Method("EndMenuTutorial", &TutorialController::EndMenuTutorial)
                .Method("SetPlayerPosition", &TutorialController::SetPlayerPosition)
                .Method("ResetRotation", &TutorialController::ResetRotation)
                .Method("PreloadMainMenu", &TutorialController::PreloadMainMenu);
        });
    return type;
}

void TutorialController::OnCreate() {
    // The offsets are half the pointer's size: a 100 by 40 pointer gets (0, 20) for the top, (0,
    // -20) for the bottom, and (-50, 0) and (50, 0) for left and right. They are taken once here,
    // so a later change of size does not alter them.
    if (const engine::RectTransform* pointer = Pointer.Get()) {
        const engine::Vec2 size = pointer->Size();
        BottomPosition = {0, -size.y / 2};
        TopPosition = {0, size.y / 2};
        LeftPosition = {-size.x / 2, 0};
        RightPosition = {size.x / 2, 0};
    }
    if (!Utility::Utils::ShowMenuTutorial())
        GetWorld().Destroy(GetGameObject());
}

void TutorialController::OnStart() {
    UpdateStep();
    // In the main menu scene there is nothing to preload, so LoadMainMenuOperation stays null
    // there.
    if (GetWorld().Scenes().ActiveScene().Name() != Utility::Constants::LEVEL_MAIN_MENU)
        PreloadMainMenu();
}

// The result points into Steps, so it must not be kept across a change to that vector.
const TutorialController::TutorialStep* TutorialController::CurrentStep() const {
    if (StepIndex < 0 || StepIndex >= static_cast<int>(Steps.size()))
        return nullptr;
    return &Steps[static_cast<std::size_t>(StepIndex)];
}

void TutorialController::CompleteStep() {
    // With 5 steps the last index is 4, and 4 + 1 >= 5 stops here, so the last step stays up and
    // its actions are not raised again. An empty list stops here too.
    if (StepIndex + 1 >= static_cast<int>(Steps.size()))
        return;
    ++StepIndex;
    UpdateStep();
}

void TutorialController::UpdateStep() {
    const TutorialStep* step = CurrentStep();
    if (!step)
        return;
    if (TutorialPopup* popup = Popup.Get()) {
        if (engine::Text* label = popup->Text.Get()) {
            // Hidden before the new text goes in, so the full text does not flash up ahead of the
            // typing.
            label->SetMaxVisibleCharacters(0);
            label->SetText(step->Text);
            StartRoutine(MakeTextAppear());
        }
        if (step->IsInteractive)
            popup->HideContinueButton();
        else
            popup->ShowContinueButton();
    }
    PlacePointer(*step);
    // Raised last, when the popup and pointer already show this step. An action may call
    // CompleteStep from here, as the step is not read again afterwards.
    if (!step->StepActivateAction.IsEmpty())
        step->StepActivateAction.Invoke();
}

void TutorialController::PlacePointer(const TutorialStep& step) {
    // The image is switched even when there is no pointer transform, so a step without a pointer
    // hides the old one.
    if (engine::Image* image = PointerImage.Get())
        image->SetEnabled(step.ShowPointer);
    engine::RectTransform* pointer = Pointer.Get();
    if (!step.ShowPointer || !pointer)
        return;
    SetupPointerPositionWith(AnchorsFor(step.PointerSide), RotationFor(step.PointerSide),
                             PositionFor(step.PointerSide));
    // Anchors are fractions of the parent's rectangle, so under the target the top anchor (0.5, 1)
    // means the middle of the target's top edge. Being the last sibling puts the pointer after the
    // target's other children.
    if (engine::RectTransform* target = step.ObjectToPointAt.Get()) {
        pointer->SetParent(&target->GetTransform(), false);
        pointer->GetTransform().SetAsLastSibling();
    }
}

void TutorialController::SetupPointerPositionWith(engine::Vec2 anchors, engine::Quat rotation,
                                                  engine::Vec2 position) {
    engine::RectTransform* pointer = Pointer.Get();
    if (!pointer)
        return;
    // Equal minimum and maximum anchors pin the pointer to one point, so it does not stretch with
    // its parent. They are set before the anchored position, which is measured from them.
    pointer->SetAnchors(anchors, anchors);
    pointer->GetTransform().SetRotation(rotation);
    pointer->SetAnchoredPosition(position);
}

// Reveals the label one character at a time, using the label's own visible count as the progress.
// A text of 40 characters takes 40 waits of 0.015 s, 0.6 s in all.
engine::Routine TutorialController::MakeTextAppear() {
    const engine::Handle<TutorialPopup> popup = Popup;
    co_await engine::wait::EndOfFrame{};
    while (true) {
        // Looked up again after each wait, since the popup or its label may be destroyed in
        // between; the routine then ends.
        const TutorialPopup* box = popup.Get();
        engine::Text* label = box ? box->Text.Get() : nullptr;
        if (!label)
            co_return;
        const int visible = label->GetMaxVisibleCharacters();
        // Stops once the whole text is visible; a negative count also ends the typing.
        if (visible < 0 || visible >= label->CharacterCount())
            co_return;
        label->SetMaxVisibleCharacters(visible + 1);
        co_await engine::wait::Seconds(LETTER_SECONDS);
    }
}

void TutorialController::EndTutorial() {
    // Null when no preload was started, as in the main menu scene, and the call then does nothing.
    if (LoadMainMenuOperation)
        LoadMainMenuOperation->SetAllowSceneActivation(true);
}

// Only records that the tutorial is to be hidden; the running controller and its popup are not
// removed here.
void TutorialController::EndMenuTutorial() {
    Utility::Utils::SetHideMenuTutorial();
}

// Despite its name, PlayerTransform holds the game object, and the move goes through that object's
// transform.
void TutorialController::SetPlayerPosition() {
    if (engine::GameObject* player = PlayerTransform.Get())
        player->GetTransform().SetPosition(StartingPlayerPosition);
}

// Restores only the turn that belongs to the current step's side; anchors, offset and parent stay
// as they are.
void TutorialController::ResetRotation() {
    const TutorialStep* step = CurrentStep();
    engine::RectTransform* pointer = Pointer.Get();
    if (step && pointer)
        pointer->GetTransform().SetRotation(RotationFor(step->PointerSide));
}

void TutorialController::PreloadMainMenu() {
    LoadMainMenuOperation = GetWorld().Scenes().LoadSceneAsync(Utility::Constants::LEVEL_MAIN_MENU);
    // Holding activation keeps the loaded menu from replacing the current scene until EndTutorial
    // allows it.
    LoadMainMenuOperation->SetAllowSceneActivation(false);
}

// A value outside the enum falls through to the top side. RotationFor and PositionFor fall back
// the same way, so the three results always describe one side.
engine::Vec2 TutorialController::AnchorsFor(Side side) const {
    switch (side) {
        case Side::TOP:
            return TopAnchors;
        case Side::LEFT:
            return LeftAnchors;
        case Side::RIGHT:
            return RightAnchors;
        case Side::BOTTOM:
            return BottomAnchors;
    }
    return TopAnchors;
}

engine::Quat TutorialController::RotationFor(Side side) const {
    switch (side) {
        case Side::TOP:
            return TopRotation;
        case Side::LEFT:
            return LeftRotation;
        case Side::RIGHT:
            return RightRotation;
        case Side::BOTTOM:
            return BottomRotation;
    }
    return TopRotation;
}

engine::Vec2 TutorialController::PositionFor(Side side) const {
    switch (side) {
        case Side::TOP:
            return TopPosition;
        case Side::LEFT:
            return LeftPosition;
        case Side::RIGHT:
            return RightPosition;
        case Side::BOTTOM:
            return BottomPosition;
    }
    return TopPosition;
}

}  // namespace QuarnSoftware::Dunmarch::Tutorial
