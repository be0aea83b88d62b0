/*
 * Tests the map's controller together with its locations and options: which lock each option
 * shows, how the difficulty toggles are stored, and how a level load is started, held, confirmed
 * or cancelled. A regular option starts a held load at once and reports the game start when the
 * power-ups are confirmed. A challenge goes through its modal and reports the start immediately,
 * and the answer decides whether a token is taken or the load is dropped. Most tests build the map
 * first and open the map page where the behaviour depends on it.
 */
#include "menus/LevelSelectionController.h"

#include "LevelMapFixture.h"
#include "core/Utils.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Toggle.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Model::Difficulty;
using Utility::Utils;

class LevelSelectionControllerTest : public LevelMapFixture {
protected:
    // The newest request's server function name, or its operation for other calls.
    std::string LastCall() const {
        // Server functions share one operation, so the function name is what tells them apart;
        // other requests are told by the operation itself.
        return Last().operation == "ExecuteCloudScript" ? Last().body["FunctionName"].get<std::string>()
                                                        : Last().operation;
    }
};

TEST_F(LevelSelectionControllerTest, OptionsCarryTheLockOfTheirDifficultyOrOfTheirLocation) {
    struct Case {
        const char* difficulty;
        int playerLevel;
        const char* openLocation;
        const char* lockedLocation;
    };
    // The higher of the two unlock levels counts. Nightmare needs 15 and Hard needs 5, so at level
    // 12 on Nightmare an option of Grapevine (1) shows 15, while one of Chicago (20) shows 20. On
    // Hard, level 12 passes the 5 and level 3 does not.
    const Case cases[] = {
        {"Nightmare", 12, "Unlocks at level 15", "Unlocks at level 20"},
        {"Hard", 12, "", "Unlocks at level 20"},
        {"Normal", 1, "", "Unlocks at level 20"},
        {"Hard", 3, "Unlocks at level 5", "Unlocks at level 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty + std::string(" at level ") + std::to_string(c.playerLevel));
        Utils::SetDifficulty(c.difficulty);
        // BuildMap appends to this list, so without the clear the checks would read the first map
        // again in each later case.
        locations.clear();
        BuildMap(c.playerLevel);
        for (const UI::SelectLevelOption* option :
             {locations[0]->LevelSelectOptions[0].Get(), locations[0]->LevelSelectOptions[1].Get()})
            EXPECT_EQ(LockText(*option), c.openLocation);
        EXPECT_EQ(LockText(*locations[1]->LevelSelectOptions[0].Get()), c.lockedLocation);
        EXPECT_EQ(locations[1]->LevelSelectOptions[0]->Level, "Chicago");
        // The cast works only while the enum's values follow the same order as the stored
        // difficulty's index.
        EXPECT_EQ(Game().Difficulty, static_cast<Difficulty>(Utils::GetDifficultyIndex()));
    }
}

TEST_F(LevelSelectionControllerTest, ALockedLocationCannotBeTappedAndShowsItsLevel) {
    BuildMap(12, {{"Grapevine", 1}, {"Chicago", 20}});
    auto& collider = locations[1]->GetGameObject().AddComponent<engine::BoxCollider>();
    locations[1]->Collider = &collider;
    // LockText takes an option, so the location borrows the overlay of its first option to make
    // its own lock text readable.
    locations[1]->LockOverlay = locations[1]->LevelSelectOptions[0]->LockOverlay;
    // The collider and overlay were attached after the map had started, so the location must be
    // set up again to apply its lock to them.
    locations[1]->Setup();
    EXPECT_FALSE(collider.Enabled());
    EXPECT_EQ(LockText(*locations[1]->LevelSelectOptions[0].Get()), "Unlocks at level 20");
    // Exactly the unlock level, which shows that the limit is inclusive: 12 is below 20 and locks,
    // 20 opens.
    Game().PlayerStats.Level = 20;
    locations[1]->Setup();
    EXPECT_TRUE(collider.Enabled());
}

TEST_F(LevelSelectionControllerTest, AChallengeOptionKeepsItsDifficultyAndLockThroughDifficultyChanges) {
    BuildMap(12);
    UI::SelectLevelOption& option = AddOption(*locations[1], Difficulty::Challenge, false);
    // The player's level 12 is above this 10 but below Chicago's 20. The lock would appear if the
    // location's level were applied to a challenge option.
    option.UnlockLevel = 10;
    option.Setup("Chicago");
    // Toggles take effect only while this page is open; without it the loop would prove nothing
    // about difficulty changes.
    Menu().PushPage(*playPage);
    for (engine::Toggle* toggle : {toggles[2], toggles[1], toggles[0]}) {
        toggle->SetIsOn(true);
        EXPECT_EQ(option.DifficultyLevel, Difficulty::Challenge);
        EXPECT_EQ(option.UnlockLevel, 10);
        EXPECT_EQ(LockText(option), "");
    }
    EXPECT_EQ(locations[1]->LevelSelectOptions[0]->UnlockLevel, 20) << "regular options follow";
}

TEST_F(LevelSelectionControllerTest, DifficultyTogglesStoreOnlyWhileTheMapPageIsOpen) {
    Utils::SetDifficulty("Hard");
    BuildMap(20);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());

    // With the page closed the toggle is set back from the stored difficulty, so Hard is on again
    // after this call.
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(Utils::GetDifficulty(), "Hard") << "the map page is not open";
    EXPECT_FALSE(toggles[2]->IsOn()) << "refreshed from the stored difficulty";
    EXPECT_TRUE(toggles[1]->IsOn());

    Menu().PushPage(*playPage);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(Utils::GetDifficulty(), "Nightmare");
    EXPECT_EQ(Game().Difficulty, Difficulty::Nightmare);
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_EQ(locations[0]->LevelSelectOptions[0]->DifficultyLevel, Difficulty::Nightmare);
    // Nightmare's 15 replaces Grapevine's own level of 1, because the higher one counts.
    EXPECT_EQ(locations[0]->LevelSelectOptions[0]->UnlockLevel, 15);
}

