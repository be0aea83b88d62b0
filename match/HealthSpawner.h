#pragma once
// Drops a random number of health pickups on free points of the navigation mesh at the start of
// every round; the count range depends on the difficulty (Setup, once per match). Pickups of
// earlier rounds that were not collected stay where they are.

#include <array>
#include <string>
#include <vector>

#include "core/Difficulty.h"
#include "core/NavMeshTriangulation.h"
#include "engine/core/Handle.h"
#include "match/RoundCollaborators.h"

namespace engine {
class Collider;
class GameObject;
class ObjectPool;
}  // namespace engine

namespace QuarnSoftware::Dunmarch {

class HealthSpawner : public RoundHealthPickups {
    DUNMARCH_COMPONENT(HealthSpawner)
public:
    static constexpr const char* POOL_NAME = "Round Health";
    static constexpr int POOL_SIZE = 10;

    struct DifficultySpawnChance {
        Model::Difficulty Difficulty = Model::Difficulty::Classic;
        int MinHealthToSpawn = 0;
        // Exclusive.
        int MaxHealthToSpawn = 0;
        static const engine::TypeInfo& StaticType();
    };

    // Metres of free space required around a pickup.
    float ObjectSpawnRadius = 1.5f;
    // Template path of the pickup.
    std::string HealthSpawnPrefab;
    // Metres along the up axis from the picked point.
    float yOffset = -2.5f;
    std::vector<DifficultySpawnChance> DifficultySpawnChances;
    engine::Handle<engine::GameObject> HealthSpawnInstance;
    engine::Handle<engine::ObjectPool> Pool;
    std::array<engine::Collider*, 1> Hits{};
    // "Default" and "GOTerrain".
    int DefaultMask = 0;
    int MinHealthToSpawn = 0;
    // Exclusive.
    int MaxHealthToSpawn = 0;
    Utility::NavMeshTriangulation NavMeshData;

    void Setup(Model::Difficulty difficulty) override;
    void SpawnHealth() override;

protected:
    void OnStart() override;

private:
    // The pool, the mask and the mesh; once.
    void Prepare();
    bool EnsurePool();
    void SpawnOne();

    bool m_Prepared = false;
};

}  // namespace QuarnSoftware::Dunmarch
