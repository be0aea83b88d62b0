#pragma once
// Modifiers change one field of a gun configuration, named by its exact field name. They are only
// ever applied to a private copy of a gun (GunScriptableObject::CreateInstanceFromBase).
//
// In data a modifier is an object naming its kind:
//   {"type": "NumericModifierScriptableObject", "name": "Glock Lead Rounds", "Attribute": "Damage", ...}
// "name" is the modifier asset's own name (used in error texts).

#include <memory>
#include <string>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Guns {
class GunScriptableObject;
}

namespace QuarnSoftware::Dunmarch::Guns::Modifiers {

enum class ModificationType { STATIC = 0, MULTIPLIER = 1 };

// "STATIC" / "MULTIPLIER" (or 0 / 1); anything else is a read error.
void to_json(nlohmann::json& json, const ModificationType& type);
void from_json(const nlohmann::json& json, ModificationType& type);

class GunModifierScriptableObject {
public:
    virtual ~GunModifierScriptableObject() = default;

    // Changes the named field of `Gun` in place.
    virtual void Apply(GunScriptableObject& Gun) const = 0;
    virtual const engine::TypeInfo& GetTypeInfo() const = 0;

    // The modifier asset's own name.
    std::string ObjectName;
    // Exact, case-sensitive name of a GunScriptableObject field.
    std::string Attribute;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Guns::Modifiers

namespace engine {

// Polymorphic modifiers by their "type" key; JSON null is an empty entry (reported when applied).
template <>
struct FieldCodec<std::shared_ptr<QuarnSoftware::Dunmarch::Guns::Modifiers::GunModifierScriptableObject>> {
    using Modifier = QuarnSoftware::Dunmarch::Guns::Modifiers::GunModifierScriptableObject;
    static nlohmann::json Write(const std::shared_ptr<Modifier>& value, WriteContext& context);
    static bool Read(std::shared_ptr<Modifier>& value, const nlohmann::json& json, ReadContext& context);
};

}  // namespace engine