TEST_F(LevelSelectionControllerTest, ClickingALocationOpensItAloneAndAgainClosesIt) {
    BuildMap(20);
    controller->Click(*locations[0]);
    EXPECT_TRUE(locations[0]->IsOpen());

    controller->Click(*locations[1]);
    EXPECT_FALSE(locations[0]->IsOpen()) << "opening one closes the other";
    EXPECT_TRUE(locations[1]->IsOpen());

    controller->Click(*locations[1]);
    EXPECT_FALSE(locations[1]->IsOpen());
}

TEST_F(LevelSelectionControllerTest, AnOptionHoldsTheLoadUntilThePowerupsAreConfirmed) {
    BuildMap(20);
    Menu().PushPage(*playPage);
    UI::SelectLevelOption& timeTrial = *locations[0]->LevelSelectOptions[1].Get();
    // Counted just before the click, so the comparison below covers the click alone.
    const std::size_t sent = Sent();
    timeTrial.Click();
    EXPECT_EQ(Game().Level, "Grapevine");
    EXPECT_TRUE(Game().IsTimeTrial);
    EXPECT_EQ(Game().Difficulty, Difficulty::Classic);
    EXPECT_EQ(Top(), loadingLevelPage);
    EXPECT_FALSE(Menu().IsPageInStack(*playPage)) << "the map page was popped";
    ASSERT_TRUE(controller->LoadLevelOperation);
    EXPECT_FALSE(controller->LoadLevelOperation->AllowSceneActivation());
    EXPECT_EQ(Sent(), sent) << "nothing is reported before the confirmation";

    // These frames give the load time to advance, so an operation that is still not done shows
    // that the hold works and not merely that no time has passed.
    Frames(2);
    EXPECT_FALSE(controller->LoadLevelOperation->IsDone()) << "activation is held";
    // One call does both steps: it reports the start of the game and lets the loaded scene
    // activate.
    controller->ConfirmPowerups();
    EXPECT_EQ(LastCall(), "StartGame");
    EXPECT_TRUE(controller->LoadLevelOperation->AllowSceneActivation());
}

TEST_F(LevelSelectionControllerTest, CancellingDropsTheHeldLoadSoThatAnotherCanStart) {
    BuildMap(20);
    Menu().PushPage(*playPage);
    locations[0]->LevelSelectOptions[0]->Click();
    ASSERT_TRUE(world.Scenes().HasPendingLoad());
    // Cancelling must clear the scene's pending load as well as the controller's own operation and
    // scene name; a leftover of either could block the next start.
    controller->CancelLoading();
    EXPECT_FALSE(world.Scenes().HasPendingLoad());
    EXPECT_FALSE(controller->LoadLevelOperation);
    EXPECT_EQ(controller->LoadedScene, "");
    EXPECT_NE(Top(), loadingLevelPage);

    // The first click popped the map page, so it is opened again before another option is chosen.
    Menu().PushPage(*playPage);
    locations[0]->LevelSelectOptions[1]->Click();
    ASSERT_TRUE(controller->LoadLevelOperation);
    EXPECT_FALSE(controller->LoadLevelOperation->Failed());
}

TEST_F(LevelSelectionControllerTest, AChallengeOptionOpensTheChallengeModalInsteadOfLoading) {
    BuildMap(20);
    UI::SelectLevelOption& option = AddOption(*locations[0], Difficulty::Challenge, false);
    // The option was added after the map's start, so it is given its level here before the click.
    option.Setup("Grapevine");
    option.Click();
    EXPECT_EQ(Top(), challengeModal);
    EXPECT_FALSE(world.Scenes().HasPendingLoad());
}

