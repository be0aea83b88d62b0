#pragma once
// Small components of the menu scenes, each bound to widgets or page events there: the exit
// button, the remover of touch-only event triggers on non-touch devices, the reset of a layout
// rectangle's position and the fade-in/fade-out toggler.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace QuarnSoftware::Dunmarch::UI {

class ExitGameButton : public engine::Component {
    DUNMARCH_COMPONENT(ExitGameButton)
public:
    // Clears the selection, then asks the application to quit.
    void ExitGame();
};

// On a device that is not mobile, removes the event trigger of its object when created.
class NonMobileEventDisabler : public engine::Component {
    DUNMARCH_COMPONENT(NonMobileEventDisabler)

protected:
    void OnCreate() override;
};

class SetToZeroRectTransform : public engine::Component {
    DUNMARCH_COMPONENT(SetToZeroRectTransform)
public:
    // Its own rectangle, taken when created.
    engine::Handle<engine::RectTransform> rectTransform;

    // Moves the rectangle to the world origin.
    void SetToZero();

protected:
    void OnCreate() override;
};

class VisibilityToggler : public engine::Component {
    DUNMARCH_COMPONENT(VisibilityToggler)
public:
    // Its own animator, taken when created.
    engine::Handle<engine::Animator> Animator;
    bool IsVisible = false;

    void ToggleVisibility();
    // Sets the trigger even when the state does not change.
    void SetVisible(bool visible);

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::UI
