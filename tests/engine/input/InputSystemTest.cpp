/*
 * Checks keys, mouse, joystick axes, named axes and buttons, and the error reports of the input
 * map. A test changes the scripted source, calls Step so the system polls it, and then queries the
 * system; for down, up and delta queries the answer depends on the previous poll as well as the
 * latest one. Named axes and buttons additionally need a map, which UseMap installs before the
 * step. The last test leaves the fixture aside and reads the game's own map from the assets
 * directory.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/input/InputTypes.h"

using namespace testing_support;
using engine::KeyCode;
using engine::LogLevel;

namespace {

using InputSystemTest = InputFixture;

TEST_F(InputSystemTest, KeyDownAndUpAreTrueOnlyInTheFrameOfTheChange) {
    struct Frame {
        bool pressed;
        bool held, down, up;
    };
    // The first column is the input, the others the expected answers. Frame 2 keeps the key
    // pressed and reports no new down; frame 5 presses again after a released frame and does.
    const Frame frames[] = {
        {false, false, false, false}, {true, true, true, false},    {true, true, false, false},
        {false, false, false, true},  {false, false, false, false}, {true, true, true, false},
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        source->SetKey(KeyCode::Escape, frames[i].pressed);
        Step();
        EXPECT_EQ(input.GetKey(KeyCode::Escape), frames[i].held);
        EXPECT_EQ(input.GetKeyDown(KeyCode::Escape), frames[i].down);
        EXPECT_EQ(input.GetKeyUp(KeyCode::Escape), frames[i].up);
        EXPECT_FALSE(input.GetKey(KeyCode::Tab));
    }
}

TEST_F(InputSystemTest, MouseButtonsFollowTheKeyRulesAndNeedAMouse) {
    source->SetMouseButton(0, true);
    Step();
    EXPECT_FALSE(input.MousePresent());
    EXPECT_FALSE(input.GetMouseButton(0));  // no mouse, no buttons
    // The button has been pressed since before the mouse existed, yet its down is reported in the
    // step where the mouse appears, because until then it counted as released.
    source->SetMousePresent(true);
    Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetKey(KeyCode::Mouse0));
    Step();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    source->SetMouseButton(0, false);
    Step();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(7));
    // Asking twice for an index out of range gives false both times but only one log entry.
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid mouse button index 7"), 1u);
}

TEST_F(InputSystemTest, MouseDeltaIsTheMovementSinceTheLastPoll) {
    source->SetMousePresent(true);
    source->SetMousePosition({100, 50});
    Step();
    EXPECT_EQ(input.MouseDelta(), engine::Vec2(0));  // first sight of the mouse
    // The delta is the new position minus the previous one: (130, 40) - (100, 50) = (30, -10). The
    // next step, without movement, brings it back to zero.
    source->SetMousePosition({130, 40});
    source->Scroll({0, 2});
    Step();
    EXPECT_EQ(input.MousePosition(), engine::Vec2(130, 40));
    EXPECT_EQ(input.MouseDelta(), engine::Vec2(30, -10));
    EXPECT_EQ(input.MouseScrollDelta(), engine::Vec2(0, 2));
    Step();
    EXPECT_EQ(input.MouseDelta(), engine::Vec2(0));
    EXPECT_EQ(input.MouseScrollDelta(), engine::Vec2(0));  // scrolling is reported once
}

TEST_F(InputSystemTest, JoystickAxisAppliesTheDeadZone) {
    struct Case {
        float stick;
        float axis;
    };
    UseMap({JoystickAxis("HorizontalMovement", 0, 0.2f)});
    int pad = source->AddJoystick("Pad");
    // The range beyond the dead zone is stretched to reach 1: a stick at 0.6 gives (0.6 - 0.2) /
    // (1 - 0.2) = 0.5. A value exactly on the edge still gives 0, the sign is kept, and NaN reads
    // as 0 instead of spreading into game code.
    for (const Case c : {Case{0.1f, 0}, Case{-0.19f, 0}, Case{0.2f, 0}, Case{0.6f, 0.5f}, Case{-0.6f, -0.5f},
                         Case{1, 1}, Case{-1, -1}, Case{NAN, 0}}) {
        SCOPED_TRACE(c.stick);
        source->SetJoystickAxis(pad, 0, c.stick);
        Step();
        EXPECT_NEAR(input.GetAxis("HorizontalMovement"), c.axis, 1e-5);
        EXPECT_NEAR(input.GetAxisRaw("HorizontalMovement"), c.axis, 1e-5);
    }
}

TEST_F(InputSystemTest, JoystickAxisReadsTheNamedPadOrTheStrongest) {
    // Joystick 0 listens to both pads and takes the value with the largest magnitude, so -0.9
    // beats 0.4. Other numbers count from 1, so 2 is the pad added second.
    UseMap({JoystickAxis("Any", 2, 0), JoystickAxis("Second", 2, 0, 2)});
    int first = source->AddJoystick("Pad A");
    int second = source->AddJoystick("Pad B");
    EXPECT_EQ(input.JoystickNames(), (std::vector<std::string>{"Pad A", "Pad B"}));  // before any poll
    source->SetJoystickAxis(first, 2, -0.9f);
    source->SetJoystickAxis(second, 2, 0.4f);
    Step();
    EXPECT_FLOAT_EQ(input.GetAxis("Any"), -0.9f);
    EXPECT_FLOAT_EQ(input.GetAxis("Second"), 0.4f);
}

TEST_F(InputSystemTest, KeyAxisMovesAtSensitivityAndReturnsAtGravity) {
    auto horizontal = KeyAxis("Horizontal", {"D"}, {"A"});
    // Rates are per second. With steps of 0.1 s, sensitivity 3 adds 0.3 per step and the last rise
    // from 0.9 is capped at 1; gravity 5 takes off 0.5 per step after release. The raw axis skips
    // this and jumps between 0 and 1.
    horizontal.Sensitivity = 3;
    horizontal.Gravity = 5;
    horizontal.Snap = true;
    UseMap({horizontal});
    source->PressKey(KeyCode::D);
    const float rising[] = {0.3f, 0.6f, 0.9f, 1, 1};
    for (float expected : rising) {
        Step();
        EXPECT_NEAR(input.GetAxis("Horizontal"), expected, 1e-5);
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
    }
    source->ReleaseKey(KeyCode::D);
    Step();
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-5);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
    source->PressKey(KeyCode::A);  // snap: straight to 0, then toward -1
    Step();
    // Without the snap the value would have moved from 0.5 to 0.2.
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5);
}

TEST_F(InputSystemTest, ButtonDownOnlyInItsFrame) {
    UseMap({KeyAxis("Jump", {"Space", "JoystickButton0"})});
    int pad = source->AddJoystick("Pad");
    source->SetJoystickButton(pad, 0, true);
    Step();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    source->PressKey(KeyCode::Space);  // a second binding of a held button is no new press
    Step();
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    // Both bindings are let go in the same step. The button is held while at least one of them is,
    // so releasing just one would not report an up.
    source->SetJoystickButton(pad, 0, false);
    source->ReleaseKey(KeyCode::Space);
    Step();
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Jump"));
    Step();
    EXPECT_FALSE(input.GetButtonUp("Jump"));
}

TEST_F(InputSystemTest, UnknownNameIsLoggedOnceAndAnswersNothing) {
    UseMap({KeyAxis("Jump", {"Space"})});
    source->PressKey(KeyCode::Space);
    Step();
    // Repeated queries must not flood the log. Axis and button lookups are remembered separately,
    // so the same unknown name yields one error of each kind.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(input.GetAxis("Fire2"), 0);
        EXPECT_FALSE(input.GetButton("Fire2"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "Input axis 'Fire2' is not set up"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Input button 'Fire2' is not set up"), 1u);
}

TEST_F(InputSystemTest, BadMapEntriesAreReportedWithTheirField) {
    // One mistake per entry, so that each message can be matched to its index and field. A bad
    // entry must not stop the ones after it from being checked.
    auto typo = KeyAxis("Fire1", {"Spcae", "Mouse0"});
    auto badType = KeyAxis("Look", {});
    badType.Type = "Gyro";
    auto badAxis = JoystickAxis("Mouse X", 0, 0);
    badAxis.Type = "Mouse";
    badAxis.Axis = 3;
    auto badDeadZone = JoystickAxis("Turn", 0, 1.5f);
    UseMap({typo, badType, badAxis, badDeadZone});
    for (const char* error :
         {"InputMap 'test map': Axes[0].PositiveKeys[0]: unknown key 'Spcae'",
          "InputMap 'test map': Axes[1].Type: unknown type 'Gyro'",
          "InputMap 'test map': Axes[2].Axis: no axis 3",
          "InputMap 'test map': Axes[3].DeadZone: must be at least 0 and below 1; using 0"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
    }
    // Mouse buttons read as released while no mouse is present, so Mouse0 needs this first.
    source->SetMousePresent(true);
    source->SetMouseButton(0, true);
    Step();
    EXPECT_TRUE(input.GetButton("Fire1"));  // the good key of the entry still counts
}

TEST_F(InputSystemTest, WithoutASourceNothingIsHeld) {
    input.SetSource(nullptr);
    Step();
    EXPECT_FALSE(input.MousePresent());
    EXPECT_TRUE(input.JoystickNames().empty());
    EXPECT_TRUE(input.Fingers().empty());
    EXPECT_EQ(engine::InputSystem::Of(world), &input);
}

TEST(InputMapAssetTest, GameMapHasEveryNameTheGameAsksFor) {
    // Capturing starts before the world is built, so errors from loading the map are caught too.
    engine::LogCapture log;
    engine::RegisterInputTypes();
    engine::World world(engine::WorldConfig{std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets"});
    auto source = std::make_shared<engine::ScriptedInputSource>();
    auto& input = world.AddSystem<engine::InputSystem>(world, source);
    int pad = source->AddJoystick("Pad");
    // The same stick axis feeds two names with opposite signs: -1 stays -1 for "VerticalMovement"
    // and becomes 1 for "Vertical".
    source->SetJoystickAxis(pad, 1, -1);  // stick pushed up
    source->SetJoystickAxis(pad, 5, 1);   // right trigger
    world.Step(0.1f);
    for (const char* name :
         {"HorizontalMovement", "VerticalMovement", "HorizontalLook", "VerticalLook", "Controller Fire",
          "Jump", "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1"}) {
        SCOPED_TRACE(name);
        input.GetAxis(name);
    }
    // The loop ignores the returned values; an unknown name would log an error, so an empty log
    // shows that the map has them all.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(input.GetAxis("VerticalMovement"), -1);  // the movement code turns it around itself
    EXPECT_EQ(input.GetAxis("Vertical"), 1);
    EXPECT_EQ(input.GetAxis("Controller Fire"), 1);
}

}  // namespace
