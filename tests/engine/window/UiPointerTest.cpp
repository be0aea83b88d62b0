/*
 * Feeds hand-made pointer frames into a UiPointer over a small test UI and checks which widgets
 * react. Buttons write their names into a shared list when clicked, so a test can compare both the
 * number and the order of clicks. The fixture keeps one UiPointer for the whole test, and a press
 * or release is expressed only by how the held flag changes from one frame to the next, so the
 * order of frames matters. The keyboard tests build on this: a pointer press first selects or
 * focuses a widget, then UiKeyboard acts on the same world.
 */
#include "engine/window/UiPointer.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/window/UiKeyboard.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::PointerFrame;
using engine::UiPointer;
using engine::Vec2;

// The 1000 x 800 test screen: the canvas centre is at pixel (500, 400).
class UiPointerTest : public testing_support::UiTestWorld {
protected:
    // The canvas needs a raycaster before the pointer can hit anything on it; a canvas without one
    // is passed over, as the overlay test below shows.
    UiPointerTest() { canvasObject.AddComponent<engine::GraphicRaycaster>(); }

    // A button with an image (what the pointer hits) and a click counter.
    engine::Button& MakeButton(const std::string& name, Vec2 center, Vec2 size = {100, 40},
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& object = Make(name, center, size, parent);
        object.AddComponent<engine::Image>();
        engine::Button& button = object.AddComponent<engine::Button>();
        // The name is captured by value because the handler runs long after this call's argument
        // may be gone.
        button.OnClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    // A root canvas of its own, drawn above or below the test canvas.
    engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder, bool raycaster) {
        engine::GameObject& object = world.CreateGameObject(name);
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>().SortingOrder = sortingOrder;
        if (raycaster)
            object.AddComponent<engine::GraphicRaycaster>();
        return object;
    }
    // With present set to false the position is still passed on, but the pointer counts as being
    // over nothing.
    void Frame(Vec2 position, bool held, bool present = true) {
        PointerFrame frame;
        frame.present = present;
        frame.position = position;
        frame.leftHeld = held;
        pointer.Update(world, frame);
    }
    // Hovers first, then presses, moves while held and releases, one frame each. Keeping the move
    // apart from the release lets a case press on one spot and let go on another.
    void Click(Vec2 down, Vec2 up) {
        Frame(down, false);
        Frame(down, true);
        Frame(up, true);
        Frame(up, false);
    }

    UiPointer pointer;
    std::vector<std::string> clicks;
};

