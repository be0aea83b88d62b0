#pragma once
// Moves the camera with the player at a fixed world offset, looking at it. Only for the fixed-camera
// setting: with it off the component switches itself off when created and stays off for the scene,
// and the camera, a child of the player's body, turns with the body. With it on the camera leaves
// the body for TargetParent, or for the scene root when that is empty.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"

namespace engine {
class Camera;
}

namespace QuarnSoftware::Utility {

class SimpleCameraFollow : public engine::Component {
    DUNMARCH_COMPONENT(SimpleCameraFollow)
public:
    // The camera on this object, found when created.
    engine::Handle<engine::Camera> Camera;
    engine::Handle<engine::GameObject> TargetToFollow;
    // Camera position relative to the target, in world axes.
    engine::Vec3 Offset{0};
    // Parent the camera is attached to (keeping its local placement values); empty for none.
    engine::Handle<engine::GameObject> TargetParent;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
};

}  // namespace QuarnSoftware::Utility
