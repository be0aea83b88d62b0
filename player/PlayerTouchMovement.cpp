/*
 * Turns finger events into movement, turning and jumping for a touch-controlled body. The handlers
 * registered in OnStart give a finger at most one role, movement or rotation, and keep the result
 * in shared fields. Turning is applied at once, while DesiredMovementDirection and WantsToJump
 * wait until OnPhysicsStep uses them. A role lasts until its finger is lifted, so OnLoseFinger has
 * to undo what OnSetFinger claimed.
 */
#include "player/PlayerTouchMovement.h"

#include <algorithm>

#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/FloatingJoystick.h"
#include "player/PlayerAction.h"
#include "player/PlayerHealth.h"

namespace QuarnSoftware::Dunmarch::Mobile {

const engine::TypeInfo& PlayerTouchMovement::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<PlayerTouchMovement, SlowableMovement>(
        "PlayerTouchMovement", [](auto& t) {
            t.Field("FloatingMovementJoystick", &PlayerTouchMovement::FloatingMovementJoystick)
                .Field("Action", &PlayerTouchMovement::Action)
                .Field("PlayerHealth", &PlayerTouchMovement::PlayerHealth)
                .Field("RotationSpeed", &PlayerTouchMovement::RotationSpeed)
                .Field("DragSensitivity", &PlayerTouchMovement::DragSensitivity)
                .Field("DoubleTapThreshhold", &PlayerTouchMovement::DoubleTapThreshhold)
                .Field("MaxJoystickMovementDistance", &PlayerTouchMovement::MaxJoystickMovementDistance);
        });
    return type;
}

void PlayerTouchMovement::OnCreate() {
    SlowableMovement::OnCreate();
    BaseMoveSpeed = MoveSpeed;
    if (!Utility::GlobalGameVariables::Instance().IsMobile)
        SetEnabled(false);
}

void PlayerTouchMovement::OnStart() {
    engine::InputSystem* input = Input();
    if (!input)
        return;
    // Halved as a whole number and measured once: a width of 1081 pixels gives 540.
    HalfScreenWidth = static_cast<float>(static_cast<int>(input->ScreenSize().x) / 2);
    m_SetToken = input->OnFingerUpdate.Subscribe([this](engine::Finger& finger) { OnSetFinger(finger); });
    m_UpToken = input->OnFingerUp.Subscribe([this](engine::Finger& finger) { OnLoseFinger(finger); });
    m_TapToken = input->OnFingerTap.Subscribe([this](engine::Finger& finger) { OnFingerTap(finger); });
}

// The callbacks capture this component's pointer, so the subscriptions must end before the
// component goes away.
void PlayerTouchMovement::OnDestroyed() {
    engine::InputSystem* input = engine::InputSystem::Of(GetWorld());
    if (!input)
        return;
    input->OnFingerUpdate.Unsubscribe(m_SetToken);
    input->OnFingerUp.Unsubscribe(m_UpToken);
    input->OnFingerTap.Unsubscribe(m_TapToken);
}

// A missing health component counts as alive. Only OnSetFinger asks this; OnLoseFinger does not,
// so a finger lifted during a pause still gives up its role.
bool PlayerTouchMovement::IgnoresTouches() const {
    const Dunmarch::PlayerHealth* health = PlayerHealth.Get();
    return (health && health->CurrentHealth <= 0) || IsGamePaused();
}

void PlayerTouchMovement::OnSetFinger(engine::Finger& finger) {
    if (IgnoresTouches())
        return;
    // Where the finger was put down decides, not where it is now. With HalfScreenWidth 540, a
    // first finger starting at x 300 moves; a second at x 200 turns, because movement is taken. A
    // further finger does nothing until a role is free.
    if (MovementFinger < 0 && finger.StartScreenPosition.x <= HalfScreenWidth &&
        finger.Index != RotationFinger) {
        MovementFinger = finger.Index;
        // The stick is drawn at the clamped point, but drags are measured from the unclamped start
        // below. A finger resting near the screen edge therefore gives no offset.
        ShowStick(true, ClampStartPosition(finger));
        StartingMovementPosition = finger.StartScreenPosition;
    } else if (RotationFinger < 0 && finger.Index != MovementFinger) {
        // The update that claims the role only stores the reference touch position and angle;
        // turning begins with the finger's next update.
        RotationFinger = finger.Index;
        InitialTouchPosition = finger.LastScreenPosition.x;
        if (const engine::Rigidbody* body = Controller.Get())
            StartingAngle = body->GetTransform().LocalEulerAngles().y;
    } else if (finger.Index == RotationFinger) {
        Turn(finger);
    } else if (finger.Index == MovementFinger) {
        MoveStick(finger);
    }
}

// Computes the yaw from the angle stored when the finger took its role, so repeated updates do not
// add up. At sensitivity 0.5 and DragSensitivity 25, a drag of 100 pixels turns the body 4 degrees
// from StartingAngle. Pitch and roll are set to 0.
void PlayerTouchMovement::Turn(const engine::Finger& finger) {
    engine::Rigidbody* body = Controller.Get();
    if (!body || DragSensitivity == 0)
        return;
    const float sensitivity = Utility::Utils::GetSwipeSensitivity();
    const float yaw = StartingAngle + 2 * sensitivity * (finger.LastScreenPosition.x - InitialTouchPosition) /
                                          DragSensitivity;
    body->GetTransform().SetLocalRotation(engine::math::Euler(0, yaw, 0));
}