TEST_F(UiPointerTest, AClickNeedsTheButtonUnderBothThePressAndTheRelease) {
    struct Case {
        const char* name;
        Vec2 down, up;
        std::vector<std::string> clicks;
    };
    // The button is centred at pixel (600, 400) and spans x 550 to 650 and y 380 to 420, so (650,
    // 420) is its corner and the edge counts as inside. The label covers x 555 to 585, so a
    // release at x 560 hits the child image and must still click the button above it.
    const Case cases[] = {
        {"on the button", {600, 400}, {620, 410}, {"Play"}},
        {"released over its label", {600, 400}, {560, 400}, {"Play"}},
        {"released beside it", {600, 400}, {800, 400}, {}},
        {"pressed beside it", {800, 400}, {600, 400}, {}},
        {"on its very edge", {650, 420}, {650, 420}, {"Play"}},
    };
    engine::Button& play = MakeButton("Play", {100, 0});
    Make("Label", {-30, 0}, {30, 20}, &play.GetGameObject()).AddComponent<engine::Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer and the buttons are shared by the cases; only the click list starts afresh.
        clicks.clear();
        Click(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UiPointerTest, APressSelectsTheWidgetAndAPressOverNothingClearsTheSelection) {
    engine::Button& play = MakeButton("Play", {100, 0});
    Click({600, 400}, {600, 400});
    EXPECT_EQ(Events().CurrentSelectedGameObject(), &play.GetGameObject());
    EXPECT_TRUE(pointer.OverUserInterface());
    // Pixel (50, 50) lies far outside the button, so this press hits no widget.
    Click({50, 50}, {50, 50});
    EXPECT_EQ(Events().CurrentSelectedGameObject(), nullptr);
    EXPECT_FALSE(pointer.OverUserInterface());
}

TEST_F(UiPointerTest, TheCanvasDrawnOnTopTakesThePointerAndCanvasesWithoutARaycasterTakeNothing) {
    MakeButton("Below", {0, 0});
    engine::GameObject& popup = MakeCanvas("Popup", 5, true);
    MakeButton("Above", {0, 0}, {100, 40}, &popup);
    // This overlay has the highest sorting order and its image covers the whole screen, yet
    // without a raycaster it must not block the popup below it.
    engine::GameObject& overlay = MakeCanvas("Overlay", 10, false);
    Make("Shade", {0, 0}, {1000, 800}, &overlay).AddComponent<engine::Image>();

    Click({500, 400}, {500, 400});
    EXPECT_EQ(clicks, std::vector<std::string>{"Above"});
    // With the popup inactive, the same pixel must fall through to the button on the fixture's
    // canvas.
    popup.SetActive(false);
    Click({500, 400}, {500, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(UiPointerTest, EnterAndExitFollowThePointerBetweenObjects) {
    engine::Button& play = MakeButton("Play", {100, 0});
    auto& trigger = play.GetGameObject().AddComponent<engine::EventTrigger>();
    std::string seen;
    trigger.AddListener(engine::EventTriggerType::PointerEnter, [&seen] { seen += "enter "; });
    trigger.AddListener(engine::EventTriggerType::PointerExit, [&seen] { seen += "exit "; });

    Frame({600, 400}, false);
    // This frame moves within the button, so it must add neither an enter nor an exit.
    Frame({610, 400}, false);
    Frame({900, 400}, false);
    Frame({600, 400}, false);
    Frame({600, 400}, false, false);  // left the window or captured
    EXPECT_EQ(seen, "enter exit enter exit ");
}

TEST_F(UiPointerTest, ClicksLandWhereAScaledCanvasDrewTheButtonAfterTheScreenChanges) {
    canvas->ScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->ReferenceResolution = {500, 400};
    canvas->Refresh(true);  // two pixels per canvas unit on the 1000 x 800 screen
    MakeButton("Play", {100, 0});
    // At two pixels per unit the button centre is at 500 + 2 * 100 = 700 and its half width is 100
    // pixels, so it spans x 600 to 800. Pixel 780 hits only if the scale is applied; unscaled, the
    // button would end at 650.
    Click({780, 400}, {780, 400});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    engine::Screen::Of(world).SetResolution(500, 400, false);
    canvas->Refresh();  // one pixel per unit, centred at (250, 200)
    // The button now spans x 300 to 400 around (350, 200), so the old pixel must miss and the
    // click count stay at one.
    Click({780, 400}, {780, 400});
    EXPECT_EQ(clicks.size(), 1u);
    Click({390, 200}, {390, 200});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));
}

TEST_F(UiPointerTest, TypingGoesToTheFieldBeingEditedUntilThePointerGoesElsewhere) {
    engine::GameObject& fieldObject = Make("Name", {0, 100}, {200, 40});
    fieldObject.AddComponent<engine::Image>();
    engine::InputField& field = fieldObject.AddComponent<engine::InputField>();
    // Type returns whether a field took the text, so false here means the keys are free for other
    // uses.
    EXPECT_FALSE(engine::UiKeyboard::Type(world, "x")) << "nothing is being edited yet";

    Click({500, 500}, {500, 500});
    EXPECT_TRUE(field.IsFocused());
    EXPECT_TRUE(engine::UiKeyboard::Type(world, "Ann"));
    EXPECT_TRUE(engine::UiKeyboard::Type(world, "e"));
    // Backspace removes the last character, turning "Anne" back into "Ann".
    EXPECT_TRUE(engine::UiKeyboard::Press(world, engine::UiKeyboard::Key::Backspace));
    EXPECT_EQ(field.GetText(), "Ann");

    Click({50, 50}, {50, 50});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(engine::UiKeyboard::Type(world, "x"));
    EXPECT_EQ(field.GetText(), "Ann");
}

TEST_F(UiPointerTest, TheWheelScrollsTheViewUnderThePointer) {
    // A 200 x 200 view (its background is what the pointer hits) over a list 1000 units tall.
    engine::GameObject& view = Make("View", {0, 0}, {200, 200});
    view.SetActive(false);
    view.AddComponent<engine::Image>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    engine::GameObject& list = Make("Content", {0, 0}, {0, 1000}, &view);
    auto* content = list.GetComponent<engine::RectTransform>();
    // The list hangs from the top edge of the view, so its anchored y starts at 0 and grows as the
    // list moves up to show lower rows.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll.Content = content;
    view.SetActive(true);

    PointerFrame frame;
    frame.present = true;
    frame.position = {500, 400};
    frame.scroll = {0, -2};  // two lines down
    pointer.Update(world, frame);
    // A wheel value of -2 moves the content up by two sensitivity steps, hence the positive sign.
    EXPECT_NEAR(content->AnchoredPosition.y, 2 * scroll.ScrollSensitivity, 1e-3f);
    frame.position = {900, 400};  // beside the view
    pointer.Update(world, frame);
    EXPECT_NEAR(content->AnchoredPosition.y, 2 * scroll.ScrollSensitivity, 1e-3f);
}

TEST_F(UiPointerTest, EnterSubmitsTheSelectedWidget) {
    MakeButton("Play", {100, 0});
    EXPECT_FALSE(engine::UiKeyboard::Press(world, engine::UiKeyboard::Key::Submit));
    Frame({600, 400}, false);
    // Submit depends on the selection, not on a completed click: the press alone selects the
    // button.
    Frame({600, 400}, true);  // selected by the press; released elsewhere, so no click yet
    Frame({900, 400}, false);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(engine::UiKeyboard::Press(world, engine::UiKeyboard::Key::Submit));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

}  // namespace
