// Movement schemes: the gamepad through the named axes, keyboard keys, the speed brake, slowing.
#include "player/PlayerControllerMovement.h"

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/FloatingJoystick.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerTouchMovement.h"
#include "player/SimpleThirdPersonMove.h"
#include "player/SlowablePlayer.h"
#include "tests/weapons/ArsenalFixture.h"
#include "weapons/Gun.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Gamepad layout of the input sources: left stick 0/1, right stick 2/3, right trigger 5.
constexpr int kMoveX = 0, kMoveY = 1, kLookX = 2, kFire = 5;

// Drives the player's movement schemes through simulated input and reads back the body's position,
// turn and velocity, or the scheme's own speed. Input is set first, then frames are stepped,
// because the schemes act on it as the world advances. The device flags and the controller setting
// decide which scheme is active. The slowing tests need no input and follow MoveSpeed over time
// instead.
class PlayerMovementTest : public ArsenalFixture {
protected:
    void SetUp() override {
        ArsenalFixture::SetUp();
        // The block is 1 high and centred at -0.5, so its top lies at height 0. Players need it to
        // settle on and to count as grounded.
        MakeWall({0, -0.5f, 0}, engine::Vec3(200, 1, 200), "Floor");
    }

    Player& SpawnPlayerTemplate() {
        engine::GameObject* root = world.Instantiate(world.Assets().LoadTemplate("Templates/Player"));
        return *root->GetComponent<Player>();
    }

    engine::Rigidbody& Body(Player& player) {
        return *player.PlayerObject->GetComponent<engine::Rigidbody>();
    }

    // Call this before spawning a player: the template's schemes are already switched on or off
    // when Instantiate returns, with no frame stepped in between.
    void UseGamepad() {
        Utility::Settings::Instance().IsControllerEnabled = true;
        pad = input->AddJoystick("Pad");
    }

    int pad = 0;
};

TEST_F(PlayerMovementTest, GamepadMovesAlongTheWorldAxes) {
    struct Case {
        const char* name;
        int axis;
        float value;
        engine::Vec3 direction;
    };
    const Case cases[] = {
        {"stick right", kMoveX, 1, {1, 0, 0}},
        {"stick left", kMoveX, -1, {-1, 0, 0}},
        {"stick pushed up", kMoveY, -1, {0, 0, 1}},
        {"stick pulled down", kMoveY, 1, {0, 0, -1}},
    };
    UseGamepad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh player for each direction keeps the speed and position of the last case out of
        // the next one.
        Player& player = SpawnPlayerTemplate();
        ASSERT_TRUE(player.ControllerMovement->Enabled());
        EXPECT_FALSE(player.Movement->Enabled());
        EXPECT_FALSE(player.TouchMovement->Enabled());
        const engine::Vec3 start = Body(player).GetTransform().Position();
        input->SetJoystickAxis(pad, c.axis, c.value);
        StepFrames(25);
        input->SetJoystickAxis(pad, c.axis, 0);
        engine::Vec3 moved = Body(player).GetTransform().Position() - start;
        moved.y = 0;  // settling on the floor
        EXPECT_GT(glm::dot(moved, c.direction), 0.5f);
        // Taking away the part of the move along the expected direction leaves the sideways drift.
        // A move of (0.8, 0, 0.01) along +X leaves (0, 0, 0.01), a drift of 0.01, which passes.
        EXPECT_LT(glm::length(moved - c.direction * glm::dot(moved, c.direction)), 0.05f);
        world.Destroy(player.GetGameObject());
        StepFrames(1);
    }
}

TEST_F(PlayerMovementTest, GamepadLookTurnsTheBodyAndKeepsItsFacing) {
    UseGamepad();
    Player& player = SpawnPlayerTemplate();
    input->SetJoystickAxis(pad, kLookX, 1);
    StepFrames(120);
    const float yaw = Body(player).GetTransform().EulerAngles().y;
    EXPECT_NEAR(yaw, 90, 1);
    input->SetJoystickAxis(pad, kLookX, 0);
    // Frames after the release would show a body that springs back or keeps spinning once the
    // stick is centred.
    StepFrames(20);
    EXPECT_NEAR(Body(player).GetTransform().EulerAngles().y, yaw, 0.01f);
}

