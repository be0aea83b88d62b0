#pragma once
// Touch movement ("Swipe To Aim"): a finger put down on the left half of the screen opens a floating
// stick that moves the player, another finger swiped sideways turns the body, a double tap (or the
// scene's jump control) jumps, and the gun fires at every physics step. On only on mobile devices.

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Handle.h"
#include "player/SlowableMovement.h"

namespace engine {
class Finger;
}

namespace QuarnSoftware::Dunmarch {
class PlayerAction;
class PlayerHealth;
}  // namespace QuarnSoftware::Dunmarch

namespace QuarnSoftware::Dunmarch::Mobile {

namespace UI {
class FloatingJoystick;
}

class PlayerTouchMovement : public SlowableMovement {
    DUNMARCH_COMPONENT(PlayerTouchMovement)
public:
    static constexpr const char* CANCEL_DOUBLE_TAP_METHOD_NAME = "CancelDoubleTap";

    engine::Handle<UI::FloatingJoystick> FloatingMovementJoystick;
    engine::Handle<PlayerAction> Action;
    engine::Handle<Dunmarch::PlayerHealth> PlayerHealth;
    engine::Vec3 TargetVelocity{0};
    float RotationSpeed = 3;
    // Pixels of drag per degree of turn at swipe sensitivity 0.5.
    float DragSensitivity = 25;
    // Seconds.
    float DoubleTapThreshhold = 0.2f;
    // Pixels.
    float MaxJoystickMovementDistance = 150;
    int TapCount = 0;
    // Degrees.
    float StartingAngle = 0;
    engine::Vec2 StartingMovementPosition{0};
    engine::Vec2 ClampedMovementFingerPosition{0};
    engine::Vec2 DesiredMovementDirection{0};
    bool WantsToJump = false;
    // Finger indices; -1 while no finger holds the role.
    int RotationFinger = -1;
    int MovementFinger = -1;
    float InitialTouchPosition = 0;
    float HalfScreenWidth = 0;

    void OnSetFinger(engine::Finger& finger);
    void OnLoseFinger(engine::Finger& finger);
    void OnFingerTap(engine::Finger& finger);
    void HandleJump() { WantsToJump = true; }
    void CancelDoubleTap() { TapCount = 0; }
    // The stick's screen position for a finger: its start kept inside the screen by half the stick.
    engine::Vec2 ClampStartPosition(const engine::Finger& finger) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

private:
    bool IgnoresTouches() const;
    void Turn(const engine::Finger& finger);
    void MoveStick(const engine::Finger& finger);
    void ShowStick(bool shown, const engine::Vec2& position);
    engine::Vec2 StickHalfSize() const;

    engine::EventToken m_SetToken = 0;
    engine::EventToken m_UpToken = 0;
    engine::EventToken m_TapToken = 0;
};

}  // namespace QuarnSoftware::Dunmarch::Mobile
