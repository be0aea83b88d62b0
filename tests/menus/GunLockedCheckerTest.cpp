/*
 * Checks when the lock overlay of a menu option is shown, what text it carries and whether it
 * offers its button. MakeChecker pairs a checker with an overlay object, and SetUnlockedStatus or
 * SetLevel then makes the checker weigh the current level or purchase flag and switch the overlay.
 * That state lives in the fixture, so it has to be set before the call. Results are read from the
 * overlay object and from the Unlocker the checker found.
 */
#include "menus/GunLockedChecker.h"

#include "LockOverlayFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class GunLockedCheckerTest : public LockOverlayFixture {
protected:
    // The defaults give the plain checker and overlay, and the skin tests name their own types.
    // LockedOverlay receives just the overlay's game object and Unlocker stays unset, so the
    // checker has to find the overlay component itself.
    template <class C = UI::GunLockedChecker, class O = UI::LockOverlay>
    C& MakeChecker(const std::string& unlockable) {
        O& overlay = MakeOverlay<O>(unlockable + " Lock");
        C& checker = Make(unlockable + " Checker").AddComponent<C>();
        checker.Unlockable = unlockable;
        checker.LockedOverlay = &overlay.GetGameObject();
        checker.mainMenu = &Menu();
        checker.BuyMoneyModal = modal;
        return checker;
    }
    static engine::GameObject& OverlayOf(UI::GunLockedChecker& checker) { return *checker.LockedOverlay; }
};

TEST_F(GunLockedCheckerTest, ALadderThingShowsItsUnlockLevelUntilThePlayerReachesIt) {
    // The Shotgun unlocks at player level 10 on the ladder.
    struct Case {
        int playerLevel;
        bool locked;
    };
    // Level 10 is the boundary: 6 keeps the overlay, while 10 itself already unlocks.
    for (const Case c : {Case{6, true}, Case{10, false}}) {
        SCOPED_TRACE(c.playerLevel);
        SetPlayerLevel(c.playerLevel);
        auto& checker = MakeChecker("Shotgun");
        checker.SetUnlockedStatus();
        EXPECT_EQ(OverlayOf(checker).ActiveSelf(), c.locked);
        ASSERT_NE(checker.Unlocker.Get(), nullptr) << "the overlay is found even before the checker starts";
        EXPECT_EQ(checker.Unlocker->UnlockItem, "Shotgun");
        EXPECT_EQ(checker.Unlocker->MainMenu.Get(), &Menu());
        if (c.locked) {
            EXPECT_EQ(checker.Unlocker->UnlockText->GetText(), "Unlocks at level 10");
        }
    }
}

TEST_F(GunLockedCheckerTest, APurchasedThingIsUnlockedWhateverTheLevel) {
    SetPlayerLevel(1);
    // Level 1 is far below the ladder's 10, so the purchase flag alone must hide the overlay.
    Game().UserData.Unlocked_Shotgun = true;
    auto& checker = MakeChecker("Shotgun");
    checker.SetUnlockedStatus();
    EXPECT_FALSE(OverlayOf(checker).ActiveSelf());
}

TEST_F(GunLockedCheckerTest, AThingMissingFromTheLadderWarnsAndLeavesTheOverlay) {
    SetPlayerLevel(1);
    auto& checker = MakeChecker("PerfectAim");
    checker.SetUnlockedStatus();
    EXPECT_TRUE(
        Logged("Trying to setup unlock status of PerfectAim but it is not in the list of auto unlockable "
               "items! This is a configuration issue that will lead to improper display"));
    EXPECT_TRUE(OverlayOf(checker).ActiveSelf());
    EXPECT_EQ(checker.Unlocker->UnlockText->GetText(), "");
}

TEST_F(GunLockedCheckerTest, AThingToBuyUsesItsOwnLevelAndHandsItsActionToTheOverlay) {
    SetPlayerLevel(25);
    auto& checker = MakeChecker("PerfectAim");
    checker.IsAutoUnlockable = false;
    // With automatic unlocking off, the level comes from this field and not from the ladder. A
    // player at 25 has passed 20, yet the overlay stays up with its button, because the thing
    // still has to be bought.
    checker.LevelAvailableToUnlockAt = 20;
    int unlocked = 0;
    checker.PostUnlockAction.AddListener([&] { ++unlocked; });
    checker.SetUnlockedStatus();
    UI::LockOverlay& overlay = *checker.Unlocker;
    EXPECT_TRUE(OverlayOf(checker).ActiveSelf());
    EXPECT_FALSE(overlay.IsAutoUnlockable);
    EXPECT_TRUE(ButtonShown(overlay));
    EXPECT_EQ(overlay.UnlockText->GetText(), "Unlockable at level 20");
    // Firing the overlay's event must reach the listener added to the checker, and a count of
    // exactly 1 shows that it was not handed over twice.
    overlay.PostUnlockAction.Invoke();
    EXPECT_EQ(unlocked, 1);
}

TEST_F(GunLockedCheckerTest, AnAutoUnlockableSkinShowsUntilTheGunPassesItsLevel) {
    struct Case {
        int requiredLevel;
        int gunLevel;
        bool shown;
    };
    // Reaching the level does not hide the overlay: 10 of 10 and 5 of 5 still show it, now with
    // the button, and gun level 6 for a required 5 hides it.
    const Case cases[] = {{10, 1, true}, {10, 9, true}, {10, 10, true}, {5, 5, true}, {5, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.requiredLevel) + " at gun level " + std::to_string(c.gunLevel));
        SetCustomizedGunLevel("M4A1", c.gunLevel);
        auto& checker = MakeChecker<UI::SkinUnlockedChecker, UI::SkinLockOverlay>("M4A1_Golden " +
                                                                                  std::to_string(c.gunLevel));
        checker.SetLevel(c.requiredLevel);
        EXPECT_EQ(OverlayOf(checker).ActiveSelf(), c.shown);
        EXPECT_EQ(ButtonShown(*checker.Unlocker), c.gunLevel >= c.requiredLevel);
        EXPECT_EQ(checker.Unlocker->UnlockItem, "") << "skin options set the key themselves";
    }
}

TEST_F(GunLockedCheckerTest, ASkinToBuyShowsUntilItIsBought) {
    SetCustomizedGunLevel("M4A1", 10);
    auto& checker = MakeChecker<UI::SkinUnlockedChecker, UI::SkinLockOverlay>("M4A1_Golden");
    checker.IsAutoUnlockable = false;
    checker.SetUnlockedStatus();
    EXPECT_TRUE(OverlayOf(checker).ActiveSelf());
    EXPECT_EQ(checker.Unlocker->UnlockText->GetText(), "Unlockable at level 10");
    // The same checker is asked again after the purchase, so the answer must come from the current
    // user data and not from the first call.
    Game().UserData.M4A1_Unlocked_Golden = true;
    checker.SetUnlockedStatus();
    EXPECT_FALSE(OverlayOf(checker).ActiveSelf());
}

TEST_F(GunLockedCheckerTest, TheSelectedMarkerFollowsSetSelected) {
    auto& checker = MakeChecker<UI::SkinUnlockedChecker>("M4A1_Golden");
    checker.SelectedImage = &Make("Selected").AddComponent<engine::Image>();
    for (bool selected : {true, false}) {
        checker.SetSelected(selected);
        EXPECT_EQ(checker.SelectedImage->GetGameObject().ActiveSelf(), selected);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
