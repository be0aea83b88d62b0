/*
 * Describes the build-number record to the type system, with its single text field.
 */
#include "menus/BuildScriptableObject.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& BuildScriptableObject::StaticType() {
    // Uses Make and not MakeDerived because the class has no base.
    static const engine::TypeInfo type = engine::TypeInfo::Make<BuildScriptableObject>(
        "BuildScriptableObject",
        [](auto& t) { t.Field("BuildNumber", &BuildScriptableObject::BuildNumber); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch
