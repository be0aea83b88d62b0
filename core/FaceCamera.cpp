#include "core/FaceCamera.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& FaceCamera::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<FaceCamera, engine::Component>(
        "FaceCamera", [](auto& t) { t.Field("ObjectToFace", &FaceCamera::ObjectToFace); });
    return type;
}

void FaceCamera::OnFrame() {
    if (const engine::GameObject* target = ObjectToFace.Get())
        GetTransform().LookAt(target->GetTransform().Position());
}

void FaceCamera::OnLateFrame() {
    // Without a target nothing resets the rotation each frame, so the half turn would flip it.
    if (!ObjectToFace)
        return;
    const engine::Vec3 angles = GetTransform().EulerAngles();
    GetTransform().SetEulerAngles({90, angles.y + 180, angles.z});
}

}  // namespace QuarnSoftware::Dunmarch::Utility
