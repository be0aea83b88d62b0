/*
 * Implements four small menu components that share no state and do not call one another. Each
 * StaticType builds its type record once, on the first call, and exposes members by name. Apart
 * from the exit button, they look up a neighbouring component on their own object in OnCreate. The
 * position reset and the visibility toggler keep that component in a handle for later calls, so
 * those calls have an effect only after creation.
 */
#include "menus/MenuWidgets.h"

#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "ui_toolkit/AnimatorTriggers.h"
#include "ui_toolkit/UIAnimationConstants.h"

namespace QuarnSoftware::Dunmarch::UI {

using QuarnSoftware::UI::Utility::SetTrigger;
using QuarnSoftware::UI::Utility::UIAnimationConstants;

const engine::TypeInfo& ExitGameButton::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<ExitGameButton, engine::Component>(
        "ExitGameButton", [](auto& t) { t.Method("ExitGame", &ExitGameButton::ExitGame); });
    return type;
}

void ExitGameButton::ExitGame() {
    engine::EventSystem::Of(GetWorld()).SetSelectedGameObject(nullptr);
    engine::Application::Of(GetWorld()).Quit();
}

const engine::TypeInfo& NonMobileEventDisabler::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<NonMobileEventDisabler, engine::Component>("NonMobileEventDisabler",
                                                                                 [](auto&) {});
    return type;
}

void NonMobileEventDisabler::OnCreate() {
    if (Utility::GlobalGameVariables::Instance().IsMobile)
        return;
    if (engine::EventTrigger* trigger = GetGameObject().GetComponent<engine::EventTrigger>()) {
        // Only the trigger component is handed to Destroy, not the object that carries it.
        GetWorld().Destroy(*trigger);
        return;
    }
    engine::Log::Warning(Name() +
                         " has no event trigger to remove: NonMobileEventDisabler does nothing there");
}

const engine::TypeInfo& SetToZeroRectTransform::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SetToZeroRectTransform, engine::Component>(
            "SetToZeroRectTransform",
            [](auto& t) { t.Method("SetToZero", &SetToZeroRectTransform::SetToZero); });
    return type;
}

void SetToZeroRectTransform::OnCreate() {
    rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
}

// The position is set in world space, so a parent's offset does not count: under a parent at (100,
// 0, 0) the rectangle still goes to (0, 0, 0). Without a rectangle the call does nothing.
void SetToZeroRectTransform::SetToZero() {
    if (engine::RectTransform* rect = rectTransform.Get())
        rect->SetWorldPosition({0, 0, 0});
}

const engine::TypeInfo& VisibilityToggler::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<VisibilityToggler, engine::Component>("VisibilityToggler", [](auto& t) {
            t.Field("IsVisible", &VisibilityToggler::IsVisible)
                .Method("ToggleVisibility", &VisibilityToggler::ToggleVisibility)
                .Method("SetVisible", &VisibilityToggler::SetVisible);
        });
    return type;
}

void VisibilityToggler::OnCreate() {
    Animator = GetGameObject().GetComponent<engine::Animator>();
}

// IsVisible starts false unless configured otherwise, so the first toggle then fades in.
void VisibilityToggler::ToggleVisibility() {
    SetVisible(!IsVisible);
}

void VisibilityToggler::SetVisible(bool visible) {
    // Records the last request, not the progress of the fade; a second toggle during the animation
    // therefore reverses it.
    IsVisible = visible;
    SetTrigger(Animator, visible ? UIAnimationConstants::FADE_IN : UIAnimationConstants::FADE_OUT);
}

}  // namespace QuarnSoftware::Dunmarch::UI
