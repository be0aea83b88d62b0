/*
 * Feeds hand-made SDL events to SdlInputSource and checks what the engine's InputSystem reports
 * from them. A helper builds an event and passes it to HandleEvent, which updates the source; Step
 * then runs the world so the system takes over that state, and the test queries input. Events
 * therefore need a Step before the system shows them, while the source's own queries, such as
 * MouseInWindow, answer at once. Expected positions are in drawable pixels with the origin at the
 * bottom left, whereas SDL's run down from the top.
 */
#include "engine/window/SdlInputSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTypes.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

// The game's input map fed by an SDL source; events are made by hand, no window is opened.
struct SdlInputSourceTest : ::testing::Test {
    // The id that controller events carry. Tests use kPad + 1 for a pad that was not connected.
    static constexpr SDL_JoystickID kPad = 7;

    engine::LogCapture log;
    // Shared with the input system in SetUp, so the tests can go on feeding it after the world has
    // it.
    std::shared_ptr<engine::SdlInputSource> source = std::make_shared<engine::SdlInputSource>();
    engine::World world{engine::WorldConfig{std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets"}};
    // Refers to the system added to the world in SetUp; not to be deleted here.
    engine::InputSystem* input = nullptr;

    void SetUp() override {
        engine::RegisterInputTypes();
        input = &world.AddSystem<engine::InputSystem>(world, source);
        // Stands in for a real window: its height flips y, and both sizes scale the finger
        // positions.
        source->SetWindowSize(800, 600);
    }
    void Step() { world.Step(0.1f); }

    void Key(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        source->HandleEvent(event);
    }
    // The which argument tells a real mouse (0) from the clicks SDL makes up out of touches
    // (SDL_TOUCH_MOUSEID).
    void MouseButton(Uint8 button, bool down, Sint32 x, Sint32 y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        // Filled by position, so the order must follow SDL's struct: type, timestamp, window,
        // mouse, button, state, clicks, padding, x, y.
        event.button = {
            event.type, 0, 0, which, button, static_cast<Uint8>(down ? SDL_PRESSED : SDL_RELEASED),
            1,          0, x, y};
        source->HandleEvent(event);
    }
    // The point and the relative motion are set independently, because a captured mouse reports
    // motion while its point stands still.
    void Motion(Sint32 x, Sint32 y, Sint32 xrel = 0, Sint32 yrel = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = xrel;
        event.motion.yrel = yrel;
        source->HandleEvent(event);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID pad = kPad) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = pad;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = value;
        source->HandleEvent(event);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.which = kPad;
        event.cbutton.button = static_cast<Uint8>(button);
        event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        source->HandleEvent(event);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as
    // pixels.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        source->HandleEvent(event);
    }
    // The two sizes matter for SIZE_CHANGED only; focus, enter and leave events pass zeros.
    void Window(Uint8 what, Sint32 width = 0, Sint32 height = 0) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.data1 = width;
        event.window.data2 = height;
        source->HandleEvent(event);
    }
};

TEST_F(SdlInputSourceTest, KeysDriveTheNamedAxesOfTheInputMap) {
    Key(SDL_SCANCODE_D, true);
    Step();
    EXPECT_TRUE(input->GetKey(KeyCode::D));
    EXPECT_GT(input->GetAxisRaw("Horizontal"), 0.0f);
    // The release and the opposite press arrive within one step, so the axis must change sign
    // without resting at zero.
    Key(SDL_SCANCODE_D, false);
    Key(SDL_SCANCODE_A, true);
    Step();
    EXPECT_FALSE(input->GetKey(KeyCode::D));
    EXPECT_LT(input->GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SdlInputSourceTest, ControllerSticksTriggersAndButtonsReachTheNamedAxes) {
    source->ConnectController(kPad, "Test Pad");
    EXPECT_EQ(input->JoystickNames(), std::vector<std::string>{"Test Pad"});
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767, kPad + 1);  // another pad's stick: not ours
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Step();
    EXPECT_NEAR(input->GetAxisRaw("HorizontalLook"), 1.0f, 1e-3f);
    EXPECT_GT(input->GetAxisRaw("Controller Fire"), 0.5f);
    // Stays at zero because the only left-stick event came from the other pad.
    EXPECT_EQ(input->GetAxisRaw("VerticalMovement"), 0.0f);
    EXPECT_TRUE(input->GetKey(engine::JoystickButtonKey(0)));
    EXPECT_TRUE(input->GetButton("Fire1"));

    // The stick is still fully to the right here and no centring event follows, so disconnecting
    // itself must clear the axis.
    source->DisconnectController(kPad);
    Step();
    EXPECT_TRUE(input->JoystickNames().empty());
    EXPECT_EQ(input->GetAxisRaw("HorizontalLook"), 0.0f);
}

