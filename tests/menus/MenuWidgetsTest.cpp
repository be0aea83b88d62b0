/*
 * Exercises small menu components one at a time on objects built in code, without loading the menu
 * scene, so Menu() and Top() are not usable here. Where a component depends on its neighbours or
 * fields, the test deactivates the object, adds and configures everything, then activates it, so
 * start-up code meets a complete object. Effects are read from outside the component, for example
 * through animator triggers, the event system, the log or the audio source.
 */
#include "menus/MenuWidgets.h"

#include "MenuFixture.h"
#include "engine/render/Application.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Toggle.h"
#include "menus/ButtonClickSoundPlayer.h"
#include "menus/LoadingAnimator.h"
#include "menus/SceneButtonBindings.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class MenuWidgetsTest : public MenuFixture {};

TEST_F(MenuWidgetsTest, SetVisibleSetsItsTriggerEvenWithoutAChange) {
    engine::GameObject& object = Make("Panel");
    engine::Animator& animator = AddAnimator(object);
    auto& toggler = object.AddComponent<UI::VisibilityToggler>();
    toggler.SetVisible(true);
    EXPECT_TRUE(TakeTrigger(animator, "FadeIn"));
    // The value is already true, so a toggler that returned early on an equal value would leave no
    // trigger to take here.
    toggler.SetVisible(true);
    EXPECT_TRUE(TakeTrigger(animator, "FadeIn"));
    toggler.ToggleVisibility();
    EXPECT_TRUE(TakeTrigger(animator, "FadeOut"));
    EXPECT_FALSE(toggler.IsVisible);
}

TEST_F(MenuWidgetsTest, OnlyNonMobileDevicesLoseTheirTouchTriggers) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "mobile" : "desktop");
        // Set before the object is activated, so the disabler finds the right device kind when it
        // starts.
        Game().IsMobile = mobile;
        engine::GameObject& object = Make("Touch Area");
        object.SetActive(false);
        object.AddComponent<engine::EventTrigger>();
        object.AddComponent<UI::NonMobileEventDisabler>();
        object.SetActive(true);
        Frames(1);
        // The expected result is the loop value itself: the trigger is gone for false and still
        // there for true.
        EXPECT_EQ(object.GetComponent<engine::EventTrigger>() != nullptr, mobile);
    }
    engine::GameObject& bare = Make("Bare");
    Game().IsMobile = false;
    // This object is already active and no frame runs before the check, so the warning has to be
    // logged while the component is being added.
    bare.AddComponent<UI::NonMobileEventDisabler>();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Bare has no event trigger to remove"), 1u);
}

TEST_F(MenuWidgetsTest, ExitGameClearsTheSelectionAndQuits) {
    engine::GameObject& object = Make("Exit");
    object.AddComponent<engine::Button>();
    // Selecting the object first gives ExitGame something to clear; otherwise the null check below
    // would pass without it.
    events->SetSelectedGameObject(&object);
    object.AddComponent<UI::ExitGameButton>().ExitGame();
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    EXPECT_TRUE(engine::Application::Of(world).QuitRequested());
}

TEST_F(MenuWidgetsTest, SetToZeroMovesTheRectangleToTheWorldOrigin) {
    engine::GameObject& object = Make("Moved", {120, -40});
    auto& reset = object.AddComponent<UI::SetToZeroRectTransform>();
    // Guards against an empty test: if the object already stood at the origin, the final check
    // would prove nothing.
    ASSERT_NE(object.GetTransform().Position(), engine::Vec3(0));
    reset.SetToZero();
    EXPECT_NEAR(glm::length(object.GetTransform().Position()), 0, 1e-4);
}

