/*
 * Drives the body from the keyboard and fires from the mouse. Jumps are read per frame in OnFrame;
 * walking and firing are handled per physics step. Within a step, ReadKeys fills TargetVelocity
 * and TargetJoystickLocation, and the later calls consume them, so it has to run first. The
 * on-screen stick only mirrors the keys and has no effect on the movement.
 */
#include "player/SimpleThirdPersonMove.h"

#include "core/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/FloatingJoystick.h"
#include "player/PlayerAction.h"

namespace QuarnSoftware::ThirdPersonControllers {

using engine::KeyCode;

const engine::TypeInfo& SimpleThirdPersonMove::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SimpleThirdPersonMove, Dunmarch::SlowableMovement>(
            "SimpleThirdPersonMove", [](auto& t) {
                t.Field("Action", &SimpleThirdPersonMove::Action)
                    .Field("GrenadeUseDelay", &SimpleThirdPersonMove::GrenadeUseDelay)
                    .Field("FloatingJoystick", &SimpleThirdPersonMove::FloatingJoystick)
                    .Field("MaxJoystickMovementDistance", &SimpleThirdPersonMove::MaxJoystickMovementDistance)
                    .Field("ShowJoystick", &SimpleThirdPersonMove::ShowJoystick)
                    .Field("LerpCount", &SimpleThirdPersonMove::LerpCount);
            });
    return type;
}

bool SimpleThirdPersonMove::IsAvailable() const {
    const engine::InputSystem* input = engine::InputSystem::Of(GetWorld());
    return input && input->MousePresent() && !Dunmarch::Utility::Settings::Instance().IsControllerEnabled;
}

void SimpleThirdPersonMove::OnCreate() {
    SlowableMovement::OnCreate();
    // This class checks availability only here, so a controller setting changed later does not
    // switch the component by itself.
    if (!IsAvailable())
        SetEnabled(false);
}

void SimpleThirdPersonMove::OnFrame() {
    FrameBase();
    if (IsGamePaused())
        return;
    engine::InputSystem* input = Input();
    // GetKeyDown reports the press itself, so holding Space does not jump again on landing. It is
    // read per frame because a physics step need not run in every frame and could miss the press.
    if (input && IsGrounded && input->GetKeyDown(KeyCode::Space))
        DoJump();
}

void SimpleThirdPersonMove::OnPhysicsStep() {
    engine::InputSystem* input = StepBaseForInput();
    if (!input)
        return;
    ReadKeys(*input);
    if (ShowJoystick)
        MoveJoystick();
    // Holding two keys would otherwise be faster: at MoveSpeed 5, W with D sums to a length of
    // about 7.07, which is brought back to 5.
    TargetVelocity = engine::math::Normalize(TargetVelocity) * MoveSpeed;
    ApplyImpulse(TargetVelocity);
    HandleMouse(*input);
}

// Starts from zero at each call, so released keys leave nothing behind. W wins over S and A wins
// over D when both are held. The forward keys set the stick location and the side keys add to it:
// W with D gives (1, 1).
void SimpleThirdPersonMove::ReadKeys(engine::InputSystem& input) {
    TargetVelocity = engine::Vec3(0);
    TargetJoystickLocation = engine::Vec2(0);
    const engine::Rigidbody* body = Controller.Get();
    if (!body)
        return;
    const engine::Vec3 forward = body->GetTransform().Forward();
    const engine::Vec3 right = body->GetTransform().Right();
    if (input.GetKey(KeyCode::W)) {
        TargetVelocity += forward * MoveSpeed;
        TargetJoystickLocation = engine::Vec2(0, 1);
    } else if (input.GetKey(KeyCode::S)) {
        TargetVelocity -= forward * MoveSpeed;
        TargetJoystickLocation = engine::Vec2(0, -1);
    }
    if (input.GetKey(KeyCode::A)) {
        TargetVelocity -= right * MoveSpeed;
        TargetJoystickLocation += engine::Vec2(-1, 0);
    } else if (input.GetKey(KeyCode::D)) {
        TargetVelocity += right * MoveSpeed;
        TargetJoystickLocation += engine::Vec2(1, 0);
    }
}

void SimpleThirdPersonMove::MoveJoystick() {
    Dunmarch::Mobile::UI::FloatingJoystick* stick = FloatingJoystick.Get();
    if (!stick)
        return;
    // Tested before scaling, while the location is still a sum of key directions; with no movement
    // key held the stick is hidden.
    stick->GetGameObject().SetActive(TargetJoystickLocation != engine::Vec2(0));
    TargetJoystickLocation *= MaxJoystickMovementDistance;
    // At a distance of 275, W with D gives (275, 275), about 389 long; the factor brings it to
    // about (194, 194), back on the circle of radius 275.
    if (glm::length(TargetJoystickLocation) > MaxJoystickMovementDistance)
        TargetJoystickLocation *= 0.70710677f;  // diagonals
    engine::Image* knob = stick->Knob.Get();
    auto* rect = knob ? knob->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (rect) {
        const float t = glm::clamp(LerpCount * static_cast<float>(LerpStep), 0.0f, 1.0f);
        rect->SetAnchoredPosition(glm::mix(TargetJoystickLocation, rect->AnchoredPosition, t));
    }
    LerpStep = LerpStep >= 20 ? 0 : LerpStep + 1;
}

void SimpleThirdPersonMove::HandleMouse(engine::InputSystem& input) {
    if (input.GetMouseButtonDown(0) && !CaptureMouse)
        CaptureMouse = true;
    if (input.GetKeyUp(KeyCode::Escape))
        CaptureMouse = false;
    // Tests the held button, not the press, so Fire is called at every step while the button stays
    // down.
    if (input.GetMouseButton(0)) {
        if (Dunmarch::PlayerAction* action = Action.Get())
            action->Fire();
    }
}

}  // namespace QuarnSoftware::ThirdPersonControllers