void PlayerTouchMovement::MoveStick(const engine::Finger& finger) {
    // An offset beyond the limit keeps its direction and is cut to the limit: with 150, (200, 150)
    // has length 250 and becomes (120, 90).
    engine::Vec2 offset = finger.ScreenPosition - StartingMovementPosition;
    if (glm::length(offset) > MaxJoystickMovementDistance)
        offset = engine::math::Normalize(offset) * MaxJoystickMovementDistance;
    ClampedMovementFingerPosition = StartingMovementPosition + offset;
    UI::FloatingJoystick* stick = FloatingMovementJoystick.Get();
    engine::Image* knob = stick ? stick->Knob.Get() : nullptr;
    if (auto* rect = knob ? knob->GetGameObject().GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition(offset);
    // Set even when the stick or knob is missing, since those only affect the drawing. The length
    // is normalized away, so a short drag moves the player as fast as a long one.
    DesiredMovementDirection = engine::math::Normalize(offset);
}

void PlayerTouchMovement::OnLoseFinger(engine::Finger& finger) {
    if (finger.Index == RotationFinger) {
        RotationFinger = -1;
        InitialTouchPosition = 0;
    }
    // Clearing the direction matters as much as freeing the role: OnPhysicsStep would otherwise
    // keep driving the body along the last drag.
    if (finger.Index == MovementFinger) {
        MovementFinger = -1;
        ShowStick(false, engine::Vec2(0));
        DesiredMovementDirection = engine::Vec2(0);
    }
}

void PlayerTouchMovement::OnFingerTap(engine::Finger& /*finger*/) {
    // Each tap restarts the timer that clears the count. With a threshold of 0.2 s, taps at 0 and
    // 0.15 s make a jump, while taps at 0 and 0.3 s count as two single taps. Taps are counted
    // together whichever finger made them.
    CancelInvoke();
    Invoke(CANCEL_DOUBLE_TAP_METHOD_NAME, DoubleTapThreshhold, [this] { CancelDoubleTap(); });
    TapCount += 1;
    if (TapCount >= 2) {
        TapCount = 0;
        WantsToJump = true;
    }
}

engine::Vec2 PlayerTouchMovement::StickHalfSize() const {
    const UI::FloatingJoystick* stick = FloatingMovementJoystick.Get();
    const auto* rect = stick ? stick->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->SizeDelta * 0.5f : engine::Vec2(0);
}

// Only the left, bottom and top edges are checked, as the movement finger starts on the left half.
// With a stick of 200 by 200 on a screen 1080 high, a start at (40, 1050) becomes (100, 980).
engine::Vec2 PlayerTouchMovement::ClampStartPosition(const engine::Finger& finger) const {
    const engine::Vec2 half = StickHalfSize();
    const engine::InputSystem* input = engine::InputSystem::Of(GetWorld());
    const float screenHeight = input ? input->ScreenSize().y : 0;
    engine::Vec2 position = finger.StartScreenPosition;
    position.x = std::max(position.x, half.x);
    if (position.y < half.y)
        position.y = half.y;
    else
        position.y = std::min(position.y, screenHeight - half.y);
    return position;
}

void PlayerTouchMovement::ShowStick(bool shown, const engine::Vec2& position) {
    UI::FloatingJoystick* stick = FloatingMovementJoystick.Get();
    if (!stick)
        return;
    stick->GetGameObject().SetActive(shown);
    if (shown) {
        if (auto* rect = stick->GetGameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(position);
    }
}

void PlayerTouchMovement::OnPhysicsStep() {
    StepBase();
    if (IsGamePaused())
        return;
    const engine::Rigidbody* body = Controller.Get();
    const bool fixedCamera = Utility::Utils::IsFixedCamera();
    // With a fixed camera the stick moves along the world axes; otherwise it follows the body's
    // own axes, so pushing up means where the body faces.
    const engine::Vec3 forward =
        fixedCamera || !body ? engine::math::kForward : body->GetTransform().Forward();
    const engine::Vec3 right = fixedCamera || !body ? engine::math::kRight : body->GetTransform().Right();
    TargetVelocity =
        forward * MoveSpeed * DesiredMovementDirection.y + right * MoveSpeed * DesiredMovementDirection.x;
    // Restores the exact speed whatever the length of the sum above; only its direction counts.
    TargetVelocity = engine::math::Normalize(TargetVelocity) * MoveSpeed;
    ApplyImpulse(TargetVelocity);
    if (WantsToJump) {
        // The request is used up even in the air, so a double tap before landing does not cause a
        // jump on landing.
        WantsToJump = false;
        if (IsGrounded)
            DoJump();
    }
    if (PlayerAction* action = Action.Get())
        action->Fire();
}

}  // namespace QuarnSoftware::Dunmarch::Mobile
