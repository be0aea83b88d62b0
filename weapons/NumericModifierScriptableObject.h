#pragma once
// Adds to or multiplies an int or float field. With RoundToInt an int result is rounded up; every
// rounding happens at its own step.

#include "weapons/GunModifierScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns::Modifiers {

class NumericModifierScriptableObject : public GunModifierScriptableObject {
public:
    void Apply(GunScriptableObject& Gun) const override;
    const engine::TypeInfo& GetTypeInfo() const override { return StaticType(); }

    // A missing field is logged as an error; an int field needs RoundToInt (otherwise it is left
    // as it is); with RoundToInt a field of another type is logged as information.
    void ApplyStaticOffset(GunScriptableObject& Gun) const;
    // A missing field changes nothing silently; with RoundToInt an int is rounded up and a float is
    // multiplied as it is.
    void ApplyMultiplier(GunScriptableObject& Gun) const;

    ModificationType Type = ModificationType::STATIC;
    float Offset = 0.0f;
    float Multiplier = 1.0f;
    bool RoundToInt = false;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Guns::Modifiers
