#pragma once
// The weight of one spawn area of the level. Recipes give the weights only; the level supplies the
// areas, matched by position.

#include <any>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::AI::Utility {

class SpawnAreaWeight {
public:
    SpawnAreaWeight() = default;
    SpawnAreaWeight(float weight, float maxWeight, float minWeight, int startSpawningAtLevel)
        : Weight(weight),
          MaxWeight(maxWeight),
          MinWeight(minWeight),
          StartSpawningAtLevel(startSpawningAtLevel) {}
    // Copies the four numbers and shares the same area.
    SpawnAreaWeight(const SpawnAreaWeight&) = default;
    SpawnAreaWeight& operator=(const SpawnAreaWeight&) = default;

    // The level's collider for this area, set by the spawner, which alone knows its type; never
    // read from data.
    std::any SpawnArea;
    float Weight = 0.0f;
    float MaxWeight = 0.0f;
    float MinWeight = 0.0f;
    int StartSpawningAtLevel = 1;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::AI::Utility
