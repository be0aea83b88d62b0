#pragma once
// One burst of spawns: from round StartLevel, SpawnCount enemies SpawnDelay seconds into the
// round, IncrementalDelay seconds apart.

#include "engine/base/FieldTable.h"

class BurstSpawnConfig {
public:
    BurstSpawnConfig() = default;
    BurstSpawnConfig(float spawnDelay, int startLevel, int spawnCount, float incrementalDelay)
        : SpawnDelay(spawnDelay),
          StartLevel(startLevel),
          SpawnCount(spawnCount),
          IncrementalDelay(incrementalDelay) {}

    // Seconds.
    float SpawnDelay = 10.0f;
    int StartLevel = 1;
    int SpawnCount = 10;
    // Seconds.
    float IncrementalDelay = 0.1f;

    static const engine::TypeInfo& StaticType();
};
