#pragma once
// Points the tutorial's pointer at the first gun card's customize button, which exists only once
// the gun list has been filled (bound to a step action in the scene).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "menus/TutorialController.h"

namespace QuarnSoftware::Dunmarch::Tutorial {

class TutorialGunStepHelper : public engine::Component {
    DUNMARCH_COMPONENT(TutorialGunStepHelper)
public:
    static constexpr const char* CUSTOMIZE_BUTTON_NAME = "Customize Button";

    engine::Handle<TutorialController> Tutorial;
    // The scroll content of the gun list; its first child is the first card.
    engine::Handle<engine::GameObject> ScrollViewContent;

    void SetPointerPointAt();
};

// A marker for tutorial steps that move the player; it does nothing by itself.
class TutorialMoveStep : public engine::Component {
    DUNMARCH_COMPONENT(TutorialMoveStep)
};

}  // namespace QuarnSoftware::Dunmarch::Tutorial
