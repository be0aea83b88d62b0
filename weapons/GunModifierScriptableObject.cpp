/*
 * Converts modifiers and their modification kind to and from JSON. Writing goes through the field
 * table of the modifier's run-time type and adds a "type" key. Reading looks that key up in a
 * table of factories, creates the matching concrete object and lets its own field table fill it. A
 * new concrete modifier must be added to the factory table, or its data is refused on reading.
 */
#include "weapons/GunModifierScriptableObject.h"

#include <functional>
#include <map>

#include "weapons/EnableFeatureModifierScriptableObject.h"
#include "weapons/NumericModifierScriptableObject.h"
#include "weapons/Vector3ModifierScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns::Modifiers {

void to_json(nlohmann::json& json, const ModificationType& type) {
    json = type == ModificationType::STATIC ? "STATIC" : "MULTIPLIER";
}

void from_json(const nlohmann::json& json, ModificationType& type) {
    // Names are case-sensitive and numbers compare by value: 1 and 1.0 both give MULTIPLIER, while
    // "multiplier" or 2 throws.
    if (json == "STATIC" || json == 0) {
        type = ModificationType::STATIC;
    } else if (json == "MULTIPLIER" || json == 1) {
        type = ModificationType::MULTIPLIER;
    } else {
        throw nlohmann::json::type_error::create(
            302, "ModificationType must be STATIC or MULTIPLIER, not " + json.dump(), &json);
    }
}

const engine::TypeInfo& GunModifierScriptableObject::StaticType() {
    using M = GunModifierScriptableObject;
    static const engine::TypeInfo type = engine::TypeInfo::Make<M>(
        "GunModifierScriptableObject",
        [](auto& t) { t.Field("name", &M::ObjectName).Field("Attribute", &M::Attribute); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Guns::Modifiers

namespace engine {

namespace {

using namespace QuarnSoftware::Dunmarch::Guns::Modifiers;

const std::map<std::string, std::function<std::shared_ptr<GunModifierScriptableObject>()>, std::less<>>&
ModifierKinds() {
    static const std::map<std::string, std::function<std::shared_ptr<GunModifierScriptableObject>()>,
                          std::less<>>
        kinds{
            {"NumericModifierScriptableObject",
             [] { return std::make_shared<NumericModifierScriptableObject>(); }},
            {"Vector3ModifierScriptableObject",
             [] { return std::make_shared<Vector3ModifierScriptableObject>(); }},
            {"EnableFeatureModifierScriptableObject",
             [] { return std::make_shared<EnableFeatureModifierScriptableObject>(); }},
        };
    return kinds;
}

}  // namespace

using ModifierCodec = FieldCodec<std::shared_ptr<GunModifierScriptableObject>>;

nlohmann::json ModifierCodec::Write(const std::shared_ptr<Modifier>& value, WriteContext& context) {
    // Written as JSON null, which Read turns back into an empty entry, so list positions survive a
    // round trip.
    if (!value)
        return nullptr;
    // The cast to void pointer yields the address of the most derived object, which the run-time
    // type's table works on; the base pointer need not be the same address.
    nlohmann::json json = value->GetTypeInfo().Write(dynamic_cast<const void*>(value.get()), context);
    json["type"] = value->GetTypeInfo().Name();
    return json;
}

// The target is replaced only on success or null; after a failure it keeps what it held before.
bool ModifierCodec::Read(std::shared_ptr<Modifier>& value, const nlohmann::json& json, ReadContext& context) {
    if (json.is_null()) {
        value.reset();
        return true;
    }
    // A value that is no object, a missing or non-string "type" and an unknown name all lead to
    // the end iterator and so to the one error below.
    auto kind = json.is_object() ? json.find("type") : json.end();
    auto make = kind != json.end() && kind->is_string() ? ModifierKinds().find(kind->get<std::string>())
                                                        : ModifierKinds().end();
    if (make == ModifierKinds().end()) {
        context.Fail(context.PathText(), "expected a modifier with a known \"type\"");
        return false;
    }
    std::shared_ptr<Modifier> modifier = make->second();
    nlohmann::json fields = json;
    // The key belongs to this codec, not to the modifier's fields, so it is taken out of a copy
    // before the field table sees the object.
    fields.erase("type");
    if (!modifier->GetTypeInfo().Read(dynamic_cast<void*>(modifier.get()), fields, context))
        return false;
    value = std::move(modifier);
    return true;
}

}  // namespace engine
