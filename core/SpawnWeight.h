#pragma once
// A live spawn weight: an enemy kind with its weight range and first round. Recipes and spawners
// share these by pointer, so a pool set by the spawner is seen through every list holding the
// weight.

#include <any>
#include <string>

#include "core/ResourceRef.h"

namespace QuarnSoftware::Dunmarch::AI {
class EnemyScriptableObject;
}
namespace QuarnSoftware::Dunmarch::Model {
class SpawnResourceLoader;
}
namespace QuarnSoftware::Dunmarch::Model::API {
class SpawnWeight;
}

namespace QuarnSoftware::Dunmarch::AI::Utility {

class SpawnWeight {
public:
    SpawnWeight() = default;
    // Copies the four numbers; Enemy stays unset.
    explicit SpawnWeight(const Model::API::SpawnWeight& weight);
    // With loadEnemy, also loads Enemy at once from "Enemies/{0}".
    SpawnWeight(const Model::API::SpawnWeight& weight, bool loadEnemy, Model::SpawnResourceLoader& loader);

    Model::ResourceRef<EnemyScriptableObject> Enemy;
    // The object pool that spawns this kind; set by the spawner, which alone knows its type.
    std::any PoolTarget;
    float Weight = 0.0f;
    float MaxWeight = 0.0f;
    float MinWeight = 0.0f;
    int StartSpawningAtLevel = 1;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Utility
