/*
 * Turns the object a little in each physics step, building on the local rotation it has at that
 * moment, so a rotation set elsewhere is carried on from.
 */
#include "core/SpinOnAxis.h"

#include "engine/base/JsonMath.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& SpinOnAxis::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SpinOnAxis, engine::Component>(
        "SpinOnAxis",
        [](auto& t) { t.Field("SpinAxis", &SpinOnAxis::SpinAxis).Field("Speed", &SpinOnAxis::Speed); });
    return type;
}

void SpinOnAxis::OnPhysicsStep() {
    const engine::Vec3 axis = engine::math::Normalize(SpinAxis);
    if (axis == engine::Vec3(0))
        return;
    engine::Transform& transform = GetTransform();
    // Speed 90 with a step of 0.02 s gives 1.8 degrees.
    const float degrees = Speed * GetWorld().Time().FixedDeltaTime();
    // Multiplying on the right applies the turn in the object's own space; on the left it would
    // use the parent's axes.
    transform.SetLocalRotation(transform.LocalRotation() * engine::math::AngleAxis(degrees, axis));
}

}  // namespace QuarnSoftware::Dunmarch::Utility
