/*
 * Turns gamepad axes into movement, jumping, facing and firing, once per physics step. Each step
 * starts with the base class, which supplies the input system or ends the step by returning null;
 * then come moving, jumping, looking and firing, in that order. Move pushes the body through
 * ApplyImpulse, while Look writes the rotation directly from DesiredLookRotation, which carries
 * the facing from one step to the next.
 */
#include "player/PlayerControllerMovement.h"

#include <cmath>

#include "core/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerAction.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& PlayerControllerMovement::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerControllerMovement, SlowableMovement>(
            "PlayerControllerMovement", [](auto& t) {
                t.Field("Action", &PlayerControllerMovement::Action)
                    .Field("RotationSpeed", &PlayerControllerMovement::RotationSpeed)
                    .Field("MovementAxisX", &PlayerControllerMovement::MovementAxisX)
                    .Field("MovementAxisY", &PlayerControllerMovement::MovementAxisY)
                    .Field("LookAxisX", &PlayerControllerMovement::LookAxisX)
                    .Field("LookAxisY", &PlayerControllerMovement::LookAxisY)
                    .Field("FireButton", &PlayerControllerMovement::FireButton)
                    .Field("JumpButton", &PlayerControllerMovement::JumpButton)
                    .Field("SecondaryFire", &PlayerControllerMovement::SecondaryFire);
            });
    return type;
}

void PlayerControllerMovement::OnCreate() {
    SlowableMovement::OnCreate();
    BaseMoveSpeed = MoveSpeed;
    // Start from the body's own facing rather than snapping it to the world's forward.
    if (engine::Rigidbody* body = Controller.Get())
        DesiredLookRotation = body->GetTransform().LocalRotation();
    // Tested only at creation: changing the setting later does not switch this component by
    // itself.
    if (!Utility::Settings::Instance().IsControllerEnabled)
        SetEnabled(false);
}

void PlayerControllerMovement::OnPhysicsStep() {
    engine::InputSystem* input = StepBaseForInput();
    if (!input)
        return;
    Move(*input);
    if (IsGrounded && input->GetButton(JumpButton))
        DoJump();
    Look(*input);
    // Any positive value fires, so a half-pulled trigger is enough, and a held one asks again at
    // every physics step.
    if (input->GetAxis(FireButton) > 0) {
        if (PlayerAction* action = Action.Get())
            action->Fire();
    }
}

void PlayerControllerMovement::Move(engine::InputSystem& input) {
    // The vertical axis is negated, so a reading of -1 moves along world forward.
    DesiredMovementDirection = engine::Vec2(input.GetAxis(MovementAxisX), -input.GetAxis(MovementAxisY));
    TargetVelocity = engine::math::kForward * MoveSpeed * DesiredMovementDirection.y +
                     engine::math::kRight * MoveSpeed * DesiredMovementDirection.x;
    // Normalizing makes the speed independent of direction and tilt. At MoveSpeed 5 a full
    // diagonal gives about 3.54 on each axis rather than 5, and a half-tilted stick moves as fast
    // as a fully tilted one.
    TargetVelocity = engine::math::Normalize(TargetVelocity) * MoveSpeed;
    ApplyImpulse(TargetVelocity);
}

void PlayerControllerMovement::Look(engine::InputSystem& input) {
    engine::Rigidbody* body = Controller.Get();
    if (!body)
        return;
    engine::Transform& transform = body->GetTransform();
    LookInputDirection = engine::Vec2(input.GetAxis(LookAxisX), input.GetAxis(LookAxisY));
    if (LookInputDirection != engine::Vec2(0)) {
        RightJoystickAngle = std::atan2(LookInputDirection.y, LookInputDirection.x);
        // Scaling each axis by its own share of the angle pulls the aim towards the stronger axis.
        // Input (0.6, 0.8) has cosine 0.6 and sine 0.8 and becomes (0.36, 0.64), turning the angle
        // from about 53 to about 61 degrees; exact diagonals keep theirs.
        const engine::Vec2 shaped(LookInputDirection.x * std::abs(std::cos(RightJoystickAngle)),
                                  LookInputDirection.y * std::abs(std::sin(RightJoystickAngle)));
        LookDirection = engine::Vec3(shaped.x, 0, -shaped.y);
        if (LookDirection != engine::Vec3(0)) {
            // The share of the remaining turn made in this step: speed 3 with a step of 0.02
            // seconds gives 0.06. The turn therefore slows as it nears the target, and it stops
            // where it is when the stick is released.
            const float fraction = RotationSpeed * GetWorld().Time().DeltaTime();
            DesiredLookRotation = engine::math::Slerp(transform.LocalRotation(),
                                                      engine::math::LookRotation(LookDirection), fraction);
        }
    }
    // Yaw only, every step: the body keeps its last facing when the stick is released.
    const float yaw = engine::math::ToEuler(DesiredLookRotation).y;
    transform.SetLocalRotation(engine::math::Euler(0, yaw, 0));
}

}  // namespace QuarnSoftware::Dunmarch
