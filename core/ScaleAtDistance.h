#pragma once
// Scales its object by its distance to Target: beyond MinDistance the local scale becomes
// ScaleCurve(distance - MinDistance) on every axis; within it the scale stays as it is.

#include "core/Curve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::Utility {

class ScaleAtDistance : public engine::Component {
    DUNMARCH_COMPONENT(ScaleAtDistance)
public:
    engine::Handle<engine::GameObject> Target;
    // Scale by distance past MinDistance.
    Model::Curve ScaleCurve;
    float MinDistance = 10;
    // The distance measured last frame.
    float Distance = 0;

    engine::Vec3 GetScaleFromCurve(float distance) const;

protected:
    void OnFrame() override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
