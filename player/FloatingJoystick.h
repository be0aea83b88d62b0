#pragma once
// The on-screen stick graphic: shown and hidden by activating its object; the knob moves inside it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace QuarnSoftware::Dunmarch::Mobile::UI {

class FloatingJoystick : public engine::Component {
    DUNMARCH_COMPONENT(FloatingJoystick)
public:
    engine::Handle<engine::Image> Knob;
};

}  // namespace QuarnSoftware::Dunmarch::Mobile::UI
