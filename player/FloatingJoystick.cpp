/*
 * Registers the stick graphic with the engine's type system once, on first use, with its knob as a
 * named field.
 */
#include "player/FloatingJoystick.h"

#include "engine/ui/Image.h"

namespace QuarnSoftware::Dunmarch::Mobile::UI {

const engine::TypeInfo& FloatingJoystick::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<FloatingJoystick, engine::Component>(
        "FloatingJoystick", [](auto& t) { t.Field("Knob", &FloatingJoystick::Knob); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Mobile::UI
