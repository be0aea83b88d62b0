#pragma once
// Stand-in for the tutorial scene until it is built: it does the one thing the start-up relies on,
// handing over to "MainMenu" when it ends.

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

void RegisterPlaceholderTypes();

}  // namespace dunmarch_app
