/*
 * Turns ten curves into one flat set of factors for a given round. The integer overload forwards
 * to the float one, which samples the curves and returns the results in a new object, leaving the
 * receiver unchanged. StaticType registers the curves by name and names DifficultyMultiplier as
 * the base type.
 */
#include "core/CurveDifficultyMultiplier.h"

namespace QuarnSoftware::Dunmarch::Model {

std::shared_ptr<DifficultyMultiplier> CurveDifficultyMultiplier::MultiplyByLevel(int Level) const {
    // The cast selects the float overload; without it this call would resolve to itself and
    // recurse without end.
    return MultiplyByLevel(static_cast<float>(Level));
}

std::shared_ptr<DifficultyMultiplier> CurveDifficultyMultiplier::MultiplyByLevel(float Level) const {
    // The inherited constructor takes its floats by position, so this order must match its
    // parameters; two swapped curves would still compile.
    return std::make_shared<CurveDifficultyMultiplier>(
        HealthCurve.Evaluate(Level), SpeedCurve.Evaluate(Level), DamageCurve.Evaluate(Level),
        AttackSpeedCurve.Evaluate(Level), PointCurve.Evaluate(Level), SpawnCountCurve.Evaluate(Level),
        SpawnRateCurve.Evaluate(Level), RandomObjectSpawnRateCurve.Evaluate(Level),
        ExperienceCurve.Evaluate(Level), CooldownCurve.Evaluate(Level));
}

const engine::TypeInfo& CurveDifficultyMultiplier::StaticType() {
    using M = CurveDifficultyMultiplier;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<M, DifficultyMultiplier>("CurveDifficultyMultiplier", [](auto& t) {
            t.Field("HealthCurve", &M::HealthCurve)
                .Field("SpeedCurve", &M::SpeedCurve)
                .Field("DamageCurve", &M::DamageCurve)
                .Field("AttackSpeedCurve", &M::AttackSpeedCurve)
                .Field("PointCurve", &M::PointCurve)
                .Field("SpawnCountCurve", &M::SpawnCountCurve)
                .Field("SpawnRateCurve", &M::SpawnRateCurve)
                .Field("RandomObjectSpawnRateCurve", &M::RandomObjectSpawnRateCurve)
                .Field("ExperienceCurve", &M::ExperienceCurve)
                .Field("CooldownCurve", &M::CooldownCurve);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Model
