/*
 * Keeps a camera placed relative to a target, updating it at each physics step. OnCreate reads the
 * fixed-camera setting first and leaves the parent alone when it is off, so the camera is
 * re-parented only when this component will move it.
 */
#include "player/SimpleCameraFollow.h"

#include "core/Utils.h"
#include "engine/base/JsonMath.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace QuarnSoftware::Utility {

const engine::TypeInfo& SimpleCameraFollow::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SimpleCameraFollow, engine::Component>(
        "SimpleCameraFollow", [](auto& t) {
            t.Field("TargetToFollow", &SimpleCameraFollow::TargetToFollow)
                .Field("Offset", &SimpleCameraFollow::Offset)
                .Field("TargetParent", &SimpleCameraFollow::TargetParent);
        });
    return type;
}

void SimpleCameraFollow::OnCreate() {
    Camera = GetGameObject().GetComponent<engine::Camera>();
    if (!Dunmarch::Utility::Utils::IsFixedCamera()) {
        SetEnabled(false);
        return;
    }
    if (engine::GameObject* parent = TargetParent.Get())
        GetTransform().SetParent(&parent->GetTransform(), false);
    else
        // The offset is in world axes: a camera carried by the turning body would swing with it
        // between two follow steps.
        GetTransform().SetParent(nullptr, true);
}

void SimpleCameraFollow::OnPhysicsStep() {
    const engine::GameObject* target = TargetToFollow.Get();
    if (!target)
        return;
    const engine::Vec3 position = target->GetTransform().Position();
    // The aim is taken from where the last step left the camera, before the move. For a target at
    // (10, 0, 5) and Offset (0, 8, -6), the camera then goes to (10, 8, -1).
    GetTransform().LookAt(position);
    GetTransform().SetPosition(position + Offset);
}

}  // namespace QuarnSoftware::Utility