TEST_F(LevelSelectionControllerTest, ASuccessfulChallengeStartTakesOneToken) {
    BuildMap(20);
    Game().ChallengeTokens = 2;
    Menu().PushPage(*challengeModal);
    // Unlike a regular option, a challenge reports StartGame right away, while the scene is still
    // held for the power-ups.
    controller->PlayActiveChallenge("Chicago");
    EXPECT_EQ(LastCall(), "StartGame");
    EXPECT_EQ(Game().Difficulty, Difficulty::Challenge);
    EXPECT_EQ(Game().Level, "Chicago");
    EXPECT_EQ(Top(), loadingLevelPage);
    ASSERT_TRUE(controller->LoadLevelOperation);
    EXPECT_FALSE(controller->LoadLevelOperation->AllowSceneActivation());
    EXPECT_EQ(Game().ChallengeTokens, 2) << "nothing is taken before the answer";
    // The response is handed straight to the controller instead of answering the request, so the
    // token count goes from 2 to 1 through this handler alone.
    controller->HandleStartGameResponse(UI::LevelSelectionController::Response(true));
    EXPECT_EQ(Game().ChallengeTokens, 1);
}

TEST_F(LevelSelectionControllerTest, ARefusedChallengeStartShowsARetryThatLoadsWithoutReportingAgain) {
    BuildMap(20);
    Game().ChallengeTokens = 1;
    controller->PlayActiveChallenge("Chicago");
    // Refuses the StartGame request that is still open. The controller then logs the failure,
    // keeps the token, takes the loading page off the stack, drops the held load and shows the
    // error page with its retry.
    Fail("No tokens");
    EXPECT_TRUE(Logged(UI::LevelSelectionController::START_FAILED));
    EXPECT_EQ(Game().ChallengeTokens, 1);
    EXPECT_EQ(Top(), &Find<UI::ErrorPage>("Error Page"));
    EXPECT_FALSE(Menu().IsPageInStack(*loadingLevelPage));
    EXPECT_FALSE(controller->LoadLevelOperation);

    // Taken after the refusal, so it already includes the first StartGame and an unchanged count
    // means that the retry sent nothing.
    const std::size_t sent = Sent();
    ASSERT_TRUE(Click("Retry Button"));
    EXPECT_EQ(Sent(), sent) << "the retry does not report the start again";
    ASSERT_TRUE(controller->LoadLevelOperation);
    EXPECT_FALSE(controller->LoadLevelOperation->Failed()) << "the dropped load does not block a new one";
}

TEST_F(LevelSelectionControllerTest, ChallengeOptionsOfOtherLevelsAreSwitchedOff) {
    BuildMap(20);
    UI::SelectLevelOption& here = AddOption(*locations[0], Difficulty::Challenge, false);
    UI::SelectLevelOption& there = AddOption(*locations[1], Difficulty::Challenge, false);
    // Names the level whose challenge is active. Grapevine's challenge option stays, Chicago's is
    // switched off, and Chicago's regular option is left alone because its difficulty is not
    // Challenge.
    controller->DisableChallengesForNotActiveLevels("Grapevine");
    EXPECT_TRUE(here.GetGameObject().ActiveSelf());
    EXPECT_FALSE(there.GetGameObject().ActiveSelf());
    EXPECT_TRUE(locations[1]->LevelSelectOptions[0]->GetGameObject().ActiveSelf()) << "regular options stay";
}

TEST_F(LevelSelectionControllerTest, TheRootLineThinsWithTheMarkerButNeverWidens) {
    BuildMap(20);
    auto& line = locations[0]->GetGameObject().AddComponent<engine::LineRenderer>();
    line.StartWidth = 2;
    line.EndWidth = 1;
    engine::GameObject& marker = world.CreateGameObject("Marker");
    locations[0]->ScaleAtDistance = &marker.AddComponent<Utility::ScaleAtDistance>();
    locations[0]->RootLineRenderer = &line;
    struct Case {
        float scale;
        float start;
    };
    // The marker's scale is held between 0 and 1 and multiplied with the original widths: 0.5
    // gives 2 * 0.5 = 1, 3 counts as 1 and gives 2, and -1 counts as 0. The second case also shows
    // that the widths are not taken from the already thinned line, which is 1 wide by then and
    // could not return to 2.
    for (const Case& c : {Case{0.5f, 1.0f}, Case{3.0f, 2.0f}, Case{-1.0f, 0.0f}}) {
        SCOPED_TRACE(c.scale);
        marker.GetTransform().SetLocalScale({c.scale, c.scale, c.scale});
        // The line follows the marker during the frame, so the widths are read only after one has
        // run.
        Frames(1);
        EXPECT_FLOAT_EQ(line.StartWidth, c.start);
        // The end started at half the start width, and both are scaled by the same factor, so the
        // ratio holds in each case.
        EXPECT_FLOAT_EQ(line.EndWidth, c.start / 2);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
