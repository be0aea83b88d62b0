#pragma once
// Gamepad movement: the left stick moves along the world axes, the right stick turns the body,
// "Jump" jumps and the "Controller Fire" axis fires. On only with the controller setting.

#include <string>

#include "engine/core/Handle.h"
#include "player/SlowableMovement.h"

namespace QuarnSoftware::Dunmarch {

class PlayerAction;

class PlayerControllerMovement : public SlowableMovement {
    DUNMARCH_COMPONENT(PlayerControllerMovement)
public:
    engine::Handle<PlayerAction> Action;
    engine::Vec3 TargetVelocity{0};
    float RotationSpeed = 3;
    std::string MovementAxisX = "HorizontalMovement";
    std::string MovementAxisY = "VerticalMovement";
    std::string LookAxisX = "HorizontalLook";
    std::string LookAxisY = "VerticalLook";
    std::string FireButton = "Controller Fire";
    std::string JumpButton = "Jump";
    std::string SecondaryFire = "Controller Secondary Fire";
    engine::Vec2 Rotation{0};
    engine::Vec2 DesiredMovementDirection{0};
    // Radians.
    float RightJoystickAngle = 0;
    engine::Vec3 LookDirection{0};
    engine::Vec2 LookInputDirection{0};
    engine::Quat DesiredLookRotation{1, 0, 0, 0};

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    void Move(engine::InputSystem& input);
    void Look(engine::InputSystem& input);
};

}  // namespace QuarnSoftware::Dunmarch
