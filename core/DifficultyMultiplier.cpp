/*
 * Stores the ten factors given by position and registers them by name for the type system. The
 * scaling by round is left to derived types, which can build their results through this
 * constructor.
 */
#include "core/DifficultyMultiplier.h"

namespace QuarnSoftware::Dunmarch::Model {

// Values are kept as given, with no clamping. A factor of 0 leaves the base value as it is; a
// health of 0.5 turns 100 into 150, and a spawn rate of 0.5 cuts a delay of 2 s to 1 s.
DifficultyMultiplier::DifficultyMultiplier(float health, float speed, float damage, float attackSpeed,
                                           float point, float spawnCount, float spawnRate,
                                           float randomObjectSpawnRate, float experience, float cooldown)
    : HealthMultiplier(health),
      SpeedMultiplier(speed),
      DamageMultiplier(damage),
      AttackSpeedMultiplier(attackSpeed),
      PointMultiplier(point),
      SpawnCountMultiplier(spawnCount),
      SpawnRateMultiplier(spawnRate),
      RandomObjectSpawnRateMultiplier(randomObjectSpawnRate),
      ExperienceMultiplier(experience),
      CooldownMultiplier(cooldown) {}

const engine::TypeInfo& DifficultyMultiplier::StaticType() {
    using M = DifficultyMultiplier;
    static const engine::TypeInfo type = engine::TypeInfo::Make<M>("DifficultyMultiplier", [](auto& t) {
        // The registered names are separate strings, so renaming a member does not rename its
        // field here.
        t.Field("HealthMultiplier", &M::HealthMultiplier)
            .Field("SpeedMultiplier", &M::SpeedMultiplier)
            .Field("DamageMultiplier", &M::DamageMultiplier)
            .Field("AttackSpeedMultiplier", &M::AttackSpeedMultiplier)
            .Field("PointMultiplier", &M::PointMultiplier)
            .Field("SpawnCountMultiplier", &M::SpawnCountMultiplier)
            .Field("SpawnRateMultiplier", &M::SpawnRateMultiplier)
            .Field("RandomObjectSpawnRateMultiplier", &M::RandomObjectSpawnRateMultiplier)
            .Field("ExperienceMultiplier", &M::ExperienceMultiplier)
            .Field("CooldownMultiplier", &M::CooldownMultiplier);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Model
