#pragma once
// What every input scheme shares: a soft speed cap, the animator's speed and ground parameters,
// the ground check and the jump. A scheme's physics step runs StepBase first (also while paused);
// its frame step runs FrameBase.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Animator;
class CapsuleCollider;
class InputSystem;
class Rigidbody;
}  // namespace engine

namespace QuarnSoftware::Dunmarch {

class BasePlayerMovement : public engine::Component {
    DUNMARCH_COMPONENT(BasePlayerMovement)
public:
    // The body moved.
    engine::Handle<engine::Rigidbody> Controller;
    // Metres per second above which the brake acts; divisor of the animator speeds.
    float MaxSpeed = 4;
    engine::Handle<engine::Animator> PlayerAnimator;
    // Newton, applied as a plain force.
    float JumpForce = 1000;
    bool IsGrounded = false;
    engine::Handle<engine::CapsuleCollider> Collider;
    // Current movement speed, reduced by slowing.
    float MoveSpeed = 10;
    float CurrentSpeed = 0;
    float BrakeSpeed = 0;
    bool Jumped = false;
    std::array<engine::RaycastHit, 2> Hits{};
    engine::Vec3 DownOffset{0};
    // Ground ray length: capsule radius + 0.25.
    float YOffset = 0;
    // Ground ray start below the body centre: capsule height * 0.5 - radius.
    float YGroundCheckDistance = 0;
    int Layer = 0;

    void DoJump();
    void GroundCheck();
    float ForwardAnimatorSpeed() const;
    float RightAnimatorSpeed() const;
    float GetAdjustedForwardAngle(float angle) const;

protected:
    BasePlayerMovement() = default;
    void OnCreate() override;
    void OnPhysicsStep() override { StepBase(); }
    void OnFrame() override { FrameBase(); }

    void StepBase();
    // StepBase, then the input a scheme acts on this step: nullptr while paused or without input.
    engine::InputSystem* StepBaseForInput();
    void FrameBase();
    // The world's input, or nullptr (warned once) in a world without one.
    engine::InputSystem* Input() const;
    static bool IsGamePaused();
    // Applies a velocity as an impulse to the body.
    void ApplyImpulse(const engine::Vec3& velocity);
};

}  // namespace QuarnSoftware::Dunmarch
