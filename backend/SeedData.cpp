/*
 * Lookups over the loaded seed tables. Each one returns a pointer into the container that holds
 * the entry, or null when nothing matches, so callers must test the result and must not keep it
 * past a change to that container or the end of its owner. The vector searches return the first
 * match in stored order, so of two entries with the same key the earlier one wins.
 */
#include "backend/SeedData.h"

#include <algorithm>

#include "backend/GameConstants.h"

namespace backend {

const GunOption* GunInfo::FindOption(int slot, std::string_view name) const {
    auto found = std::find_if(options.begin(), options.end(), [&](const GunOption& option) {
        return option.slot == slot && option.name == name;
    });
    return found == options.end() ? nullptr : &*found;
}

// Converts each option's name during the search and ignores the slot, so the earlier of two
// options with the same converted name is returned.
const GunOption* GunInfo::FindOptionByKey(std::string_view key) const {
    auto found = std::find_if(options.begin(), options.end(), [&](const GunOption& option) {
        return GameConstants::UnlockableName(option.name) == key;
    });
    return found == options.end() ? nullptr : &*found;
}

const GunSkin* GunInfo::FindSkin(std::string_view name) const {
    auto found =
        std::find_if(skins.begin(), skins.end(), [&](const GunSkin& skin) { return skin.name == name; });
    return found == skins.end() ? nullptr : &*found;
}

const CatalogItem* SeedData::FindCatalogItem(std::string_view itemId) const {
    auto found = std::find_if(catalog.begin(), catalog.end(),
                              [&](const CatalogItem& item) { return item.itemId == itemId; });
    return found == catalog.end() ? nullptr : &*found;
}

// The map's std::less<> comparator accepts a string_view directly, so no temporary std::string is
// built.
const GunInfo* SeedData::FindGun(std::string_view gun) const {
    auto found = guns.find(gun);
    return found == guns.end() ? nullptr : &found->second;
}

const LevelInfo* SeedData::FindLevel(std::string_view sceneName) const {
    auto found = std::find_if(levels.begin(), levels.end(),
                              [&](const LevelInfo& level) { return level.sceneName == sceneName; });
    return found == levels.end() ? nullptr : &*found;
}

const AssignmentTemplate* SeedData::FindAssignment(std::string_view dataName) const {
    auto found = std::find_if(assignmentTemplates.begin(), assignmentTemplates.end(),
                              [&](const AssignmentTemplate& entry) { return entry.dataName == dataName; });
    return found == assignmentTemplates.end() ? nullptr : &*found;
}

}  // namespace backend
