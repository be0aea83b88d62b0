#pragma once
// One customization slot of a gun and its options, in the order the menus show them.

#include <memory>
#include <vector>

#include "core/SlotType.h"
#include "weapons/GunCustomizationOption.h"

namespace QuarnSoftware::Dunmarch::Model::Guns {

// "Accuracy", "AmmoType", "FireMode" (or 0..2); anything else is a read error.
void to_json(nlohmann::json& json, const SlotType& slot);
void from_json(const nlohmann::json& json, SlotType& slot);

}  // namespace QuarnSoftware::Dunmarch::Model::Guns

namespace QuarnSoftware::Dunmarch::Guns {

class SlotModifierMap {
public:
    Model::Guns::SlotType Slot = Model::Guns::SlotType::Accuracy;
    std::vector<std::shared_ptr<Model::Guns::GunCustomizationOption>> Options;

    // The first option marked equipped, or nullptr.
    std::shared_ptr<Model::Guns::GunCustomizationOption> EquippedOption() const;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Guns
