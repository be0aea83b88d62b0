#pragma once
// Scales by designer curves: one curve per factor, evaluated at the round number. The receiver's
// own ten factors play no part in the scaling.

#include <vector>

#include "core/Curve.h"
#include "core/DifficultyMultiplier.h"

namespace QuarnSoftware::Dunmarch::Model {

class CurveDifficultyMultiplier : public DifficultyMultiplier {
public:
    // The ten factors, with ten empty curves.
    using DifficultyMultiplier::DifficultyMultiplier;
    CurveDifficultyMultiplier() = default;
    CurveDifficultyMultiplier(const CurveDifficultyMultiplier&) = default;
    CurveDifficultyMultiplier& operator=(const CurveDifficultyMultiplier&) = default;

    // A new multiplier whose factors are the curves' values at Level, with empty curves.
    std::shared_ptr<DifficultyMultiplier> MultiplyByLevel(int Level) const override;
    std::shared_ptr<DifficultyMultiplier> MultiplyByLevel(float Level) const override;

    Curve HealthCurve;
    Curve SpeedCurve;
    Curve DamageCurve;
    Curve AttackSpeedCurve;
    Curve PointCurve;
    Curve SpawnCountCurve;
    Curve SpawnRateCurve;
    Curve RandomObjectSpawnRateCurve;
    Curve ExperienceCurve;
    Curve CooldownCurve;
    // Unused.
    std::vector<Curve::Key> AOTKeyframeListGenerator;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Model
