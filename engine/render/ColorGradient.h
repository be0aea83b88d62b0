#pragma once
// Colour over a 0..1 parameter (trail colour along its length): keys blended linearly, the first
// and last key held beyond their times. No keys reads white.

#include <vector>

#include "engine/base/FieldTable.h"
#include "engine/render/Color.h"

namespace engine {

struct GradientKey {
    static const TypeInfo& StaticType();
    float Time = 0;
    ::engine::Color Color = colors::kWhite;
};

struct ColorGradient {
    static const TypeInfo& StaticType();
    // Kept in any order; evaluation sorts by time.
    std::vector<GradientKey> Keys;

    ::engine::Color Evaluate(float time) const;
};

// Width (or any value) over a 0..1 parameter from (time, value) keys blended linearly; the ends are
// held. No keys reads 1.
float EvaluateKeys(const std::vector<Vec2>& keys, float time);

}  // namespace engine
