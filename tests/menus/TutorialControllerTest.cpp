/*
 * Drives a step-by-step tutorial through its popup, typed text, pointer and step index. Most of
 * these tests build a small controller by hand, step the world so that it starts, and then advance
 * it with CompleteStep. The menu tests instead start the real menu and let button clicks and page
 * changes do the advancing. They must follow the order of the scene's own steps, since each kind
 * of step reacts only to its own action.
 */
#include "menus/TutorialController.h"

#include "MenuFixture.h"
#include "core/Utils.h"
#include "engine/ui/Image.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Tutorial::TutorialController;
using Tutorial::TutorialPopup;

class TutorialControllerTest : public MenuFixture {
protected:
    // A controller (not yet started) with a popup, a 60 x 40 pointer and the steps.
    TutorialController& MakeTutorial(std::vector<TutorialController::TutorialStep> steps) {
        // The root stays inactive until the popup, pointer and steps are assigned, so the
        // controller does not start with empty references. Activating it is the last act, and a
        // frame must then run before its first step can be checked.
        engine::GameObject& root = Make("Tutorial", {0, 0}, {1000, 800});
        root.SetActive(false);
        engine::GameObject& popupObject = Make("Popup", {0, -250}, {600, 200}, &root);
        popup = &popupObject.AddComponent<TutorialPopup>();
        label = &Make("Popup Text", {0, 0}, {500, 100}, &popupObject).AddComponent<engine::Text>();
        continueButton = &Make("Continue", {0, -60}, {200, 50}, &popupObject);
        popup->Text = label;
        popup->ContinueButton = continueButton;
        engine::GameObject& pointerObject = Make("Pointer", {0, 0}, {60, 40}, &root);
        pointerImage = &pointerObject.AddComponent<engine::Image>();
        auto& tutorial = root.AddComponent<TutorialController>();
        tutorial.Popup = popup;
        tutorial.Pointer = pointerObject.GetComponent<engine::RectTransform>();
        tutorial.PointerImage = pointerImage;
        tutorial.Steps = std::move(steps);
        root.SetActive(true);
        return tutorial;
    }
    static TutorialController::TutorialStep Step(std::string text, bool interactive) {
        TutorialController::TutorialStep step;
        step.Text = std::move(text);
        step.IsInteractive = interactive;
        return step;
    }

    // These point into the tutorial built last. A second MakeTutorial call redirects them, and the
    // earlier controller is then reachable only through the reference it returned.
    TutorialPopup* popup = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* continueButton = nullptr;
    engine::Image* pointerImage = nullptr;
};

TEST_F(TutorialControllerTest, TheContinueButtonShowsOnlyForStepsThatNeedNoAction) {
    TutorialController& tutorial = MakeTutorial({Step("Look around", false), Step("Open a page", true)});
    Frames(1);
    EXPECT_TRUE(continueButton->ActiveSelf());
    tutorial.CompleteStep();
    EXPECT_EQ(tutorial.StepIndex, 1);
    EXPECT_FALSE(continueButton->ActiveSelf());
    EXPECT_EQ(label->GetText(), "Open a page");
}

TEST_F(TutorialControllerTest, TheStepTextTypesOneLetterEvery15Milliseconds) {
    MakeTutorial({Step("Hello", false)});
    // Frames of 1/128 s: a letter every second frame, since 0.015 s spans just under two.
    const float frame = 1.0f / 128;
    // One frame is 7.8125 ms, so two frames make 15.625 ms, just past the 15 ms a letter takes.
    // The first letter comes with the first frame and the others at frames 3, 5, 7 and 9. The two
    // extra frames at the end show that the count stops at the five letters of "Hello".
    const int expected[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        world.Step(frame);
        EXPECT_EQ(label->VisibleText().size(), static_cast<std::size_t>(expected[i])) << "frame " << i + 1;
    }
}

TEST_F(TutorialControllerTest, APointerOnTheTopSideSitsAboveItsTargetTurnedAQuarter) {
    engine::GameObject& target = Make("Target", {100, 50}, {200, 80});
    TutorialController::TutorialStep step = Step("Here", true);
    step.ShowPointer = true;
    step.PointerSide = TutorialController::Side::TOP;
    step.ObjectToPointAt = target.GetComponent<engine::RectTransform>();
    TutorialController& tutorial = MakeTutorial({step});
    Frames(1);

    engine::RectTransform& pointer = *tutorial.Pointer;
    // The pointer is moved under its target, so its anchors are measured against the target's
    // rectangle, and it becomes the last child, which places it in front of its siblings.
    EXPECT_EQ(pointer.GetTransform().Parent(), &target.GetTransform());
    EXPECT_EQ(pointer.GetTransform().Parent()->Children().back(), &pointer.GetTransform());
    EXPECT_TRUE(pointerImage->Enabled());
    // The anchor is the middle of the target's top edge, so (0, 20) means 20 units above that
    // edge. For a target 80 high this puts the pointer's centre 40 + 20 = 60 above the target's
    // centre.
    EXPECT_EQ(pointer.AnchorMin, engine::Vec2(0.5f, 1));
    EXPECT_EQ(pointer.AnchoredPosition, engine::Vec2(0, 20));
    // Repeats the placement in world coordinates, which also catches a wrong pivot or parent that
    // the anchored values alone would not reveal.
    const engine::Vec3 center = pointer.WorldCenter();
    const engine::Rect targetRect = target.GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_NEAR(center.y, targetRect.Y + targetRect.Height + 20, 1e-3);
    EXPECT_NEAR(center.x, targetRect.X + targetRect.Width / 2, 1e-3);
    EXPECT_NEAR(engine::math::ToEuler(pointer.GetTransform().Rotation()).z, 90, 1e-3);
}

