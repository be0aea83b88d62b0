#include "engine/window/GameWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/window/SdlInputSource.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Rgba {
    int r, g, b, a;
};

// The graphics driver SDL loads keeps allocations it never frees and unloads itself at shutdown, so
// the leak checker could not tell them from ours; it looks away while the window lives.
void IgnoreLeaks(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
    ignore ? __lsan_disable() : __lsan_enable();
#else
    (void)ignore;
#endif
}

// A real window on SDL's offscreen driver (no display needed), one for all the tests of the suite;
// skipped where the driver or an OpenGL 3.3 context is not available.
class GameWindowTest : public testing_support::UiTestWorld {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        IgnoreLeaks(true);
        s_Window = engine::GameWindow::Open("Dunmarch test", kWidth, kHeight).release();
    }
    static void TearDownTestSuite() {
        delete s_Window;
        s_Window = nullptr;
        IgnoreLeaks(false);
    }
    void SetUp() override {
        if (!window)
            GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        if (window)
            window->SetMouseCaptureAllowed(nullptr);
    }
    // Mouse events in window points (one per pixel on this window), top-left origin.
    static void PushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
    void ClickAt(int x, int y) {
        for (Uint32 type :
             {Uint32(SDL_MOUSEMOTION), Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            PushMouse(type, x, y);
            ASSERT_TRUE(window->PumpEvents(*input, world));
        }
    }
    Rgba At(const std::vector<std::uint8_t>& pixels, int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * window->Width() + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    static inline engine::GameWindow* s_Window = nullptr;
    engine::GameWindow* window = s_Window;
    std::shared_ptr<engine::SdlInputSource> input = std::make_shared<engine::SdlInputSource>();
};

TEST_F(GameWindowTest, DrawsTheCameraViewTheMeshesAndTheInterface) {
    ASSERT_TRUE(window->PumpEvents(*input, world));
    canvas->Refresh(true);  // the user-interface system does this each frame in the game
    ASSERT_EQ(window->Width(), kWidth);
    ASSERT_EQ(window->Height(), kHeight);

    engine::GameObject& eye = world.CreateGameObject("Camera");
    eye.GetTransform().SetPosition(Vec3(0, 0, -5));
    eye.AddComponent<engine::Camera>().BackgroundColor = engine::Color(0, 0, 1, 1);
    engine::GameObject& box = world.CreateGameObject("Box");
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetMainColor(engine::colors::kRed);
    box.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    MakeWidget<engine::Image>("Panel", {120, -80}, {40, 40}).SetColor(engine::colors::kGreen);
    // One cell of 24-point text: font pixels are 2 x 2 screen pixels.
    engine::Text& label = MakeWidget<engine::Text>("Label", {-100, 100}, {12, 24});
    label.SetFontSize(24);
    label.SetText("L");

    const std::vector<std::uint8_t> pixels = window->DrawAndRead(world);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    const Rgba clear = At(pixels, 2, 2);
    EXPECT_EQ(clear.b, 255);
    EXPECT_EQ(clear.r, 0);
    const Rgba middle = At(pixels, kWidth / 2, kHeight / 2);  // the lit box
    EXPECT_GT(middle.r, 40);
    EXPECT_EQ(middle.g, 0);
    EXPECT_EQ(middle.b, 0);
    const Rgba panel = At(pixels, 160 + 120, 120 - 80);
    EXPECT_EQ(panel.g, 255);
    EXPECT_EQ(panel.b, 0);
    // The cell spans x 54..66 and y 208..232; bitmap row r is y 226 - 2r .. 228 - 2r, column c x 54 + 2c.
    const Rgba stem = At(pixels, 55, 221);
    EXPECT_EQ(stem.r, 255);
    EXPECT_EQ(stem.g, 255);
    const Rgba foot = At(pixels, 63, 215);  // the bottom bar reaches the last column
    EXPECT_EQ(foot.r, 255);
    const Rgba besideTop = At(pixels, 63, 227);  // the top row has the stem only
    EXPECT_EQ(besideTop.r, 0);
    EXPECT_EQ(besideTop.b, 255);
}

TEST_F(GameWindowTest, PumpedMouseAndKeyboardEventsDriveTheInterface) {
    ASSERT_TRUE(window->PumpEvents(*input, world));
    canvas->Refresh(true);
    canvasObject.AddComponent<engine::GraphicRaycaster>();
    // A button right of the centre and a name field above it (window y runs down).
    engine::GameObject& play = Make("Play", {100, 0}, {80, 30});
    play.AddComponent<engine::Image>();
    int clicks = 0;
    play.AddComponent<engine::Button>().OnClick.Subscribe([&clicks] { ++clicks; });
    engine::GameObject& name = Make("Name", {0, 80}, {120, 30});
    name.AddComponent<engine::Image>();
    engine::InputField& field = name.AddComponent<engine::InputField>();

    ClickAt(160 + 100, 120);
    EXPECT_EQ(clicks, 1);
    ClickAt(160, 120 - 80);
    ASSERT_TRUE(field.IsFocused());
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Ann");
    SDL_PushEvent(&typed);
    ASSERT_TRUE(window->PumpEvents(*input, world));
    EXPECT_EQ(field.GetText(), "Ann");
}

TEST_F(GameWindowTest, TheMouseIsHeldOnlyWhileTheGameAllowsIt) {
    bool playing = false;
    window->SetMouseCaptureAllowed([&playing] { return playing; });
    ClickAt(10, 10);
    EXPECT_FALSE(window->MouseCaptured()) << "not while the game does not allow it";
    playing = true;
    ClickAt(10, 10);
    if (!window->MouseCaptured())
        GTEST_SKIP() << "this video driver cannot hold the mouse";
    playing = false;
    ASSERT_TRUE(window->PumpEvents(*input, world));
    EXPECT_FALSE(window->MouseCaptured()) << "a pause or a menu frees it";
}

}  // namespace
