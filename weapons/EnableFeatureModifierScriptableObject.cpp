/*
 * Sets one bool of a gun configuration, chosen at run time by looking up the name in Attribute in
 * the gun's field table.
 */
#include "weapons/EnableFeatureModifierScriptableObject.h"

#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns::Modifiers {

// The value is assigned rather than toggled, so applying it twice changes nothing more.
void EnableFeatureModifierScriptableObject::Apply(GunScriptableObject& Gun) const {
    if (bool* value = GunScriptableObject::StaticType().Find(&Gun, Attribute).As<bool>())
        *value = Enable;
}

const engine::TypeInfo& EnableFeatureModifierScriptableObject::StaticType() {
    using M = EnableFeatureModifierScriptableObject;
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<M, GunModifierScriptableObject>(
        "EnableFeatureModifierScriptableObject", [](auto& t) { t.Field("Enable", &M::Enable); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Guns::Modifiers
