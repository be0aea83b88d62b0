#pragma once
// The spinning loading indicator: in each physics step the image turns at RotationSpeed and its
// fill follows FillCurve over the game clock, ping-ponged over Length seconds.

#include "core/Curve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace QuarnSoftware::Dunmarch::UI {

class LoadingAnimator : public engine::Component {
    DUNMARCH_COMPONENT(LoadingAnimator)
public:
    // Fill amount by ping-ponged time.
    Model::Curve FillCurve;
    // The fill direction reverses only in a physics step whose game time is an exact multiple of it.
    float FlipClockwiseDirectionTime = 1.5f;
    float Length = 3;
    // Degrees per second.
    float RotationSpeed = 0;
    // Its own filled image, taken when created.
    engine::Handle<engine::Image> Image;

    // 0 -> length -> 0 over 2 x length seconds.
    static float PingPong(float time, float length);

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
};

}  // namespace QuarnSoftware::Dunmarch::UI
