#pragma once
// How a bullet's trail looks.

#include <vector>

#include <glm/vec4.hpp>

#include "core/Curve.h"
#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Guns {

class GunTrailConfig {
public:
    // One colour of the gradient along the trail; time runs 0..1 from head to tail.
    struct ColorKey {
        float time = 0.0f;
        glm::vec4 color{1.0f};
        static const engine::TypeInfo& StaticType();
    };

    // Width along the trail.
    Model::Curve WidthCurve;
    // Seconds.
    float Duration = 0.5f;
    float MinVertexDistance = 0.1f;
    std::vector<ColorKey> Color;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Guns
