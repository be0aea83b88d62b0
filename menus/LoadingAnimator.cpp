/*
 * Drives a loading image from the world clock in the physics step. Angle and fill are both
 * computed afresh from the current time, so nothing accumulates between steps except the fill
 * direction, which is toggled in place.
 */
#include "menus/LoadingAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& LoadingAnimator::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<LoadingAnimator, engine::Component>("LoadingAnimator", [](auto& t) {
            t.Field("FillCurve", &LoadingAnimator::FillCurve)
                .Field("FlipClockwiseDirectionTime", &LoadingAnimator::FlipClockwiseDirectionTime)
                .Field("Length", &LoadingAnimator::Length)
                .Field("RotationSpeed", &LoadingAnimator::RotationSpeed);
        });
    return type;
}

float LoadingAnimator::PingPong(float time, float length) {
    if (length <= 0)
        return 0;
    // With length 3 the cycle is 6 seconds: time 2 gives 2, time 4 gives 6 - 4 = 2, and time 7
    // wraps to 1. The guard above keeps fmod from dividing by zero.
    const float cycle = std::fmod(time, 2 * length);
    return cycle <= length ? cycle : 2 * length - cycle;
}

void LoadingAnimator::OnCreate() {
    Image = GetGameObject().GetComponent<engine::Image>();
}

void LoadingAnimator::OnPhysicsStep() {
    const float now = GetWorld().Time().Now();
    // Set before the image check, so the object still turns when it has no image to fill.
    GetTransform().SetRotation(engine::math::Euler(0, 0, RotationSpeed * GetWorld().Time().FixedTime()));
    engine::Image* image = Image.Get();
    if (!image)
        return;
    image->SetFillAmount(FillCurve.Evaluate(PingPong(now, Length)));
    if (FlipClockwiseDirectionTime > 0 && std::fmod(now, FlipClockwiseDirectionTime) == 0)
        image->SetFillClockwise(!image->FillClockwise());
}

}  // namespace QuarnSoftware::Dunmarch::UI