TEST_F(MenuWidgetsTest, ClickSoundsCoverTheButtonsBelowAndWhatTheSceneAsksFor) {
    engine::GameObject& root = Make("Sounds");
    // Kept inactive until the clip, the toggle option and the child button are in place, so the
    // player starts with all of them present.
    root.SetActive(false);
    auto& source = root.AddComponent<engine::AudioSource>();
    auto& player = root.AddComponent<UI::ButtonClickSoundPlayer>();
    player.Clip = Clip("Click", 0.1f);
    player.IncludeToggles = true;
    auto& button = Make("Button", {}, {100, 40}, &root).AddComponent<engine::Button>();
    // Neither this button nor the toggle is placed under the root. The button must stay silent,
    // while the toggle must sound because IncludeToggles is set.
    auto& outside = Make("Outside").AddComponent<engine::Button>();
    auto& toggle = Make("Toggle").AddComponent<engine::Toggle>();
    root.SetActive(true);
    Frames(1);

    struct Case {
        const char* name;
        std::function<void()> act;
        bool plays;
    };
    const Case cases[] = {{"button below", [&] { button.Click(); }, true},
                          {"button elsewhere", [&] { outside.Click(); }, false},
                          {"toggle", [&] { toggle.SetIsOn(!toggle.IsOn()); }, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Silences the previous case and lets frames pass, so a sound found after the action can
        // only come from that action.
        source.Stop();
        Frames(10);
        ASSERT_FALSE(source.IsPlaying());
        c.act();
        EXPECT_EQ(source.IsPlaying(), c.plays);
    }
}

TEST_F(MenuWidgetsTest, TheLoadingIndicatorTurnsAndFillsAlongItsCurve) {
    engine::GameObject& object = Make("Spinner");
    object.SetActive(false);
    auto& image = object.AddComponent<engine::Image>();
    auto& spinner = object.AddComponent<UI::LoadingAnimator>();
    spinner.RotationSpeed = 90;
    spinner.FillCurve = Model::Curve({{0, 0}, {3, 1}});
    object.SetActive(true);
    // One second at 90 degrees per second gives a turn of about 90 degrees, and the time stays
    // short of the curve's end at 3, before the fill would turn back.
    RunFor(1.0f);
    const float now = world.Time().Now();
    // The fill is compared with the current time and the rotation with the fixed time, so each
    // expectation uses its own clock.
    EXPECT_NEAR(image.FillAmount(), spinner.FillCurve.Evaluate(now), 0.05f);
    EXPECT_NEAR(engine::math::ToEuler(object.GetTransform().Rotation()).z, 90 * world.Time().FixedTime(),
                2.0f);
    // The value climbs to the length and comes back, repeating every 6 for a length of 3: 4 is one
    // past the top, giving 6 - 4 = 2, and 7 is one into the next round, giving 1.
    EXPECT_FLOAT_EQ(UI::LoadingAnimator::PingPong(4, 3), 2);
    EXPECT_FLOAT_EQ(UI::LoadingAnimator::PingPong(7, 3), 1);
}

TEST_F(MenuWidgetsTest, AButtonClickActionRunsItsListAndAPagePusherOpensItsPage) {
    canvasObject.SetActive(false);
    auto& menuController = canvasObject.AddComponent<QuarnSoftware::UI::Utility::MenuController>();
    canvasObject.SetActive(true);
    auto& page = MakePage("Page");
    engine::GameObject& pusherObject = Make("Pusher");
    auto& pusher = pusherObject.AddComponent<UI::PagePusher>();
    pusher.Menu = &menuController;
    pusher.Page = &page;
    engine::GameObject& buttonObject = Make("Open");
    buttonObject.SetActive(false);
    auto& button = buttonObject.AddComponent<engine::Button>();
    // The call is bound by method name, so renaming Push breaks this at run time and not at
    // compile time. A click runs the action's list, which calls the pusher, which puts the page on
    // the menu's stack.
    buttonObject.AddComponent<UI::ButtonClickAction>().OnClick.AddCall(pusher, "Push");
    buttonObject.SetActive(true);
    Frames(1);
    ASSERT_TRUE(button.Click());
    EXPECT_TRUE(menuController.IsPageInStack(page));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
