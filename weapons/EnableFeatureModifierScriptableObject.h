#pragma once
// Switches a bool field on or off. A missing field or one of another type changes nothing,
// silently.

#include "weapons/GunModifierScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns::Modifiers {

class EnableFeatureModifierScriptableObject : public GunModifierScriptableObject {
public:
    void Apply(GunScriptableObject& Gun) const override;
    const engine::TypeInfo& GetTypeInfo() const override { return StaticType(); }

    bool Enable = true;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Guns::Modifiers
