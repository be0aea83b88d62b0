/*
 * Builds, copies and describes one selectable option. The constructors delegate down to the one
 * that takes a modifier list, so the name, description, modifiers and equipped flag are set in a
 * single place. The field table ties the data keys to the members for the engine's reading and
 * writing.
 */
#include "weapons/GunCustomizationOption.h"

namespace QuarnSoftware::Dunmarch::Model::Guns {

GunCustomizationOption::GunCustomizationOption(std::string name, std::string description,
                                               std::vector<ModifierPtr> modifiers, bool isEquipped)
    : Name(std::move(name)),
      Description(std::move(description)),
      IsEquipped(isEquipped),
      Modifiers(std::move(modifiers)) {}

// An empty pointer gives a list holding one empty entry, not an empty list, so applying the option
// logs an error for it.
GunCustomizationOption::GunCustomizationOption(std::string name, std::string description,
                                               ModifierPtr modifier, bool isEquipped)
    : GunCustomizationOption(std::move(name), std::move(description),
                             std::vector<ModifierPtr>{std::move(modifier)}, isEquipped) {}

GunCustomizationOption::GunCustomizationOption(int unlockLevel, std::string name, std::string description,
                                               std::vector<ModifierPtr> modifiers, bool isEquipped)
    : GunCustomizationOption(std::move(name), std::move(description), std::move(modifiers), isEquipped) {
    // A delegating constructor may not initialise members itself, so the level is set in the body;
    // without one it stays 0.
    UnlockLevel = unlockLevel;
}

GunCustomizationOption::GunCustomizationOption(int unlockLevel, std::string name, std::string description,
                                               ModifierPtr modifier, bool isEquipped)
    : GunCustomizationOption(std::move(name), std::move(description), std::move(modifier), isEquipped) {
    UnlockLevel = unlockLevel;
}

std::shared_ptr<GunCustomizationOption> GunCustomizationOption::Clone() const {
    // The equipped flag is copied at its present value and then separate: equipping the clone does
    // not equip this option.
    return std::make_shared<GunCustomizationOption>(UnlockLevel, Name, Description, Modifiers, IsEquipped);
}

const engine::TypeInfo& GunCustomizationOption::StaticType() {
    using O = GunCustomizationOption;
    static const engine::TypeInfo type = engine::TypeInfo::Make<O>("GunCustomizationOption", [](auto& t) {
        t.Field("Name", &O::Name)
            .Field("Description", &O::Description)
            .Field("IsEquipped", &O::IsEquipped)
            .Field("UnlockLevel", &O::UnlockLevel)
            .Field("Modifiers", &O::Modifiers);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Model::Guns
