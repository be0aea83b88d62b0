#pragma once
// Scales linearly: each factor times the round number.

#include "core/DifficultyMultiplier.h"

namespace QuarnSoftware::Dunmarch::Model {

class LinearDifficultyMultiplier : public DifficultyMultiplier {
public:
    // The ten factors.
    using DifficultyMultiplier::DifficultyMultiplier;
    LinearDifficultyMultiplier() = default;
    LinearDifficultyMultiplier(const LinearDifficultyMultiplier&) = default;
    LinearDifficultyMultiplier& operator=(const LinearDifficultyMultiplier&) = default;

    // Every factor times Level; round 0 gives all zeros.
    std::shared_ptr<DifficultyMultiplier> MultiplyByLevel(int Level) const override;
    std::shared_ptr<DifficultyMultiplier> MultiplyByLevel(float Level) const override;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Model
