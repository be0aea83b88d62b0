/*
 * Produces the difficulty of a round as a new object, leaving the base factors unchanged, so the
 * same base can be scaled again for the next round.
 */
#include "core/LinearDifficultyMultiplier.h"

namespace QuarnSoftware::Dunmarch::Model {

std::shared_ptr<DifficultyMultiplier> LinearDifficultyMultiplier::MultiplyByLevel(int Level) const {
    // The cast picks the float overload; without it this function would call itself forever.
    return MultiplyByLevel(static_cast<float>(Level));
}

std::shared_ptr<DifficultyMultiplier> LinearDifficultyMultiplier::MultiplyByLevel(float Level) const {
    // The factors go to the inherited constructor by position, so they must stay in its parameter
    // order. A HealthMultiplier of 1.5 at Level 4 gives 6.
    return std::make_shared<LinearDifficultyMultiplier>(
        HealthMultiplier * Level, SpeedMultiplier * Level, DamageMultiplier * Level,
        AttackSpeedMultiplier * Level, PointMultiplier * Level, SpawnCountMultiplier * Level,
        SpawnRateMultiplier * Level, RandomObjectSpawnRateMultiplier * Level, ExperienceMultiplier * Level,
        CooldownMultiplier * Level);
}

const engine::TypeInfo& LinearDifficultyMultiplier::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<LinearDifficultyMultiplier, DifficultyMultiplier>(
            "LinearDifficultyMultiplier", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Model