TEST_F(SdlInputSourceTest, MouseUsesBottomLeftOriginAndIgnoresTouchMadeClicks) {
    MouseButton(SDL_BUTTON_LEFT, true, 100, 50);
    Step();
    EXPECT_TRUE(input->MousePresent());
    EXPECT_TRUE(input->GetMouseButton(0));
    // Window y 50 in a 600-high window is 600 - 50 = 550 from the bottom.
    EXPECT_EQ(input->MousePosition(), Vec2(100, 550));
    MouseButton(SDL_BUTTON_LEFT, false, 100, 50);
    MouseButton(SDL_BUTTON_RIGHT, true, 10, 10, SDL_TOUCH_MOUSEID);
    Step();
    EXPECT_FALSE(input->GetMouseButton(0));
    EXPECT_FALSE(input->GetMouseButton(1));
}

TEST_F(SdlInputSourceTest, WheelIsReportedOnce) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = 2;
    source->HandleEvent(event);
    source->HandleEvent(event);
    Step();
    // Two events of 2 within one step add up to 4, and the next step starts again from zero.
    EXPECT_EQ(input->MouseScrollDelta(), Vec2(0, 4));
    Step();
    EXPECT_EQ(input->MouseScrollDelta(), Vec2(0, 0));
}

TEST_F(SdlInputSourceTest, FingersBecomeTouchesInPixelsAndFreeTheirIdWhenLifted) {
    Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 1002, 0.5f, 1.0f);
    Step();
    ASSERT_EQ(input->Fingers().size(), 2u);
    const engine::Finger* first = input->Fingers().front();
    // 0.25 * 800 = 200 across, and 600 - 0.25 * 600 = 450 up.
    EXPECT_EQ(first->ScreenPosition, Vec2(200, 450));

    Finger(SDL_FINGERUP, 1001, 0.25f, 0.25f);
    Finger(SDL_FINGERUP, 5555, 0.1f, 0.1f);  // never went down: ignored
    Step();
    EXPECT_EQ(input->Fingers().size(), 1u);

    Finger(SDL_FINGERDOWN, 1003, 0.75f, 0.5f);  // takes the freed id
    engine::InputSnapshot snapshot;
    // Polls the source directly because the touch ids are checked on the raw snapshot.
    source->Poll(snapshot);
    ASSERT_EQ(snapshot.touches.size(), 2u);
    // Finger 1001 had id 0. Its lift was already reported in an earlier step, so the id is free
    // for 1003.
    EXPECT_EQ(snapshot.touches.back().id, 0);
    EXPECT_EQ(snapshot.touches.back().position, Vec2(600, 300));
}

TEST_F(SdlInputSourceTest, AnIdLiftedSinceTheLastPollIsNotGivenOutAgainInTheSamePoll) {
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 1, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f);
    engine::InputSnapshot snapshot;
    source->Poll(snapshot);
    // The lifted finger must still be reported once. If the new finger took its id at once, the
    // snapshot would hold two conflicting touches under one id.
    ASSERT_EQ(snapshot.touches.size(), 2u);
    EXPECT_FALSE(snapshot.touches[0].touching);
    EXPECT_TRUE(snapshot.touches[1].touching);
    EXPECT_NE(snapshot.touches[0].id, snapshot.touches[1].id);
}

