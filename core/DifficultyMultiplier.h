#pragma once
// Ten per-round scale factors. Consumers read each factor as a fraction added to the base value
// (health becomes health + health * HealthMultiplier; the spawn delay becomes
// delay - delay * SpawnRateMultiplier).

#include <memory>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Model {

class DifficultyMultiplier {
public:
    DifficultyMultiplier() = default;
    DifficultyMultiplier(float health, float speed, float damage, float attackSpeed, float point,
                         float spawnCount, float spawnRate, float randomObjectSpawnRate, float experience,
                         float cooldown);
    virtual ~DifficultyMultiplier() = default;

    // A new multiplier for that round.
    virtual std::shared_ptr<DifficultyMultiplier> MultiplyByLevel(int Level) const = 0;
    virtual std::shared_ptr<DifficultyMultiplier> MultiplyByLevel(float Level) const = 0;

    float HealthMultiplier = 0.0f;
    float SpeedMultiplier = 0.0f;
    float DamageMultiplier = 0.0f;
    float AttackSpeedMultiplier = 0.0f;
    float PointMultiplier = 0.0f;
    float SpawnCountMultiplier = 0.0f;
    float SpawnRateMultiplier = 0.0f;
    float RandomObjectSpawnRateMultiplier = 0.0f;
    float ExperienceMultiplier = 0.0f;
    float CooldownMultiplier = 0.0f;

    static const engine::TypeInfo& StaticType();

protected:
    DifficultyMultiplier(const DifficultyMultiplier&) = default;
    DifficultyMultiplier& operator=(const DifficultyMultiplier&) = default;
};

}  // namespace QuarnSoftware::Dunmarch::Model
