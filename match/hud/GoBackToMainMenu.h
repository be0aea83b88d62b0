#pragma once
// A menu button's way back to the main menu from a level scene.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::UI {

class GoBackToMainMenu : public engine::Component {
    DUNMARCH_COMPONENT(GoBackToMainMenu)
public:
    engine::Handle<engine::Animator> LoadingSpinner;

    // Loads "MainMenu" asynchronously and fades the spinner in.
    void LoadMainMenu();
};

}  // namespace QuarnSoftware::Dunmarch::UI
