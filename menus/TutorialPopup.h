#pragma once
// The tutorial's text box: the step text, a continue button shown for steps that need no action,
// and zoom and collapse animations.

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::Tutorial {

class TutorialPopup : public engine::Component {
    DUNMARCH_COMPONENT(TutorialPopup)
public:
    static constexpr std::string_view COLLAPSE = "Collapse";
    static constexpr std::string_view EXPAND = "Expand";

    engine::Handle<engine::Text> Text;
    // Both taken from its own object when created.
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::GameObject> ContinueButton;
    engine::Handle<engine::Animator> PopupAnimator;
    bool IsCollapsed = false;

    void Appear();
    void Disappear();
    void ToggleState();
    void ShowContinueButton();
    void HideContinueButton();

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::Tutorial
