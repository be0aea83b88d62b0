#pragma once
// The serialisable spawn weight of a recipe received as JSON: an enemy configuration named by its
// resource name instead of the configuration itself.

#include <string>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::AI::Utility {
class SpawnWeight;
}

namespace QuarnSoftware::Dunmarch::Model::API {

class SpawnWeight {
public:
    SpawnWeight() = default;
    // Copies the four numbers and the enemy configuration's object name.
    explicit SpawnWeight(const AI::Utility::SpawnWeight& live);

    // Resource name under "Enemies/" (regular enemies) or "Enemies/Bosses/" (bosses).
    std::string EnemyScriptableObjectName;
    float Weight = 0.0f;
    float MaxWeight = 0.0f;
    float MinWeight = 0.0f;
    int StartSpawningAtLevel = 1;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Model::API
