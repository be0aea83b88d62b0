/*
 * Describes a power-up configuration's data fields by name and hands out separately owned copies
 * of a configuration.
 */
#include "powerups/PowerupScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Powerups {

const engine::TypeInfo& PowerupScriptableObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<PowerupScriptableObject>("PowerupScriptableObject", [](auto& t) {
            // The table covers the four plain data fields; the Use event has no entry in it.
            t.Field("Prefab", &PowerupScriptableObject::Prefab)
                .Field("Name", &PowerupScriptableObject::Name)
                .Field("UseCount", &PowerupScriptableObject::UseCount)
                .Field("Usable", &PowerupScriptableObject::Usable);
        });
    return type;
}

std::shared_ptr<PowerupScriptableObject> PowerupScriptableObject::Create() const {
    return std::make_shared<PowerupScriptableObject>(*this);
}

}  // namespace QuarnSoftware::Dunmarch::Powerups