TEST_F(PlayerMovementTest, GamepadTriggerFiresAndJumpJumpsWhenGrounded) {
    UseGamepad();
    Player& player = SpawnPlayerTemplate();
    // The body needs these frames to settle on the floor, since the jump further down works from
    // the ground.
    StepFrames(20);
    ASSERT_TRUE(player.ControllerMovement->IsGrounded);
    Guns::Gun& gun = *player.Action->PlayerGun;
    input->SetJoystickAxis(pad, kFire, 1);
    StepUntil(1.5f);
    input->SetJoystickAxis(pad, kFire, 0);
    // The total is used rather than the bullets in flight, because some may already be back in the
    // pool by now.
    EXPECT_GT(gun.BulletPool->TotalCount(), 0);
    input->SetJoystickButton(pad, 0, true);
    StepFrames(3);
    EXPECT_GT(Body(player).Velocity().y, 0.1f);
}

TEST_F(PlayerMovementTest, WhilePausedNothingMovesButTheBrakeActs) {
    UseGamepad();
    engine::GameObject& object = world.CreateGameObject("Body");
    object.SetActive(false);
    auto& body = object.AddComponent<engine::Rigidbody>();
    // With gravity off, and no floor or walls placed near it, the brake is what remains to change
    // the velocity.
    body.UseGravity = false;
    object.AddComponent<engine::CapsuleCollider>();
    auto& movement = object.AddComponent<PlayerControllerMovement>();
    movement.Controller = &body;
    object.SetActive(true);
    // Lets the component start before the pause, so that the next step tests a running scheme.
    StepFrames(1);
    Game().IsPaused = true;
    body.SetVelocity({10, 0, 0});
    input->SetJoystickAxis(pad, kMoveY, -1);
    StepFrames(1);
    // A brake of (10 - 4) m/s^2 over one step, and no push from the stick.
    EXPECT_NEAR(body.Velocity().x, 10 - 6 * kStep, 1e-3);
    EXPECT_NEAR(body.Velocity().z, 0, 1e-4);
}

TEST_F(PlayerMovementTest, KeyboardDiagonalMovesAtMoveSpeedAndScalesTheStickBack) {
    input->SetMousePresent(true);
    StepFrames(1);
    Player& player = SpawnPlayerTemplate();
    StepFrames(1);  // started
    auto& keyboard = *player.Movement;
    ASSERT_TRUE(keyboard.Enabled());
    engine::GameObject& stickObject = world.CreateGameObject("Stick");
    auto& stick = stickObject.AddComponent<Mobile::UI::FloatingJoystick>();
    engine::GameObject& knobObject = world.CreateGameObject("Knob", &stickObject.GetTransform());
    knobObject.AddComponent<engine::RectTransform>();
    stick.Knob = &knobObject.AddComponent<engine::Image>();
    keyboard.FloatingJoystick = &stick;
    keyboard.ShowJoystick = true;
    input->PressKey(engine::KeyCode::W);
    input->PressKey(engine::KeyCode::D);
    StepFrames(1);
    // The two keys together must not add up to a faster move. At a speed of 10 each axis gets
    // about 7.07, and the length stays 10.
    EXPECT_NEAR(glm::length(keyboard.TargetVelocity), keyboard.MoveSpeed, 1e-4);
    EXPECT_GT(keyboard.TargetVelocity.x, 0);
    EXPECT_GT(keyboard.TargetVelocity.z, 0);
    // The length is measured over both axes, so the diagonal reaches the same distance as a single
    // key would.
    EXPECT_NEAR(glm::length(keyboard.TargetJoystickLocation), 275, 0.01f);
    EXPECT_TRUE(stickObject.ActiveSelf());
    input->ReleaseKey(engine::KeyCode::W);
    input->ReleaseKey(engine::KeyCode::D);
    StepFrames(1);
    // With no key held the shown stick hides again, although ShowJoystick is still true.
    EXPECT_FALSE(stickObject.ActiveSelf());
}

