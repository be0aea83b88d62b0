/*
 * Copies the target's position, shifted by a fixed offset, onto its own transform in the frame
 * hook.
 */
#include "core/FollowTarget.h"

#include "engine/base/JsonMath.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& FollowTarget::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<FollowTarget, engine::Component>(
        "FollowTarget",
        [](auto& t) { t.Field("Target", &FollowTarget::Target).Field("Offset", &FollowTarget::Offset); });
    return type;
}

void FollowTarget::OnFrame() {
    // The offset is added unrotated, so it does not turn with the target.
    if (const engine::GameObject* target = Target.Get())
        GetTransform().SetPosition(target->GetTransform().Position() + Offset);
}

}  // namespace QuarnSoftware::Dunmarch::Utility
