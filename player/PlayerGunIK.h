#pragma once
// Bends the body's hands and elbows onto the markers inside the mounted gun at every IK pass of the
// body's animator: right hand, right elbow, left hand, left elbow, each only when its marker exists.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "player/IKTargets.h"

namespace engine {
class Animator;
}

namespace QuarnSoftware::Dunmarch {

class PlayerGunIK : public engine::Component {
    DUNMARCH_COMPONENT(PlayerGunIK)
public:
    engine::Handle<engine::Animator> Animator;
    engine::Handle<Utility::LeftHandIKTarget> LeftHandPoint;
    engine::Handle<Utility::RightHandIKTarget> RightHandPoint;
    engine::Handle<Utility::LeftElbowIKTarget> LeftElbowPoint;
    engine::Handle<Utility::RightElbowIKTarget> RightElbowPoint;

    void OnIkPass(int layer) override;

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch
