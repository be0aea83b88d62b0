/*
 * Changes one vec3 field of a gun, found at run time through GunScriptableObject's type info with
 * Attribute as the key.
 */
#include "weapons/Vector3ModifierScriptableObject.h"

#include "engine/base/JsonMath.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns::Modifiers {

void Vector3ModifierScriptableObject::Apply(GunScriptableObject& Gun) const {
    // Every Type other than STATIC multiplies, including values added to the enum later.
    if (Type == ModificationType::STATIC) {
        ApplyStaticOffset(Gun);
    } else {
        ApplyMultiplier(Gun);
    }
}

void Vector3ModifierScriptableObject::ApplyStaticOffset(GunScriptableObject& Gun) const {
    // The pointer leads into Gun itself, so repeated calls accumulate: a component of 1 with an
    // Offset of 0.5 becomes 1.5, then 2.
    if (glm::vec3* value = GunScriptableObject::StaticType().Find(&Gun, Attribute).As<glm::vec3>())
        *value += Offset;
}

void Vector3ModifierScriptableObject::ApplyMultiplier(GunScriptableObject& Gun) const {
    if (glm::vec3* value = GunScriptableObject::StaticType().Find(&Gun, Attribute).As<glm::vec3>())
        *value *= Multiplier;
}

const engine::TypeInfo& Vector3ModifierScriptableObject::StaticType() {
    using M = Vector3ModifierScriptableObject;
    // Built once, on the first call; later calls return the same object.
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<M, GunModifierScriptableObject>(
        "Vector3ModifierScriptableObject", [](auto& t) {
            t.Field("Type", &M::Type).Field("Offset", &M::Offset).Field("Multiplier", &M::Multiplier);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Guns::Modifiers