TEST_F(PlayerMovementTest, SlowRegainsStepByStepAndEndsJustAboveTheBase) {
    engine::GameObject& object = world.CreateGameObject("Mover");
    auto& movement = object.AddComponent<PlayerControllerMovement>();
    ASSERT_FLOAT_EQ(movement.BaseMoveSpeed, 10);
    const float start = Now();
    movement.GetSlowed(0.5f, true);
    struct Sample {
        float after;
        float speed;
    };
    // Half of the base speed of 10 is 5, and each regain step adds 0.15. The first step falls
    // between 0.48 and 0.5 seconds, and the next ones follow 0.6 seconds apart, which gives 5.15,
    // 5.30 and 5.45.
    const Sample samples[] = {{0.0f, 5}, {0.48f, 5}, {0.5f, 5.15f}, {1.1f, 5.30f}, {1.7f, 5.45f}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.after);
        StepUntil(start + s.after);
        EXPECT_NEAR(movement.MoveSpeed, s.speed, 1e-4);
    }
    // This is 20.25 seconds in. Step 33 came at about 19.7 and step 34 is due at about 20.3, so
    // the speed is 5 + 33 * 0.15 = 9.95, still under the base.
    StepUntil(start + 33 * 0.6f + 0.45f);
    EXPECT_NEAR(movement.MoveSpeed, 9.95f, 1e-3);
    // This is 21.4 seconds in, late enough for a step 35 at about 20.9. The speed of 10.1 shows
    // that the regain ended once step 34 had passed the base.
    StepUntil(start + 34 * 0.6f + 1.0f);
    EXPECT_NEAR(movement.MoveSpeed, 10.1f, 1e-3) << "34 steps, no clamp, then the regain stops";
}

TEST_F(PlayerMovementTest, ANewSlowReplacesTheOldAndRegainFromFullAddsOneStep) {
    engine::GameObject& object = world.CreateGameObject("Mover");
    auto& movement = object.AddComponent<PlayerControllerMovement>();
    movement.GetSlowed(0.5f, true);
    StepUntil(Now() + 2);
    // The cut is taken from the base speed, not the current one: 10 less a fifth is 8, although
    // the speed had regained to about 5.45. The regain started by the first slow must end here
    // too, or the speed would climb during the next two seconds.
    movement.GetSlowed(0.2f, false);
    EXPECT_FLOAT_EQ(movement.MoveSpeed, 8);
    StepUntil(Now() + 2);
    EXPECT_FLOAT_EQ(movement.MoveSpeed, 8) << "no regain was asked for";
    movement.MoveSpeed = movement.BaseMoveSpeed;
    // The regain adds its step before it compares with the base, so even a full speed of 10 goes
    // to 10.15 once. Three seconds leave time for further steps, and none may come.
    movement.RegenerateSpeed();
    StepUntil(Now() + 3);
    EXPECT_NEAR(movement.MoveSpeed, 10.15f, 1e-4);
}

TEST_F(PlayerMovementTest, SlowablePlayerSlowsTheSchemeOfTheDevice) {
    struct Case {
        const char* name;
        bool mobile, console, controller;
        int scheme;  // 0 keyboard, 1 gamepad, 2 touch
    };
    // The mobile case also has the controller setting on, which shows that mobile is decided
    // before the gamepad.
    const Case cases[] = {{"desktop", false, false, false, 0},
                          {"controller setting", false, false, true, 1},
                          {"console", false, true, false, 1},
                          {"mobile", true, false, true, 2}};
    Player& player = SpawnPlayerTemplate();
    auto& slowable = *player.GetGameObject().GetComponent<SlowablePlayer>();
    // The order must match the scheme numbers in Case, which index this array.
    const SlowableMovement* schemes[] = {player.Movement.Get(), player.ControllerMovement.Get(),
                                         player.TouchMovement.Get()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().IsMobile = c.mobile;
        Game().IsConsole = c.console;
        Utility::Settings::Instance().IsControllerEnabled = c.controller;
        EXPECT_EQ(slowable.ActiveScheme(), schemes[c.scheme]);
    }
    // Back to the desktop flags, so that the slow lands on the keyboard scheme: it drops from 10
    // to 5 while the gamepad scheme stays at 10.
    Game().IsMobile = false;
    Game().IsConsole = false;
    Utility::Settings::Instance().IsControllerEnabled = false;
    slowable.GetSlowed(0.5f, false);
    EXPECT_FLOAT_EQ(player.Movement->MoveSpeed, 5);
    EXPECT_FLOAT_EQ(player.ControllerMovement->MoveSpeed, 10);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