TEST_F(SdlInputSourceTest, LosingFocusReleasesEverythingHeld) {
    source->ConnectController(kPad, "Pad");
    Key(SDL_SCANCODE_W, true);
    MouseButton(SDL_BUTTON_LEFT, true, 1, 1);
    Button(SDL_CONTROLLER_BUTTON_B, true);
    // No release events follow, as when keys are let go in another window, so the focus loss alone
    // must clear the keys and buttons.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Step();
    EXPECT_FALSE(input->GetKey(KeyCode::W));
    EXPECT_FALSE(input->GetMouseButton(0));
    EXPECT_FALSE(input->GetKey(engine::JoystickButtonKey(1)));
}

TEST_F(SdlInputSourceTest, ResizingTheWindowChangesTheScreenSize) {
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768);
    MouseButton(SDL_BUTTON_LEFT, true, 0, 0);
    Step();
    EXPECT_EQ(input->ScreenSize(), Vec2(1024, 768));
    // A press on the window's top row is at the full new height, 768, which shows that the flip
    // uses the new size.
    EXPECT_EQ(input->MousePosition(), Vec2(0, 768));
}

TEST_F(SdlInputSourceTest, TheMouseIsPresentBeforeItMovesAndTheCursorIsTrackedInAndOutOfTheWindow) {
    // The keyboard-and-mouse controls switch themselves off without a mouse when the player is made,
    // which may well be before the cursor has moved over the window.
    Step();
    EXPECT_TRUE(input->MousePresent());
    EXPECT_FALSE(source->MouseInWindow());
    Motion(10, 10);
    EXPECT_TRUE(source->MouseInWindow());
    Window(SDL_WINDOWEVENT_LEAVE);
    Step();
    EXPECT_FALSE(source->MouseInWindow());
    EXPECT_TRUE(input->MousePresent());
    Window(SDL_WINDOWEVENT_ENTER);
    EXPECT_TRUE(source->MouseInWindow());
}

TEST_F(SdlInputSourceTest, HighDensityWindowsReportTheMouseInDrawablePixels) {
    // Window points first, then drawable pixels, a scale of 2. The press at (100, 50) becomes x
    // 200 and y 600 - 2 * 50 = 500.
    source->SetWindowSizes({400, 300}, {800, 600});
    MouseButton(SDL_BUTTON_LEFT, true, 100, 50);
    Step();
    EXPECT_EQ(input->MousePosition(), Vec2(200, 500));
    Motion(200, 150);
    Step();
    EXPECT_EQ(input->MousePosition(), Vec2(400, 300));
    EXPECT_EQ(input->ScreenSize(), Vec2(800, 600));
    Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f);
    Step();
    ASSERT_EQ(input->Fingers().size(), 1u);
    // Fractions apply to the drawable size directly: 0.25 * 800 = 200 and 600 - 0.5 * 600 = 300,
    // with no further doubling.
    EXPECT_EQ(input->Fingers().front()->ScreenPosition, Vec2(200, 300));
}

TEST_F(SdlInputSourceTest, ResizingAHighDensityWindowKeepsItsScale) {
    source->SetWindowSizes({400, 300}, {800, 600});
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 400);
    Step();
    // The event carries window points only, so the earlier scale of 2 must be kept: 500 x 400
    // becomes 1000 x 800.
    EXPECT_EQ(input->ScreenSize(), Vec2(1000, 800));
}

TEST_F(SdlInputSourceTest, ACapturedMouseMovesByItsMotionBeyondTheWindowEdges) {
    Motion(100, 50);
    Step();
    source->SetMouseCaptured(true);
    // In relative mode SDL keeps the reported point still and tells the motion.
    Motion(100, 50, -300, 10);
    Motion(100, 50, -50, 0);
    MouseButton(SDL_BUTTON_LEFT, true, 100, 50);
    Step();
    // Starts from (100, 550). The motions add -350 across and 10 down, giving (-250, 540), with no
    // clamping at the window's edge.
    EXPECT_EQ(input->MousePosition(), Vec2(-250, 540));
    EXPECT_EQ(input->MouseDelta(), Vec2(-350, -10));
    EXPECT_TRUE(input->GetMouseButton(0));

    source->SetMouseCaptured(false);
    Motion(30, 40, -70, -10);
    Step();
    // Once free, the reported point counts again: x 30 and y 600 - 40 = 560, whatever had built up
    // during the capture.
    EXPECT_EQ(input->MousePosition(), Vec2(30, 560));
}

}  // namespace
