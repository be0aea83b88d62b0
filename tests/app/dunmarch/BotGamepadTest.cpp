// The bot's gamepad against the real input path: what it sets is what the game reads, and the
// look and movement values turn and walk the player's body where the bot wants.
#include "app/dunmarch/BotGamepad.h"

#include <gtest/gtest.h>

#include <cmath>

#include "BotWorld.h"
#include "engine/physics/Rigidbody.h"

namespace dunmarch_app::testing {
namespace {

using bot::BotGamepad;
using bot::Planar;

class BotGamepadTest : public BotWorld {};

engine::InputMapEntry JoystickEntry(const char* name, int axis) {
    engine::InputMapEntry entry;
    entry.Name = name;
    entry.Type = "Joystick";
    entry.Axis = axis;
    return entry;
}

TEST_F(BotGamepadTest, TheGameReadsBackWhatWasSetThroughTheProjectsMap) {
    BotGamepad pad(*input, InputMap());
    const char* names[] = {"HorizontalMovement", "VerticalMovement", "HorizontalLook", "VerticalLook",
                           "Controller Fire"};
    for (const char* name : names) {
        for (float value : {-1.0f, -0.5f, -0.02f, 0.0f, 0.3f, 1.0f}) {
            if (std::string(name) == "Controller Fire" && value < 0)
                continue;  // a trigger only pulls
            SCOPED_TRACE(::testing::Message() << name << " = " << value);
            ASSERT_TRUE(pad.Set(name, value));
            Step();
            EXPECT_NEAR(inputSystem.GetAxis(name), value, 1e-5f);
        }
    }
}

TEST_F(BotGamepadTest, UndoesInversionSensitivityAndDeadZone) {
    engine::InputMap map;
    map.Axes.push_back(JoystickEntry("Turn", 2));
    map.Axes.back().DeadZone = 0.3f;
    map.Axes.back().Sensitivity = 2;
    map.Axes.back().Invert = true;
    map.Axes.push_back(JoystickEntry("Other Pad", 0));
    map.Axes.back().Joystick = 2;
    inputSystem.SetInputMap(map, "test map");
    BotGamepad pad(*input, map);
    for (float value : {-1.0f, -0.4f, 0.25f, 1.0f}) {
        SCOPED_TRACE(value);
        pad.Set("Turn", value);
        Step();
        EXPECT_NEAR(inputSystem.GetAxis("Turn"), value, 1e-5f);
    }
    // An entry that reads the second gamepad only does not bind the bot's, the first.
    EXPECT_FALSE(pad.Set("Other Pad", 1));
}

TEST_F(BotGamepadTest, ANameWithoutAGamepadAxisIsRefusedAndReportedOnce) {
    BotGamepad pad(*input, InputMap());
    EXPECT_FALSE(pad.Set("Jump", 1));  // keys only
    EXPECT_FALSE(pad.Set("Jump", 1));
    EXPECT_FALSE(pad.Set("No Such Axis", 1));
    int reports = 0;
    for (const engine::LogEntry& entry : log.Entries())
        reports += entry.message.find("binds no gamepad axis to \"Jump\"") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(BotGamepadTest, RawTiltForStaysWithinTheStick) {
    const bot::AxisBinding binding{0, 0.19f, 0.5f, false};
    EXPECT_FLOAT_EQ(bot::RawTiltFor(1, binding), 1);  // 1 would need a tilt of 2
    EXPECT_FLOAT_EQ(bot::RawTiltFor(-3, binding), -1);
    EXPECT_EQ(bot::RawTiltFor(0, binding), 0);
    EXPECT_EQ(bot::RawTiltFor(NAN, binding), 0);
    EXPECT_EQ(bot::RawTiltFor(1, bot::AxisBinding{0, 0, 0, false}), 0);
}

// Directions off the axes and the diagonals are the ones the look shaping bends.
const Planar kDirections[] = {{1, 0}, {0, -1}, {1, 0.3f}, {-0.6f, 0.8f}, {0.2f, -1}, {-1, -1}};

TEST_F(BotGamepadTest, LookValuesTurnThePlayersBodyToFaceTheDirection) {
    Player& player = MakePlayer();
    BotGamepad pad(*input, InputMap());
    for (Planar direction : kDirections) {
        SCOPED_TRACE(::testing::Message() << direction.x << ", " << direction.y);
        const engine::Vec2 look = bot::LookAxes(direction);
        pad.Set("HorizontalLook", look.x);
        pad.Set("VerticalLook", look.y);
        Step(240);
        const Planar facing = bot::Flatten(Body(player).Forward());
        EXPECT_LT(bot::AimErrorDegrees(facing, direction), 1.0f);
    }
}

TEST_F(BotGamepadTest, MovementValuesWalkThePlayersBodyAlongTheDirection) {
    Player& player = MakePlayer();
    BotGamepad pad(*input, InputMap());
    for (Planar direction : kDirections) {
        SCOPED_TRACE(::testing::Message() << direction.x << ", " << direction.y);
        const engine::Vec2 move = bot::MovementAxes(direction);
        pad.Set("HorizontalMovement", move.x);
        pad.Set("VerticalMovement", move.y);
        Step(30);  // past the turn from the previous direction
        const engine::Vec3 before = Body(player).Position();
        Step(30);
        const Planar walked = bot::Flatten(Body(player).Position() - before);
        EXPECT_GT(glm::length(walked), 1.0f);
        EXPECT_LT(bot::AimErrorDegrees(walked, direction), 3.0f);
    }
}

}  // namespace
}  // namespace dunmarch_app::testing
