/*
 * Checks the static tables and formulas of SdlInputMapping, which turn SDL scancodes, mouse
 * buttons, controller codes and raw axis values into the engine's own numbering. No SDL
 * initialisation or event is involved: the tests pass constants in and compare what comes back.
 * Keys without a counterpart give an empty optional, while unknown buttons and axes give -1, and
 * both outcomes are covered.
 */
#include "engine/window/SdlInputMapping.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::KeyCode;
using engine::SdlInputMapping;

TEST(SdlInputMappingTest, ScancodesMapToTheKeyInTheSamePlace) {
    struct Case {
        SDL_Scancode scancode;
        std::optional<KeyCode> expected;
    };
    // The mapping is not one to one: the keypad's Enter shares Return with the main key. The last
    // three rows have no engine key and must come back empty.
    const Case cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_W, KeyCode::W},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_1, KeyCode::Alpha1},  // SDL's digit row runs 1..9, then 0
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
        {SDL_SCANCODE_RALT, KeyCode::RightAlt},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
        {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
        {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
        {SDL_SCANCODE_KP_5, std::nullopt},
        {SDL_SCANCODE_F13, std::nullopt},
        {SDL_SCANCODE_UNKNOWN, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        EXPECT_EQ(SdlInputMapping::KeyFromScancode(c.scancode), c.expected);
    }
}

TEST(SdlInputMappingTest, EveryKeyboardKeyCanBeTyped) {
    std::set<KeyCode> reached;
    // Collects what the whole scancode range can produce, so the second loop can compare it with
    // the engine's key list in both directions.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (auto key = SdlInputMapping::KeyFromScancode(static_cast<SDL_Scancode>(code)))
            reached.insert(*key);
    // A keyboard key missing from the set could not be pressed at all, and any other code in it
    // would let a keyboard key pose as a different device.
    for (std::size_t i = 0; i < engine::kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        if (engine::IsKeyboardKey(key))
            EXPECT_TRUE(reached.contains(key)) << engine::KeyCodeName(key);
        else
            EXPECT_FALSE(reached.contains(key)) << engine::KeyCodeName(key);
    }
}

TEST(SdlInputMappingTest, MouseButtonsFollowTheEngineOrder) {
    struct Case {
        Uint8 sdlButton;
        int expected;
    };
    // SDL counts left, middle, right as 1, 2, 3, whereas the engine puts right before middle, so
    // subtracting one would swap those two.
    const Case cases[] = {{SDL_BUTTON_LEFT, 0},
                          {SDL_BUTTON_RIGHT, 1},
                          {SDL_BUTTON_MIDDLE, 2},
                          {SDL_BUTTON_X1, 3},
                          {SDL_BUTTON_X2, 4},
                          {0, -1},
                          {9, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sdlButton));
        EXPECT_EQ(SdlInputMapping::MouseButtonIndex(c.sdlButton), c.expected);
    }
}

TEST(SdlInputMappingTest, ControllerCodesLandInTheGamepadLayout) {
    struct Case {
        int sdlCode;
        int expected;
        // Chooses the function under test, because SDL numbers buttons and axes separately: code 1
        // is both the B button and the left stick's vertical axis.
        bool axis;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 0, false},           {SDL_CONTROLLER_BUTTON_Y, 3, false},
        {SDL_CONTROLLER_BUTTON_START, 6, false},       {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 10, false},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 14, false}, {SDL_CONTROLLER_BUTTON_MISC1, -1, false},
        {SDL_CONTROLLER_AXIS_LEFTY, 1, true},          {SDL_CONTROLLER_AXIS_RIGHTX, 2, true},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 5, true},   {SDL_CONTROLLER_AXIS_MAX, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdlCode);
        const auto code = static_cast<Uint8>(c.sdlCode);
        EXPECT_EQ(c.axis ? SdlInputMapping::ControllerAxisIndex(code)
                         : SdlInputMapping::ControllerButtonIndex(code),
                  c.expected);
    }
}

TEST(SdlInputMappingTest, AxisValuesAreScaledAndTriggersNeverNegative) {
    struct Case {
        Uint8 axis;
        Sint16 raw;
        float expected;
    };
    // The raw range is lopsided, yet both ends must reach exactly one unit: 32767 gives 1 and
    // -32768 gives -1. 16384 is only roughly half, which the tolerance absorbs. A trigger reading
    // of -200 is cut to 0.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.0f},       {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, 0.0f},           {SDL_CONTROLLER_AXIS_RIGHTY, 16384, 0.5f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 1.0f}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -200, 0.0f},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number for the failure message: axis 5 with -200 prints
        // 499800.
        SCOPED_TRACE(static_cast<int>(c.axis) * 100000 + c.raw);
        EXPECT_NEAR(SdlInputMapping::ControllerAxisValue(c.axis, c.raw), c.expected, 1e-3f);
    }
}

}  // namespace
