#pragma once
// A configuration asset holding a recipe's list of bursts.

#include <vector>

#include "core/BurstSpawnConfig.h"

namespace QuarnSoftware::Dunmarch::Model {

class BurstSpawnConfigScriptableObject {
public:
    std::vector<BurstSpawnConfig> BurstSpawnConfigs;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Model
