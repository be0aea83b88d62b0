/*
 * Pins the animated hands and elbows to marker objects at each IK pass. The marker handles are
 * filled from outside, by PlayerAction when it mounts a gun, and may be empty until then.
 * Positions are read anew in every pass, so the hands follow the gun as it moves.
 */
#include "player/PlayerGunIK.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch {

namespace {

// Weight 1 for position and rotation puts the hand fully on the marker. Without a marker the
// function returns before touching the weights.
template <class Marker>
void SetHandGoal(engine::Animator& animator, engine::IkGoal goal, const engine::Handle<Marker>& marker) {
    const Marker* point = marker.Get();
    if (!point)
        return;
    animator.SetIKPositionWeight(goal, 1);
    animator.SetIKRotationWeight(goal, 1);
    animator.SetIKPosition(goal, point->GetTransform().Position());
    animator.SetIKRotation(goal, point->GetTransform().Rotation());
}

// A hint takes only a position: it steers which way the elbow bends, while the hand goal decides
// where the arm ends.
template <class Marker>
void SetElbowHint(engine::Animator& animator, engine::IkHint hint, const engine::Handle<Marker>& marker) {
    const Marker* point = marker.Get();
    if (!point)
        return;
    animator.SetIKHintPosition(hint, point->GetTransform().Position());
    animator.SetIKHintPositionWeight(hint, 1);
}

}  // namespace

const engine::TypeInfo& PlayerGunIK::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerGunIK, engine::Component>("PlayerGunIK", [](auto& t) {
            t.Field("Animator", &PlayerGunIK::Animator)
                .Field("LeftHandPoint", &PlayerGunIK::LeftHandPoint)
                .Field("RightHandPoint", &PlayerGunIK::RightHandPoint)
                .Field("LeftElbowPoint", &PlayerGunIK::LeftElbowPoint)
                .Field("RightElbowPoint", &PlayerGunIK::RightElbowPoint);
        });
    return type;
}

void PlayerGunIK::OnCreate() {
    // An animator assigned beforehand is kept; otherwise the one on this same object is used.
    if (!Animator)
        Animator = GetGameObject().GetComponent<engine::Animator>();
}

// The layer is ignored, so every pass sets the same goals.
void PlayerGunIK::OnIkPass(int /*layer*/) {
    engine::Animator* animator = Animator.Get();
    if (!animator)
        return;
    SetHandGoal(*animator, engine::IkGoal::RightHand, RightHandPoint);
    SetElbowHint(*animator, engine::IkHint::RightElbow, RightElbowPoint);
    SetHandGoal(*animator, engine::IkGoal::LeftHand, LeftHandPoint);
    SetElbowHint(*animator, engine::IkHint::LeftElbow, LeftElbowPoint);
}

}  // namespace QuarnSoftware::Dunmarch