TEST_F(TutorialControllerTest, StepsWithoutPointerHideIt) {
    MakeTutorial({Step("No pointer", false)});
    Frames(1);
    EXPECT_FALSE(pointerImage->Enabled());
}

TEST_F(TutorialControllerTest, TheIndexNeverPassesTheLastStepAndNoStepsShowNothing) {
    TutorialController& tutorial = MakeTutorial({Step("Only", false)});
    Frames(1);
    // Completing the only step must leave the index on it, so CurrentStep still has a valid step
    // to return.
    tutorial.CompleteStep();
    EXPECT_EQ(tutorial.StepIndex, 0);

    TutorialController& empty = MakeTutorial({});
    Frames(1);
    // With no steps there is no last one to stay on: the index remains 0, CurrentStep gives null
    // and completing must cope with that. The label read below is the empty tutorial's, as
    // MakeTutorial has just replaced it.
    empty.CompleteStep();
    EXPECT_EQ(empty.StepIndex, 0);
    EXPECT_EQ(empty.CurrentStep(), nullptr);
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(TutorialControllerTest, OutsideTheMainMenuItAppearsOnlyWhenEndedAndLoaded) {
    TutorialController& tutorial = MakeTutorial({Step("Practice", false)});
    Frames(5);
    // The menu's load is already under way after these frames, but its scene must not become
    // active by itself. It waits for EndTutorial, after which two frames are enough for the
    // switch.
    ASSERT_NE(tutorial.LoadMainMenuOperation, nullptr);
    EXPECT_NE(world.Scenes().ActiveScene().Name(), "MainMenu");
    tutorial.EndTutorial();
    Frames(2);
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "MainMenu");
}

// The menu scene's own tutorial: page pushes and pops complete the steps that wait for them.
class MenuTutorialTest : public MenuFixture {};

TEST_F(MenuTutorialTest, PushAndPopStepsCompleteOnlyOnTheirOwnPageChange) {
    StartMenu();
    TutorialController& tutorial = Find<TutorialController>("Menu Tutorial");
    ASSERT_EQ(tutorial.StepIndex, 0) << "the loading page's push and pop do not complete a plain step";
    ASSERT_TRUE(Shown("Tutorial Continue Button"));
    // Pushes a page while the first step is still a plain one. The index must not move, so the
    // continue button then brings it to exactly 1, with the settings page still open.
    Menu().PushPage(Find<UI::MainMenu2::Page>("Settings Page"));
    ASSERT_TRUE(Click("Tutorial Continue Button"));
    ASSERT_EQ(tutorial.StepIndex, 1);
    ASSERT_TRUE(tutorial.CurrentStep()->IsPushPageAction);

    // Closes the settings page left open above. The current step waits for a push, so this pop
    // leaves the index at 1, and only the click that opens the page again moves it to 2. The back
    // button's pop then completes the step after it.
    Menu().PopPage();
    EXPECT_EQ(tutorial.StepIndex, 1) << "a pop does not complete a push step";
    ASSERT_TRUE(Click("Settings Button"));
    EXPECT_EQ(tutorial.StepIndex, 2);
    ASSERT_TRUE(ClickIn("Settings Page", "Back Button"));
    EXPECT_EQ(tutorial.StepIndex, 3);
    // By the time the index reaches 3 the tutorial is recorded as seen, so it will not be offered
    // again.
    EXPECT_FALSE(Utility::Utils::ShowMenuTutorial());
}

TEST_F(MenuTutorialTest, AFinishedTutorialIsGoneAndPagesChangeAsWithout) {
    // Has to come before StartMenu, because the setting decides whether the tutorial is there once
    // the scene is up.
    Utility::Utils::SetHideMenuTutorial();
    StartMenu();
    EXPECT_EQ(world.FindObjectOfType<TutorialController>(true), nullptr);
    // The menu's own link to the tutorial is empty as well, so pushing and popping must work
    // without anyone to notify. The stack grows from the main page alone to two pages and returns
    // to one.
    EXPECT_FALSE(Menu().TutorialController);
    ASSERT_TRUE(Click("Settings Button"));
    EXPECT_EQ(Menu().PageStack.size(), 2u);
    ASSERT_TRUE(ClickIn("Settings Page", "Back Button"));
    EXPECT_EQ(Menu().PageStack.size(), 1u);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
