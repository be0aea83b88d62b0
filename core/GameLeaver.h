#pragma once
// A placeholder component of the scenes; it does nothing.

#include "engine/core/Component.h"

class GameLeaver : public engine::Component {
    DUNMARCH_COMPONENT(GameLeaver)
protected:
    void OnStart() override {}
    void OnFrame() override {}
};
