#pragma once
// Stand-ins for the tutorial and main-menu screens until those are built: they do the one thing the
// start-up relies on. The tutorial hands over to "MainMenu" when it ends; the main menu clears the
// first-run flag, so the next start goes straight to the menu.

#include "engine/core/GameObject.h"

namespace dunmarch_app {

class PlaceholderTutorial : public engine::Component {
    DUNMARCH_COMPONENT(PlaceholderTutorial)
public:
    // Seconds the stand-in tutorial lasts.
    float Duration = 1.0f;

protected:
    void OnStart() override;
};

class PlaceholderMainMenu : public engine::Component {
    DUNMARCH_COMPONENT(PlaceholderMainMenu)

protected:
    void OnStart() override;
};

void RegisterPlaceholderTypes();

}  // namespace dunmarch_app
