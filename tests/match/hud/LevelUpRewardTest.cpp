// The reward banner: which message each reward gives, the badge, and the bundle-offer flag.
#include "match/hud/LevelUpReward.h"

#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/PlayerLevelLadder.h"
#include "core/Utils.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/core/RuntimeFixture.h"
#include "tests/match/AnimatorProbe.h"
#include "tests/match/hud/EndScreenDoubles.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::Constants;
using Utility::Utils;
using Reward = UI::LevelUpReward::RewardsResponse;

// Keeps one active banner with its text, badge and assignment image wired up. Tests call Show
// directly and then read the message, the slide-in trigger and the stored bundle preference.
class LevelUpRewardTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        banner = &Prepare<UI::LevelUpReward>("Banner");
        engine::GameObject& object = banner->GetGameObject();
        animator = &AddAnimatorProbe(object, {"SlideIn"});
        banner->LevelUpText = &object.AddComponent<engine::Text>();
        engine::GameObject& badgeObject = world.CreateGameObject("Badge", &object.GetTransform());
        badge = &badgeObject.AddComponent<RecordingLevelBadge>();
        banner->LevelIcon = badge;
        engine::GameObject& imageObject = world.CreateGameObject("Assignment", &object.GetTransform());
        image = &imageObject.AddComponent<engine::Image>();
        banner->AssignmentRewardImage = image;
        // Activated only after all the parts are assigned.
        object.SetActive(true);
        // Set to true so that the false written by Show can be told apart from the starting value.
        Utils::SetPreferenceBool(Constants::SEEN_BUNDLE_FOR_CURRENT_LEVEL, true);
    }

    std::string Message() const { return banner->LevelUpText->GetText(); }
    bool SeenBundle() const {
        // The fallback is also true, so a missing preference counts as seen and only an explicitly
        // stored false makes this return false.
        return Utils::GetPreferenceBool(Constants::SEEN_BUNDLE_FOR_CURRENT_LEVEL, true);
    }

    UI::LevelUpReward* banner = nullptr;
    engine::Animator* animator = nullptr;
    RecordingLevelBadge* badge = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(LevelUpRewardTest, EachRewardKindShowsItsMessageAndBadge) {
    SelectGlockWithOptions({{3, "Laser Sight"}, {6, "Lead Rounds"}});
    const auto& ladder = PlayerLevelLadder::Calculator.UnlockableRewards;
    ASSERT_FALSE(ladder.empty());
    // Takes the first unlock from the real ladder, so the expected text follows the game data
    // instead of a fixed level and name.
    const auto& [unlockLevel, unlock] = *ladder.begin();
    struct Case {
        Reward reward;
        std::string message;
        int badgeLevel;  // -1: the badge is hidden
    };
    // Gun level 6 matches an option exactly. Level 10 lies above the highest option and gives the
    // plain message without an error, unlike level 4 in the next test, which falls between options
    // 3 and 6.
    const Case cases[] = {
        {{"GP", 250, 7}, "LEVEL UP! Received <#ACAC00>250 GP</color>!", 7},
        {{"Unlock", 0, unlockLevel}, "LEVEL UP! Unlocked " + unlock.Name + "!", unlockLevel},
        {{"GunUnlock", 0, 6}, "Glock LEVELED UP! Unlocked Lead Rounds!", 6},
        {{"GunUnlock", 0, 10}, "Glock LEVELED UP!", 10},
        {{"Assignment", 0, 0}, "Assignment Complete!", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward.Type + " " + std::to_string(c.reward.Level));
        // The previous case left the preference false and the trigger set. Without these two
        // resets a case could pass on its predecessor's results.
        Utils::SetPreferenceBool(Constants::SEEN_BUNDLE_FOR_CURRENT_LEVEL, true);
        animator->ResetTrigger("SlideIn");
        banner->Show(c.reward);
        EXPECT_EQ(Message(), c.message);
        EXPECT_TRUE(animator->IsTriggerSet("SlideIn"));
        EXPECT_FALSE(SeenBundle());
        // Badge and assignment image exclude each other: level rewards show the badge, and the
        // assignment, marked -1, shows the image.
        EXPECT_EQ(badge->GetGameObject().ActiveSelf(), c.badgeLevel >= 0);
        EXPECT_EQ(image->GetGameObject().ActiveSelf(), c.badgeLevel < 0);
        if (c.badgeLevel >= 0) {
            // The badge collects levels across all cases, so only the last entry belongs to this
            // one.
            EXPECT_EQ(badge->Levels.back(), c.badgeLevel);
        }
    }
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
}

TEST_F(LevelUpRewardTest, GunLevelWithoutOptionIsLoggedAndShownAsPlainLevelUp) {
    SelectGlockWithOptions({{3, "Laser Sight"}, {6, "Lead Rounds"}});
    // Level 4 has no option although level 6 still does, so the gap is logged while the banner is
    // shown all the same.
    banner->Show(Reward{"GunUnlock", 0, 4});
    EXPECT_EQ(Message(), "Glock LEVELED UP!");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find unlock for gun Glock level 4"));
}

TEST_F(LevelUpRewardTest, UnknownTypeIsLoggedAsJsonAndShowsNothing) {
    banner->LevelUpText->SetText("before");
    banner->Show(Reward{"Skin", 3, 9});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Trying to show level up reward for non-configured type: "
                             "{\"Type\":\"Skin\",\"Amount\":3,\"Level\":9}"));
    EXPECT_EQ(Message(), "before");
    EXPECT_FALSE(animator->IsTriggerSet("SlideIn"));
    // The preference is cleared even though nothing is shown, so the write does not depend on the
    // reward type being known.
    EXPECT_FALSE(SeenBundle());
}

TEST_F(LevelUpRewardTest, LevelWithoutUnlockOrAmountKeepsTheBannerHidden) {
    // Searches for the lowest level without a ladder reward, so the test keeps working when the
    // ladder changes, as long as it has a gap or an end.
    int plainLevel = 1;
    while (PlayerLevelLadder::GetRewardForLevel(plainLevel))
        ++plainLevel;
    banner->LevelUpText->SetText("before");
    // An amount of 0 leaves nothing to announce for such a level, so the call is rejected with its
    // arguments in the log.
    banner->Show(plainLevel, 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Invalid call, level does not have an unlock and no reward amount passed. Args: (" +
                         std::to_string(plainLevel) + ",0)"));
    EXPECT_EQ(Message(), "before");
    EXPECT_FALSE(animator->IsTriggerSet("SlideIn"));
    EXPECT_FALSE(SeenBundle());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
