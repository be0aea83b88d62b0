/*
 * Drives the parts of player movement that don't depend on the input scheme, all acting on the
 * Controller body. The physics step measures the speed and brakes it, while the frame step feeds
 * the animator and then looks for ground. OnCreate has to run before the first ground check, since
 * it works out the ray's start, length and layer mask. Most methods do nothing, or return 0, when
 * a linked object is missing.
 */
#include "player/BasePlayerMovement.h"

#include <cmath>

#include "core/GlobalGameVariables.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& BasePlayerMovement::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<BasePlayerMovement, engine::Component>(
        "BasePlayerMovement", [](auto& t) {
            // Only links and tuning values are registered; the speeds, the ray lengths and the
            // layer mask are worked out at run time.
            t.Field("Controller", &BasePlayerMovement::Controller)
                .Field("MaxSpeed", &BasePlayerMovement::MaxSpeed)
                .Field("PlayerAnimator", &BasePlayerMovement::PlayerAnimator)
                .Field("JumpForce", &BasePlayerMovement::JumpForce)
                .Field("Collider", &BasePlayerMovement::Collider)
                .Field("MoveSpeed", &BasePlayerMovement::MoveSpeed);
        });
    return type;
}

void BasePlayerMovement::OnCreate() {
    if (const engine::CapsuleCollider* capsule = Collider.Get()) {
        // With height 2 and radius 0.5 the ray starts 0.5 below the body's position and is 0.75
        // long. It ends 1.25 below, which is 0.25 under the capsule's lowest point when the
        // capsule is centred on the body.
        YOffset = capsule->Radius + 0.25f;
        YGroundCheckDistance = capsule->Height * 0.5f - capsule->Radius;
    } else {
        engine::Log::Warning("No body capsule on " + Name() + ": the ground check starts at the body centre");
        YOffset = 0.25f;
    }
    // Only the Floor layer counts as ground; the mask is kept as an int and cast back to unsigned
    // for the ray cast.
    Layer = static_cast<int>(engine::Layers::GetMask({"Floor"}));
}

void BasePlayerMovement::StepBase() {
    engine::Rigidbody* body = Controller.Get();
    if (!body)
        return;
    const engine::Vec3 velocity = body->Velocity();
    // The length covers all three axes, so falling speed counts towards the cap and is braked too.
    CurrentSpeed = glm::length(velocity);
    if (CurrentSpeed > MaxSpeed) {
        // A soft cap: fast bodies slow down over the following steps.
        BrakeSpeed = CurrentSpeed - MaxSpeed;
        // The brake grows with the excess: at speed 6 and MaxSpeed 4 it slows the body by 2 metres
        // per second squared, at speed 5 by only 1.
        body->AddForce(-engine::math::Normalize(velocity) * BrakeSpeed, engine::ForceMode::Acceleration);
    }
}

engine::InputSystem* BasePlayerMovement::StepBaseForInput() {
    StepBase();
    return IsGamePaused() ? nullptr : Input();
}

void BasePlayerMovement::FrameBase() {
    if (engine::Animator* animator = PlayerAnimator.Get()) {
        animator->SetFloat("ForwardSpeed", ForwardAnimatorSpeed());
        animator->SetFloat("RightSpeed", RightAnimatorSpeed());
    }
    GroundCheck();
}

// Projects the velocity on the body's forward direction (sin yaw, cos yaw) in the x-z plane, so
// vertical speed has no part. At yaw 90, moving 4 along x with MaxSpeed 4 gives 1, and moving
// backwards gives negative values. A MaxSpeed of 0 returns 0 instead of dividing by it.
float BasePlayerMovement::ForwardAnimatorSpeed() const {
    const engine::Rigidbody* body = Controller.Get();
    if (!body || MaxSpeed == 0)
        return 0;
    const engine::Vec3 v = body->Velocity();
    const float yaw = glm::radians(body->GetTransform().EulerAngles().y);
    return (v.x * std::sin(yaw) + v.z * std::cos(yaw)) / MaxSpeed;
}

// The same projection on the right-hand direction (cos yaw, -sin yaw): at yaw 90, moving -4 along
// z with MaxSpeed 4 gives 1.
float BasePlayerMovement::RightAnimatorSpeed() const {
    const engine::Rigidbody* body = Controller.Get();
    if (!body || MaxSpeed == 0)
        return 0;
    const engine::Vec3 v = body->Velocity();
    const float yaw = glm::radians(body->GetTransform().EulerAngles().y);
    return (v.x * std::cos(yaw) - v.z * std::sin(yaw)) / MaxSpeed;
}

void BasePlayerMovement::GroundCheck() {
    engine::Rigidbody* body = Controller.Get();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    // Without a body or physics world, IsGrounded and the animator keep their last value.
    if (!body || !physics)
        return;
    const engine::Vec3 origin = body->GetTransform().Position() - engine::Vec3(0, YGroundCheckDistance, 0);
    const int count = physics->RaycastNonAlloc(origin, -engine::math::kUp, Hits, YOffset,
                                               static_cast<std::uint32_t>(Layer));
    IsGrounded = count > 0;
    if (engine::Animator* animator = PlayerAnimator.Get())
        animator->SetBool("Grounded", IsGrounded);
}

// Tests neither IsGrounded nor the pause, so the caller decides whether a jump is allowed.
void BasePlayerMovement::DoJump() {
    if (engine::Animator* animator = PlayerAnimator.Get())
        animator->SetTrigger("Jump");
    if (engine::Rigidbody* body = Controller.Get())
        body->AddForce(engine::math::kUp * JumpForce, engine::ForceMode::Force);
}

float BasePlayerMovement::GetAdjustedForwardAngle(float angle) const {
    // Takes off one turn at most: 370 becomes 10, while 360 and negative angles stay as they are.
    return angle > 360 ? angle - 360 : angle;
}

engine::InputSystem* BasePlayerMovement::Input() const {
    engine::InputSystem* input = engine::InputSystem::Of(GetWorld());
    if (!input) {
        // Static, so the warning comes once for all movement components together, not once for
        // each.
        static bool warned = false;
        if (!warned)
            engine::Log::Warning("No input system in this world: the player's movement reads no input");
        warned = true;
    }
    return input;
}

bool BasePlayerMovement::IsGamePaused() {
    return Utility::GlobalGameVariables::Instance().IsPaused;
}

void BasePlayerMovement::ApplyImpulse(const engine::Vec3& velocity) {
    if (engine::Rigidbody* body = Controller.Get())
        body->AddForce(velocity, engine::ForceMode::Impulse);
}

}  // namespace QuarnSoftware::Dunmarch
