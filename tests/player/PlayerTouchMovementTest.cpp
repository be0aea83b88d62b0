// Touch movement: the floating stick, swipe turning, double-tap jumps.
#include "player/PlayerTouchMovement.h"

#include <gtest/gtest.h>

#include "core/Utils.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/FloatingJoystick.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "player/SimpleThirdPersonMove.h"
#include "tests/weapons/ArsenalFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Feeds touches to a player spawned on a mobile device and follows them through the touch scheme.
// A finger on the left half of the screen opens the floating stick and moves, one on the right
// half turns the body, and two quick taps there jump. Touches are set first and take effect when a
// frame is stepped. The fixture builds the stick and its knob by hand and hands them to the
// scheme.
class PlayerTouchMovementTest : public ArsenalFixture {
protected:
    void SetUp() override {
        ArsenalFixture::SetUp();
        // Has to come before the template is instantiated, so that the player's schemes see a
        // mobile device when they wake and touch takes over from the keyboard.
        Game().IsMobile = true;
        MakeWall({0, -0.5f, 0}, engine::Vec3(200, 1, 200), "Floor");
        engine::GameObject* root = world.Instantiate(world.Assets().LoadTemplate("Templates/Player"));
        player = root->GetComponent<Player>();
        touch = player->TouchMovement.Get();
        engine::GameObject& stickObject = world.CreateGameObject("Stick");
        stickObject.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
        auto& stick = stickObject.AddComponent<Mobile::UI::FloatingJoystick>();
        engine::GameObject& knobObject = world.CreateGameObject("Knob", &stickObject.GetTransform());
        knob = &knobObject.AddComponent<engine::RectTransform>();
        stick.Knob = &knobObject.AddComponent<engine::Image>();
        touch->FloatingMovementJoystick = &stick;
        // The stick starts hidden, so a test that finds it active knows that a finger opened it.
        stickObject.SetActive(false);
        StepFrames(20);  // started and settled on the floor
    }

    float Yaw() { return player->PlayerObject->GetTransform().LocalEulerAngles().y; }
    engine::GameObject& Stick() { return touch->FloatingMovementJoystick->GetGameObject(); }

    // One tap lasts two frames, one with the finger down and one after it is lifted. The timing in
    // the jump test counts on this.
    void Tap(int id, const engine::Vec2& at) {
        input->TouchDown(id, at);
        StepFrames(1);
        input->TouchUp(id);
        StepFrames(1);
    }

    Player* player = nullptr;
    Mobile::PlayerTouchMovement* touch = nullptr;
    engine::RectTransform* knob = nullptr;
};

TEST_F(PlayerTouchMovementTest, OnlyOnMobileDevices) {
    EXPECT_TRUE(touch->Enabled());
    EXPECT_FALSE(player->Movement->Enabled());
    EXPECT_FLOAT_EQ(touch->HalfScreenWidth, 960);
}

TEST_F(PlayerTouchMovementTest, AFingerOnTheRightTurnsALaterOneOnTheLeftOpensTheStick) {
    // At 1500 the finger is right of the half width of 960, so it takes the turning role and
    // leaves the stick closed.
    input->TouchDown(1, {1500, 500});
    StepFrames(1);
    EXPECT_EQ(touch->RotationFinger, 1);
    EXPECT_EQ(touch->MovementFinger, -1);
    EXPECT_FALSE(Stick().ActiveSelf());
    input->TouchDown(2, {960, 300});  // exactly half the width opens the stick
    StepFrames(1);
    EXPECT_EQ(touch->MovementFinger, 2);
    EXPECT_TRUE(Stick().ActiveSelf());
    input->TouchUp(2);
    StepFrames(1);
    EXPECT_EQ(touch->MovementFinger, -1);
    EXPECT_FALSE(Stick().ActiveSelf());
    // Lifting the finger must also clear the direction, or the player would walk on without a
    // touch.
    EXPECT_EQ(touch->DesiredMovementDirection, engine::Vec2(0));
}

TEST_F(PlayerTouchMovementTest, StickDragIsCutToTheKnobTravelAndMovesAtFullSpeed) {
    input->TouchDown(1, {300, 300});
    StepFrames(1);
    input->TouchMove(1, {700, 300});
    StepFrames(1);
    // The finger moved 400 to the right, but the knob travels 150 at most. The direction is the
    // share of that travel, 150 / 150 = 1, which means full speed.
    EXPECT_EQ(knob->AnchoredPosition, engine::Vec2(150, 0));
    EXPECT_EQ(touch->DesiredMovementDirection, engine::Vec2(1, 0));
    EXPECT_NEAR(glm::length(touch->TargetVelocity), touch->MoveSpeed, 1e-4);
    EXPECT_GT(touch->TargetVelocity.x, 0);
}

TEST_F(PlayerTouchMovementTest, SwipeTurnsBySensitivity) {
    struct Case {
        float sensitivity, degrees;
    };
    // A swipe of 100 pixels turns by 8 degrees times the sensitivity: 4 at 0.5 and 8 at 1.
    for (const Case& c : {Case{0.5f, 4}, Case{1, 8}}) {
        SCOPED_TRACE(c.sensitivity);
        Utility::Utils::SetSwipeSensitivity(c.sensitivity);
        // Read anew in each case, because the turn of the previous case stays on the body.
        const float start = Yaw();
        input->TouchDown(1, {1500, 500});
        StepFrames(1);
        input->TouchMove(1, {1600, 500});
        StepFrames(2);
        EXPECT_NEAR(Yaw(), start + c.degrees, 1e-3);
        input->TouchUp(1);
        StepFrames(1);
    }
}

TEST_F(PlayerTouchMovementTest, TwoQuickTapsJumpSlowTapsNever) {
    struct Case {
        const char* name;
        int gapFrames;
        bool jumps;
    };
    // The time runs from the first touch down to the second: two frames of the tap plus the gap,
    // at 0.02 seconds a frame. That is 7 frames or 0.14 seconds, and 13 frames or 0.26 seconds.
    const Case cases[] = {{"0.14 s apart", 5, true}, {"0.26 s apart", 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A long rest before the first tap keeps it from pairing with the last tap of the previous
        // case.
        StepFrames(30);
        Tap(1, {1500, 500});
        StepFrames(c.gapFrames);
        Tap(1, {1500, 500});
        StepFrames(2);
        EXPECT_EQ(player->PlayerObject->GetComponent<engine::Rigidbody>()->Velocity().y > 0.5f, c.jumps);
        // Gives the player time to land before the next case.
        StepFrames(60);
    }
}

TEST_F(PlayerTouchMovementTest, TouchesAreIgnoredWhileDeadOrPaused) {
    for (bool dead : {true, false}) {
        SCOPED_TRACE(dead ? "dead" : "paused");
        // One condition holds at a time: the dead player is not paused, and the paused one has
        // full health.
        player->Health->CurrentHealth = dead ? 0 : 100;
        Game().IsPaused = !dead;
        input->TouchDown(1, {300, 300});
        StepFrames(2);
        EXPECT_EQ(touch->MovementFinger, -1);
        EXPECT_FALSE(Stick().ActiveSelf());
        input->TouchUp(1);
        StepFrames(1);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
