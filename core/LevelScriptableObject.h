#pragma once
// One playable location as the level selection shows it.

#include <string>
#include <vector>

#include "core/GameMode.h"
#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Model {

class LevelScriptableObject {
public:
    std::string LevelName;
    std::string SceneName;
    std::string FlavorText;
    bool AutoUnlockable = false;
    // Player level that opens it.
    int UnlockLevel = 0;
    // Picture resource paths.
    std::string BossIcon;
    std::string BackgroundIcon;
    std::string BossName;
    std::vector<GameMode> AvailableModes;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Model
