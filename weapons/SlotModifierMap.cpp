/*
 * Converts slots to and from JSON and finds the option equipped in a slot.
 */
#include "weapons/SlotModifierMap.h"

#include "weapons/SharedRecordCodec.h"

namespace QuarnSoftware::Dunmarch::Model::Guns {

namespace {
// Indexed by the numeric value of SlotType, so the order must match the enum.
constexpr const char* SLOT_NAMES[] = {"Accuracy", "AmmoType", "FireMode"};
}

void to_json(nlohmann::json& json, const SlotType& slot) {
    json = SLOT_NAMES[static_cast<int>(slot)];
}

void from_json(const nlohmann::json& json, SlotType& slot) {
    for (int i = 0; i < 3; ++i) {
        // Takes the name or the number: "AmmoType" and 1 both give the slot with value 1. Anything
        // else throws and leaves slot untouched.
        if (json == SLOT_NAMES[i] || json == i) {
            slot = static_cast<SlotType>(i);
            return;
        }
    }
    throw nlohmann::json::type_error::create(
        302, "a slot must be Accuracy, AmmoType or FireMode, not " + json.dump(), &json);
}

}  // namespace QuarnSoftware::Dunmarch::Model::Guns

namespace QuarnSoftware::Dunmarch::Guns {

// The first equipped option wins and null entries are skipped. The caller shares ownership of the
// result, which is null when nothing is equipped.
std::shared_ptr<Model::Guns::GunCustomizationOption> SlotModifierMap::EquippedOption() const {
    for (const auto& option : Options) {
        if (option && option->IsEquipped)
            return option;
    }
    return nullptr;
}

const engine::TypeInfo& SlotModifierMap::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<SlotModifierMap>(
        "SlotModifierMap",
        [](auto& t) { t.Field("Slot", &SlotModifierMap::Slot).Field("Options", &SlotModifierMap::Options); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Guns
