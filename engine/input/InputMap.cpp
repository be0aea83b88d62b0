/*
 * Lists the fields of the two input map records under the names used to address them. Values are
 * not checked here; InputAxes does that for the entries when a map is loaded.
 */
#include "engine/input/InputMap.h"

namespace engine {

const TypeInfo& InputMapEntry::StaticType() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const TypeInfo type = TypeInfo::Make<InputMapEntry>("InputMapEntry", [](auto& t) {
        t.Field("Name", &InputMapEntry::Name);
        t.Field("Type", &InputMapEntry::Type);
        t.Field("PositiveKeys", &InputMapEntry::PositiveKeys);
        t.Field("NegativeKeys", &InputMapEntry::NegativeKeys);
        t.Field("Axis", &InputMapEntry::Axis);
        t.Field("Joystick", &InputMapEntry::Joystick);
        t.Field("DeadZone", &InputMapEntry::DeadZone);
        t.Field("Sensitivity", &InputMapEntry::Sensitivity);
        t.Field("Gravity", &InputMapEntry::Gravity);
        t.Field("Snap", &InputMapEntry::Snap);
        t.Field("Invert", &InputMapEntry::Invert);
    });
    return type;
}

const TypeInfo& InputMap::StaticType() {
    static const TypeInfo type = TypeInfo::Make<InputMap>("InputMap", [](auto& t) {
        t.Field("Axes", &InputMap::Axes);
        t.Field("TapThreshold", &InputMap::TapThreshold);
        t.Field("TapMaxMovement", &InputMap::TapMaxMovement);
    });
    return type;
}

}  // namespace engine
