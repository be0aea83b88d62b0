/*
 * Supplies the fixture and the map-entry builders shared by the input tests. A test sets state on
 * source, calls Step to advance the world by a fixed 0.1 s, and reads the result from input.
 */
#pragma once
// A world with an input system fed by a scripted source.

#include <memory>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

namespace testing_support {

struct InputFixture : ::testing::Test {
    static constexpr float kDt = 0.1f;

    // Members are built in this order: the log first, so it outlives the world and catches its
    // messages, then the world and source that input's initializer uses.
    engine::LogCapture log;
    engine::World world;
    std::shared_ptr<engine::ScriptedInputSource> source = std::make_shared<engine::ScriptedInputSource>();
    engine::InputSystem& input = world.AddSystem<engine::InputSystem>(world, source, "");

    void Step() { world.Step(kDt); }

    static engine::InputMapEntry KeyAxis(std::string name, std::vector<std::string> positive,
                                         std::vector<std::string> negative = {}) {
        engine::InputMapEntry entry;
        entry.Name = std::move(name);
        entry.PositiveKeys = std::move(positive);
        entry.NegativeKeys = std::move(negative);
        return entry;
    }
    static engine::InputMapEntry JoystickAxis(std::string name, int axis, float deadZone, int joystick = 0) {
        engine::InputMapEntry entry;
        entry.Name = std::move(name);
        entry.Type = "Joystick";
        entry.Axis = axis;
        entry.Joystick = joystick;
        entry.DeadZone = deadZone;
        // A factor of 1 lets tests expect the stick value after the dead zone, unscaled.
        entry.Sensitivity = 1;
        return entry;
    }
    void UseMap(std::vector<engine::InputMapEntry> axes) {
        engine::InputMap map;
        map.Axes = std::move(axes);
        // This name appears in the map's error messages, which tests compare literally.
        input.SetInputMap(map, "test map");
    }
};

}  // namespace testing_support
