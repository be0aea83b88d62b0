// The menu map and weekly challenge templates load quietly with their references wired.
#include "menus/ChallengeController.h"
#include "menus/ChallengeLevelSelectOption.h"
#include "menus/LevelSelectTouchController.h"
#include "menus/LevelSelectionController.h"
#include "tests/menus/MenuFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class LevelMapTemplatesTest : public MenuFixture {
protected:
    // Looks at the whole log collected so far, so it belongs at the end of a test. A single entry
    // at a level other than Info fails the test and prints its message.
    void ExpectOnlyInformation() const {
        for (const engine::LogEntry& entry : log.Entries())
            EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.message;
    }
};

TEST_F(LevelMapTemplatesTest, TheMapHasItsLocationsOptionsAndChallengePanel) {
    // Set before the template is built because the locations decide their locks as they start. A
    // marker that unlocks at level 6 must then have its collider on, and one that unlocks at 7
    // must have it off.
    Game().PlayerStats.Level = 6;
    engine::GameObject& root = BuildTemplate("Templates/Menus/LevelMap");
    auto* controller = root.GetComponent<UI::LevelSelectionController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->PlayPage.Get());
    EXPECT_TRUE(controller->ChallengeModal.Get());
    EXPECT_TRUE(controller->LoadingLevelPage.Get());
    ASSERT_EQ(controller->DifficultyToggles.size(), 3u);
    ASSERT_EQ(controller->Locations.size(), 3u);
    // The handles are resolved and asserted before use, so a broken reference ends the test with a
    // message instead of a crash. The trace adds the scene name to failures inside the loop.
    for (const auto& handle : controller->Locations) {
        UI::Location* location = handle.Get();
        ASSERT_NE(location, nullptr);
        SCOPED_TRACE(location->SceneName);
        EXPECT_TRUE(world.Scenes().HasScene(location->SceneName));
        ASSERT_TRUE(location->Collider.Get());
        EXPECT_EQ(location->Collider->Enabled(), location->UnlockLevel <= 6)
            << "locked markers cannot be tapped";
        for (const auto& option : location->LevelSelectOptions) {
            ASSERT_TRUE(option.Get());
            // The template's options receive their level from the location that holds them, and
            // they must point back to this same controller, since a click is passed on through it.
            EXPECT_EQ(option->Level, location->SceneName);
            EXPECT_TRUE(option->LevelSelectPage.Get() == controller);
        }
    }
    auto* challenge = FindObject("Weekly Challenge")->GetComponent<UI::ChallengeLevelSelectOption>();
    ASSERT_NE(challenge, nullptr);
    EXPECT_TRUE(challenge->IgnoreDifficultyUpdates);
    // The references have different types, so each is reduced to a bool for one shared check. A
    // failure here does not say which reference is missing.
    for (bool wired :
         {challenge->TitleText.Get() != nullptr, challenge->TimeleftText.Get() != nullptr,
          challenge->ChallengeTokenRefrehText.Get() != nullptr, challenge->RetryOverlay.Get() != nullptr,
          challenge->BuyChallengeAttemptModal.Get() != nullptr, challenge->WatchAdButton.Get() != nullptr,
          challenge->AdDescriptionText.Get() != nullptr})
        EXPECT_TRUE(wired);
    EXPECT_NE(root.GetComponentInChildren<UI::LevelSelectTouchController>(true), nullptr);
    ExpectOnlyInformation();
}

TEST_F(LevelMapTemplatesTest, TheWeeklyChallengeFetchHasItsRetryOverlay) {
    engine::GameObject& root = BuildTemplate("Templates/Menus/WeeklyChallenge");
    auto* fetch = root.GetComponent<UI::ChallengeController>();
    ASSERT_NE(fetch, nullptr);
    ASSERT_TRUE(fetch->RetryOverlay.Get());
    // The overlay has to be wired and yet hidden after a normal load, so both its presence and its
    // state are checked.
    EXPECT_FALSE(fetch->RetryOverlay->ActiveSelf());
    EXPECT_TRUE(fetch->LoadingIndicator.Get());
    ExpectOnlyInformation();
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
