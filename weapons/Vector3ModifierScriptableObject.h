#pragma once
// Adds to or multiplies, component by component, a 3-vector field (ForwardOffsets, BulletScale).
// A missing field or one of another type changes nothing, silently.

#include <glm/vec3.hpp>

#include "weapons/GunModifierScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns::Modifiers {

class Vector3ModifierScriptableObject : public GunModifierScriptableObject {
public:
    void Apply(GunScriptableObject& Gun) const override;
    const engine::TypeInfo& GetTypeInfo() const override { return StaticType(); }

    void ApplyStaticOffset(GunScriptableObject& Gun) const;
    void ApplyMultiplier(GunScriptableObject& Gun) const;

    ModificationType Type = ModificationType::STATIC;
    glm::vec3 Offset{0.0f};
    glm::vec3 Multiplier{1.0f};

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Guns::Modifiers
