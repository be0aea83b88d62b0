#include "core/LookAtTarget.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& LookAtTarget::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<LookAtTarget, engine::Component>(
        "LookAtTarget",
        [](auto& t) { t.Field("Target", &LookAtTarget::Target).Field("Invert", &LookAtTarget::Invert); });
    return type;
}

void LookAtTarget::OnFrame() {
    if (const engine::GameObject* target = Target.Get())
        GetTransform().LookAt(target->GetTransform().Position());
}

void LookAtTarget::OnLateFrame() {
    // Without a target nothing resets the rotation each frame, so turning would flip it every frame.
    if (Invert && Target)
        GetTransform().Rotate({0, -180, 0});
}

}  // namespace QuarnSoftware::Dunmarch::Utility
