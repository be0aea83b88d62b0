#pragma once
// The options of one slot kind with the gun's icon name. Nothing uses it.

#include <memory>
#include <string>
#include <vector>

#include "core/SlotType.h"
#include "weapons/GunCustomizationOption.h"

namespace QuarnSoftware::Dunmarch::Model::Guns {

class GunCustomizations {
public:
    GunCustomizations(Model::Guns::SlotType slotType,
                      std::vector<std::shared_ptr<GunCustomizationOption>> options)
        : SlotType(slotType), CustomizationOptions(std::move(options)) {}

    Model::Guns::SlotType SlotType;
    std::vector<std::shared_ptr<GunCustomizationOption>> CustomizationOptions;
    std::string GunIconName;
};

}  // namespace QuarnSoftware::Dunmarch::Model::Guns
