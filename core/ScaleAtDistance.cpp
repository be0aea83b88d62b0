/*
 * Measures the distance to Target every frame and turns the part beyond MinDistance into one local
 * scale for the three axes. Without a target object, Distance and the scale both keep their last
 * values.
 */
#include "core/ScaleAtDistance.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& ScaleAtDistance::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ScaleAtDistance, engine::Component>("ScaleAtDistance", [](auto& t) {
            t.Field("Target", &ScaleAtDistance::Target)
                .Field("ScaleCurve", &ScaleAtDistance::ScaleCurve)
                .Field("MinDistance", &ScaleAtDistance::MinDistance);
        });
    return type;
}

engine::Vec3 ScaleAtDistance::GetScaleFromCurve(float distance) const {
    return engine::Vec3(ScaleCurve.Evaluate(distance));
}

void ScaleAtDistance::OnFrame() {
    const engine::GameObject* target = Target.Get();
    if (!target)
        return;
    Distance = engine::math::Distance(GetTransform().Position(), target->GetTransform().Position());
    // With MinDistance 10, a distance of 14 evaluates the curve at 4. At exactly 10 nothing is
    // written.
    if (Distance > MinDistance)
        GetTransform().SetLocalScale(GetScaleFromCurve(Distance - MinDistance));
}

}  // namespace QuarnSoftware::Dunmarch::Utility
