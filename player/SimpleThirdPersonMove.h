#pragma once
// Keyboard-and-mouse movement: W/S/A/D along the body's own axes, Space jumps, the left mouse
// button fires. On only with a mouse and the controller setting off.

#include "engine/core/Handle.h"
#include "player/SlowableMovement.h"

namespace QuarnSoftware::Dunmarch {
class PlayerAction;
namespace Mobile::UI {
class FloatingJoystick;
}
}  // namespace QuarnSoftware::Dunmarch

namespace QuarnSoftware::ThirdPersonControllers {

class SimpleThirdPersonMove : public Dunmarch::SlowableMovement {
    DUNMARCH_COMPONENT(SimpleThirdPersonMove)
public:
    bool CaptureMouse = false;
    engine::Handle<Dunmarch::PlayerAction> Action;
    engine::Vec3 TargetVelocity{0};
    float GrenadeUseDelay = 1;
    float LastUseGrenadeTime = 0;
    engine::Handle<Dunmarch::Mobile::UI::FloatingJoystick> FloatingJoystick;
    // Pixels.
    float MaxJoystickMovementDistance = 275;
    bool ShowJoystick = false;
    engine::Vec2 TargetJoystickLocation{0};
    float LerpCount = 0.05f;
    int LerpStep = 1;

    // A mouse is present and the controller setting is off.
    bool IsAvailable() const;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

private:
    void ReadKeys(engine::InputSystem& input);
    void MoveJoystick();
    void HandleMouse(engine::InputSystem& input);
};

}  // namespace QuarnSoftware::ThirdPersonControllers
